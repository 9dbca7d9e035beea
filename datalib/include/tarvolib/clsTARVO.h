#pragma once
// Entity records, the register of earlier years and the carry-over of
// earlier-year data. Every operation opens its own connection through
// clsAdo05, binds every value it puts in a query, and closes the connection
// before it returns; nothing is kept between calls. Messages are fixed
// Spanish texts titled "TARVOLIB", after the helper's own when it failed.

#include <optional>
#include <string>
#include <vector>

#include "tarvolib/Conexion.h"
#include "tarvolib/Esquema.h"
#include "tarvolib/Filas.h"
#include "tarvolib/Registros.h"
#include "tarvolib/RegistrosPasos.h"

// The most characters the column that holds a field of an entity's record
// may hold (0: no limit): the width a screen gives the field.
int AnchoCampo(std::string T_clsDG::*miembro);
int AnchoCampo(std::string T_clsPC::*miembro);

class clsTARVO {
public:
    // --- general data and notification contact (working database) ---

    // Fills `psEntidad` from the entity's TBBSDAGE row (Null read as empty
    // text, 0 or false). False, record unchanged, when there is no such row
    // or the database could not be read.
    bool Recuperar_Datos_Entidad(const std::string& psNIF, const std::string& psDiscriminante,
                                 const std::string& psBase, T_clsDG& psEntidad, const std::string& psContrasena = "",
                                 const std::string& psDepartamento = "");
    // Inserts or updates the row by key with every field of `psEntidad`
    // (the creation of an entity).
    bool Grabar_Datos_Entidad(const std::string& psNIF, const std::string& psDiscriminante, const std::string& psBase,
                              const T_clsDG& psEntidad, const std::string& psContrasena = "",
                              const std::string& psDepartamento = "");
    // A screen's save: stores in the entity's TBBSDAGE row only the fields in
    // which `psEntidad` differs from `psLeido` (the record as the screen read
    // it; the key fields are never written), and only while each of those
    // columns still holds the value read or the one being stored, all in one
    // statement: a column that another save has changed meanwhile is never
    // overwritten. Cambiado stores nothing and fills `psActual` with the row
    // as it now is; NoExiste when the entity has no row (a save never makes
    // one). Failures are reported as by Grabar_Datos_Entidad.
    Cod_Grabacion Grabar_Cambios_Entidad(const std::string& psNIF, const std::string& psDiscriminante,
                                         const std::string& psBase, const T_clsDG& psLeido, const T_clsDG& psEntidad,
                                         T_clsDG& psActual, const std::string& psContrasena = "");
    void Limpia_Datos_Entidad(T_clsDG& psEntidad);

    bool Recuperar_Datos_Persona_Contacto(const std::string& psNIF, const std::string& psDiscriminante,
                                          const std::string& psBase, T_clsPC& psPECO,
                                          const std::string& psContrasena = "");
    bool Grabar_Datos_Persona_Contacto(const std::string& psNIF, const std::string& psDiscriminante,
                                       const std::string& psBase, const T_clsPC& psPECO,
                                       const std::string& psContrasena = "");
    // The same as Grabar_Cambios_Entidad for the entity's TBBSPECO row. An
    // entity whose contact row is missing (its creation could not write it)
    // gets it: the whole of `psPECO`, its legal-form letter and key those of
    // the entity. NoExiste when the entity itself has gone.
    Cod_Grabacion Grabar_Cambios_Persona_Contacto(const std::string& psNIF, const std::string& psDiscriminante,
                                                  const std::string& psBase, const T_clsPC& psLeido,
                                                  const T_clsPC& psPECO, T_clsPC& psActual,
                                                  const std::string& psContrasena = "");
    void Limpia_Datos_Persona_Contacto(T_clsPC& psPECO);

    Cod_Retorno Existe_Entidad(const std::string& psNIF, const std::string& psDiscriminante, const std::string& psBase,
                               const std::string& psContrasena = "");

