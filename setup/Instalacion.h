#pragma once
// Making an installation: the configuration file, the key file, the three
// encrypted databases with System.mdw, the export template and the working
// folders. Used by tarvo-setup and by the tests, which build their fixtures
// the way a real installation is built.

#include <sys/types.h>

#include <optional>
#include <string>

struct OpcionesInstalacion {
    std::string carpeta;     // the installation folder
    std::string contrasena;  // empty and not given: a random one
    bool contrasenaDada = false;  // given by the user: it must then not be empty
    bool forzar = false;     // replace an existing installation
    bool datosDemo = true;   // sample entities besides the lookup tables
    std::string grupo;       // a group (name or number) that shares the installation; empty: the owner only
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
inline constexpr const char* RESUMEN = "resumen_entidad.html";
}  // namespace instalacion

// Checks every input of an installation before anything is touched: the
// folder (the configuration file must be able to name it), the password (the
// program must be able to read it back) and an installation already there
// (only replaced with `forzar`). False with the reason in `error`.
bool ComprobarInstalacion(const OpcionesInstalacion& opciones, std::string& error);

// The same checks but the password's: what can be refused before a password
// is read or asked for.
bool ComprobarCarpeta(const OpcionesInstalacion& opciones, std::string& error);

// Makes the whole installation. Its files are made in a work folder inside
// the installation folder and moved into place only when all of them are
// made; a failure leaves whatever was there as it was. On failure `error`
// says what could not be done.
//
// With a group, every file and folder of the installation belongs to it and
// nobody else may read them: the configuration and key files 0640, the
// databases the program writes (TARVO.db, TARVOREF.db) 0660 and the
// auxiliary one, which it only reads, 0640, the folders the program writes in
// (datos/, tmp/, exportar/, disquete/) 2770, so that new files keep the
// group, and the others 2750. A folder that is a symbolic link (a medium's
// mount point as disquete/) is left as it is.
bool CrearInstalacion(const OpcionesInstalacion& opciones, std::string& error);

// Moves every file under `nueva` to the same place under `carpeta`, making
// missing folders. What it replaces (with the journal files of a database)
// goes to the same place under `anterior`. `nueva` and `anterior` lie in one
// work folder directly in `carpeta`. Refuses a symbolic link on the way or in
// the place of a file. The moves are written into a journal first (see
// config/Reemplazo.h), so that an interruption leaves the old installation
// or the new one; on any failure everything goes back where it was, and
// `error` says why. With `grupo`, the folders of `nueva` as they end up in
// `carpeta` (made now or kept from before) are given to the group.
bool MoverAlSitio(const std::string& nueva, const std::string& carpeta, const std::string& anterior,
                  std::string& error, std::optional<gid_t> grupo = std::nullopt);

// An installation already made, as the program finds it: the paths of its
// three databases and their password, read from its configuration and key
// files.
struct InstalacionExistente {
    std::string trabajo, referencia, auxiliar;
    std::string contrasena;
};

// Why this user may not use the installation in `carpeta`: its folder or its
// key file is refused to them (permission denied). Names the file, the group
// that may read it and what to do: ask to be added to it, or, for a member
// whose login session began before they were added, log in again. Empty when
// nothing is refused.
std::string ProblemaPermiso(const std::string& carpeta);

// False, with the reason in `error`, when `carpeta` holds no installation
// or its key file cannot be read.
bool LeerInstalacion(const std::string& carpeta, InstalacionExistente& existente, std::string& error);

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

// Why a password cannot be the database password of an installation (the
// program could not read it back from the configuration file); empty when it
// can.
std::string ProblemaContrasena(const std::string& contrasena);

// BASPWD: the password scrambled with the key, when the scrambled form
// survives the configuration file (no line breaks, no edge blanks or quotes,
// not longer than the reader keeps).
bool ContrasenaParaIni(const std::string& clave, const std::string& contrasena, std::string& baspwd);

// The password in the first line of a file (without its line end). At most
// LARGO_MAXIMO_FICHERO_CONTRASENA bytes are read: a first line longer than
// that is refused, and so is a folder.
inline constexpr size_t LARGO_MAXIMO_FICHERO_CONTRASENA = 4096;
bool LeerContrasenaDeFichero(const std::string& fichero, std::string& contrasena, std::string& error);

// Asks for the password twice on the terminal `terminal` without showing
// what is typed. False when it is no terminal or the two answers differ.
bool PreguntarContrasena(int terminal, std::string& contrasena, std::string& error);

// Why nothing may be written through the installation in `carpeta`: one of
// its folders (itself, and the databases', exports' and scratch folders its
// configuration names) can be written by users besides its owner and, in an
// installation shared by a group, that group's members. Empty when none can.
std::string ProblemaCarpetasAbiertas(const std::string& carpeta);
