#pragma once
// The configuration file and the scrambled password. Plain C++ (no Qt), so
// that the installation tool writes exactly what the program reads.
//
// The file is single-byte Windows-1252 text; these routines speak UTF-8 and
// convert at the edge.

#include <cstddef>
#include <string>

#include "config/LecturaAcotada.h"

// Value of `clave` in section `seccion` of `fichero`: section and key names
// compared without regard to case, the value trimmed of blanks (and of one
// pair of enclosing quotes), cut to 254 characters. A missing file, section
// or key gives the empty text; so does a file that is no regular file or is
// larger than LARGO_MAXIMO_INI (Comprobar_Ini says which).
std::string Leer_Ini(const std::string& seccion, const std::string& clave, const std::string& fichero);
// The longest value that Leer_Ini gives back whole, in single-byte characters.
inline constexpr size_t LARGO_MAXIMO_VALOR_INI = 254;
// The largest configuration file read. An installation's is under 1 KB;
// 64 KB leaves room for any comments an administrator adds.
inline constexpr size_t LARGO_MAXIMO_INI = 64 * 1024;
// Whether the configuration file can be read as Leer_Ini reads it (a link
// is followed); the content read is not kept.
LecturaAcotada Comprobar_Ini(const std::string& fichero);

// Name of the user who runs the program, "DEFAULT" when there is none.
std::string Obtener_Usuario();

// Scrambles (modo 1) or unscrambles (modo 2) `texto` with `clave`, one
// single-byte character code at a time; any other mode, an empty text or an
// empty key give the empty text.
std::string Codificar_Clave(const std::string& clave, const std::string& texto, int modo);

// Windows-1252 <-> UTF-8. Every byte has a character (the five unassigned
// codes map to the C1 controls of the same number), so bytes round-trip.
std::string Cp1252AUtf8(const std::string& bytes);
// False when a character has no single-byte code, or the text is not
// well-formed UTF-8; such a character (or byte) becomes "?".
bool Utf8ACp1252(const std::string& utf8, std::string& bytes);

inline constexpr int LONGITUD_CLAVE_INSTALACION = 9;
// The most that is read of the key file: the key and a line end ("\r\n").
inline constexpr size_t LARGO_MAXIMO_FICHERO_CLAVE = LONGITUD_CLAVE_INSTALACION + 2;

// The scrambling key of an installation, kept in a file readable only by its
// owner: its one line. Only a regular file of the installation's own is
// read (a link is refused, never followed), and a file holding more than
// the key and a line end is refused as Grande. The key goes into `clave`
// (empty on failure, or when the file is empty).
LecturaAcotada Leer_Fichero_Clave(const std::string& fichero, std::string& clave);
// The same, the key alone: empty when the file cannot be read or is refused.
std::string Leer_Clave_Instalacion(const std::string& fichero);

// Whether `ruta` is the folder `carpeta` or lies in it, as written or once
// symbolic links are followed. The database folder an installation's
// configuration names (UBICA) lies in the installation folder, unless the
// installation was copied from another one whose databases it still names.
bool Dentro_De_Carpeta(const std::string& ruta, const std::string& carpeta);
