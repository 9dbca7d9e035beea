// The rows of an entity's lists (representatives, activities, bank accounts,
// documents), written only while the entity itself is there.

#include <functional>

#include "clsTARVOInterno.h"
#include "tarvolib/Notificador.h"
#include "tarvolib/clsTARVO.h"

using namespace tarvo;

namespace {

// The write of an entity's row: one write transaction that first reads the
// entity's general-data row and, when there is one, runs `escribir` (given
// the entity's legal-form letter), committing only what it answers
// Grabado for. The write lock is taken before the entity is read, so
// nobody can delete the entity between the look and the write: a row is
// never left for an entity that has gone. A refusal of the engine goes to
// `error` when given, otherwise it is reported (its description alone, as a
// simple message); a read that fails has been reported by the connection
// helper.
Cod_Grabacion EscribirEnEntidad(const std::string& base, const std::string& contrasena, const std::string& nif,
                                const std::string& discriminante, ErrorMotor* error,
                                const std::function<Cod_Grabacion(Sesion&, const std::string& fj)>& escribir)
{
    // Each writer in this file goes through here with a lambda that writes on the same Sesion, so
    // its statements run inside the transaction begun below.
    Sesion sesion(base, contrasena);
    if (!sesion.Abierta()) {
        Notificar(MSG_NO_RECUPERAR, TipoAviso::Critico);
        return Cod_Grabacion::Error;
    }
    Conexion& conexion = sesion.Con();
    // Reads the connection's last error when it is called. The code below calls it before its
    // ROLLBACK.
    const auto rechazo = [&conexion, error] {
        if (error)
            *error = conexion.UltimoError();
        else
            Notificar(conexion.UltimoError().descripcion, TipoAviso::Simple);
    };
    // BEGIN failed, so no transaction exists and there is nothing to roll back.
    if (!conexion.Ejecutar("BEGIN IMMEDIATE")) {
        rechazo();
        return Cod_Grabacion::Error;
    }
    RecordsetADO rs;
    // Starts as Error, so a failed read of the entity yields Error without calling the writer.
    Cod_Grabacion resultado = Cod_Grabacion::Error;
    if (sesion.Consultar(rs, "SELECT DAGEFJ FROM TBBSDAGE WHERE DAGENIF = ? AND DAGEDISCRI = ?",
                         {nif, discriminante})) {
        const bool hayEntidad = !(rs->Bof() && rs->Eof());
        std::string fj;
        if (hayEntidad) {
            rs->MoveFirst();
            // DAGEFJ is column 0, the only one selected. It is passed to the writer, which may
            // stamp it into new rows.
            fj = rs->Campo(0).Texto();
        }
        // The recordset is released before the writer runs, because the writer may open its own
        // recordsets on the same Sesion.
        Liberar(rs);
        resultado = hayEntidad ? escribir(sesion, fj) : Cod_Grabacion::NoExiste;
    }
    // Liberar on an already released recordset only resets an empty pointer. This second call
    // closes the recordset on the failed-query path.
    Liberar(rs);
    // Only Grabado is committed; a COMMIT that fails turns it into Error, which then rolls back.
    if (resultado == Cod_Grabacion::Grabado && !conexion.Ejecutar("COMMIT"))
        resultado = Cod_Grabacion::Error;
    // Error is reported only when the connection holds an engine error (Hay).
    if (resultado == Cod_Grabacion::Error && conexion.UltimoError().Hay())
        rechazo();
    // Cambiado, NoExiste and Error all roll back, so a writer's partial statements never outlive a
    // refusal.
    if (resultado != Cod_Grabacion::Grabado)
        conexion.Ejecutar("ROLLBACK");
    return resultado;
}

// INSERT of every field of `registro` into `tabla`.
template <class R>
bool InsertarFila(Conexion& conexion, const char* tabla, const std::vector<Campo<R>>& campos, const R& registro)
{
    // `columnas` and `valores` are parallel, with one entry per field in the list's order.
    std::vector<std::string> columnas;
    std::vector<Valor> valores;
    for (const auto& campo : campos) {
        columnas.emplace_back(campo.columna);
        valores.push_back(Escribir(registro, campo));
    }
    return conexion.Insertar(tabla, columnas, valores);
}

// Segun sees only whether a statement ran, not how many rows it changed.
Cod_Grabacion Segun(bool hecho) { return hecho ? Cod_Grabacion::Grabado : Cod_Grabacion::Error; }

}  // namespace

