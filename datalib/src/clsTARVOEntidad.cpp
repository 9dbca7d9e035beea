// General data and notification contact of an entity, in the working database.

#include <cstring>
#include <optional>

#include "clsTARVOInterno.h"
#include "tarvolib/Notificador.h"
#include "tarvolib/clsTARVO.h"

using namespace tarvo;

namespace {

// The entity's general-data row; the department narrows it only when given.
std::string ConsultaDAGE(const std::string& departamento, std::vector<Valor>& parametros)
{
    // The NIF and the discriminator are already in `parametros`, in that order. The department's
    // value is appended only together with its placeholder, so placeholders and values stay
    // paired. Given an empty department, the query matches rows of any department.
    std::string sql = "SELECT * FROM TBBSDAGE WHERE DAGENIF = ? AND DAGEDISCRI = ?";
    if (!departamento.empty()) {
        sql += " AND DAGEDEPARTAMENTO = ?";
        parametros.emplace_back(departamento);
    }
    return sql;
}

// The contact row is keyed by NIF and discriminator alone. Unlike the general-data query, it has
// no department.
constexpr const char* CONSULTA_PECO = "SELECT * FROM TBBSPECO WHERE PECONIF = ? AND PECODISCRI = ?";

// A table of an entity and its key columns, which a save of changed fields
// never writes.
struct TablaEntidad {
    const char* nombre;
    const char* nif;
    const char* discriminante;
};

// GrabarCambios compares these key names with each field's column by text (strcmp), so they must
// be spelled exactly as the field lists spell the columns.
constexpr TablaEntidad TABLA_DAGE{"TBBSDAGE", "DAGENIF", "DAGEDISCRI"};
constexpr TablaEntidad TABLA_PECO{"TBBSPECO", "PECONIF", "PECODISCRI"};

// A column as the readers see it, to compare with a field: a text column's
// Null is the empty text (and a number stored in it its digits), a number's
// or flag's Null is 0.
template <class R>
std::string ComoSeLee(const Campo<R>& campo)
{
    // Only a std::string member makes the column compare as text. Int32 and bool members both
    // compare as numbers, so a Null flag equals false. Example: for a text column X the condition
    // becomes ifnull(CAST(X AS TEXT), '') IN (?, ?), so a Null that was read as "" still matches a
    // bound "".
    const std::string columna = campo.columna;
    if (std::holds_alternative<std::string R::*>(campo.miembro))
        return "ifnull(CAST(" + columna + " AS TEXT), '')";
    return "ifnull(" + columna + ", 0)";
}

// The save of the fields in which `nuevo` differs from `leido`: one UPDATE
// that sets them where each still holds the value read (or already the new
// one), inside a write transaction so that what follows a refusal sees the
// same row. When no row was changed, the row as it now is goes to `actual`
// (Cambiado); without a row, `crearFila` may add one (true: added, false: the
// entity has gone, nothing: it failed), otherwise the entity has gone.
template <class R>
Cod_Grabacion GrabarCambios(const std::string& base, const std::string& contrasena, const TablaEntidad& tabla,
                            const std::vector<Valor>& clave, const std::vector<Campo<R>>& campos, const R& leido,
                            const R& nuevo, R& actual,
                            const std::function<std::optional<bool>(Conexion&)>& crearFila = {})
{
    // `asignaciones` grows with `nuevos` (one placeholder, one value per changed field).
    // `condiciones` grows with `comparados` (two placeholders, two values per changed field).
    std::string asignaciones, condiciones;
    std::vector<Valor> nuevos, comparados;
    for (const auto& campo : campos) {
        // Key columns are skipped even when they differ: the row is found by `clave`, and the key
        // is never rewritten.
        if (std::strcmp(campo.columna, tabla.nif) == 0 || std::strcmp(campo.columna, tabla.discriminante) == 0)
            continue;
        Valor antes = Escribir(leido, campo);
        Valor despues = Escribir(nuevo, campo);
        // Unchanged fields are neither written nor checked, so another user's change to them
        // survives this save.
        if (antes == despues)
            continue;
        asignaciones += (asignaciones.empty() ? "" : ", ") + std::string(campo.columna) + " = ?";
        // IN (before, after) also accepts a row that another user has already set to the same new
        // value, so two identical edits do not refuse each other.
        condiciones += " AND " + ComoSeLee(campo) + " IN (?, ?)";
        nuevos.push_back(despues);
        comparados.push_back(std::move(antes));
        comparados.push_back(std::move(despues));
    }
    // When nothing changed, no connection is opened and the save counts as done.
    if (asignaciones.empty())
        return Cod_Grabacion::Grabado;

    Sesion sesion(base, contrasena);
    if (!sesion.Abierta()) {
        Notificar(MSG_NO_RECUPERAR, TipoAviso::Critico);
        return Cod_Grabacion::Error;
    }
    Conexion& conexion = sesion.Con();
    // A store the engine refuses: its description alone, nothing kept.
    const auto fallo = [&conexion] {
        const ErrorMotor error = conexion.UltimoError();
        conexion.Ejecutar("ROLLBACK");
        NotificarFallo(error.clase, error.fichero, error.descripcion, TipoAviso::Simple);
        return Cod_Grabacion::Error;
    };
    // BEGIN IMMEDIATE takes the write lock before the UPDATE, so the re-read after a refusal sees
    // the row the UPDATE compared against. No transaction exists yet, so there is nothing to roll
    // back here.
    if (!conexion.Ejecutar("BEGIN IMMEDIATE")) {
        const ErrorMotor& error = conexion.UltimoError();
        NotificarFallo(error.clase, error.fichero, error.descripcion, TipoAviso::Simple);
        return Cod_Grabacion::Error;
    }
    // The values follow the placeholders' order in the statement: the SET values, then the two key
    // values, then each changed field's before/after pair. Example: with fields A and B changed,
    // the order is A', B', nif, discri, A, A', B, B'.
    std::vector<Valor> valores = nuevos;
    valores.insert(valores.end(), clave.begin(), clave.end());
    valores.insert(valores.end(), comparados.begin(), comparados.end());
    long long cambiadas = 0;
    if (!conexion.Ejecutar("UPDATE " + std::string(tabla.nombre) + " SET " + asignaciones + " WHERE " + tabla.nif
                               + " = ? AND " + tabla.discriminante + " = ?" + condiciones,
                           valores, &cambiadas))
        return fallo();

    Cod_Grabacion resultado = Cod_Grabacion::Grabado;
    // Zero rows updated means either the row is gone or some changed field holds a third value.
    // The re-read by key tells which.
    if (cambiadas == 0) {
        RecordsetADO rs;
        if (!sesion.Consultar(rs, "SELECT * FROM " + std::string(tabla.nombre) + " WHERE " + tabla.nif + " = ? AND "
                                      + tabla.discriminante + " = ?",
                              clave)) {
            Liberar(rs);
            conexion.Ejecutar("ROLLBACK");
            Notificar(MSG_NO_RECUPERAR, TipoAviso::Critico);
            return Cod_Grabacion::Error;
        }
        const bool hayFila = !(rs->Bof() && rs->Eof());
        if (hayFila) {
            rs->MoveFirst();
            // `actual` is filled only when the row exists; otherwise it keeps what the caller
            // passed.
            LeerCampos(*rs, actual, campos);
        }
        Liberar(rs);
        if (hayFila) {
            resultado = Cod_Grabacion::Cambiado;
        } else if (crearFila) {
            // crearFila runs inside this same transaction, so its added row is committed below
            // only when it answers true.
            const std::optional<bool> creada = crearFila(conexion);
            if (!creada)
                return fallo();
            resultado = *creada ? Cod_Grabacion::Grabado : Cod_Grabacion::NoExiste;
        } else {
            resultado = Cod_Grabacion::NoExiste;
        }
    }
    // Cambiado and NoExiste both roll back, which releases the write lock with nothing stored.
    if (resultado != Cod_Grabacion::Grabado) {
        conexion.Ejecutar("ROLLBACK");
        return resultado;
    }
    // A failed COMMIT goes through `fallo`, whose ROLLBACK ends the transaction.
    if (!conexion.Ejecutar("COMMIT"))
        return fallo();
    return resultado;
}

}  // namespace

