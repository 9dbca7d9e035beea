#include "tarvolib/Esquema.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "Cifrado.h"
#include "Comprobacion.h"
#include "Enlace.h"
#include "FuncionesTexto.h"
#include "clsTARVOInterno.h"

namespace {

// One-letter aliases keep the long column lists below readable.
constexpr TipoColumna T = TipoColumna::Texto;
constexpr TipoColumna N = TipoColumna::Entero;
constexpr TipoColumna B = TipoColumna::Booleano;

// The entity tables, shared by the working database and the export template:
// their columns are the fields of the records (clsTARVOComun.cpp).
const DefTabla& DAGE()
{
    // Each function-local static is built on its first call, so Trabajo and Exportacion share one
    // definition of each entity table.
    static const DefTabla tabla = tarvo::TablaDeCampos("TBBSDAGE", tarvo::CamposDG(), {"DAGENIF", "DAGEDISCRI"});
    return tabla;
}
const DefTabla& PECO()
{
    static const DefTabla tabla = tarvo::TablaDeCampos("TBBSPECO", tarvo::CamposPC(), {"PECONIF", "PECODISCRI"});
    return tabla;
}
const DefTabla& REPR()
{
    static const DefTabla tabla =
        tarvo::TablaDeCampos("TBBSREPR", tarvo::CamposREPR(), {"REPRNIF", "REPRDISCRI", "REPRDNI"});
    return tabla;
}
const DefTabla& CNAE()
{
    static const DefTabla tabla =
        tarvo::TablaDeCampos("TBBSCNAE", tarvo::CamposCNAE(), {"CNAENIF", "CNAEDISCRI", "CNAECOD"});
    return tabla;
}
const DefTabla& CUBA()
{
    static const DefTabla tabla =
        tarvo::TablaDeCampos("TBBSCUBA", tarvo::CamposCUBA(), {"CUBANIF", "CUBADISCRI", "CUBANCU"});
    return tabla;
}
const DefTabla& DOCU()
{
    static const DefTabla tabla =
        tarvo::TablaDeCampos("TBBSDOCU", tarvo::CamposDO(), {"DOCUNIF", "DOCUDISCRI", "DOCUCODDOC"});
    return tabla;
}

const std::vector<DefTabla>& Trabajo()
{
    // The order here is the order CREATE TABLE runs in, and the index by which CompletarEsquema
    // pairs each table with its columns in the file.
    static const std::vector<DefTabla> tablas{
        {"CONFIGURA", {{"USUARIO", T, 0}, {"IDIOMA", T, 1}, {"NEGRITA", B, 0}}, {"USUARIO"}},
        DAGE(),
        PECO(),
        REPR(),
        CNAE(),
        CUBA(),
        DOCU(),
        // Descriptions of the documents, for the CONENDOC query.
        {"DOCUMENTOS", {{"ID_DOCU", T, 0}, {"DESC_C", T, 0}, {"DESC_E", T, 0}}, {"ID_DOCU"}},
    };
    return tablas;
}

const std::vector<DefTabla>& Referencia()
{
    // The keys mirror those of the entity tables: NIF and discriminant, plus the item's own code
    // where an entity has several of them.
    static const std::vector<DefTabla> tablas{
        {"TBBSREEF",
         {{"REEFNEXP", N, 0},         {"REEFFJ", T, 0},          {"REEFFJE", T, 0},
          {"REEFNIF", T, 0},          {"REEFDISCRI", T, 0},      {"REEFDISMC", T, 0},
          {"REEFRAZSOCIAL", T, 0},    {"REEFDEPARTAMENTO", T, 0}, {"REEFDOMSOCIAL", T, 0},
          {"REEFMUNSOCIAL", T, 0},    {"REEFCPOSSOCIAL", T, 0},  {"REEFWEBSOCIAL", T, 0},
          {"REEFEMAILSOCIAL", T, 0},  {"REEFTFNOSOCIAL", T, 0},  {"REEFTFNOSOCIAL2", T, 0},
          {"REEFFAXSOCIAL", T, 0},    {"REEFDOMFISCAL", T, 0},   {"REEFMUNFISCAL", T, 0},
          {"REEFCPOSFISCAL", T, 0},   {"REEFWEBFISCAL", T, 0},   {"REEFEMAILFISCAL", T, 0},
          {"REEFTFNOFISCAL", T, 0},   {"REEFTFNOFISCAL2", T, 0}, {"REEFFAXFISCAL", T, 0}},
         {"REEFNIF", "REEFDISCRI"}},
        {"TBBSRFPC",
         {{"RFPCFJ", T, 0}, {"RFPCNIF", T, 0}, {"RFPCDISCRI", T, 0}, {"RFPCDNI", T, 0}, {"RFPCLETRA", T, 0},
          {"RFPCNOMBRE", T, 0}, {"RFPCDOM", T, 0}, {"RFPCMUN", T, 0}, {"RFPCCPOS", T, 0}, {"RFPCEMAIL", T, 0},
          {"RFPCTFNO", T, 0}, {"RFPCTFNO2", T, 0}, {"RFPCFAX", T, 0}},
         {"RFPCNIF", "RFPCDISCRI"}},
        {"TBBSRFRE",
         {{"RFREFJ", T, 0}, {"RFRENIF", T, 0}, {"RFREDISCRI", T, 0}, {"RFREDNI", T, 0}, {"RFRELETRA", T, 0},
          {"RFRENOMBRE", T, 0}, {"RFRETIRE", T, 0}},
         {"RFRENIF", "RFREDISCRI", "RFREDNI"}},
        {"TBBSRFCN",
         {{"RFCNFJ", T, 0}, {"RFCNNIF", T, 0}, {"RFCNDISCRI", T, 0}, {"RFCNCOD", T, 0}, {"RFCNDESC", T, 0},
          {"RFCNREEF", B, 0}},
         {"RFCNNIF", "RFCNDISCRI", "RFCNCOD"}},
        {"TBBSRFCB",
         {{"RFCBFJ", T, 0}, {"RFCBNIF", T, 0}, {"RFCBDISCRI", T, 0}, {"RFCBNCU", N, 0}, {"RFCBCEF", T, 0},
          {"RFCBCS", T, 0}, {"RFCBDIGC", T, 0}, {"RFCBNCB", T, 0}},
         {"RFCBNIF", "RFCBDISCRI", "RFCBNCU"}},
    };
    return tablas;
}

const std::vector<DefTabla>& Auxiliar()
{
    // CONDOCU has an empty key, so DefinicionTabla writes no PRIMARY KEY clause for it and
    // duplicate rows are allowed.
    static const std::vector<DefTabla> tablas{
        {"CONFORJUR", {{"ID_LETRA", T, 1}, {"DESC_C", T, 0}, {"DESC_E", T, 0}}, {"ID_LETRA"}},
        {"TBBSFJES",
         {{"ID_LETRA", T, 1}, {"ID_SUBT", T, 1}, {"DESC_C", T, 0}, {"DESC_E", T, 0}, {"COD_FJ", N, 0}},
         {"ID_LETRA", "ID_SUBT"}},
        // The official lists loaded by tarvo-setup: their widths are the most
        // a list's cell may hold, with room to spare over the longest of the
        // lists (a municipality's name in both languages under 50 characters,
        // a CNAE 93 description under 230, which an activity's description
        // CNAEDESC takes whole).
        {"TBBSMUNI", {{"MUNICINE", T, 5}, {"MUNIMUNI", T, 100}, {"MUNIPROV", T, 50}}, {"MUNICINE"}},
        {"TBBSCNAE93", {{"ID_CNAE93", T, 3}, {"CNAE93DG", T, 255}, {"CNAE93DE", T, 255}, {"CNAE93D1", T, 1}},
         {"ID_CNAE93"}},
        // The banks of the Banco de España's register; dates YYYY-MM-DD (NULL
        // when none), successor "0000" when none. The names as wide as the
        // register's NOMBRE105 and NOMBRE35; the address joins four of its
        // cells (under 80 characters in the register).
        {"TBBSBANCOS",
         {{"COD_BANCO", T, 4}, {"NOMBRE", T, 105}, {"NOMBRE_CORTO", T, 35}, {"DOMICILIO", T, 150}, {"COD_POSTAL", T, 10},
          {"POBLACION", T, 50}, {"FECHA_ALTA", T, 10}, {"FECHA_BAJA", T, 10}, {"COD_SUCESORA", T, 4}},
         {"COD_BANCO"}},
        {"TBBSTIPRE", {{"COD_TIP", N, 0}, {"DESC_C", T, 0}, {"DESC_E", T, 0}}, {"COD_TIP"}},
        {"CONDOCU", {{"FJ", T, 1}, {"FJE", T, 1}, {"ID_DOCU", T, 0}}, {}},
    };
    return tablas;
}

const std::vector<DefTabla>& Exportacion()
{
    // The export template holds only the entity tables, in this order; MasQueTablas adds nothing
    // for this kind.
    static const std::vector<DefTabla> tablas{DAGE(), CNAE(), CUBA(), DOCU(), REPR(), PECO()};
    return tablas;
}

std::string DefinicionColumna(const DefColumna& c)
{
    // The quoted name is reused in the CHECK, so the constraint names the same column the
    // definition does.
    const std::string nombre = enlace::Identificador(c.nombre);
    switch (c.tipo) {
    case TipoColumna::Texto:
        // A width above 0 adds a CHECK on length(), which counts the characters of a text, because
        // VARCHAR alone sets no limit in SQLite. For example, width 5 gives VARCHAR(5) CHECK
        // (length("X") <= 5); width 0 gives plain TEXT.
        if (c.ancho > 0)
            return nombre + " VARCHAR(" + std::to_string(c.ancho) + ") CHECK (length(" + nombre
                   + ") <= " + std::to_string(c.ancho) + ")";
        return nombre + " TEXT";
    case TipoColumna::Entero:
        return nombre + " INTEGER";
    case TipoColumna::Booleano:
        // A boolean is stored as 0 or 1 and defaults to 0; any other value fails the CHECK.
        return nombre + " BOOLEAN DEFAULT 0 CHECK (" + nombre + " IN (0, 1))";
    }
    // Reached only for a value outside the three cases; the column then gets no declared type.
    return nombre;
}

std::string DefinicionTabla(const DefTabla& t)
{
    std::string sql = "CREATE TABLE " + enlace::Identificador(t.nombre) + " (\n";
    for (size_t i = 0; i < t.columnas.size(); ++i)
        sql += "  " + DefinicionColumna(t.columnas[i]) + (i + 1 < t.columnas.size() || !t.clave.empty() ? ",\n" : "\n");
    if (!t.clave.empty()) {
        sql += "  PRIMARY KEY (";
        for (size_t i = 0; i < t.clave.size(); ++i)
            sql += (i ? ", " : "") + enlace::Identificador(t.clave[i]);
        sql += ")\n";
    }
    return sql + ");\n";
}

// Rows that hang from an entity go with it: left behind, they would be
// handed to a later entity created under the same key.
constexpr const char* BORRADO_EN_CASCADA = R"SQL(
CREATE TRIGGER TBBSDAGE_BORRADO AFTER DELETE ON TBBSDAGE
BEGIN
  DELETE FROM TBBSPECO WHERE PECONIF = OLD.DAGENIF AND PECODISCRI = OLD.DAGEDISCRI;
  DELETE FROM TBBSREPR WHERE REPRNIF = OLD.DAGENIF AND REPRDISCRI = OLD.DAGEDISCRI;
  DELETE FROM TBBSCNAE WHERE CNAENIF = OLD.DAGENIF AND CNAEDISCRI = OLD.DAGEDISCRI;
  DELETE FROM TBBSCUBA WHERE CUBANIF = OLD.DAGENIF AND CUBADISCRI = OLD.DAGEDISCRI;
  DELETE FROM TBBSDOCU WHERE DOCUNIF = OLD.DAGENIF AND DOCUDISCRI = OLD.DAGEDISCRI;
END;
)SQL";

