#pragma once
// What a fresh installation holds: the lookup tables that every
// installation needs, and sample entities with which every screen can be used.

#include <string>

// Legal forms and classifications, types of representative, municipalities,
// CNAE 93 codes and the documents to present (auxiliary database, and the
// documents' descriptions in the working database).
bool CargarTablasAuxiliares(const std::string& carpetaDatos, const std::string& contrasena, std::string& error);

// Fictional entities: a register of earlier years and a few entities being
// prepared. Needs the lookup tables.
bool CargarDatosDemo(const std::string& carpetaDatos, const std::string& contrasena, std::string& error);