Cod_Grabacion clsTARVO::Anadir_Representante(const std::string& psNIF, const std::string& psDiscriminante,
                                             const std::string& psBase, const T_clsREPR& psREPR,
                                             const std::string& psContrasena, ErrorMotor* psError)
{
    return EscribirEnEntidad(psBase, psContrasena, psNIF, psDiscriminante, psError,
                             [&](Sesion& sesion, const std::string& fj) {
                                 // The caller's record is copied, so the legal form and the key
                                 // can be forced from the entity without touching psREPR.
                                 T_clsREPR fila = psREPR;
                                 fila.REPRFJ = fj;
                                 fila.REPRNIF = psNIF;
                                 fila.REPRDISCRI = psDiscriminante;
                                 return Segun(InsertarFila(sesion.Con(), "TBBSREPR", CamposREPR(), fila));
                             });
}

Cod_Grabacion clsTARVO::Modificar_Representante(const std::string& psNIF, const std::string& psDiscriminante,
                                                const std::string& psBase, const T_clsREPR& psREPR,
                                                const std::string& psContrasena, ErrorMotor* psError)
{
    return EscribirEnEntidad(
        psBase, psContrasena, psNIF, psDiscriminante, psError, [&](Sesion& sesion, const std::string&) {
            // Only the name and REPRTIRE are written. The row is found by the entity key and
            // REPRDNI, so this call cannot change the DNI.
            return Segun(sesion.Con().Ejecutar(
                "UPDATE TBBSREPR SET REPRNOMBRE = ?, REPRTIRE = ? WHERE REPRNIF = ? AND REPRDISCRI = ? AND REPRDNI = ?",
                {psREPR.REPRNOMBRE, psREPR.REPRTIRE, psNIF, psDiscriminante, psREPR.REPRDNI}));
        });
}

Cod_Grabacion clsTARVO::Anadir_Actividad(const std::string& psNIF, const std::string& psDiscriminante,
                                         const std::string& psBase, const T_clsCNAE& psCNAE,
                                         const std::string& psContrasena, ErrorMotor* psError)
{
    return EscribirEnEntidad(psBase, psContrasena, psNIF, psDiscriminante, psError,
                             [&](Sesion& sesion, const std::string& fj) {
                                 T_clsCNAE fila = psCNAE;
                                 fila.CNAEFJ = fj;
                                 fila.CNAENIF = psNIF;
                                 fila.CNAEDISCRI = psDiscriminante;
                                 // A new activity is stored with CNAEREEF false, whatever psCNAE
                                 // holds.
                                 fila.CNAEREEF = false;
                                 return Segun(InsertarFila(sesion.Con(), "TBBSCNAE", CamposCNAE(), fila));
                             });
}

Cod_Grabacion clsTARVO::Modificar_Actividad(const std::string& psNIF, const std::string& psDiscriminante,
                                            const std::string& psBase, const T_clsCNAE& psCNAE,
                                            const std::string& psContrasena, ErrorMotor* psError)
{
    return EscribirEnEntidad(
        psBase, psContrasena, psNIF, psDiscriminante, psError, [&](Sesion& sesion, const std::string&) {
            // Only the description changes; CNAECOD identifies the row.
            return Segun(sesion.Con().Ejecutar(
                "UPDATE TBBSCNAE SET CNAEDESC = ? WHERE CNAENIF = ? AND CNAEDISCRI = ? AND CNAECOD = ?",
                {psCNAE.CNAEDESC, psNIF, psDiscriminante, psCNAE.CNAECOD}));
        });
}