// An entity's documents with their descriptions; the delivered flag can be
// changed through the query.
constexpr const char* CONSULTA_CONENDOC = R"SQL(
CREATE VIEW CONENDOC AS
  SELECT D.DOCUFJ AS DOCUFJ, D.DOCUNIF AS DOCUNIF, D.DOCUDISCRI AS DOCUDISCRI, D.DOCUCODDOC AS DOCUCODDOC,
         T.DESC_C AS DOCUDESC_C, T.DESC_E AS DOCUDESC_E, D.DOCUENTREGADO AS DOCUENTREGADO
  FROM TBBSDOCU D LEFT JOIN DOCUMENTOS T ON T.ID_DOCU = D.DOCUCODDOC;
CREATE TRIGGER CONENDOC_ENTREGADO INSTEAD OF UPDATE OF DOCUENTREGADO ON CONENDOC
BEGIN
  UPDATE TBBSDOCU SET DOCUENTREGADO = NEW.DOCUENTREGADO
   WHERE DOCUNIF = OLD.DOCUNIF AND DOCUDISCRI = OLD.DOCUDISCRI AND DOCUCODDOC = OLD.DOCUCODDOC;
END;
)SQL";

}  // namespace

const std::vector<DefTabla>& TablasDe(TipoBase tipo)
{
    // An out-of-range kind falls back to the working tables.
    switch (tipo) {
    case TipoBase::Trabajo:
        return Trabajo();
    case TipoBase::Referencia:
        return Referencia();
    case TipoBase::Auxiliar:
        return Auxiliar();
    case TipoBase::Exportacion:
        return Exportacion();
    }
    return Trabajo();
}

