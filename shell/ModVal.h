#pragma once
// The completeness check: whether an entity's data are complete enough to be
// exported, stored in DAGEDATOSCOR of its TBBSDAGE row. An area is complete
// when, for the entity's rows (a column counts as empty when it is Null or
// the empty text):
//
//   activities            at least one TBBSCNAE row, none without CNAEDESC
//   addresses             no TBBSDAGE row with an empty social or fiscal
//                         address, municipality, postal code or telephone
//   bank accounts         at least one TBBSCUBA row (a withdrawn one counts)
//   notification contact  no TBBSPECO row with an empty DNI, letter, name,
//                         address, municipality, postal code or telephone
//   representatives       at least one TBBSREPR row, none without letter,
//                         name or type
//
// The library asks every question of the check on one connection to the
// working database (clsTARVO::Comprobar_Completitud); a question it cannot
// ask answers false (a failing area counts as incomplete). Nothing is shown
// to the user: the helper's messages are kept back while the check runs.
// The area checks can be called alone, for any entity; without a key they
// check the current one.

#include <QString>

#include <string>
#include <vector>

#include "shell/ModVar.h"

struct ClaveEntidad {
    QString nif;           // stored form (9 characters)
    QString discriminante;

    bool operator==(const ClaveEntidad&) const = default;
};

// gsNIF and gsDiscriminante.
ClaveEntidad Entidad_Actual();

// Runs the five area checks, always all of them, and stores their
// conjunction; when the working database cannot be opened for
// the update, the stored flag stays as it was.
void Validar_Datos_Entidad();

bool Comprobar_Actividades(const ClaveEntidad& clave = Entidad_Actual());
bool Existen_Actividades(const ClaveEntidad& clave = Entidad_Actual());
bool Actividades_Descritas(const ClaveEntidad& clave = Entidad_Actual());
bool Comprobar_Domicilios(const ClaveEntidad& clave = Entidad_Actual());
// Each address alone: the registered office (step 2), the tax address (step 3).
bool Domicilio_Social_Completo(const ClaveEntidad& clave = Entidad_Actual());
bool Domicilio_Fiscal_Completo(const ClaveEntidad& clave = Entidad_Actual());
bool Comprobar_Cuentas(const ClaveEntidad& clave = Entidad_Actual());
bool Comprobar_Persona_Contacto(const ClaveEntidad& clave = Entidad_Actual());
bool Comprobar_Representantes(const ClaveEntidad& clave = Entidad_Actual());
bool Existen_Representantes(const ClaveEntidad& clave = Entidad_Actual());
bool Representantes_Completos(const ClaveEntidad& clave = Entidad_Actual());

// The wizard steps whose required data are missing, in their order:
// 1 representatives, 2 registered office, 3 tax address, 4 notification
// contact, 5 bank accounts, 6 activities (step 7, the documents, is never
// required). Each answer is its area check's, the addresses' check asked
// for each address; empty for a complete entity. Stores nothing.
std::vector<int> Pasos_Incompletos(const ClaveEntidad& clave = Entidad_Actual());

// Stores `correctos` in DAGEDATOSCOR, writing only the rows where it differs;
// false when the database could not be opened or written.
bool Marcar_Datos_Correctos(bool correctos, const ClaveEntidad& clave = Entidad_Actual());
