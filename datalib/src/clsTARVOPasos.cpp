// What the data wizard's steps read: an entity's lists and whether one of
// their rows is there already, the look-ups in the auxiliary database, and
// the completeness check.

#include "clsTARVOPasos.h"

#include <functional>

#include "clsTARVOInterno.h"
#include "tarvolib/clsTARVO.h"

using namespace tarvo;

namespace {

// Whether the query returns a row, on a connection already open; nothing
// when it could not be run (the helper has said so).
std::optional<bool> HayFila(Sesion& sesion, const std::string& sql, const std::vector<Valor>& parametros)
{
    RecordsetADO rs;
    std::optional<bool> hay;
    if (sesion.Consultar(rs, sql, parametros))
        hay = !(rs->Bof() && rs->Eof());
    Liberar(rs);
    return hay;
}

// The same on a connection of its own.
std::optional<bool> HayFila(const std::string& base, const std::string& contrasena, const std::string& sql,
                            const std::vector<Valor>& parametros)
{
    Sesion sesion(base, contrasena);
    if (!sesion.Abierta())
        return std::nullopt;
    return HayFila(sesion, sql, parametros);
}

// The first row of a query handed to `llenar`: true when there is one, false
// when there is none, nothing when it could not be read (the helper has said
// so).
std::optional<bool> PrimeraFila(const std::string& base, const std::string& contrasena, const std::string& sql,
                                const std::vector<Valor>& parametros,
                                const std::function<void(const Recordset&)>& llenar)
{
    Sesion sesion(base, contrasena);
    RecordsetADO rs;
    std::optional<bool> hay;
    if (sesion.Consultar(rs, sql, parametros)) {
        hay = !(rs->Bof() && rs->Eof());
        if (*hay) {
            rs->MoveFirst();
            llenar(*rs);
        }
    }
    Liberar(rs);
    return hay;
}

// The condition "one of these columns is empty" (Null or the empty text).
std::string AlgunaVacia(const std::vector<const char*>& columnas)
{
    std::string condicion;
    for (const char* columna : columnas) {
        condicion += condicion.empty() ? "(" : " OR ";
        condicion += std::string(columna) + " IS NULL OR " + columna + " = ''";
    }
    return condicion + ")";
}

// A row of the entity in `tabla` (its columns named with `codigo`), with
// `condicion` when one is given; the NIF is value 1, the discriminant 2.
std::string FilaDeEntidad(const char* tabla, const char* codigo, const std::string& condicion = {})
{
    return std::string("SELECT 1 FROM ") + tabla + " WHERE " + codigo + "NIF = ?1 AND " + codigo + "DISCRI = ?2"
           + (condicion.empty() ? "" : " AND " + condicion) + " LIMIT 1";
}

// The text typed, found as it stands: its own %, _ and \ are no wildcards
// (escaped with \). Bytes of other UTF-8 characters are never these.
std::string LiteralLike(const std::string& texto)
{
    std::string literal;
    for (char c : texto) {
        if (c == '%' || c == '_' || c == '\\')
            literal += '\\';
        literal += c;
    }
    return literal;
}

}  // namespace

namespace tarvo {

std::string ConsultaMunicipios(const std::string& municipio, const std::string& provincia,
                               std::vector<Valor>& parametros)
{
    parametros.clear();
    std::string condicion;
    if (!municipio.empty()) {
        condicion = "MUNIMUNI LIKE '%' || ? || '%'";
        parametros.emplace_back(municipio);
    }
    if (!provincia.empty()) {
        condicion += condicion.empty() ? "" : " AND ";
        condicion += "MUNIPROV LIKE '%' || ? || '%'";
        parametros.emplace_back(provincia);
    }
    // The order of the index TBBSMUNI_ORDEN: the rows come sorted as read.
    return "SELECT MUNIMUNI, MUNIPROV, MUNICINE FROM TBBSMUNI" + (condicion.empty() ? "" : " WHERE " + condicion)
           + " ORDER BY MUNIPROV COLLATE NOCASE_ES, MUNIMUNI COLLATE NOCASE_ES";
}

}  // namespace tarvo