    // --- the rows of an entity's lists (working database) ---
    // Each write is one write transaction that first checks, under the write
    // lock, that the entity still has its general-data row: NoExiste, and
    // nothing written, when another user has deleted it, so that no row is
    // left for a later entity under the same key. The written row's
    // legal-form letter, NIF and discriminant are the entity's. Error when
    // the file or a statement failed: a refusal of the engine is returned in
    // `psError` when one is given and reported otherwise; a read that failed
    // has been reported by the connection helper.

    // A new representative: every field of `psREPR` but the entity's key.
    Cod_Grabacion Anadir_Representante(const std::string& psNIF, const std::string& psDiscriminante,
                                       const std::string& psBase, const T_clsREPR& psREPR,
                                       const std::string& psContrasena = "", ErrorMotor* psError = nullptr);
    // The name and type of representative psREPR.REPRDNI (one that has gone
    // meanwhile: nothing to change, Grabado).
    Cod_Grabacion Modificar_Representante(const std::string& psNIF, const std::string& psDiscriminante,
                                          const std::string& psBase, const T_clsREPR& psREPR,
                                          const std::string& psContrasena = "", ErrorMotor* psError = nullptr);
    // A new activity of this application (CNAEREEF false).
    Cod_Grabacion Anadir_Actividad(const std::string& psNIF, const std::string& psDiscriminante,
                                   const std::string& psBase, const T_clsCNAE& psCNAE,
                                   const std::string& psContrasena = "", ErrorMotor* psError = nullptr);
    // The description of activity psCNAE.CNAECOD (one that has gone: Grabado).
    Cod_Grabacion Modificar_Actividad(const std::string& psNIF, const std::string& psDiscriminante,
                                      const std::string& psBase, const T_clsCNAE& psCNAE,
                                      const std::string& psContrasena = "", ErrorMotor* psError = nullptr);
    // The account of psCUBA's four codes: when the entity has it already, a
    // validated one (withdrawn or not) is made active again under its own
    // number and a new one is not stored again (Cambiado); otherwise it is
    // stored, active and new, under the entity's next number, taken under
    // the same lock so that two users adding at once get two numbers.
    // `psCUBA` receives the number and the validated flag of the account.
    Cod_Grabacion Grabar_Cuenta_Bancaria(const std::string& psNIF, const std::string& psDiscriminante,
                                         const std::string& psBase, T_clsCUBA& psCUBA,
                                         const std::string& psContrasena = "", ErrorMotor* psError = nullptr);
    // Deletes representative `psDNI`, activity `psCodigo` (one gone
    // already: nothing to delete, Grabado).
    Cod_Grabacion Borrar_Representante(const std::string& psNIF, const std::string& psDiscriminante,
                                       const std::string& psBase, const std::string& psDNI,
                                       const std::string& psContrasena = "", ErrorMotor* psError = nullptr);
    Cod_Grabacion Borrar_Actividad(const std::string& psNIF, const std::string& psDiscriminante,
                                   const std::string& psBase, const std::string& psCodigo,
                                   const std::string& psContrasena = "", ErrorMotor* psError = nullptr);
    // Removes account `psNumero`: a validated one stays, withdrawn (adding it
    // again restores it); a new one is deleted.
    Cod_Grabacion Retirar_Cuenta_Bancaria(const std::string& psNIF, const std::string& psDiscriminante,
                                          const std::string& psBase, int32_t psNumero,
                                          const std::string& psContrasena = "", ErrorMotor* psError = nullptr);
    // Whether document `psCodigo` has been delivered.
    Cod_Grabacion Marcar_Documento_Entregado(const std::string& psNIF, const std::string& psDiscriminante,
                                             const std::string& psBase, const std::string& psCodigo,
                                             bool psEntregado, const std::string& psContrasena = "",
                                             ErrorMotor* psError = nullptr);

    // --- what an entity's lists show (working database) ---
    // Each fills `psLista` with the entity's rows and their column names and
    // answers true, or reports the failure and answers false. The signature
    // is the one shell's Lector_Entidad binds to the entity in hand.

