/*
 * Fills newly created databases with lookup tables and an invented demonstration register.
 * CargarTablasAuxiliares loads the auxiliary database's lookup tables and the work database's
 * document catalogue. CargarDatosDemo loads the reference database with the register of earlier
 * years plus the entities created here, and loads the work database with the entities being
 * prepared. Each file goes through CargarFichero, in one transaction, with an Escritor that stops
 * at the first failed insert. The && chains skip the later file once one fails, but a file already
 * committed stays loaded. The same static tables feed both the lookup rows and the documents
 * expected of each work entity.
 */
#include "setup/DatosDemo.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "setup/Importar.h"
#include "setup/Instalacion.h"
#include "setup/Textos.h"
#include "setup/datos_cnae93.h"
#include "tarvolib/Esquema.h"
#include "tarvolib/clsAdo05.h"

// Every name, identifier, address and account below is invented. Check
// digits and control characters are the valid ones, so that every screen
// accepts the rows as they stand.

namespace {

using Valores = std::vector<Valor>;

// Inserts rows on one open connection; after the first failure it does
// nothing more and keeps the reason.
class Escritor {
public:
    explicit Escritor(ConexionADO conexion) : conexion_(std::move(conexion)) {}

    // After the first failure every later call returns at once, so the rows after it are never
    // tried and the reason kept is the first one. The reason is prefixed with the table, as in
    // "TBBSMUNI: ...".
    void Insertar(const std::string& tabla, const std::vector<std::string>& columnas, const Valores& valores)
    {
        if (!error_.empty())
            return;
        if (!conexion_->Insertar(tabla, columnas, valores))
            error_ = tabla + ": " + conexion_->UltimoError().Texto();
    }

