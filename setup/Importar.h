#pragma once
// Loading an official list into an installation's lookup tables.

#include <string>

// Replaces the municipalities (TBBSMUNI) of the installation in
// `carpetaInstalacion` with the list in `fichero`: tab-separated UTF-8 text
// whose first line names the columns, among them municipio_id (the 5-digit
// INE code), nombre and provincia_nombre. All rows or none are loaded.
bool ImportarMunicipios(const std::string& carpetaInstalacion, const std::string& fichero, long& filas,
                        std::string& error);