    // The documents: DOCUFJ, DOCUNIF, DOCUDISCRI, DOCUCODDOC, DOCUDESC_C,
    // DOCUDESC_E, DOCUENTREGADO.
    bool Leer_Documentos(const std::string& psNIF, const std::string& psDiscriminante, const std::string& psBase,
                         FilasLista& psLista, const std::string& psContrasena = "");
    // The representatives: REPRFJ, REPRNIF, REPRDISCRI, REPRDNI, REPRLETRA,
    // REPRNOMBRE, REPRTIRE (Null read as the empty text) and REPRINCOMPLETO,
    // true for one without letter, name or type (the completeness check's rule).
    bool Leer_Representantes(const std::string& psNIF, const std::string& psDiscriminante,
                             const std::string& psBase, FilasLista& psLista, const std::string& psContrasena = "");
    // The representatives to choose one from: REPRNOMBRE, REPRDNI, REPRLETRA,
    // in the order of their DNI.
    bool Leer_Representantes_Por_DNI(const std::string& psNIF, const std::string& psDiscriminante,
                                     const std::string& psBase, FilasLista& psLista,
                                     const std::string& psContrasena = "");
    // The active bank accounts: CUBAFJ, CUBANIF, CUBADISCRI, CUBANCU, CUBACEF,
    // CUBACS, CUBADIGC, CUBANCB, CUBACGAS, CUBAACT and IBAN (the four codes
    // joined, the account code the IBAN is made from).
    bool Leer_Cuentas_Activas(const std::string& psNIF, const std::string& psDiscriminante,
                              const std::string& psBase, FilasLista& psLista, const std::string& psContrasena = "");
    // The activities: CNAEFJ, CNAENIF, CNAEDISCRI, CNAECOD, CNAEDESC, CNAEREEF.
    bool Leer_Actividades(const std::string& psNIF, const std::string& psDiscriminante, const std::string& psBase,
                          FilasLista& psLista, const std::string& psContrasena = "");

    // Whether the entity has representative `psDNI`, activity `psCodigo`,
    // its notification-contact row; nothing when the database could not be
    // read (the connection helper has said so).
    std::optional<bool> Existe_Representante(const std::string& psNIF, const std::string& psDiscriminante,
                                             const std::string& psBase, const std::string& psDNI,
                                             const std::string& psContrasena = "");
    std::optional<bool> Existe_Actividad(const std::string& psNIF, const std::string& psDiscriminante,
                                         const std::string& psBase, const std::string& psCodigo,
                                         const std::string& psContrasena = "");
    std::optional<bool> Existe_Persona_Contacto(const std::string& psNIF, const std::string& psDiscriminante,
                                                const std::string& psBase, const std::string& psContrasena = "");
    // Whether the entity has the account of psCUBA's four codes, active or
    // withdrawn; when it has, `psCUBA` receives its number and validated
    // flag. Nothing when the database could not be read (as above).
    std::optional<bool> Buscar_Cuenta_Bancaria(const std::string& psNIF, const std::string& psDiscriminante,
                                               const std::string& psBase, T_clsCUBA& psCUBA,
                                               const std::string& psContrasena = "");

    // --- lookups (auxiliary database) ---
    // `psBase` is the auxiliary database. A failure has been reported by the
    // connection helper; a lookup that answers nothing leaves its record
    // empty.