    // Records a failure that did not come from an insert, such as the bank list failing to load.
    // It keeps an earlier reason if there is one. From then on Insertar does nothing, so
    // CargarFichero rolls the file back.
    void Fallar(const std::string& error)
    {
        if (error_.empty())
            error_ = error;
    }
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

private:
    ConexionADO conexion_;
    std::string error_;
};

// Loads one file in one transaction: all of its rows or none.
template <typename Relleno>
bool CargarFichero(const std::string& ruta, const std::string& contrasena, Relleno rellenar, std::string& error)
{
    clsAdo05 ado;
    ConexionADO conexion;
    // If the connection cannot be opened, nothing was written and there is nothing to roll back or
    // disconnect.
    if (!ado.ConectaADO(conexion, ruta, contrasena)) {
        error = Texto_Setup(TS::NoSeAbreDemo, {ruta});
        return false;
    }
    Escritor escritor(conexion);
    // One explicit transaction per file, so that the callback's inserts are committed together or
    // not at all.
    bool ok = conexion->Ejecutar("BEGIN");
    if (!ok) {
        error = Texto_Setup(TS::NoSeCargaDemo, {ruta, conexion->UltimoError().Texto()});
    } else {
        // The callback runs every insert it has. Failures are held in the writer instead of
        // interrupting it, and they are checked once it returns.
        rellenar(escritor);
        // COMMIT is attempted only when every insert succeeded; a failed insert short-circuits it.
        ok = escritor.Ok() && conexion->Ejecutar("COMMIT");
        if (!ok) {
            // Which reason is reported depends on which step failed. A failed insert gives the
            // writer's reason, which names the table. Otherwise COMMIT failed, and the
            // connection's last error explains why.
            error = Texto_Setup(TS::NoSeCargaDemo,
                                {ruta, escritor.Ok() ? conexion->UltimoError().Texto() : escritor.Error()});
            // Discards every row inserted since BEGIN; its own result is not checked.
            conexion->Ejecutar("ROLLBACK");
        }
    }
    // Reached on both success and failure once the connection was opened.
    ado.DesConectaADO(conexion);
    return ok;
}

// ---------------------------------------------------------------------------
// Auxiliary database: lookup tables.

struct FormaJuridica {
    const char* letra;
    // The Spanish and Basque descriptions, stored as DESC_C and DESC_E.
    const char* castellano;
    const char* euskera;
};

// In the order of the options of the type screen, which shows them in the
// order the table gives them. The self-employed option has no row.
const FormaJuridica FORMAS[] = {
    {"A", "Sociedades Anónimas", "Sozietate anonimoak"},
    {"B", "Sociedades de Responsabilidad Limitada", "Erantzukizun mugatuko sozietateak"},
    {"C", "Sociedades Colectivas", "Sozietate kolektiboak"},
    {"D", "Sociedades Comanditarias", "Sozietate komanditarioak"},
    {"E", "Comunidades de Bienes", "Ondasun-erkidegoak"},
    {"F", "Sociedades Cooperativas", "Kooperatiba-sozietateak"},
    {"G", "Asociaciones y otros tipos no definidos", "Elkarteak eta zehaztu gabeko beste mota batzuk"},
    {"H", "Comunidades de Propietarios en régimen de Propiedad Horizontal",
     "Jabetza horizontaleko araubidean dauden jabeen erkidegoak"},
    {"N", "Entidades no residentes", "Egoiliarrak ez diren erakundeak"},
    {"P", "Corporaciones Locales", "Toki-korporazioak"},
    {"Q", "Organismos Autónomos, y asimilados, y Congregaciones e Instituciones Religiosas",
     "Erakunde autonomoak eta parekatuak, eta kongregazio eta erakunde erlijiosoak"},
    {"S", "Órganos de la Administración Foral y Comunidad Autónoma",
     "Foru Administrazioaren eta Autonomia Erkidegoaren organoak"},
};

// A classification of one legal form; letra must equal that form's letra for RellenarAuxiliar to
// attach it.
struct Clasificacion {
    const char* letra;
    const char* subtipo;
    const char* castellano;
    const char* euskera;
};

// Only G, Q and S have classifications: the identification screens require
// one whenever the list has entries, so any other form with subtypes could
// not be created.
const Clasificacion CLASIFICACIONES[] = {
    {"G", "A", "Asociaciones", "Elkarteak"},
    {"G", "B", "Fundaciones", "Fundazioak"},
    {"G", "C", "Federaciones y confederaciones", "Federazioak eta konfederazioak"},
    {"G", "D", "Sindicatos y organizaciones empresariales", "Sindikatuak eta enpresaburuen erakundeak"},
    {"G", "E", "Otras entidades sin ánimo de lucro", "Irabazi-asmorik gabeko beste erakunde batzuk"},
    {"Q", "A", "Organismos autónomos", "Erakunde autonomoak"},
    {"Q", "B", "Entes públicos y organismos asimilados", "Ente publikoak eta parekatutako erakundeak"},
    {"Q", "C", "Corporaciones de derecho público", "Zuzenbide publikoko korporazioak"},
    {"Q", "D", "Congregaciones religiosas", "Kongregazio erlijiosoak"},
    {"Q", "E", "Instituciones religiosas", "Erakunde erlijiosoak"},
    {"S", "A", "Departamentos de la Diputación Foral de Álava", "Arabako Foru Aldundiaren sailak"},
    {"S", "B", "Departamentos de la Diputación Foral de Bizkaia", "Bizkaiko Foru Aldundiaren sailak"},
    {"S", "C", "Departamentos de la Diputación Foral de Gipuzkoa", "Gipuzkoako Foru Aldundiaren sailak"},
    {"S", "D", "Departamentos del Gobierno Vasco", "Eusko Jaurlaritzaren sailak"},
    {"S", "E", "Otros órganos de la Administración Foral y de la Comunidad Autónoma",
     "Foru Administrazioaren eta Autonomia Erkidegoaren beste organo batzuk"},
};

// codigo is written as COD_TIP of TBBSTIPRE.
struct TipoRepresentante {
    int codigo;
    const char* castellano;
    const char* euskera;
};

// The dialog stores a type as its position in this list and gives new
// representatives the second one.
const TipoRepresentante TIPOS_REPRESENTANTE[] = {
    {1, "Administrador", "Administratzailea"},
    {2, "Representante legal", "Legezko ordezkaria"},
    {3, "Presidente", "Lehendakaria"},
    {4, "Apoderado", "Ahalduna"},
    {5, "Titular", "Titularra"},
};

// codigo is written as MUNICINE. The demo addresses use the same codes in their mun fields, as
// "48902" for Zubialde's office.
struct Municipio {
    const char* codigo;
    const char* nombre;
    const char* provincia;
};

// Capitals and main towns, with the INE codes and names of 2017.
const Municipio MUNICIPIOS[] = {
    {"01001", "Alegría-Dulantzi", "Araba/Álava"},
    {"01002", "Amurrio", "Araba/Álava"},
    {"01010", "Ayala/Aiara", "Araba/Álava"},
    {"01028", "Labastida/Bastida", "Araba/Álava"},
    {"01031", "Laguardia", "Araba/Álava"},
    {"01036", "Laudio/Llodio", "Araba/Álava"},
    {"01043", "Oyón-Oion", "Araba/Álava"},
    {"01051", "Agurain/Salvatierra", "Araba/Álava"},
    {"01059", "Vitoria-Gasteiz", "Araba/Álava"},
    {"01901", "Iruña Oka/Iruña de Oca", "Araba/Álava"},
    {"20009", "Andoain", "Gipuzkoa"},
    {"20018", "Azpeitia", "Gipuzkoa"},
    {"20019", "Beasain", "Gipuzkoa"},
    {"20030", "Eibar", "Gipuzkoa"},
    {"20036", "Hondarribia", "Gipuzkoa"},
    {"20040", "Hernani", "Gipuzkoa"},
    {"20045", "Irun", "Gipuzkoa"},
    {"20055", "Arrasate/Mondragón", "Gipuzkoa"},
    {"20059", "Oñati", "Gipuzkoa"},
    {"20064", "Pasaia", "Gipuzkoa"},
    {"20067", "Errenteria", "Gipuzkoa"},
    {"20069", "Donostia/San Sebastián", "Gipuzkoa"},
    {"20071", "Tolosa", "Gipuzkoa"},
    {"20074", "Bergara", "Gipuzkoa"},
    {"20079", "Zarautz", "Gipuzkoa"},
    {"20902", "Lasarte-Oria", "Gipuzkoa"},
    {"48003", "Amorebieta-Etxano", "Bizkaia"},
    {"48013", "Barakaldo", "Bizkaia"},
    {"48015", "Basauri", "Bizkaia"},
    {"48017", "Bermeo", "Bizkaia"},
    {"48020", "Bilbao", "Bizkaia"},
    {"48027", "Durango", "Bizkaia"},
    {"48034", "Ermua", "Bizkaia"},
    {"48036", "Galdakao", "Bizkaia"},
    {"48044", "Getxo", "Bizkaia"},
    {"48046", "Gernika-Lumo", "Bizkaia"},
    {"48054", "Leioa", "Bizkaia"},
    {"48069", "Mungia", "Bizkaia"},
    {"48078", "Portugalete", "Bizkaia"},
    {"48082", "Santurtzi", "Bizkaia"},
    {"48084", "Sestao", "Bizkaia"},
    {"48090", "Balmaseda", "Bizkaia"},
    {"48902", "Erandio", "Bizkaia"},
};

// codigo is what Requisito.documento and EntidadTrabajo.entregados refer to.
struct Documento {
    const char* codigo;
    const char* castellano;
    const char* euskera;
};

// Written by RellenarDocumentos into the work database's DOCUMENTOS table, not into the auxiliary
// one.
const Documento DOCUMENTOS[] = {
    {"D01", "Escritura de constitución", "Eraketa-eskritura"},
    {"D02", "Estatutos", "Estatutuak"},
    {"D03", "Tarjeta de identificación fiscal", "Identifikazio fiskaleko txartela"},
    {"D04", "DNI del representante legal", "Legezko ordezkariaren NANa"},
    {"D05", "Documento acreditativo de la representación", "Ordezkaritza egiaztatzen duen agiria"},
    {"D06", "Certificado de estar al corriente de las obligaciones tributarias",
     "Zerga-betebeharrak egunean dituela egiaztatzen duen ziurtagiria"},
    {"D07", "Certificado de estar al corriente de las obligaciones con la Seguridad Social",
     "Gizarte Segurantzarekiko betebeharrak egunean dituela egiaztatzen duen ziurtagiria"},
    {"D08", "Inscripción en el Registro de Asociaciones", "Elkarteen Erregistroko inskripzioa"},
    {"D09", "Inscripción en el Registro de Fundaciones", "Fundazioen Erregistroko inskripzioa"},
    {"D10", "Inscripción en el Registro de Entidades Religiosas", "Erlijio Erakundeen Erregistroko inskripzioa"},
    {"D11", "Acuerdo de nombramiento del órgano de gobierno", "Gobernu-organoa izendatzeko erabakia"},
    {"D12", "Alta en el censo de empresarios, profesionales y retenedores",
     "Enpresaburuen, profesionalen eta atxikitzaileen erroldako alta"},
    {"D13", "DNI del titular", "Titularraren NANa"},
    {"D14", "Norma de estructura orgánica del departamento", "Sailaren egitura organikoaren araua"},
};

// A document required of a legal form (no classification), of one
// classification of it, or of entities without legal form (both null).
struct Requisito {
    const char* forma;      // nullptr: entities without legal-form letter
    const char* subtipo;    // nullptr: every entity of the form
    // A code from DOCUMENTOS.
    const char* documento;
};

// Built anew on each call, in the order the calls below make. That order becomes the CONDOCU rows'
// order and the order of each entity's TBBSDOCU rows. The calls give 88 rows: 35 for the five
// companies, 6 for E, 10 for G, 5 for H, 6 for N, 15 for P, Q and S, 7 for the Q and S
// classifications, and 4 for no form.
std::vector<Requisito> Requisitos()
{
    std::vector<Requisito> lista;
    // Adds one requirement per document for the same form and classification pair.
    const auto Anadir = [&lista](const char* forma, const char* subtipo, std::initializer_list<const char*> docs) {
        for (const char* doc : docs)
            lista.push_back({forma, subtipo, doc});
    };
    for (const char* sociedad : {"A", "B", "C", "D", "F"})
        Anadir(sociedad, nullptr, {"D01", "D02", "D03", "D04", "D05", "D06", "D07"});
    Anadir("E", nullptr, {"D03", "D04", "D05", "D06", "D07", "D12"});
    Anadir("G", nullptr, {"D02", "D03", "D04", "D05", "D06", "D07", "D11"});
    Anadir("G", "A", {"D08"});
    Anadir("G", "B", {"D09"});
    Anadir("G", "C", {"D08"});
    Anadir("H", nullptr, {"D03", "D04", "D06", "D07", "D11"});
    Anadir("N", nullptr, {"D01", "D03", "D04", "D05", "D06", "D07"});
    for (const char* publico : {"P", "Q", "S"})
        Anadir(publico, nullptr, {"D03", "D04", "D05", "D06", "D07"});
    Anadir("Q", "C", {"D02"});
    Anadir("Q", "D", {"D10"});
    Anadir("Q", "E", {"D10"});
    // Classification E of S is left out, so it requires nothing beyond S's general documents.
    for (const char* subtipo : {"A", "B", "C", "D"})
        Anadir("S", subtipo, {"D14"});
    // The documents of an entity without a legal-form letter, the self-employed one.
    Anadir(nullptr, nullptr, {"D06", "D07", "D12", "D13"});
    return lista;
}

// A null pointer becomes a null Valor, not an empty string. CONDOCU's FJ and FJE are therefore
// NULL for rows bound to no form or no classification.
Valor Texto(const char* texto) { return texto ? Valor(texto) : Valor(); }

// False whenever a is null, so a requirement with no form never matches an entity that has one.
bool Igual(const char* a, const std::string& b) { return a && b == a; }

// The documents that the carry-over gives an entity of this legal form and
// classification: those of its form bound to no classification plus those
// of its classification; for an entity without form, those bound to neither.
std::vector<std::string> DocumentosDe(const std::string& forma, const std::string& subtipo)
{
    std::vector<std::string> codigos;
    for (const Requisito& r : Requisitos()) {
        // An entity with an empty form takes only the rows whose form is null; one with a form
        // takes only the rows of that exact letter.
        const bool deLaForma = forma.empty() ? r.forma == nullptr : Igual(r.forma, forma);
        // A requirement with a classification counts only for an entity of that same
        // classification. For G with B this gives D02, D03, D04, D05, D06, D07, D11 and then D09.
        // For an empty form it gives D06, D07, D12 and D13.
        const bool vale = deLaForma && (r.subtipo == nullptr || (!subtipo.empty() && Igual(r.subtipo, subtipo)));
        // A code already taken is not added again, so the first occurrence decides its place.
        if (vale && std::find(codigos.begin(), codigos.end(), r.documento) == codigos.end())
            codigos.push_back(r.documento);
    }
    return codigos;
}

void RellenarAuxiliar(Escritor& e)
{
    // COD_FJ numbering: each form gets the next hundred in FORMAS order and its classifications
    // the numbers right after it. G, the seventh form, gets 700, and its A to E get 701 to 705.
    int orden = 0;
    for (const FormaJuridica& f : FORMAS) {
        e.Insertar("CONFORJUR", {"ID_LETRA", "DESC_C", "DESC_E"}, {f.letra, f.castellano, f.euskera});
        // The row that stands for the form itself, then its classifications.
        orden += 100;
        // The form's own row has an empty string as ID_SUBT, which tells it apart from its
        // classifications.
        e.Insertar("TBBSFJES", {"ID_LETRA", "ID_SUBT", "DESC_C", "DESC_E", "COD_FJ"},
                   {f.letra, "", f.castellano, f.euskera, orden});
        int sub = orden;
        // The letters are compared as strings because the members are character pointers.
        for (const Clasificacion& c : CLASIFICACIONES)
            if (std::string(c.letra) == f.letra)
                e.Insertar("TBBSFJES", {"ID_LETRA", "ID_SUBT", "DESC_C", "DESC_E", "COD_FJ"},
                           {c.letra, c.subtipo, c.castellano, c.euskera, ++sub});
    }
    for (const TipoRepresentante& t : TIPOS_REPRESENTANTE)
        e.Insertar("TBBSTIPRE", {"COD_TIP", "DESC_C", "DESC_E"}, {t.codigo, t.castellano, t.euskera});
    for (const Municipio& m : MUNICIPIOS)
        e.Insertar("TBBSMUNI", {"MUNICINE", "MUNIMUNI", "MUNIPROV"}, {m.codigo, m.nombre, m.provincia});
    for (const GrupoCnae93& g : GruposCnae93())
        e.Insertar("TBBSCNAE93", {"ID_CNAE93", "CNAE93DG", "CNAE93DE", "CNAE93D1"},
                   {g.codigo, g.castellano, g.euskera, g.seccion});
    // If the built-in bank list cannot be read, Fallar records why and bancos stays empty. That
    // also skips the CONDOCU inserts below, and the whole auxiliary file is rolled back.
    std::vector<Valores> bancos;
    std::string error;
    if (!BancosDeSerie(bancos, error))
        e.Fallar(error);
    // Copied into a vector of strings because Insertar takes its column names that way.
    const std::vector<std::string> columnasBancos(ColumnasBancos().begin(), ColumnasBancos().end());
    for (const Valores& banco : bancos)
        e.Insertar("TBBSBANCOS", columnasBancos, banco);
    // One CONDOCU row per requirement, with NULL where the form or classification is null.
    for (const Requisito& r : Requisitos())
        e.Insertar("CONDOCU", {"FJ", "FJE", "ID_DOCU"}, {Texto(r.forma), Texto(r.subtipo), r.documento});
}

// ---------------------------------------------------------------------------
// Entities: the register of earlier years and those being prepared here.

struct Domicilio {
    // mun holds a municipality code of MUNICIPIOS. Both addresses of an entity have the same
    // fields, but the work database stores no web for the tax address.
    std::string dom, mun, cpos, web, email, tfno, tfno2, fax;
};

struct Contacto {
    std::string dni, letra, nombre, dom, mun, cpos, email, tfno, tfno2, fax;
};

// The identity number and its letter are kept apart, as in every table they are written to.
struct Representante {
    std::string dni, letra, nombre;
    Valor tipo;  // Null: no type recorded
};

// anterior defaults to true, so the register's activities need no flag; only the work database
// stores it.
struct Actividad {
    Actividad(std::string codigo_, std::string descripcion_, bool anterior_ = true)
        : codigo(std::move(codigo_)), descripcion(std::move(descripcion_)), anterior(anterior_)
    {
    }
    std::string codigo, descripcion;
    bool anterior;  // declared in earlier years
};

// validada defaults to true. Only TBBSCUBA stores it, and the register's TBBSRFCB does not.
struct Cuenta {
    Cuenta(int numero_, std::string entidad_, std::string sucursal_, std::string dc_, std::string cuenta_,
           bool validada_ = true)
        : numero(numero_), entidad(std::move(entidad_)), sucursal(std::move(sucursal_)), dc(std::move(dc_)),
          cuenta(std::move(cuenta_)), validada(validada_)
    {
    }
    int numero;
    std::string entidad, sucursal, dc, cuenta;
    bool validada;  // declared in earlier years
};

// fj, nif and discri together key every row written for the entity in every table; fje is its
// classification within fj.
struct Entidad {
    // 0 for entities created here, which have no register file number.
    int expediente = 0;
    std::string fj, fje, nif, discri, dismc, razon, departamento;
    Domicilio social, fiscal;
    std::optional<Contacto> contacto;
    std::vector<Representante> representantes;
    std::vector<Actividad> actividades;
    std::vector<Cuenta> cuentas;
};

// An entity whose tax address is its registered office and whose REEFDISMC
// repeats its discriminant.
Entidad Nueva(int expediente, const char* fj, const char* fje, const char* nif, const char* discri,
              const char* razon, const char* departamento, const Domicilio& sede)
{
    Entidad e;
    e.expediente = expediente;
    e.fj = fj;
    e.fje = fje;
    e.nif = nif;
    e.discri = discri;
    // Entities created here clear dismc afterwards in Trabajo, so their work row has it empty.
    e.dismc = discri;
    e.razon = razon;
    e.departamento = departamento;
    e.social = sede;
    // A copy: changing one address afterwards, as Zubialde does with its tax email, leaves the
    // other unchanged.
    e.fiscal = sede;
    return e;
}

// Used by both Registro and Trabajo. The same entity therefore exists in the register and, with
// later additions, in the work database, under the same fj, nif and discri.
Entidad Zubialde()
{
    const Domicilio sede{"CALLE ITURRIONDO 7, PABELLÓN 4", "48902", "48950", "WWW.ZUBIALDE.EXAMPLE",
                         "administracion@zubialde.example", "944000101", "944000103", "944000102"};
    Entidad e = Nueva(1001, "A", "", " 48917363", "01", "MECANIZADOS ZUBIALDE, S.A.", "", sede);
    e.fiscal.email = "facturas@zubialde.example";
    // The tax address has no second phone, while the registered office keeps one.
    e.fiscal.tfno2 = "";
    e.contacto = Contacto{"16082937", "A", "AITOR URIBARRI LANDAJUELA", sede.dom, sede.mun, sede.cpos,
                          "aitor.uribarri@zubialde.example", "944000104", "", "944000102"};
    e.representantes = {{"30571846", "Q", "MIREN ITZIAR OLABARRIETA GANDARIAS", "01"},
                        {"72459018", "W", "JOSU ANDONEGI BARRENETXEA", "02"}};
    e.actividades = {{"285", "MECANIZADO DE PIEZAS METÁLICAS POR ENCARGO"},
                     {"294", "MONTAJE DE MÁQUINAS-HERRAMIENTA DE ARRANQUE DE VIRUTA"}};
    // Number, bank, branch, check digits and account; validada is left at its default, true.
    e.cuentas = {{1, "2095", "0214", "12", "0600183472"}, {2, "0182", "1247", "91", "0201538846"}};
    return e;
}

// Nine entities, file numbers 1001 to 1009, each written by RellenarReferencia with its contact,
// representatives, activities and accounts when it has them.
std::vector<Entidad> Registro()
{
    std::vector<Entidad> lista{Zubialde()};

    const Domicilio lausarri{"CALLE ARTAZUBI 21, BAJO", "20069", "20011", "WWW.LAUSARRI.EXAMPLE",
                             "info@lausarri.example", "943000211", "", "943000212"};
    Entidad graficas = Nueva(1002, "B", "", " 20764189", "01", "GRÁFICAS LAUSARRI, S.L.", "", lausarri);
    graficas.contacto = Contacto{"14927365", "C", "NEREA ARANBURU ELOSEGI", lausarri.dom, lausarri.mun,
                                 lausarri.cpos, "nerea@lausarri.example", "943000213", "", ""};
    // An older row without a type: the entity is incomplete until it is given one.
    graficas.representantes = {{"78134250", "F", "KOLDO ETXANIZ MUJIKA", Valor()},
                               {"44610873", "G", "AMAIA LIZARRALDE ZUBIZARRETA", "02"}};
    graficas.actividades = {{"222", "IMPRESIÓN OFFSET Y DIGITAL DE FOLLETOS Y CATÁLOGOS"}};
    graficas.cuentas = {{1, "2100", "3961", "24", "2201047735"}};
    lista.push_back(graficas);

    const Domicilio haritzalde{"CALLE BIDEZAHAR 3", "20074", "20570", "", "bulegoa@haritzalde.example",
                               "943000301", "", ""};
    Entidad cooperativa =
        Nueva(1003, "F", "", " 20582037", "01", "HARITZALDE ALTZARIAK, S. COOP.", "", haritzalde);
    cooperativa.contacto = Contacto{"15390726", "T", "GORKA IRIONDO ALBERDI", haritzalde.dom, haritzalde.mun,
                                    haritzalde.cpos, "gorka@haritzalde.example", "943000302", "", ""};
    cooperativa.representantes = {{"30682914", "V", "ANE MENDIZABAL ARRIETA", "02"}};
    cooperativa.actividades = {{"361", "FABRICACIÓN DE MUEBLES DE MADERA MACIZA"}};
    cooperativa.cuentas = {{1, "3035", "0087", "01", "0870115324"}};
    lista.push_back(cooperativa);

    const Domicilio izarbide{"CALLE ZAPARDIEL 9, BAJO", "01059", "01005", "", "izarbide@izarbide.example",
                             "945000401", "", ""};
    // A G entity of classification A: besides G's general documents it is expected to deliver D08.
    Entidad asociacion = Nueva(1004, "G", "A", " 01739259", "01", "ASOCIACIÓN CULTURAL IZARBIDE", "", izarbide);
    asociacion.contacto = Contacto{"72814593", "C", "ESTIBALIZ RUIZ DE ARBULO GARAIO", "CALLE LARRAZABAL 2, 3 A",
                                   "01036", "01400", "estibaliz@izarbide.example", "946000402", "", ""};
    asociacion.representantes = {{"16247038", "E", "JON KORTAZAR SÁEZ DE ASTEGUIETA", "03"}};
    asociacion.actividades = {{"925", "BIBLIOTECA Y ACTIVIDADES CULTURALES DE BARRIO"},
                              {"913", "ACTIVIDADES DE LA ASOCIACIÓN PARA SUS SOCIOS"}};
    asociacion.cuentas = {{1, "3035", "0141", "82", "1410072869"}};
    lista.push_back(asociacion);

    // Only the register row: nothing else was declared for it.
    const Domicilio arranbide{"AVENIDA ARRANBIDE 16", "48044", "48992", "", "", "944000501", "", ""};
    // No contact is set, so RellenarReferencia writes no TBBSRFPC row for it, and it has no
    // representative, activity or account rows.
    lista.push_back(
        Nueva(1005, "H", "", " 48693410", "01", "COMUNIDAD DE PROPIETARIOS EDIFICIO ARRANBIDE", "", arranbide));

    const Domicilio goiriena{"CALLE ELIZONDO 15, 2 IZDA.", "48027", "48200", "", "igoiriena@correo.example",
                             "946000601", "", ""};
    // No legal-form letter: the self-employed case, which takes the documents bound to no form.
    Entidad autonomo = Nueva(1006, "", "", "045839162", "01", "IÑAKI GOIRIENA ZABALBEITIA", "", goiriena);
    autonomo.contacto = Contacto{"45839162", "R", "IÑAKI GOIRIENA ZABALBEITIA", goiriena.dom, goiriena.mun,
                                 goiriena.cpos, goiriena.email, goiriena.tfno, "", ""};
    autonomo.representantes = {{"45839162", "R", "IÑAKI GOIRIENA ZABALBEITIA", "05"}};
    autonomo.actividades = {{"454", "PINTURA Y ACABADOS DE INTERIORES"}};
    autonomo.cuentas = {{1, "0049", "4705", "67", "2716093848"}};
    lista.push_back(autonomo);

    // A public body that applies department by department: one identifier and
    // name, three discriminants.
    const Domicilio ibailor{"PLAZA IBAILOR 1", "48046", "48300", "WWW.IBAILOR.EXAMPLE", "", "946000701", "",
                            "946000709"};
    // Each department copies the shared address and changes only its email. All of them share the
    // NIF and the name, and they differ in discriminant and department.
    const auto Departamento = [&ibailor](int expediente, const char* discri, const char* nombre, const char* email) {
        Domicilio sede = ibailor;
        sede.email = email;
        return Nueva(expediente, "P", "", " 4803971C", discri, "MANCOMUNIDAD DE MUNICIPIOS DE IBAILOR", nombre, sede);
    };
    // The same person is written as a representative of two departments, one row per department.
    const Representante presidente{"14286735", "D", "ANDONI ZARRABEITIA UGARTE", "03"};

    Entidad sociales = Departamento(1007, "01", "SERVICIOS SOCIALES", "gizartezerbitzuak@ibailor.example");
    sociales.contacto = Contacto{"78923451", "D", "LEIRE BASTERRETXEA OLEAGA", ibailor.dom, ibailor.mun,
                                 ibailor.cpos, sociales.social.email, "946000702", "", ""};
    sociales.representantes = {presidente};
    sociales.actividades = {{"853", "SERVICIOS SOCIALES DE BASE DE LOS MUNICIPIOS"}};
    sociales.cuentas = {{1, "2095", "0350", "46", "0140296351"}};
    lista.push_back(sociales);

    Entidad empleo = Departamento(1008, "02", "PROMOCIÓN ECONÓMICA Y EMPLEO", "enplegua@ibailor.example");
    empleo.contacto = Contacto{"30196478", "P", "ITSASO GARAI ERKIAGA", ibailor.dom, ibailor.mun, ibailor.cpos,
                               empleo.social.email, "946000703", "", ""};
    empleo.representantes = {presidente};
    empleo.actividades = {{"751", "PROMOCIÓN DEL EMPLEO Y DEL DESARROLLO LOCAL"}};
    empleo.cuentas = {{1, "2095", "0612", "58", "3300481297"}};
    lista.push_back(empleo);

    // Given no representative and no account, so it has no rows in those two tables.
    Entidad ambiente = Departamento(1009, "03", "MEDIO AMBIENTE", "ingurumena@ibailor.example");
    ambiente.contacto = Contacto{"72503864", "K", "UNAI ARTETXE OLABARRIA", ibailor.dom, ibailor.mun, ibailor.cpos,
                                 ambiente.social.email, "946000704", "", ""};
    ambiente.actividades = {{"900", "RECOGIDA SELECTIVA DE RESIDUOS Y PUNTOS LIMPIOS"}};
    lista.push_back(ambiente);

    return lista;
}

struct EntidadTrabajo {
    Entidad datos;
    // Written as the last value of its TBBSDAGE row.
    bool completa;
    std::vector<std::string> entregados;  // documents already delivered
};

// One entity taken over from the register and completed here; two created
// here and still incomplete (one with its identification only, one without
// activities or accounts).
std::vector<EntidadTrabajo> Trabajo()
{
    // Zubialde as in the register, plus one activity and one account flagged as not declared in
    // earlier years (anterior and validada false).
    Entidad zubialde = Zubialde();
    zubialde.actividades.push_back({"287", "FABRICACIÓN DE UTILLAJE Y PEQUEÑOS COMPONENTES METÁLICOS", false});
    zubialde.cuentas.push_back({3, "0081", "0368", "63", "0001274563", false});

    // Created here: no register file number, nothing given yet but its identification.
    Entidad fundacion = Nueva(0, "G", "B", " 20475927", "ZA", "FUNDACIÓN ZUHAITZ BERRI", "", Domicilio{});
    // Cleared only in the work database; RellenarReferencia writes REEFDISMC from discri for
    // entities created here.
    fundacion.dismc = "";

    const Domicilio urrutikoetxea{"CALLE ALDAPETA 8, 1 DCHA.", "20045", "20302", "", "maitane@correo.example",
                                  "943000801", "", ""};
    Entidad autonoma = Nueva(0, "", "", "011907342", "ZA", "MAITANE URRUTIKOETXEA ARANA", "", urrutikoetxea);
    autonoma.dismc = "";
    autonoma.contacto = Contacto{"11907342", "N", "MAITANE URRUTIKOETXEA ARANA", urrutikoetxea.dom,
                                 urrutikoetxea.mun, urrutikoetxea.cpos, urrutikoetxea.email, urrutikoetxea.tfno,
                                 "", ""};
    autonoma.representantes = {{"11907342", "N", "MAITANE URRUTIKOETXEA ARANA", "02"}};

    // Delivered documents: Zubialde has three of the seven its form requires, the foundation none
    // of its eight, and the self-employed entity D13 of its four.
    return {{zubialde, true, {"D01", "D02", "D03"}}, {fundacion, false, {}}, {autonoma, false, {"D13"}}};
}

// Only the first character decides. "ZA" is created here, while "01" to "03" are register
// entities.
bool CreadaAqui(const Entidad& e) { return !e.discri.empty() && e.discri.front() == 'Z'; }

void RellenarReferencia(Escritor& e)
{
    // The entities created here were entered in the register with their
    // identification only, as the program does.
    for (const EntidadTrabajo& t : Trabajo())
        if (CreadaAqui(t.datos))
            e.Insertar("TBBSREEF",
                       {"REEFNEXP", "REEFFJ", "REEFFJE", "REEFNIF", "REEFDISCRI", "REEFDISMC", "REEFRAZSOCIAL",
                        "REEFDEPARTAMENTO"},
                       {0, t.datos.fj, t.datos.fje, t.datos.nif, t.datos.discri, t.datos.discri, t.datos.razon,
                        t.datos.departamento});

    // 24 values: eight of identification, then the eight of the registered office, then the eight
    // of the tax address, in the order of the column list.
    for (const Entidad& r : Registro()) {
        const Domicilio& s = r.social;
        const Domicilio& f = r.fiscal;
        e.Insertar("TBBSREEF",
                   {"REEFNEXP",        "REEFFJ",          "REEFFJE",        "REEFNIF",         "REEFDISCRI",
                    "REEFDISMC",       "REEFRAZSOCIAL",   "REEFDEPARTAMENTO", "REEFDOMSOCIAL", "REEFMUNSOCIAL",
                    "REEFCPOSSOCIAL",  "REEFWEBSOCIAL",   "REEFEMAILSOCIAL", "REEFTFNOSOCIAL", "REEFTFNOSOCIAL2",
                    "REEFFAXSOCIAL",   "REEFDOMFISCAL",   "REEFMUNFISCAL",  "REEFCPOSFISCAL",  "REEFWEBFISCAL",
                    "REEFEMAILFISCAL", "REEFTFNOFISCAL",  "REEFTFNOFISCAL2", "REEFFAXFISCAL"},
                   {r.expediente, r.fj,    r.fje,    r.nif,    r.discri, r.dismc,   r.razon,   r.departamento,
                    s.dom,        s.mun,   s.cpos,   s.web,    s.email,  s.tfno,    s.tfno2,   s.fax,
                    f.dom,        f.mun,   f.cpos,   f.web,    f.email,  f.tfno,    f.tfno2,   f.fax});
        // A contact row only for entities that have one, unlike the work database, where each
        // entity gets one.
        if (r.contacto) {
            const Contacto& c = *r.contacto;
            e.Insertar("TBBSRFPC",
                       {"RFPCFJ", "RFPCNIF", "RFPCDISCRI", "RFPCDNI", "RFPCLETRA", "RFPCNOMBRE", "RFPCDOM", "RFPCMUN",
                        "RFPCCPOS", "RFPCEMAIL", "RFPCTFNO", "RFPCTFNO2", "RFPCFAX"},
                       {r.fj, r.nif, r.discri, c.dni, c.letra, c.nombre, c.dom, c.mun, c.cpos, c.email, c.tfno,
                        c.tfno2, c.fax});
        }
        // A representative without a type writes a NULL RFRETIRE.
        for (const Representante& p : r.representantes)
            e.Insertar("TBBSRFRE",
                       {"RFREFJ", "RFRENIF", "RFREDISCRI", "RFREDNI", "RFRELETRA", "RFRENOMBRE", "RFRETIRE"},
                       {r.fj, r.nif, r.discri, p.dni, p.letra, p.nombre, p.tipo});
        // RFCNREEF is true for every register activity, whatever anterior holds.
        for (const Actividad& a : r.actividades)
            e.Insertar("TBBSRFCN", {"RFCNFJ", "RFCNNIF", "RFCNDISCRI", "RFCNCOD", "RFCNDESC", "RFCNREEF"},
                       {r.fj, r.nif, r.discri, a.codigo, a.descripcion, true});
        // The register's accounts carry no validation flag.
        for (const Cuenta& c : r.cuentas)
            e.Insertar("TBBSRFCB",
                       {"RFCBFJ", "RFCBNIF", "RFCBDISCRI", "RFCBNCU", "RFCBCEF", "RFCBCS", "RFCBDIGC", "RFCBNCB"},
                       {r.fj, r.nif, r.discri, c.numero, c.entidad, c.sucursal, c.dc, c.cuenta});
    }
}

void RellenarDocumentos(Escritor& e)
{
    for (const Documento& d : DOCUMENTOS)
        e.Insertar("DOCUMENTOS", {"ID_DOCU", "DESC_C", "DESC_E"}, {d.codigo, d.castellano, d.euskera});
}

// Trabajo() is rebuilt here, so it yields the same three entities that RellenarReferencia entered
// in the register.
void RellenarTrabajo(Escritor& e)
{
    for (const EntidadTrabajo& t : Trabajo()) {
        const Entidad& r = t.datos;
        const Domicilio& s = r.social;
        const Domicilio& f = r.fiscal;
        // Parent row first.
        e.Insertar("TBBSDAGE", ColumnasDe(TipoBase::Trabajo, "TBBSDAGE"),
                   {r.fj,   r.fje,    r.nif,    r.discri, r.dismc,  r.expediente, r.razon, r.departamento,
                    s.dom,  s.mun,    s.cpos,   s.web,    s.email,  s.tfno,       s.tfno2, s.fax,
                    f.dom,  f.mun,    f.cpos,   f.email,  f.tfno,   f.tfno2,      f.fax,   t.completa});
        // Every entity has its contact row, empty when nothing was given.
        const Contacto c = r.contacto.value_or(Contacto{});
        e.Insertar("TBBSPECO", ColumnasDe(TipoBase::Trabajo, "TBBSPECO"),
                   {r.fj, r.nif, r.discri, c.dni, c.letra, c.nombre, c.dom, c.mun, c.cpos, c.email, c.tfno, c.tfno2,
                    c.fax});
        for (const Representante& p : r.representantes)
            e.Insertar("TBBSREPR", ColumnasDe(TipoBase::Trabajo, "TBBSREPR"),
                       {r.fj, r.nif, r.discri, p.dni, p.letra, p.nombre, p.tipo});
        for (const Actividad& a : r.actividades)
            e.Insertar("TBBSCNAE", ColumnasDe(TipoBase::Trabajo, "TBBSCNAE"),
                       {r.fj, r.nif, r.discri, a.codigo, a.descripcion, a.anterior});
        // The last value is true for every account.
        for (const Cuenta& k : r.cuentas)
            e.Insertar("TBBSCUBA", ColumnasDe(TipoBase::Trabajo, "TBBSCUBA"),
                       {r.fj, r.nif, r.discri, k.numero, k.entidad, k.sucursal, k.dc, k.cuenta, k.validada, true});
        // One row per document the entity's form and classification require, marked delivered when
        // it is in entregados. Zubialde, form A, gets D01 to D07, with D01 to D03 delivered.
        for (const std::string& doc : DocumentosDe(r.fj, r.fje)) {
            const bool entregado = std::find(t.entregados.begin(), t.entregados.end(), doc) != t.entregados.end();
            e.Insertar("TBBSDOCU", ColumnasDe(TipoBase::Trabajo, "TBBSDOCU"),
                       {r.fj, r.nif, r.discri, doc, entregado});
        }
    }
}

// The database file for base in carpeta: the name, a dot and instalacion::EXTENSION.
std::string Ruta(const std::string& carpeta, const char* base)
{
    return (std::filesystem::path(carpeta) / (std::string(base) + "." + instalacion::EXTENSION)).string();
}

}  // namespace

bool CargarTablasAuxiliares(const std::string& carpetaDatos, const std::string& contrasena, std::string& error)
{
    // The auxiliary file first; if it fails, the work file is not touched. A failure in the second
    // leaves the first committed.
    return CargarFichero(Ruta(carpetaDatos, instalacion::BASE_AUXILIAR), contrasena, RellenarAuxiliar, error)
           && CargarFichero(Ruta(carpetaDatos, instalacion::BASE_TRABAJO), contrasena, RellenarDocumentos, error);
}

bool CargarDatosDemo(const std::string& carpetaDatos, const std::string& contrasena, std::string& error)
{
    // The reference file first, then the work file. As with the lookup tables, a failure in the
    // second leaves the first committed.
    return CargarFichero(Ruta(carpetaDatos, instalacion::BASE_REFERENCIA), contrasena, RellenarReferencia, error)
           && CargarFichero(Ruta(carpetaDatos, instalacion::BASE_TRABAJO), contrasena, RellenarTrabajo, error);
}