bool clsTARVO::Recuperar_Datos_Entidad(const std::string& psNIF, const std::string& psDiscriminante,
                                       const std::string& psBase, T_clsDG& psEntidad, const std::string& psContrasena,
                                       const std::string& psDepartamento)
{
    // The NIF and the discriminator come first because ConsultaDAGE's placeholders start with
    // them; the department, if any, is appended after.
    std::vector<Valor> parametros{psNIF, psDiscriminante};
    const std::string sql = ConsultaDAGE(psDepartamento, parametros);
    return RecuperarFila(psBase, psContrasena, sql, parametros, MSG_NO_RECUPERAR,
                         [&](const Recordset& rs) { LeerCampos(rs, psEntidad, CamposDG()); });
}

bool clsTARVO::Grabar_Datos_Entidad(const std::string& psNIF, const std::string& psDiscriminante,
                                    const std::string& psBase, const T_clsDG& psEntidad,
                                    const std::string& psContrasena, const std::string& psDepartamento)
{
    std::vector<Valor> parametros{psNIF, psDiscriminante};
    const std::string sql = ConsultaDAGE(psDepartamento, parametros);
    // The department narrows the lookup as in Recuperar_Datos_Entidad. When no row matches,
    // GrabarFila appends one, and EscribirCampos fills every field of CamposDG from psEntidad.
    return GrabarFila(psBase, psContrasena, sql, parametros, MSG_NO_RECUPERAR,
                      [&](Recordset& rs) { return EscribirCampos(rs, psEntidad, CamposDG()); });
}