    // The municipalities whose name and province contain the texts given
    // (as typed: their own % and _ keep their meaning; an empty one asks
    // nothing): MUNIMUNI, MUNIPROV, MUNICINE, by province and name (case and
    // accents ignored).
    bool Buscar_Municipios(const std::string& psMunicipio, const std::string& psProvincia, const std::string& psBase,
                           FilasLista& psLista, const std::string& psContrasena = "");
    // Municipality `psCodigo`: true and `psMunicipio` filled when there is
    // one; false when there is none; nothing when it could not be read.
    std::optional<bool> Recuperar_Municipio(const std::string& psCodigo, const std::string& psBase,
                                            T_clsMUNI& psMunicipio, const std::string& psContrasena = "");
    // The CNAE 93 codes offered for a choice (CNAE93D1 filled) whose
    // description in the language asked (`psCastellano`: CNAE93DG, else
    // CNAE93DE) contains `psTexto` as it stands (its %, _ and \ are no
    // wildcards; case and accents ignored; empty: every code): ID_CNAE93,
    // that description, the other one; ordered by that description (case
    // and accents ignored), then by code.
    bool Buscar_CNAE93(const std::string& psTexto, bool psCastellano, const std::string& psBase, FilasLista& psLista,
                       const std::string& psContrasena = "");
    // CNAE 93 code `psCodigo`, as Recuperar_Municipio.
    std::optional<bool> Recuperar_CNAE93(const std::string& psCodigo, const std::string& psBase, T_clsCNAE93& psCNAE93,
                                         const std::string& psContrasena = "");
    // The types of representative in the order of their codes (the first
    // is code 01); false when they could not be read.
    bool Leer_Tipos_Representante(const std::string& psBase, std::vector<T_clsTIPRE>& psTipos,
                                  const std::string& psContrasena = "");
    // Bank `psCodigo` of the register, as Recuperar_Municipio (an auxiliary
    // database made before the register has no table: nothing).
    std::optional<bool> Recuperar_Banco(const std::string& psCodigo, const std::string& psBase, T_clsBANCO& psBanco,
                                        const std::string& psContrasena = "");

    // --- the completeness check (working database) ---

    // Asks every question of the check for the entity on one connection, in
    // one statement (when that fails, each on its own: one that fails
    // answers false), into `psCompletitud`. False, and every answer false,
    // when the database could not be opened. Nothing is written.
    bool Comprobar_Completitud(const std::string& psNIF, const std::string& psDiscriminante,
                               const std::string& psBase, T_clsCompletitud& psCompletitud,
                               const std::string& psContrasena = "");
    // The same, then stores whether the data are complete (Completa) as
    // Marcar_Datos_Correctos does, on the same connection. False when the
    // database could not be opened (nothing stored) or written.
    bool Validar_Completitud(const std::string& psNIF, const std::string& psDiscriminante, const std::string& psBase,
                             T_clsCompletitud& psCompletitud, const std::string& psContrasena = "");
    // Stores `psCorrectos` in DAGEDATOSCOR, writing only the rows where it
    // differs (a check that finds what is stored takes no write lock); false
    // when the database could not be opened or written.
    bool Marcar_Datos_Correctos(const std::string& psNIF, const std::string& psDiscriminante,
                                const std::string& psBase, bool psCorrectos, const std::string& psContrasena = "");

    // --- the register of earlier years (reference database) ---

    bool Recuperar_Datos_REEF(const std::string& psNIF, const std::string& psDiscriminante, const std::string& psBase,
                              T_clsDG& psDAGE, const std::string& psContrasena = "");
    bool Grabar_Datos_Nuevos_REEF(const std::string& psNIF, const std::string& psDiscriminante,
                                  const std::string& psBase, const T_clsDG& psDAGE,
                                  const std::string& psContrasena = "");
    bool Borrar_Datos_Nuevos_REEF(const std::string& psNIF, const std::string& psDiscriminante,
                                  const std::string& psBase, const std::string& psContrasena = "");
    bool Recuperar_Datos_RFPC(const std::string& psNIF, const std::string& psDiscriminante, const std::string& psBase,
                              T_clsPC& psPECO, const std::string& psContrasena = "");
    // The discriminant for a new entity with this NIF ("ZA", "ZB", ...), or
    // the empty text on failure. `psBase` is the working database.
    std::string Averigua_Discriminante(const std::string& psNIF, const std::string& psBase,
                                       const std::string& psContrasena = "");

    // --- carry-over into the working database; failures are passed over ---