Cod_Grabacion clsTARVO::Grabar_Cuenta_Bancaria(const std::string& psNIF, const std::string& psDiscriminante,
                                               const std::string& psBase, T_clsCUBA& psCUBA,
                                               const std::string& psContrasena, ErrorMotor* psError)
{
    return EscribirEnEntidad(
        psBase, psContrasena, psNIF, psDiscriminante, psError, [&](Sesion& sesion, const std::string& fj) {
            // psCUBA is in and out: on return it holds the number and flags of the account found
            // or added.
            Conexion& conexion = sesion.Con();
            // The account with these codes, active or withdrawn.
            RecordsetADO rs;
            // The account is looked up by its four bank codes under the write lock, so a
            // concurrent add of the same codes cannot slip in between the look and the write.
            if (!sesion.Consultar(rs,
                                  "SELECT CUBANCU, CUBACGAS FROM TBBSCUBA WHERE CUBANIF = ? AND CUBADISCRI = ? "
                                  "AND CUBACEF = ? AND CUBACS = ? AND CUBADIGC = ? AND CUBANCB = ?",
                                  {psNIF, psDiscriminante, psCUBA.CUBACEF, psCUBA.CUBACS, psCUBA.CUBADIGC,
                                   psCUBA.CUBANCB})) {
                Liberar(rs);
                return Cod_Grabacion::Error;
            }
            const bool existe = !(rs->Bof() && rs->Eof());
            if (existe) {
                rs->MoveFirst();
                psCUBA.CUBANCU = static_cast<int32_t>(rs->Campo("CUBANCU").Entero());
                psCUBA.CUBACGAS = rs->Campo("CUBACGAS").Booleano();
            }
            Liberar(rs);
            // psCUBA now carries the existing account's CUBANCU and CUBACGAS. An unvalidated
            // account answers Cambiado, which rolls back with nothing written.
            if (existe) {
                // A new account is there once; a validated one is made active again.
                if (!psCUBA.CUBACGAS)
                    return Cod_Grabacion::Cambiado;
                // A validated account, whether withdrawn by Retirar_Cuenta_Bancaria or not, is set
                // active, and psCUBA is marked active to match.
                psCUBA.CUBAACT = true;
                return Segun(conexion.Ejecutar(
                    "UPDATE TBBSCUBA SET CUBAACT = 1 WHERE CUBANIF = ? AND CUBADISCRI = ? AND CUBANCU = ?",
                    {psNIF, psDiscriminante, static_cast<long long>(psCUBA.CUBANCU)}));
            }
            // The next number, taken under the write lock: two users adding an
            // account at once get two numbers.
            if (!sesion.Consultar(rs, "SELECT MAX(CUBANCU) FROM TBBSCUBA WHERE CUBANIF = ? AND CUBADISCRI = ?",
                                  {psNIF, psDiscriminante})) {
                Liberar(rs);
                return Cod_Grabacion::Error;
            }
            // MAX without GROUP BY returns one row even when the entity has no accounts, so
            // MoveFirst lands on a row whose value is Null.
            rs->MoveFirst();
            const Valor maximo = rs->Campo(0);
            Liberar(rs);
            T_clsCUBA fila = psCUBA;
            fila.CUBAFJ = fj;
            fila.CUBANIF = psNIF;
            fila.CUBADISCRI = psDiscriminante;
            // Example: existing numbers 1, 2 and 5 give 6; no accounts give a Null maximum and the
            // number 1.
            fila.CUBANCU = maximo.EsNulo() ? 1 : static_cast<int32_t>(maximo.Entero() + 1);
            // A new account starts unvalidated and active, whatever the caller set.
            fila.CUBACGAS = false;
            fila.CUBAACT = true;
            if (!InsertarFila(conexion, "TBBSCUBA", CamposCUBA(), fila))
                return Cod_Grabacion::Error;
            // psCUBA receives the stored row only after the insert succeeds.
            psCUBA = fila;
            return Cod_Grabacion::Grabado;
        });
}