// --- An entity's lists -------------------------------------------------------

bool clsTARVO::Leer_Representantes(const std::string& psNIF, const std::string& psDiscriminante,
                                   const std::string& psBase, FilasLista& psLista, const std::string& psContrasena)
{
    return LeerLista(psBase, psContrasena,
                     "SELECT REPRFJ, REPRNIF, REPRDISCRI, REPRDNI, REPRLETRA, REPRNOMBRE, "
                     // A missing type shows as missing, Null too.
                     "ifnull(REPRTIRE, '') AS REPRTIRE, "
                     "ifnull(REPRLETRA, '') = '' OR ifnull(REPRNOMBRE, '') = '' "
                     "OR ifnull(REPRTIRE, '') = '' AS REPRINCOMPLETO "
                     "FROM TBBSREPR WHERE REPRNIF = ? AND REPRDISCRI = ?",
                     {psNIF, psDiscriminante}, psLista);
}

bool clsTARVO::Leer_Representantes_Por_DNI(const std::string& psNIF, const std::string& psDiscriminante,
                                           const std::string& psBase, FilasLista& psLista,
                                           const std::string& psContrasena)
{
    return LeerLista(psBase, psContrasena,
                     "SELECT REPRNOMBRE, REPRDNI, REPRLETRA FROM TBBSREPR WHERE REPRNIF = ? AND REPRDISCRI = ? "
                     "ORDER BY REPRDNI",
                     {psNIF, psDiscriminante}, psLista);
}

bool clsTARVO::Leer_Cuentas_Activas(const std::string& psNIF, const std::string& psDiscriminante,
                                    const std::string& psBase, FilasLista& psLista, const std::string& psContrasena)
{
    return LeerLista(psBase, psContrasena,
                     "SELECT CUBAFJ, CUBANIF, CUBADISCRI, CUBANCU, CUBACEF, CUBACS, CUBADIGC, CUBANCB, "
                     "CUBACGAS, CUBAACT, CUBACEF || CUBACS || CUBADIGC || CUBANCB AS IBAN "
                     "FROM TBBSCUBA WHERE CUBANIF = ? AND CUBADISCRI = ? AND CUBAACT",
                     {psNIF, psDiscriminante}, psLista);
}

bool clsTARVO::Leer_Actividades(const std::string& psNIF, const std::string& psDiscriminante,
                                const std::string& psBase, FilasLista& psLista, const std::string& psContrasena)
{
    return LeerLista(psBase, psContrasena,
                     "SELECT CNAEFJ, CNAENIF, CNAEDISCRI, CNAECOD, CNAEDESC, CNAEREEF "
                     "FROM TBBSCNAE WHERE CNAENIF = ? AND CNAEDISCRI = ?",
                     {psNIF, psDiscriminante}, psLista);
}

std::optional<bool> clsTARVO::Existe_Representante(const std::string& psNIF, const std::string& psDiscriminante,
                                                   const std::string& psBase, const std::string& psDNI,
                                                   const std::string& psContrasena)
{
    return HayFila(psBase, psContrasena, FilaDeEntidad("TBBSREPR", "REPR", "REPRDNI = ?"),
                   {psNIF, psDiscriminante, psDNI});
}

std::optional<bool> clsTARVO::Existe_Actividad(const std::string& psNIF, const std::string& psDiscriminante,
                                               const std::string& psBase, const std::string& psCodigo,
                                               const std::string& psContrasena)
{
    return HayFila(psBase, psContrasena, FilaDeEntidad("TBBSCNAE", "CNAE", "CNAECOD = ?"),
                   {psNIF, psDiscriminante, psCodigo});
}

std::optional<bool> clsTARVO::Existe_Persona_Contacto(const std::string& psNIF, const std::string& psDiscriminante,
                                                      const std::string& psBase, const std::string& psContrasena)
{
    return HayFila(psBase, psContrasena, FilaDeEntidad("TBBSPECO", "PECO"), {psNIF, psDiscriminante});
}