    void Inserta_Representantes(const std::string& psNIF, const std::string& psDiscriminante,
                                const std::string& psOrigen, const std::string& psDestino,
                                const std::string& psContrasena = "", const std::string& psFJ = "",
                                const std::string& psFJE = "");
    void Inserta_CNAE(const std::string& psNIF, const std::string& psDiscriminante, const std::string& psOrigen,
                      const std::string& psDestino, const std::string& psContrasena = "",
                      const std::string& psFJ = "", const std::string& psFJE = "");
    void Inserta_Cuentas_Bancarias(const std::string& psNIF, const std::string& psDiscriminante,
                                   const std::string& psOrigen, const std::string& psDestino,
                                   const std::string& psContrasena = "", const std::string& psFJ = "",
                                   const std::string& psFJE = "");
    void Inserta_Documentacion(const std::string& psNIF, const std::string& psDiscriminante,
                               const std::string& psOrigen, const std::string& psDestino,
                               const std::string& psContrasena = "", const std::string& psFJ = "",
                               const std::string& psFJE = "");

    // --- the entity list, identification, export and start-up ---
    // An entity's key is its stored NIF (the one-character prefix and the
    // body); a general-data row stored without the prefix (the body alone)
    // is found by the same key.

    // Every entity of the working database, in the order the database gives
    // them: DAGEFJ, NIF (the rightmost 8 characters of DAGENIF), DAGEDISCRI,
    // DAGERAZSOCIAL, DAGEDEPARTAMENTO, DAGEFJE, DAGEDATOSCOR.
    bool Leer_Entidades(const std::string& psBase, FilasLista& psLista, const std::string& psContrasena = "");
    // Deletes the entity's general-data row (an entity already gone: true).
    // One made in this program (its discriminant begins with a capital "Z")
    // also leaves the register `psBaseReef` (Borrar_Datos_Nuevos_REEF); the
    // register row stays when the entity itself could not be deleted. False
    // when the row could not be looked up or deleted (reported).
    bool Borrar_Entidad(const std::string& psNIF, const std::string& psDiscriminante, const std::string& psBase,
                        const std::string& psBaseReef, const std::string& psContrasena = "");
    // What the modification of an entity changes in its general-data row:
    // DAGEFJE, DAGERAZSOCIAL and, when given, DAGEDEPARTAMENTO, in one
    // statement. Grabado; NoExiste when no row has the key (nothing said);
    // Error when the row could not be looked up or the engine refused the
    // statement (reported); nothing when the file could not be opened (the
    // connection helper has said so).
    std::optional<Cod_Grabacion> Modificar_Identificacion(const std::string& psNIF, const std::string& psDiscriminante,
                                                          const std::string& psBase, const std::string& psFJE,
                                                          const std::string& psRazonSocial,
                                                          const std::optional<std::string>& psDepartamento,
                                                          const std::string& psContrasena = "");

    // An option of a lookup list: its code and the text the option shows.
    struct Opcion {
        std::string codigo;
        std::string texto;
        bool operator==(const Opcion&) const = default;
    };
    // The legal forms (CONFORJUR of the auxiliary database), in the order of
    // the table: ID_LETRA and "letter.- description" in language `psIdioma`
    // ("C" Spanish, any other Basque). False when they could not be read (the
    // connection helper has said why).
    bool Leer_Formas_Juridicas(const std::string& psBase, const std::string& psIdioma, std::vector<Opcion>& psFormas,
                               const std::string& psContrasena = "");
    // The classifications of legal form `psFJ` (TBBSFJES rows with a
    // sub-type, by COD_FJ): ID_SUBT and "sub-type.-description". As above.
    bool Leer_Clasificaciones(const std::string& psFJ, const std::string& psBase, const std::string& psIdioma,
                              std::vector<Opcion>& psClasificaciones, const std::string& psContrasena = "");

