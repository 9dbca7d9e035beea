#pragma once
// The records of the data wizard's look-ups in the auxiliary database
// (municipalities, CNAE 93 codes, types of representative, banks) and the
// answers of the completeness check. Null reads as the empty text.

#include <optional>
#include <string>
#include <vector>

// A municipality (TBBSMUNI).
struct T_clsMUNI {
    std::string MUNICINE;
    std::string MUNIMUNI;
    std::string MUNIPROV;

    bool operator==(const T_clsMUNI&) const = default;
};

// A CNAE 93 code (TBBSCNAE93): its Spanish and Basque descriptions.
struct T_clsCNAE93 {
    std::string ID_CNAE93;
    std::string CNAE93DG;
    std::string CNAE93DE;

    bool operator==(const T_clsCNAE93&) const = default;
};

// A type of representative (TBBSTIPRE) in Spanish and in Basque.
struct T_clsTIPRE {
    std::string DESC_C;
    std::string DESC_E;

    bool operator==(const T_clsTIPRE&) const = default;
};

// A bank of the Bank of Spain's register (TBBSBANCOS); dates YYYY-MM-DD.
struct T_clsBANCO {
    std::string COD_BANCO;
    std::string NOMBRE;
    std::string NOMBRE_CORTO;
    std::string DOMICILIO;
    std::string COD_POSTAL;
    std::string POBLACION;
    std::string FECHA_ALTA;
    std::string FECHA_BAJA;
    std::string COD_SUCESORA;

    bool operator==(const T_clsBANCO&) const = default;
};

// What the completeness check found for an entity's rows, each question
// answered on its own: true when it holds; a question that could not be
// asked holds nothing (false). A column counts as empty when it is Null or
// the empty text.
struct T_clsCompletitud {
    bool actividades = false;              // at least one TBBSCNAE row
    bool actividadesDescritas = false;     // none without CNAEDESC
    bool domicilioSocial = false;          // no TBBSDAGE row with an empty street, municipality,
                                           // postal code or telephone of the registered office
    bool domicilioFiscal = false;          // the same of the tax address
    bool cuentas = false;                  // at least one TBBSCUBA row (a withdrawn one counts)
    bool personaContacto = false;          // no TBBSPECO row with an empty DNI, letter, name,
                                           // address, municipality, postal code or telephone
    bool representantes = false;           // at least one TBBSREPR row
    bool representantesCompletos = false;  // none without letter, name or type

    // The entity's data are complete: every answer holds.
    bool Completa() const
    {
        return actividades && actividadesDescritas && domicilioSocial && domicilioFiscal && cuentas
               && personaContacto && representantes && representantesCompletos;
    }

    bool operator==(const T_clsCompletitud&) const = default;
};