std::optional<bool> clsTARVO::Buscar_Cuenta_Bancaria(const std::string& psNIF, const std::string& psDiscriminante,
                                                     const std::string& psBase, T_clsCUBA& psCUBA,
                                                     const std::string& psContrasena)
{
    return PrimeraFila(psBase, psContrasena,
                       "SELECT CUBANCU, CUBACGAS FROM TBBSCUBA WHERE CUBANIF = ? AND CUBADISCRI = ? "
                       "AND CUBACEF = ? AND CUBACS = ? AND CUBADIGC = ? AND CUBANCB = ?",
                       {psNIF, psDiscriminante, psCUBA.CUBACEF, psCUBA.CUBACS, psCUBA.CUBADIGC, psCUBA.CUBANCB},
                       [&](const Recordset& rs) {
                           psCUBA.CUBANCU = static_cast<int32_t>(rs.Campo("CUBANCU").Entero());
                           psCUBA.CUBACGAS = rs.Campo("CUBACGAS").Booleano();
                       });
}

// --- Lookups ---------------------------------------------------------------------

bool clsTARVO::Buscar_Municipios(const std::string& psMunicipio, const std::string& psProvincia,
                                 const std::string& psBase, FilasLista& psLista, const std::string& psContrasena)
{
    std::vector<Valor> parametros;
    const std::string sql = ConsultaMunicipios(psMunicipio, psProvincia, parametros);
    return LeerLista(psBase, psContrasena, sql, parametros, psLista);
}

std::optional<bool> clsTARVO::Recuperar_Municipio(const std::string& psCodigo, const std::string& psBase,
                                                  T_clsMUNI& psMunicipio, const std::string& psContrasena)
{
    psMunicipio = T_clsMUNI();
    return PrimeraFila(psBase, psContrasena, "SELECT MUNICINE, MUNIMUNI, MUNIPROV FROM TBBSMUNI WHERE MUNICINE = ?",
                       {psCodigo}, [&](const Recordset& rs) {
                           psMunicipio = {rs.Campo("MUNICINE").Texto(), rs.Campo("MUNIMUNI").Texto(),
                                          rs.Campo("MUNIPROV").Texto()};
                       });
}

bool clsTARVO::Buscar_CNAE93(const std::string& psTexto, bool psCastellano, const std::string& psBase,
                             FilasLista& psLista, const std::string& psContrasena)
{
    const std::string propia = psCastellano ? "CNAE93DG" : "CNAE93DE";
    const std::string otra = psCastellano ? "CNAE93DE" : "CNAE93DG";
    std::string sql = "SELECT ID_CNAE93, " + propia + ", " + otra
                      + " FROM TBBSCNAE93 WHERE CNAE93D1 IS NOT NULL AND CNAE93D1 <> ''";
    std::vector<Valor> parametros;
    if (!psTexto.empty()) {
        sql += " AND " + propia + " LIKE '%' || ? || '%' ESCAPE '\\'";
        parametros.emplace_back(LiteralLike(psTexto));
    }
    sql += " ORDER BY " + propia + " COLLATE NOCASE_ES, ID_CNAE93";
    return LeerLista(psBase, psContrasena, sql, parametros, psLista);
}

std::optional<bool> clsTARVO::Recuperar_CNAE93(const std::string& psCodigo, const std::string& psBase,
                                               T_clsCNAE93& psCNAE93, const std::string& psContrasena)
{
    psCNAE93 = T_clsCNAE93();
    return PrimeraFila(psBase, psContrasena,
                       "SELECT ID_CNAE93, CNAE93DG, CNAE93DE FROM TBBSCNAE93 WHERE ID_CNAE93 = ?", {psCodigo},
                       [&](const Recordset& rs) {
                           psCNAE93 = {rs.Campo("ID_CNAE93").Texto(), rs.Campo("CNAE93DG").Texto(),
                                       rs.Campo("CNAE93DE").Texto()};
                       });
}

