#pragma once
// The records that the library's interface exchanges, one field per column
// in the order of the columns, and the result codes of Existe_Entidad and of
// the saves of changed fields.
// Records belong to the caller; the library fills or reads them.

#include <cstdint>
#include <string>

// General data of an entity (TBBSDAGE).
struct T_clsDG {
    std::string DAGEFJ;
    std::string DAGEFJE;
    std::string DAGENIF;
    std::string DAGEDISCRI;
    std::string DAGEDISMC;
    int32_t DAGENREF = 0;
    std::string DAGERAZSOCIAL;
    std::string DAGEDEPARTAMENTO;
    std::string DAGEDOMSOCIAL;
    std::string DAGEMUNSOCIAL;
    std::string DAGECPOSSOCIAL;
    std::string DAGEWEBSOCIAL;
    std::string DAGEEMAILSOCIAL;
    std::string DAGETFNOSOCIAL;
    std::string DAGETFNOSOCIAL2;
    std::string DAGEFAXSOCIAL;
    std::string DAGEDOMFISCAL;
    std::string DAGEMUNFISCAL;
    std::string DAGECPOSFISCAL;
    std::string DAGEEMAILFISCAL;
    std::string DAGETFNOFISCAL;
    std::string DAGETFNOFISCAL2;
    std::string DAGEFAXFISCAL;
    bool DAGEDATOSCOR = false;

    bool operator==(const T_clsDG&) const = default;
};

// Person and address for notifications (TBBSPECO).
struct T_clsPC {
    std::string PECOFJ;
    std::string PECONIF;
    std::string PECODISCRI;
    std::string PECODNI;
    std::string PECOLETRA;
    std::string PECONOMBRE;
    std::string PECODOM;
    std::string PECOMUN;
    std::string PECOCPOS;
    std::string PECOEMAIL;
    std::string PECOTFNO;
    std::string PECOTFNO2;
    std::string PECOFAX;

    bool operator==(const T_clsPC&) const = default;
};

// A legal representative (TBBSREPR).
struct T_clsREPR {
    std::string REPRFJ;
    std::string REPRNIF;
    std::string REPRDISCRI;
    std::string REPRDNI;
    std::string REPRLETRA;
    std::string REPRNOMBRE;
    std::string REPRTIRE;

    bool operator==(const T_clsREPR&) const = default;
};

// An activity (TBBSCNAE).
struct T_clsCNAE {
    std::string CNAEFJ;
    std::string CNAENIF;
    std::string CNAEDISCRI;
    std::string CNAECOD;
    std::string CNAEDESC;
    bool CNAEREEF = false;

    bool operator==(const T_clsCNAE&) const = default;
};

// A bank account (TBBSCUBA).
struct T_clsCUBA {
    std::string CUBAFJ;
    std::string CUBANIF;
    std::string CUBADISCRI;
    int32_t CUBANCU = 0;
    std::string CUBACEF;
    std::string CUBACS;
    std::string CUBADIGC;
    std::string CUBANCB;
    bool CUBACGAS = false;
    bool CUBAACT = false;

    bool operator==(const T_clsCUBA&) const = default;
};

// A document to present (TBBSDOCU).
struct T_clsDO {
    std::string DOCUFJ;
    std::string DOCUNIF;
    std::string DOCUDISCRI;
    std::string DOCUCODDOC;
    bool DOCUENTREGADO = false;

    bool operator==(const T_clsDO&) const = default;
};

// An entity of the register (TBBSREEF). Part of the interface; the register
// operations exchange register rows as T_clsDG records.
struct T_clsREEF {
    int16_t REEFNEXP = 0;
    std::string REEFFJ;
    std::string REEFFJE;
    std::string REEFNIF;
    std::string REEFDISCRI;
    std::string REEFRAZSOCIAL;
    std::string REEFDEPARTAMENTO;
    std::string REEFDOMSOCIAL;
    std::string REEFMUNSOCIAL;
    std::string REEFCPOSSOCIAL;
    std::string REEFWEBSOCIAL;
    std::string REEFEMAILSOCIAL;
    std::string REEFTFNOSOCIAL;
    std::string REEFTFNOSOCIAL2;
    std::string REEFFAXSOCIAL;
    std::string REEFDOMFISCAL;
    std::string REEFMUNFISCAL;
    std::string REEFCPOSFISCAL;
    std::string REEFWEBFISCAL;
    std::string REEFEMAILFISCAL;
    std::string REEFTFNOFISCAL;
    std::string REEFTFNOFISCAL2;
    std::string REEFFAXFISCAL;

    bool operator==(const T_clsREEF&) const = default;
};

enum class Cod_Retorno : int32_t {
    Existe = 0,    // the entity exists
    NoExiste = 1,  // it does not
    Error = 2      // the connection or the query failed
};

// How a save went: of only the changed fields of a record (Grabar_Cambios_...)
// or of a row of one of the entity's lists (Anadir_..., Modificar_...,
// Borrar_..., Grabar_Cuenta_Bancaria, Retirar_Cuenta_Bancaria,
// Marcar_Documento_Entregado).
enum class Cod_Grabacion : int32_t {
    Grabado = 0,   // the changed columns are stored (or nothing had changed)
    Cambiado = 1,  // another save changed one of them since it was read (an account: it is
                   // recorded already): nothing stored
    NoExiste = 2,  // the entity has no general-data row (any more): nothing stored
    Error = 3      // the file or a statement failed (reported): nothing stored
};
