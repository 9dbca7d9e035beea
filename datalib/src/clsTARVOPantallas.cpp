// What the entity list, the identification screens, the export, the start-up
// and tarvo-setup ask of the databases.

#include "clsTARVOInterno.h"
#include "tarvolib/Notificador.h"
#include "tarvolib/clsTARVO.h"

using namespace tarvo;

namespace {

// The language read and the language save both look the user up with this query, and may append
// the user's row through its recordset.
constexpr const char* CONSULTA_USUARIO = "SELECT * FROM CONFIGURA WHERE USUARIO = ?";

// The export file, attached to the working database's connection.
constexpr const char* ESQUEMA_EXPORTACION = "exportacion";

// The NIF the entity's general-data row holds: `nif` itself, or its body
// (the prefix dropped) when no row has `nif`, for rows stored without the
// prefix. False when it could not be read (the helper has said so).
bool NIFDeLaFila(Sesion& sesion, const std::string& nif, const std::string& discriminante, std::string& deLaFila)
{
    // Only DAGENIF is selected, because only the presence of a row with `nif` matters here.
    RecordsetADO rs;
    if (!sesion.Consultar(rs, "SELECT DAGENIF FROM TBBSDAGE WHERE DAGENIF = ? AND DAGEDISCRI = ?",
                          {nif, discriminante})) {
        Liberar(rs);
        return false;
    }
    // Example: given "X1234" and no row with it, deLaFila becomes "1234". This code does not check
    // whether any row has the shorter NIF. An empty `nif` stays empty.
    deLaFila = rs->RecordCount() == 0 && !nif.empty() ? nif.substr(1) : nif;
    Liberar(rs);
    return true;
}

// Appends the user's row; a failed store leaves the table as it was.
bool CrearFilaUsuario(Recordset& filas, const std::string& usuario, const std::string& codigo)
{
    // A new user's row gets the given language and NEGRITA true.
    filas.AddNew();
    filas.AsignarCampo("USUARIO", usuario);
    filas.AsignarCampo("IDIOMA", codigo);
    filas.AsignarCampo("NEGRITA", true);
    return filas.Update();
}

// The options a query reads: its first column the code, its second the text.
bool LeerOpciones(const std::string& base, const std::string& contrasena, const std::string& sql,
                  const std::vector<Valor>& parametros, std::vector<clsTARVO::Opcion>& opciones,
                  const std::function<std::string(const Recordset&)>& texto)
{
    // `opciones` is cleared first, so after a failed read it is empty.
    opciones.clear();
    Sesion sesion(base, contrasena);
    RecordsetADO rs;
    if (!sesion.Consultar(rs, sql, parametros)) {
        Liberar(rs);
        return false;
    }
    // Each row adds one option: column 0 as text for the code, and `texto` builds the shown text
    // from the same row.
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        opciones.push_back({rs->Campo(0).Texto(), texto(*rs)});
    Liberar(rs);
    return true;
}

// Whether the database holds table `tabla`; nothing when it cannot say.
std::optional<bool> TieneTabla(Sesion& sesion, const std::string& tabla)
{
    RecordsetADO rs;
    std::optional<bool> tiene;
    // sqlite_master lists the database's objects. A failed query leaves `tiene` empty, which the
    // caller must treat as unknown.
    if (sesion.Consultar(rs, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", {tabla}))
        tiene = rs->RecordCount() > 0;
    Liberar(rs);
    return tiene;
}

// The statement that appends the entity's rows of `tabla` to the attached
// export file (TBBSDAGE's columns begin with DAGE: DAGENIF, DAGEDISCRI).
std::string SentenciaVolcado(const DefTabla& tabla)
{
    const std::string nombre = tabla.nombre;
    // `codigo` is the name without its first four characters. The same column list serves the
    // INSERT and the SELECT, so source and copy line up by position.
    const std::string codigo = nombre.substr(4);
    std::string columnas;
    for (const DefColumna& columna : tabla.columnas)
        columnas += (columnas.empty() ? "" : ", ") + std::string(columna.nombre);
    return "INSERT INTO " + std::string(ESQUEMA_EXPORTACION) + "." + nombre + " (" + columnas + ") SELECT " + columnas
           + " FROM main." + nombre + " WHERE " + codigo + "NIF = ? AND " + codigo + "DISCRI = ?";
}

}  // namespace

bool clsTARVO::Leer_Entidades(const std::string& psBase, FilasLista& psLista, const std::string& psContrasena)
{
    // substr(DAGENIF, -8) shows the NIF's last eight characters, so a NIF with a prefix and one
    // without show alike.
    return LeerLista(psBase, psContrasena,
                     "SELECT DAGEFJ, substr(DAGENIF, -8) AS NIF, DAGEDISCRI, DAGERAZSOCIAL, DAGEDEPARTAMENTO, DAGEFJE, "
                     "DAGEDATOSCOR FROM TBBSDAGE",
                     {}, psLista);
}

bool clsTARVO::Borrar_Entidad(const std::string& psNIF, const std::string& psDiscriminante, const std::string& psBase,
                              const std::string& psBaseReef, const std::string& psContrasena)
{
    Sesion sesion(psBase, psContrasena);
    // A connection that did not open answers false with no message from this method.
    if (!sesion.Abierta())
        return false;
    std::string nif;
    if (!NIFDeLaFila(sesion, psNIF, psDiscriminante, nif))
        return false;
    if (!sesion.Con().Ejecutar("DELETE FROM TBBSDAGE WHERE DAGENIF = ? AND DAGEDISCRI = ?", {nif, psDiscriminante})) {
        // The error is copied before Cerrar closes the connection it came from, then reported.
        const ErrorMotor error = sesion.Con().UltimoError();
        sesion.Cerrar();
        NotificarFallo(error);
        return false;
    }
    // The working connection is closed first; removing the register data does not change this
    // method's answer.
    sesion.Cerrar();
    // Entities made in this program leave the register with it.
    if (!psDiscriminante.empty() && psDiscriminante.front() == 'Z')
        Borrar_Datos_Nuevos_REEF(nif, psDiscriminante, psBaseReef, psContrasena);
    return true;
}

std::optional<Cod_Grabacion> clsTARVO::Modificar_Identificacion(const std::string& psNIF,
                                                                const std::string& psDiscriminante,
                                                                const std::string& psBase, const std::string& psFJE,
                                                                const std::string& psRazonSocial,
                                                                const std::optional<std::string>& psDepartamento,
                                                                const std::string& psContrasena)
{
    Sesion sesion(psBase, psContrasena);
    // nullopt means the connection could not be opened, which is distinct from Error after a
    // failed read or statement.
    if (!sesion.Abierta())
        return std::nullopt;
    std::string nif;
    if (!NIFDeLaFila(sesion, psNIF, psDiscriminante, nif))
        return Cod_Grabacion::Error;
    std::string sql = "UPDATE TBBSDAGE SET DAGEFJE = ?, DAGERAZSOCIAL = ?";
    std::vector<Valor> valores{psFJE, psRazonSocial};
    // The department is written only when given. A given empty string is written as empty.
    if (psDepartamento) {
        sql += ", DAGEDEPARTAMENTO = ?";
        valores.emplace_back(*psDepartamento);
    }
    sql += " WHERE DAGENIF = ? AND DAGEDISCRI = ?";
    valores.emplace_back(nif);
    valores.emplace_back(psDiscriminante);
    long long cambiadas = 0;
    if (!sesion.Con().Ejecutar(sql, valores, &cambiadas)) {
        const ErrorMotor error = sesion.Con().UltimoError();
        sesion.Cerrar();
        NotificarFallo(error);
        return Cod_Grabacion::Error;
    }
    // Zero changed rows means no general-data row has that key.
    return cambiadas == 0 ? Cod_Grabacion::NoExiste : Cod_Grabacion::Grabado;
}

bool clsTARVO::Leer_Formas_Juridicas(const std::string& psBase, const std::string& psIdioma,
                                     std::vector<Opcion>& psFormas, const std::string& psContrasena)
{
    // Any language other than "C" uses DESC_E. The option reads the letter, ".- " and the
    // description.
    return LeerOpciones(psBase, psContrasena,
                        psIdioma == "C" ? "SELECT ID_LETRA, (ID_LETRA || '.- ' || DESC_C) AS TIPO FROM CONFORJUR"
                                        : "SELECT ID_LETRA, (ID_LETRA || '.- ' || DESC_E) AS TIPO FROM CONFORJUR",
                        {}, psFormas, [](const Recordset& rs) { return rs.Campo("TIPO").Texto(); });
}

bool clsTARVO::Leer_Clasificaciones(const std::string& psFJ, const std::string& psBase, const std::string& psIdioma,
                                    std::vector<Opcion>& psClasificaciones, const std::string& psContrasena)
{
    const char* descripcion = psIdioma == "C" ? "DESC_C" : "DESC_E";
    // Rows with a Null or empty ID_SUBT are left out. The order is COD_FJ, not the code shown.
    return LeerOpciones(psBase, psContrasena,
                        "SELECT ID_SUBT, DESC_C, DESC_E FROM TBBSFJES WHERE ID_LETRA = ? AND ifnull(ID_SUBT, '') <> '' "
                        "ORDER BY COD_FJ",
                        {psFJ}, psClasificaciones, [descripcion](const Recordset& rs) {
                            // Example: subtype "3" with description "Sociedad" gives
                            // "3.-Sociedad".
                            return rs.Campo("ID_SUBT").Texto() + ".-" + rs.Campo(descripcion).Texto();
                        });
}

bool clsTARVO::Leer_Entidades_Registro(const std::string& psFJ, const std::string& psNIF8, const std::string& psBase,
                                       FilasLista& psLista, const std::string& psContrasena)
{
    // Register rows match when the legal form (Null read as empty) and the NIF's last eight
    // characters both equal the parameters.
    return LeerLista(psBase, psContrasena,
                     "SELECT REEFFJ AS FJ, substr(REEFNIF, -8) AS NIF, REEFRAZSOCIAL AS RAZSOCIAL, "
                     "REEFDEPARTAMENTO AS DEPARTAMENTO, REEFDISCRI AS DISCRI FROM TBBSREEF "
                     "WHERE ifnull(REEFFJ, '') = ? AND substr(REEFNIF, -8) = ? "
                     "ORDER BY substr(REEFNIF, -8), REEFDISCRI COLLATE NOCASE_ES",
                     {psFJ, psNIF8}, psLista);
}

bool clsTARVO::Leer_Organismos_Registro(const std::string& psFJ, const std::string& psNIF8, const std::string& psBase,
                                        FilasLista& psLista, const std::string& psContrasena)
{
    // DISTINCT folds an organism's departments into one row, since department and discriminator
    // are not selected.
    return LeerLista(psBase, psContrasena,
                     "SELECT DISTINCT REEFFJ AS FJ, substr(REEFNIF, -8) AS NIF, REEFRAZSOCIAL AS RAZSOCIAL FROM TBBSREEF "
                     "WHERE ifnull(REEFFJ, '') = ? AND substr(REEFNIF, -8) = ? ORDER BY NIF",
                     {psFJ, psNIF8}, psLista);
}

bool clsTARVO::Leer_Departamentos_Registro(const std::string& psNIF8, const std::string& psRazonSocial,
                                           const std::string& psBase, FilasLista& psLista,
                                           const std::string& psContrasena)
{
    // The departments of one organism are found by the NIF's last eight characters and the exact
    // business name.
    return LeerLista(psBase, psContrasena,
                     "SELECT REEFFJ AS FJ, substr(REEFNIF, -8) AS NIF, REEFRAZSOCIAL AS RAZSOCIAL, "
                     "REEFDEPARTAMENTO AS DEPARTAMENTO, REEFDISCRI AS DISCRI FROM TBBSREEF "
                     "WHERE substr(REEFNIF, -8) = ? AND REEFRAZSOCIAL = ? ORDER BY REEFDISCRI COLLATE NOCASE_ES",
                     {psNIF8, psRazonSocial}, psLista);
}

std::optional<std::string> clsTARVO::Leer_Idioma_Usuario(const std::string& psUsuario, const std::string& psBase,
                                                         bool psCrear, const std::string& psContrasena)
{
    Sesion sesion(psBase, psContrasena);
    RecordsetADO rs;
    if (!sesion.Consultar(rs, CONSULTA_USUARIO, {psUsuario})) {
        Liberar(rs);
        return std::nullopt;
    }
    // A user with no row gets "C". With psCrear, that row is appended with "C", and the answer is
    // "C" whatever the store returned.
    std::string idioma = "C";
    if (rs->RecordCount() == 0) {
        if (psCrear)
            CrearFilaUsuario(*rs, psUsuario, idioma);
    } else {
        rs->MoveFirst();
        idioma = rs->Campo("IDIOMA").Texto();
    }
    Liberar(rs);
    return idioma;
}

bool clsTARVO::Guardar_Idioma_Usuario(const std::string& psUsuario, const std::string& psCodigo,
                                      const std::string& psBase, const std::string& psContrasena)
{
    Sesion sesion(psBase, psContrasena);
    RecordsetADO rs;
    if (!sesion.Consultar(rs, CONSULTA_USUARIO, {psUsuario})) {
        Liberar(rs);
        return false;
    }
    bool guardado;
    if (rs->RecordCount() == 0) {
        // A user with no row is created with the new code rather than refused.
        guardado = CrearFilaUsuario(*rs, psUsuario, psCodigo);
    } else {
        rs->MoveFirst();
        // The && keeps Update from running when the assignment is refused.
        guardado = rs->AsignarCampo("IDIOMA", psCodigo) && rs->Update();
    }
    Liberar(rs);
    return guardado;
}

std::optional<ClaseFallo> clsTARVO::Comprobar_Escritura(const std::string& psBase, const std::string& psContrasena)
{
    Sesion sesion(psBase, psContrasena);
    RecordsetADO version;
    // If the connection did not open, Consultar fails and `clase` stays Otro.
    bool escribible = sesion.Consultar(version, "PRAGMA user_version", {});
    ClaseFallo clase = ClaseFallo::Otro;
    if (escribible) {
        // The change: the user version written again as it is.
        const std::string numero = std::to_string(version->Campo(0).Entero());
        Liberar(version);
        Conexion& conexion = sesion.Con();
        escribible = conexion.Ejecutar("BEGIN IMMEDIATE") && conexion.Ejecutar("PRAGMA user_version = " + numero);
        clase = conexion.UltimoError().clase;
        // Another program writing at this moment says nothing against it.
        if (!escribible && clase == ClaseFallo::Ocupada)
            escribible = true;
        conexion.Ejecutar("ROLLBACK");
    }
    Liberar(version);
    // nullopt means the base can be written; otherwise the answer is the class of the last engine
    // error.
    if (escribible)
        return std::nullopt;
    return clase;
}

bool clsTARVO::Exportar_Entidad(const std::string& psNIF, const std::string& psDiscriminante,
                                const std::string& psBase, const std::string& psFichero,
                                const std::vector<DefTabla>& psTablas, const std::string& psContrasena,
                                ErrorMotor* psError)
{
    // `error` always refers to a real object, so the code below assigns it without checking
    // psError. It is cleared first, so success leaves it empty.
    ErrorMotor descartado;
    ErrorMotor& error = psError ? *psError : descartado;
    error = ErrorMotor();
    Sesion sesion(psBase, psContrasena);
    if (!sesion.Abierta())
        return false;
    Conexion& conexion = sesion.Con();
    // The export file has no password: attached with an empty key.
    if (!conexion.Ejecutar("ATTACH DATABASE ? AS " + std::string(ESQUEMA_EXPORTACION) + " KEY ''", {psFichero})) {
        error = conexion.UltimoError();
        return false;
    }
    // The file is thrown away when anything fails, and the copy made of it
    // is flushed to its medium: no need to flush it as well.
    bool volcado = conexion.Ejecutar("PRAGMA " + std::string(ESQUEMA_EXPORTACION) + ".synchronous = OFF")
                   && conexion.Ejecutar("BEGIN");
    // Tables are copied in psTablas order, and the first is taken as the general-data table, which
    // must yield exactly one row. Example: if it yields 0 rows, `volcado` turns false, the loop
    // stops, and everything rolls back.
    for (size_t i = 0; volcado && i < psTablas.size(); ++i) {
        long long filas = 0;
        volcado = conexion.Ejecutar(SentenciaVolcado(psTablas[i]), {psNIF, psDiscriminante}, &filas);
        // Without its general data there is no entity to export (it may
        // have been deleted meanwhile): that is no success.
        if (i == 0)
            volcado = volcado && filas == 1;
    }
    volcado = volcado && conexion.Ejecutar("COMMIT");
    if (!volcado) {
        // The last engine error is copied before ROLLBACK runs.
        error = conexion.UltimoError();
        conexion.Ejecutar("ROLLBACK");
    }
    // DETACH runs on success and failure alike, so the export file is never left attached to the
    // working connection.
    conexion.Ejecutar("DETACH DATABASE " + std::string(ESQUEMA_EXPORTACION));
    return volcado;
}

clsTARVO::Carga clsTARVO::Cargar_Tabla_Auxiliar(const std::string& psBase, const std::string& psTabla,
                                                const std::vector<std::string>& psColumnas,
                                                const std::vector<std::vector<Valor>>& psFilas, bool psSoloSiFalta,
                                                const std::string& psContrasena, ErrorMotor* psError)
{
    ErrorMotor descartado;
    ErrorMotor& error = psError ? *psError : descartado;
    error = ErrorMotor();
    // The table's name goes into the statements: only a table of the
    // auxiliary database.
    const std::string definicion = DefinicionTablaSiFalta(TipoBase::Auxiliar, psTabla);
    // An empty definition means psTabla is not an auxiliary table. The answer is Fallida before
    // any connection is opened.
    if (definicion.empty()) {
        error = ErrorMotor(1, "no such table in the auxiliary database: " + psTabla);
        return Carga::Fallida;
    }
    Sesion sesion(psBase, psContrasena);
    if (!sesion.Abierta())
        return Carga::SinAbrir;
    Conexion& conexion = sesion.Con();
    bool ok = conexion.Ejecutar("BEGIN IMMEDIATE");
    if (ok && psSoloSiFalta) {
        // With psSoloSiFalta, a table that is already there answers YaEstaba with nothing changed.
        // An unknown answer makes `ok` false, so the load fails.
        const std::optional<bool> tiene = TieneTabla(sesion, psTabla);
        ok = tiene.has_value();
        if (tiene.value_or(false)) {
            conexion.Ejecutar("ROLLBACK");
            return Carga::YaEstaba;
        }
    }
    // A database made before the municipality search had its index gets it now.
    ok = ok && (psTabla != "TBBSMUNI" || conexion.Ejecutar(INDICE_MUNICIPIOS)) && conexion.Ejecutar(definicion)
         && conexion.Ejecutar("DELETE FROM " + psTabla);
    // The definition creates the table if missing and the DELETE empties it, so the rows are
    // replaced as a whole. Each row of psFilas is bound to psColumnas, and the first refused
    // insert stops the loop and rolls the whole load back.
    for (size_t i = 0; ok && i < psFilas.size(); ++i)
        ok = conexion.Insertar(psTabla, psColumnas, psFilas[i]);
    if (ok)
        ok = conexion.Ejecutar("COMMIT");
    if (!ok) {
        error = conexion.UltimoError();
        conexion.Ejecutar("ROLLBACK");
    }
    // Fallida covers a refused BEGIN, statement, insert or COMMIT; `error` then holds the engine's
    // last error.
    return ok ? Carga::Hecha : Carga::Fallida;
}