std::vector<std::string> ColumnasDe(TipoBase tipo, const std::string& tabla)
{
    std::vector<std::string> nombres;
    // Names are compared exactly; an unknown table gives an empty list.
    for (const DefTabla& t : TablasDe(tipo))
        if (tabla == t.nombre)
            for (const DefColumna& c : t.columnas)
                nombres.emplace_back(c.nombre);
    return nombres;
}

int AnchoColumna(const std::string& columna)
{
    // Only the working tables are searched, and the first match wins. The answer 0 covers both an
    // unknown name and a column with no width.
    for (const DefTabla& t : TablasDe(TipoBase::Trabajo))
        for (const DefColumna& c : t.columnas)
            if (columna == c.nombre)
                return c.ancho;
    return 0;
}

namespace {

// What a kind of database has besides its tables: triggers, views, indexes.
std::string MasQueTablas(TipoBase tipo)
{
    // Only Trabajo and Auxiliar have extras; Referencia and Exportacion get an empty script.
    switch (tipo) {
    case TipoBase::Trabajo:
        return std::string(BORRADO_EN_CASCADA) + CONSULTA_CONENDOC;
    case TipoBase::Auxiliar:
        return INDICE_MUNICIPIOS;
    default:
        return {};
    }
}

}  // namespace

std::string EsquemaSQL(TipoBase tipo)
{
    std::string sql;
    // The tables come first, so the triggers and views that name them are created after them.
    for (const DefTabla& t : TablasDe(tipo))
        sql += DefinicionTabla(t);
    return sql + MasQueTablas(tipo);
}