    // What the identification screens show of the register (reference
    // database), as Leer_Documentos: the entities of legal form `psFJ`
    // (empty: none) whose NIF ends in `psNIF8`, by NIF and discriminant as
    // the engine compares discriminants (FJ, NIF, RAZSOCIAL, DEPARTAMENTO,
    // DISCRI); for a public body one row per entity (FJ, NIF, RAZSOCIAL),
    // its departments come later; and the departments of one entity, by
    // discriminant (FJ, NIF, RAZSOCIAL, DEPARTAMENTO, DISCRI).
    bool Leer_Entidades_Registro(const std::string& psFJ, const std::string& psNIF8, const std::string& psBase,
                                 FilasLista& psLista, const std::string& psContrasena = "");
    bool Leer_Organismos_Registro(const std::string& psFJ, const std::string& psNIF8, const std::string& psBase,
                                  FilasLista& psLista, const std::string& psContrasena = "");
    bool Leer_Departamentos_Registro(const std::string& psNIF8, const std::string& psRazonSocial,
                                     const std::string& psBase, FilasLista& psLista,
                                     const std::string& psContrasena = "");

    // The language of user `psUsuario` (CONFIGURA of the working database):
    // its IDIOMA as stored, or "C" (Spanish) for a user without a row, which
    // `psCrear` makes ("C", NEGRITA true; a store that fails leaves the
    // table as it was). Nothing when the database could not be read
    // (reported).
    std::optional<std::string> Leer_Idioma_Usuario(const std::string& psUsuario, const std::string& psBase,
                                                   bool psCrear, const std::string& psContrasena = "");
    // Stores `psCodigo` as the user's IDIOMA, in a row made for the user
    // when missing. False when the database could not be read (reported) or
    // the store failed.
    bool Guardar_Idioma_Usuario(const std::string& psUsuario, const std::string& psCodigo, const std::string& psBase,
                                const std::string& psContrasena = "");

    // Whether the database takes a change: one is made and rolled back at
    // once (the engine needs the file's folder for its journal, so a
    // read-only folder shows as well as a read-only file). Nothing when it
    // does, or when another program is writing to it at this moment;
    // otherwise the kind of failure (Otro when the file could not be opened
    // or read, which the connection helper reports).
    std::optional<ClaseFallo> Comprobar_Escritura(const std::string& psBase, const std::string& psContrasena = "");

    // Appends the entity's rows of each table of `psTablas` (same name and
    // columns in both files; the general data first) from the working
    // database to the existing file `psFichero` (no password), all in one
    // transaction, the file's writes not flushed (whoever keeps it copies
    // and flushes it). False, nothing appended, when the entity has no
    // general-data row (it has been deleted meanwhile) or a statement
    // failed: `psError` gets the engine's failure (none for a database that
    // could not be opened, which the connection helper reports). Nothing is
    // shown otherwise.
    bool Exportar_Entidad(const std::string& psNIF, const std::string& psDiscriminante, const std::string& psBase,
                          const std::string& psFichero, const std::vector<DefTabla>& psTablas,
                          const std::string& psContrasena = "", ErrorMotor* psError = nullptr);

    // How loading a lookup table went.
    enum class Carga {
        Hecha,     // the table holds the rows given, and only them
        YaEstaba,  // only if missing, and the database had the table: nothing touched
        SinAbrir,  // the database could not be opened (the connection helper has said so)
        Fallida    // a statement failed: nothing changed; the engine's failure in psError
    };
    // Replaces every row of lookup table `psTabla` of the auxiliary database
    // `psBase` by `psFilas` (each row's values bound in order to
    // `psColumnas`), in one write transaction. A database made before the
    // table (or one of its indexes) was added gets it first. With
    // `psSoloSiFalta` only a database that lacks the table is loaded,
    // looked at under the same write lock.
    Carga Cargar_Tabla_Auxiliar(const std::string& psBase, const std::string& psTabla,
                                const std::vector<std::string>& psColumnas,
                                const std::vector<std::vector<Valor>>& psFilas, bool psSoloSiFalta,
                                const std::string& psContrasena = "", ErrorMotor* psError = nullptr);
};
