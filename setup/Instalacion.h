#pragma once
// Making an installation: the configuration file, the key file, the three
// encrypted databases with System.mdw, the export template and the working
// folders. Used by tarvo-setup and by the tests, which build their fixtures
// the way a real installation is built.

#include <string>

struct OpcionesInstalacion {
    std::string carpeta;     // the installation folder
    std::string contrasena;  // empty: a random one
    bool forzar = false;     // replace an existing installation
    bool datosDemo = true;   // sample entities besides the lookup tables
};

// Names of the files of an installation.
namespace instalacion {
inline constexpr const char* FICHERO_INI = "TARVO.ini";
inline constexpr const char* FICHERO_CLAVE = "TARVO.key";
inline constexpr const char* BASE_TRABAJO = "TARVO";
inline constexpr const char* BASE_REFERENCIA = "TARVOREF";
inline constexpr const char* BASE_AUXILIAR = "TARVOAUX";
inline constexpr const char* BASE_DISCO = "TARVODISK";
inline constexpr const char* EXTENSION = "db";
inline constexpr const char* FICHA = "ficha_acreedor.html";
}  // namespace instalacion

// Makes the whole installation. On failure `error` says what could not be done.
bool CrearInstalacion(const OpcionesInstalacion& opciones, std::string& error);

// What the new databases hold.
enum class ContenidoBases {
    Vacias,  // the tables only
    Tablas,  // the lookup tables filled: what a real installation starts with
    Demo     // the lookup tables and sample entities
};

// Only the databases: the three encrypted files and System.mdw in
// `carpetaDatos` (which must exist).
bool CrearBasesDatos(const std::string& carpetaDatos, const std::string& contrasena, ContenidoBases contenido,
                     std::string& error);

// The export template in `carpetaDisco`.
bool CrearPlantillaExportacion(const std::string& carpetaDisco, std::string& error);

// A random key of LONGITUD_CLAVE_INSTALACION printable characters, and a
// random password.
std::string ClaveAleatoria();
std::string ContrasenaAleatoria();

// BASPWD: the password scrambled with the key, when the scrambled form
// survives the configuration file (no line breaks, no edge blanks or quotes).
bool ContrasenaParaIni(const std::string& clave, const std::string& contrasena, std::string& baspwd);