namespace {

// The columns each table of the file has now, by table; a table missing has none.
bool ColumnasPresentes(tarvo::Sesion& sesion, TipoBase tipo, std::vector<std::vector<std::string>>& presentes)
{
    // Cleared first, so on failure the caller never sees entries left from an earlier call.
    presentes.clear();
    for (const DefTabla& t : TablasDe(tipo)) {
        // The engine takes no bound value here: the name is the schema's own.
        RecordsetADO info;
        if (!sesion.Consultar(info, "PRAGMA table_info(" + enlace::Identificador(t.nombre) + ")", {}))
            return false;
        std::vector<std::string> nombres;
        for (const std::vector<Valor>& fila : info->Filas())
            nombres.push_back(fila[1].Texto());
        tarvo::Liberar(info);
        presentes.push_back(std::move(nombres));
    }
    return true;
}

// The triggers and views of the script, made only where missing.
std::string SiFaltan(std::string sql)
{
    // Each CREATE TRIGGER or CREATE VIEW gets IF NOT EXISTS unless it already has it, so the
    // script can run over a file that holds some of them. For example, "CREATE VIEW CONENDOC"
    // becomes "CREATE VIEW IF NOT EXISTS CONENDOC".
    for (const std::string clase : {"TRIGGER", "VIEW"}) {
        const std::string crear = "CREATE " + clase + " ";
        // The next search starts past the keyword just checked, so an inserted clause is never
        // matched again. The 14 is the length of "IF NOT EXISTS ".
        for (size_t i = sql.find(crear); i != std::string::npos; i = sql.find(crear, i + crear.size()))
            if (sql.compare(i + crear.size(), 14, "IF NOT EXISTS ") != 0)
                sql.insert(i + crear.size(), "IF NOT EXISTS ");
    }
    return sql;
}

}  // namespace