Cod_Grabacion clsTARVO::Marcar_Documento_Entregado(const std::string& psNIF, const std::string& psDiscriminante,
                                                   const std::string& psBase, const std::string& psCodigo,
                                                   bool psEntregado, const std::string& psContrasena,
                                                   ErrorMotor* psError)
{
    return EscribirEnEntidad(
        psBase, psContrasena, psNIF, psDiscriminante, psError, [&](Sesion& sesion, const std::string&) {
            // psEntregado is bound as a flag. The document row is found by the entity key and
            // DOCUCODDOC.
            return Segun(sesion.Con().Ejecutar(
                "UPDATE TBBSDOCU SET DOCUENTREGADO = ? WHERE DOCUNIF = ? AND DOCUDISCRI = ? AND DOCUCODDOC = ?",
                {psEntregado, psNIF, psDiscriminante, psCodigo}));
        });
}

Cod_Grabacion clsTARVO::Borrar_Representante(const std::string& psNIF, const std::string& psDiscriminante,
                                             const std::string& psBase, const std::string& psDNI,
                                             const std::string& psContrasena, ErrorMotor* psError)
{
    return EscribirEnEntidad(psBase, psContrasena, psNIF, psDiscriminante, psError,
                             [&](Sesion& sesion, const std::string&) {
                                 // The representative is removed by the entity key and its DNI,
                                 // inside the entity's transaction.
                                 return Segun(sesion.Con().Ejecutar(
                                     "DELETE FROM TBBSREPR WHERE REPRNIF = ? AND REPRDISCRI = ? AND REPRDNI = ?",
                                     {psNIF, psDiscriminante, psDNI}));
                             });
}

Cod_Grabacion clsTARVO::Borrar_Actividad(const std::string& psNIF, const std::string& psDiscriminante,
                                         const std::string& psBase, const std::string& psCodigo,
                                         const std::string& psContrasena, ErrorMotor* psError)
{
    return EscribirEnEntidad(psBase, psContrasena, psNIF, psDiscriminante, psError,
                             [&](Sesion& sesion, const std::string&) {
                                 // The activity is removed by the entity key and CNAECOD.
                                 return Segun(sesion.Con().Ejecutar(
                                     "DELETE FROM TBBSCNAE WHERE CNAENIF = ? AND CNAEDISCRI = ? AND CNAECOD = ?",
                                     {psNIF, psDiscriminante, psCodigo}));
                             });
}

Cod_Grabacion clsTARVO::Retirar_Cuenta_Bancaria(const std::string& psNIF, const std::string& psDiscriminante,
                                                const std::string& psBase, int32_t psNumero,
                                                const std::string& psContrasena, ErrorMotor* psError)
{
    return EscribirEnEntidad(
        psBase, psContrasena, psNIF, psDiscriminante, psError, [&](Sesion& sesion, const std::string&) {
            // The two statements split on CUBACGAS: a validated account (1) is only marked
            // inactive, and any other (0 or Null) is deleted, so one row matches at most one of
            // them. Both run in the entity's transaction, so if the second fails, the first is
            // rolled back too.
            const std::vector<Valor> clave{psNIF, psDiscriminante, static_cast<long long>(psNumero)};
            // A validated account stays, withdrawn: adding it again restores it.
            return Segun(sesion.Con().Ejecutar("UPDATE TBBSCUBA SET CUBAACT = 0 WHERE CUBANIF = ? AND CUBADISCRI = ? "
                                               "AND CUBANCU = ? AND CUBACGAS = 1",
                                               clave)
                         && sesion.Con().Ejecutar("DELETE FROM TBBSCUBA WHERE CUBANIF = ? AND CUBADISCRI = ? "
                                                  "AND CUBANCU = ? AND ifnull(CUBACGAS, 0) = 0",
                                                  clave));
        });
}

bool clsTARVO::Leer_Documentos(const std::string& psNIF, const std::string& psDiscriminante,
                               const std::string& psBase, FilasLista& psLista, const std::string& psContrasena)
{
    // Documents are read from CONENDOC with no transaction and no entity check. LeerLista opens
    // its own connection.
    return LeerLista(psBase, psContrasena,
                     "SELECT DOCUFJ, DOCUNIF, DOCUDISCRI, DOCUCODDOC, DOCUDESC_C, DOCUDESC_E, DOCUENTREGADO "
                     "FROM CONENDOC WHERE DOCUNIF = ? AND DOCUDISCRI = ?",
                     {psNIF, psDiscriminante}, psLista);
}