bool clsTARVO::Leer_Tipos_Representante(const std::string& psBase, std::vector<T_clsTIPRE>& psTipos,
                                        const std::string& psContrasena)
{
    psTipos.clear();
    Sesion sesion(psBase, psContrasena);
    RecordsetADO rs;
    const bool leidos = sesion.Consultar(rs, "SELECT DESC_C, DESC_E FROM TBBSTIPRE ORDER BY COD_TIP", {});
    if (leidos)
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            psTipos.push_back({rs->Campo(0).Texto(), rs->Campo(1).Texto()});
    Liberar(rs);
    return leidos;
}

std::optional<bool> clsTARVO::Recuperar_Banco(const std::string& psCodigo, const std::string& psBase,
                                              T_clsBANCO& psBanco, const std::string& psContrasena)
{
    psBanco = T_clsBANCO();
    return PrimeraFila(psBase, psContrasena,
                       "SELECT COD_BANCO, NOMBRE, NOMBRE_CORTO, DOMICILIO, COD_POSTAL, POBLACION, FECHA_ALTA, "
                       "FECHA_BAJA, COD_SUCESORA FROM TBBSBANCOS WHERE COD_BANCO = ?",
                       {psCodigo}, [&](const Recordset& rs) {
                           const auto texto = [&](const char* columna) { return rs.Campo(columna).Texto(); };
                           psBanco = {texto("COD_BANCO"),  texto("NOMBRE"),     texto("NOMBRE_CORTO"),
                                      texto("DOMICILIO"),  texto("COD_POSTAL"), texto("POBLACION"),
                                      texto("FECHA_ALTA"), texto("FECHA_BAJA"), texto("COD_SUCESORA")};
                       });
}

// --- The completeness check ----------------------------------------------------------

namespace {

// A question of the check: a row of the entity it looks for, and the answer
// it gives. An area holds when its rows exist (`hayQueHaber`), or when no
// incomplete row exists.
struct Pregunta {
    std::string sql;
    bool hayQueHaber;
    bool T_clsCompletitud::*respuesta;
};

const std::vector<Pregunta>& Preguntas()
{
    using C = T_clsCompletitud;
    // The required columns of each address: street, municipality, postal
    // code, telephone.
    static const std::vector<Pregunta> preguntas{
        {FilaDeEntidad("TBBSCNAE", "CNAE"), true, &C::actividades},
        {FilaDeEntidad("TBBSCNAE", "CNAE", AlgunaVacia({"CNAEDESC"})), false, &C::actividadesDescritas},
        {FilaDeEntidad("TBBSDAGE", "DAGE",
                       AlgunaVacia({"DAGEDOMSOCIAL", "DAGEMUNSOCIAL", "DAGECPOSSOCIAL", "DAGETFNOSOCIAL"})),
         false, &C::domicilioSocial},
        {FilaDeEntidad("TBBSDAGE", "DAGE",
                       AlgunaVacia({"DAGEDOMFISCAL", "DAGEMUNFISCAL", "DAGECPOSFISCAL", "DAGETFNOFISCAL"})),
         false, &C::domicilioFiscal},
        {FilaDeEntidad("TBBSCUBA", "CUBA"), true, &C::cuentas},
        {FilaDeEntidad("TBBSPECO", "PECO",
                       AlgunaVacia({"PECODNI", "PECOLETRA", "PECONOMBRE", "PECODOM", "PECOMUN", "PECOCPOS", "PECOTFNO"})),
         false, &C::personaContacto},
        {FilaDeEntidad("TBBSREPR", "REPR"), true, &C::representantes},
        {FilaDeEntidad("TBBSREPR", "REPR", AlgunaVacia({"REPRLETRA", "REPRNOMBRE", "REPRTIRE"})), false,
         &C::representantesCompletos},
    };
    return preguntas;
}

// A row of the entity whose stored flag is not `?3`.
const std::string MARCA_DISTINTA = FilaDeEntidad("TBBSDAGE", "DAGE", "DAGEDATOSCOR IS NOT ?3");

// Every question in one statement, then whether the stored flag differs from
// true, and from false.
const std::string& PreguntasJuntas()
{
    static const std::string sql = [] {
        std::string juntas = "SELECT ";
        for (const Pregunta& pregunta : Preguntas())
            juntas += "EXISTS (" + pregunta.sql + "), ";
        return juntas + "EXISTS (" + FilaDeEntidad("TBBSDAGE", "DAGE", "DAGEDATOSCOR IS NOT 1") + "), EXISTS ("
               + FilaDeEntidad("TBBSDAGE", "DAGE", "DAGEDATOSCOR IS NOT 0") + ")";
    }();
    return sql;
}

// Every question of the check, on a connection already open, into
// `completitud`; `distinta` receives whether the stored flag differs from
// completitud.Completa() when that has been read on the way.
void Preguntar(Sesion& sesion, const std::string& nif, const std::string& discriminante,
               T_clsCompletitud& completitud, std::optional<bool>& distinta)
{
    const std::vector<Valor> clave{nif, discriminante};
    const std::vector<Pregunta>& preguntas = Preguntas();
    RecordsetADO rs;
    if (sesion.Consultar(rs, PreguntasJuntas(), clave)) {
        rs->MoveFirst();
        for (size_t i = 0; i < preguntas.size(); ++i)
            completitud.*preguntas[i].respuesta = rs->Campo(static_cast<int>(i)).Booleano() == preguntas[i].hayQueHaber;
        distinta = rs->Campo(static_cast<int>(preguntas.size()) + (completitud.Completa() ? 0 : 1)).Booleano();
        Liberar(rs);
        return;
    }
    Liberar(rs);
    // A question in the way (a table missing, a page that cannot be read)
    // fails alone: each is asked on its own, and one that fails holds nothing.
    for (const Pregunta& pregunta : preguntas) {
        const std::optional<bool> hay = HayFila(sesion, pregunta.sql, clave);
        completitud.*pregunta.respuesta = hay && *hay == pregunta.hayQueHaber;
    }
}

// Stores `correctos` where DAGEDATOSCOR differs (`distinta`, when known, says
// whether it does). Only a flag that changes is written: a check that finds
// what is stored already (most of them) reads it and costs no write
// transaction, no lock and no wait for the disk.
bool Marcar(Sesion& sesion, const std::string& nif, const std::string& discriminante, bool correctos,
            std::optional<bool> distinta = std::nullopt)
{
    const std::vector<Valor> valores{nif, discriminante, correctos};
    if (!distinta)
        distinta = HayFila(sesion, MARCA_DISTINTA, valores);
    if (!distinta)
        return false;
    return !*distinta
           || sesion.Con().Ejecutar(
               "UPDATE TBBSDAGE SET DAGEDATOSCOR = ?3 WHERE DAGENIF = ?1 AND DAGEDISCRI = ?2 AND DAGEDATOSCOR IS NOT ?3",
               valores);
}

}  // namespace