ResultadoEsquema CompletarEsquema(TipoBase tipo, const std::string& ruta, const std::string& contrasena)
{
    ResultadoEsquema resultado;
    const comprobacion::SinAvisos silencio;
    tarvo::Sesion sesion(ruta, contrasena);
    if (!sesion.Abierta()) {
        resultado.error = ruta + ": the file could not be opened";
        return resultado;
    }
    Conexion& conexion = sesion.Con();
    std::vector<std::vector<std::string>> presentes;
    // BEGIN IMMEDIATE takes the write lock before the columns are read, so no other writer can
    // change the schema between the look and the changes.
    bool ok = conexion.Ejecutar("BEGIN IMMEDIATE") && ColumnasPresentes(sesion, tipo, presentes);
    const std::vector<DefTabla>& tablas = TablasDe(tipo);
    for (size_t i = 0; ok && i < tablas.size(); ++i) {
        const DefTabla& t = tablas[i];
        // A table with no columns in the file is created whole, and only its name is reported.
        if (presentes[i].empty()) {
            ok = conexion.Ejecutar(DefinicionTabla(t));
            resultado.anadidas.emplace_back(t.nombre);
            continue;
        }
        for (const DefColumna& c : t.columnas) {
            if (std::find(presentes[i].begin(), presentes[i].end(), c.nombre) != presentes[i].end())
                continue;
            // After a failure, ok && stops any further ALTER; names added meanwhile are cleared on
            // the failure path below.
            ok = ok && conexion.Ejecutar("ALTER TABLE " + enlace::Identificador(t.nombre) + " ADD COLUMN "
                                         + DefinicionColumna(c));
            resultado.anadidas.push_back(std::string(t.nombre) + "." + c.nombre);
        }
    }
    // The extras run as one multi-statement script with IF NOT EXISTS added, so those already in
    // the file are kept.
    if (ok)
        ok = sqlite3_exec(conexion.Manejador(), SiFaltan(MasQueTablas(tipo)).c_str(), nullptr, nullptr, nullptr)
             == SQLITE_OK;
    if (ok && conexion.Ejecutar("COMMIT")) {
        resultado.hecho = true;
        return resultado;
    }
    // The message is taken before ROLLBACK runs on the same handle. The list is emptied because
    // nothing of it was kept.
    resultado.error = ruta + ": " + std::string(sqlite3_errmsg(conexion.Manejador()));
    resultado.anadidas.clear();
    conexion.Ejecutar("ROLLBACK");
    return resultado;
}

std::optional<bool> FaltaEnEsquema(TipoBase tipo, const std::string& ruta, const std::string& contrasena)
{
    // Answers nullopt when the file cannot be opened or read, true at the first defined column
    // absent from the file, and false otherwise. Extra columns in the file are ignored.
    const comprobacion::SinAvisos silencio;
    tarvo::Sesion sesion(ruta, contrasena);
    std::vector<std::vector<std::string>> presentes;
    if (!sesion.Abierta() || !ColumnasPresentes(sesion, tipo, presentes))
        return std::nullopt;
    const std::vector<DefTabla>& tablas = TablasDe(tipo);
    for (size_t i = 0; i < tablas.size(); ++i)
        for (const DefColumna& c : tablas[i].columnas)
            if (std::find(presentes[i].begin(), presentes[i].end(), c.nombre) == presentes[i].end())
                return true;
    return false;
}

std::string DefinicionTablaSiFalta(TipoBase tipo, const std::string& tabla)
{
    for (const DefTabla& t : TablasDe(tipo))
        if (tabla == t.nombre) {
            const std::string sql = DefinicionTabla(t);
            // Only the leading CREATE TABLE is rewritten; an unknown table gives empty text.
            return "CREATE TABLE IF NOT EXISTS " + sql.substr(std::string("CREATE TABLE ").size());
        }
    return {};
}

bool CrearBaseDatos(TipoBase tipo, const std::string& ruta, const std::string& contrasena, ErrorMotor& error)
{
    std::error_code ec;
    // A new file only, never made through a link: the engine gets an empty
    // file of our own making.
    const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int numero = errno;
        error = {SQLITE_CANTOPEN, numero == EEXIST || numero == ELOOP ? "the file exists already: " + ruta
                                                                      : ruta + ": " + std::strerror(numero)};
        return false;
    }
    ::close(fd);
    sqlite3* db = nullptr;
    // Opened without SQLITE_OPEN_CREATE, so the engine uses the empty file just made and cannot
    // create another one.
    int rc = sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK && !contrasena.empty()) {
        // Keyed before the first statement, so every page written is encrypted with the set page
        // size; an empty password leaves the file plain.
        rc = sqlite3_key(db, contrasena.data(), static_cast<int>(contrasena.size()));
        if (rc == SQLITE_OK && !cifrado::FijarPagina(db, claves::PAGINA_CIFRADA))
            rc = sqlite3_errcode(db);
    }
    // Indexes are defined with the program's own text comparison.
    if (rc == SQLITE_OK && !textos::RegistrarFunciones(db))
        rc = SQLITE_ERROR;
    if (rc == SQLITE_OK) {
        // The whole schema goes in one transaction, so a failure leaves no partial schema behind.
        const std::string sql = "BEGIN;\n" + EsquemaSQL(tipo) + "COMMIT;\n";
        rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        // db is null only when the engine could not give a handle at all; then only the code's
        // text is available.
        error = {rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
        sqlite3_close_v2(db);
        // The file created above is removed on failure; ec keeps a removal error from throwing.
        std::filesystem::remove(ruta, ec);
        return false;
    }
    sqlite3_close_v2(db);
    return true;
}