Cod_Grabacion clsTARVO::Grabar_Cambios_Entidad(const std::string& psNIF, const std::string& psDiscriminante,
                                               const std::string& psBase, const T_clsDG& psLeido,
                                               const T_clsDG& psEntidad, T_clsDG& psActual,
                                               const std::string& psContrasena)
{
    // No crearFila is passed, so a general-data row that has gone is answered NoExiste and not
    // created again.
    return GrabarCambios(psBase, psContrasena, TABLA_DAGE, {psNIF, psDiscriminante}, CamposDG(), psLeido, psEntidad,
                         psActual);
}

// Assigning a value-initialized record resets every field, so the texts become empty.
void clsTARVO::Limpia_Datos_Entidad(T_clsDG& psEntidad) { psEntidad = T_clsDG{}; }

bool clsTARVO::Recuperar_Datos_Persona_Contacto(const std::string& psNIF, const std::string& psDiscriminante,
                                                const std::string& psBase, T_clsPC& psPECO,
                                                const std::string& psContrasena)
{
    return RecuperarFila(psBase, psContrasena, CONSULTA_PECO, {psNIF, psDiscriminante}, MSG_NO_RECUPERAR,
                         [&](const Recordset& rs) { LeerCampos(rs, psPECO, CamposPC()); });
}

bool clsTARVO::Grabar_Datos_Persona_Contacto(const std::string& psNIF, const std::string& psDiscriminante,
                                             const std::string& psBase, const T_clsPC& psPECO,
                                             const std::string& psContrasena)
{
    // Unlike Grabar_Cambios_Persona_Contacto, this path appends a missing contact row without
    // reading TBBSDAGE.
    return GrabarFila(psBase, psContrasena, CONSULTA_PECO, {psNIF, psDiscriminante}, MSG_NO_RECUPERAR,
                      [&](Recordset& rs) { return EscribirCampos(rs, psPECO, CamposPC()); });
}

Cod_Grabacion clsTARVO::Grabar_Cambios_Persona_Contacto(const std::string& psNIF, const std::string& psDiscriminante,
                                                        const std::string& psBase, const T_clsPC& psLeido,
                                                        const T_clsPC& psPECO, T_clsPC& psActual,
                                                        const std::string& psContrasena)
{
    // The missing row is added only beside the entity's own: the legal-form
    // letter and the key come from it.
    const auto crearFila = [&](Conexion& conexion) -> std::optional<bool> {
        // The contact row is built as INSERT … SELECT from the entity's row. PECOFJ, PECONIF and
        // PECODISCRI become DAGEFJ, DAGENIF and DAGEDISCRI by swapping the first four letters;
        // every other column is bound from psPECO. If the entity's row is missing, the SELECT
        // yields nothing, `anadidas` stays 0, and the answer is false.
        std::string columnas, seleccion;
        std::vector<Valor> valores;
        for (const auto& campo : CamposPC()) {
            const std::string columna = campo.columna;
            columnas += (columnas.empty() ? "" : ", ") + columna;
            seleccion += seleccion.empty() ? "" : ", ";
            if (columna == "PECOFJ" || columna == "PECONIF" || columna == "PECODISCRI") {
                seleccion += "DAGE" + columna.substr(4);
            } else {
                seleccion += "?";
                valores.push_back(Escribir(psPECO, campo));
            }
        }
        // The NIF and the discriminator are bound last because they feed the WHERE, which follows
        // the SELECT list's placeholders.
        valores.emplace_back(psNIF);
        valores.emplace_back(psDiscriminante);
        long long anadidas = 0;
        if (!conexion.Ejecutar("INSERT INTO TBBSPECO (" + columnas + ") SELECT " + seleccion
                                   + " FROM TBBSDAGE WHERE DAGENIF = ? AND DAGEDISCRI = ?",
                               valores, &anadidas))
            return std::nullopt;
        // nullopt (an engine refusal) makes GrabarCambios report the error and roll back. True
        // gives Grabado; false gives NoExiste.
        return anadidas > 0;
    };
    return GrabarCambios(psBase, psContrasena, TABLA_PECO, {psNIF, psDiscriminante}, CamposPC(), psLeido, psPECO,
                         psActual, crearFila);
}

void clsTARVO::Limpia_Datos_Persona_Contacto(T_clsPC& psPECO) { psPECO = T_clsPC{}; }

Cod_Retorno clsTARVO::Existe_Entidad(const std::string& psNIF, const std::string& psDiscriminante,
                                     const std::string& psBase, const std::string& psContrasena)
{
    // A connection that failed to open makes Consultar return false, so that case is also reported
    // and answered Error.
    Sesion sesion(psBase, psContrasena);
    RecordsetADO rs;
    if (!sesion.Consultar(rs, "SELECT * FROM TBBSDAGE WHERE DAGENIF = ? AND DAGEDISCRI = ?",
                          {psNIF, psDiscriminante})) {
        Liberar(rs);
        sesion.Cerrar();
        Notificar(MSG_NO_RECUPERAR, TipoAviso::Critico);
        return Cod_Retorno::Error;
    }
    // Bof and Eof together mean an empty recordset, which is answered NoExiste.
    const bool vacia = rs->Bof() && rs->Eof();
    Liberar(rs);
    return vacia ? Cod_Retorno::NoExiste : Cod_Retorno::Existe;
}