bool clsTARVO::Comprobar_Completitud(const std::string& psNIF, const std::string& psDiscriminante,
                                     const std::string& psBase, T_clsCompletitud& psCompletitud,
                                     const std::string& psContrasena)
{
    psCompletitud = T_clsCompletitud();
    Sesion sesion(psBase, psContrasena);
    if (!sesion.Abierta())
        return false;
    std::optional<bool> distinta;
    Preguntar(sesion, psNIF, psDiscriminante, psCompletitud, distinta);
    return true;
}

bool clsTARVO::Validar_Completitud(const std::string& psNIF, const std::string& psDiscriminante,
                                   const std::string& psBase, T_clsCompletitud& psCompletitud,
                                   const std::string& psContrasena)
{
    psCompletitud = T_clsCompletitud();
    Sesion sesion(psBase, psContrasena);
    if (!sesion.Abierta())
        return false;
    std::optional<bool> distinta;
    Preguntar(sesion, psNIF, psDiscriminante, psCompletitud, distinta);
    return Marcar(sesion, psNIF, psDiscriminante, psCompletitud.Completa(), distinta);
}

bool clsTARVO::Marcar_Datos_Correctos(const std::string& psNIF, const std::string& psDiscriminante,
                                      const std::string& psBase, bool psCorrectos, const std::string& psContrasena)
{
    Sesion sesion(psBase, psContrasena);
    return sesion.Abierta() && Marcar(sesion, psNIF, psDiscriminante, psCorrectos);
}
