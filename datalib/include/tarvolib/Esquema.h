#pragma once
// The database files and their tables: the working database (entities being
// prepared and per-user settings), the reference database (the register of
// earlier years), the auxiliary database (lookup tables) and the export
// template (one entity's rows, no password).

#include <string>
#include <vector>

#include "tarvolib/Conexion.h"

enum class TipoBase { Trabajo, Referencia, Auxiliar, Exportacion };

enum class TipoColumna { Texto, Entero, Booleano };

struct DefColumna {
    const char* nombre;
    TipoColumna tipo;
    int ancho;  // most characters a text may hold; 0 = no limit
};

struct DefTabla {
    const char* nombre;
    std::vector<DefColumna> columnas;
    std::vector<const char*> clave;  // primary key, may be empty
};

// Tables of a kind of database, in their order.
const std::vector<DefTabla>& TablasDe(TipoBase tipo);

// The municipalities in the order the search lists them (province, then name,
// as every connection compares texts), so that it reads them in order
// instead of sorting them. Part of the auxiliary database; loading a list
// into an older one adds it.
inline constexpr const char* INDICE_MUNICIPIOS =
    "CREATE INDEX IF NOT EXISTS TBBSMUNI_ORDEN ON TBBSMUNI "
    "(MUNIPROV COLLATE NOCASE_ES, MUNIMUNI COLLATE NOCASE_ES, MUNICINE);\n";

// Full definition script of a kind of database (tables, indexes, views,
// triggers).
std::string EsquemaSQL(TipoBase tipo);

// The definition of table `tabla` of that kind that leaves an existing one
// as it is (a table added since a database was made); empty for a table the
// kind has not.
std::string DefinicionTablaSiFalta(TipoBase tipo, const std::string& tabla);

// Makes a new database file of that kind at `ruta`; fails when the file
// exists. With a password the file is encrypted with it, in cipher pages of
// claves::PAGINA_CIFRADA bytes.
bool CrearBaseDatos(TipoBase tipo, const std::string& ruta, const std::string& contrasena, ErrorMotor& error);
