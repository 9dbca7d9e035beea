#pragma once
// The database files and their tables: the working database (entities being
// prepared and per-user settings), the reference database (the register of
// earlier years), the auxiliary database (lookup tables) and the export
// template (one entity's rows, no password).

#include <optional>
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

// The names of the columns of `tabla` in a kind of database, in their order;
// none for a table the kind has not. What writes whole rows (the sample data,
// the benchmarks' installations) takes its column lists from here.
std::vector<std::string> ColumnasDe(TipoBase tipo, const std::string& tabla);

// The most characters column `columna` of the working database may hold
// (the width a screen gives its field); 0 for no limit or no such column.
int AnchoColumna(const std::string& columna);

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

// What CompletarEsquema did.
struct ResultadoEsquema {
    bool hecho = false;                 // false: nothing was changed; `error` says why
    std::vector<std::string> anadidas;  // "TABLE" or "TABLE.COLUMN", in the order added
    std::string error;
};

// Gives the database of that kind at `ruta` (opened with `contrasena`) what a
// database of its kind made now has and it lacks: its tables, the columns of
// each table (added at the end of the table, holding what a new row gets:
// Null, or false for a flag), and the triggers, views and indexes, in one
// write transaction, so that an interruption leaves the file as it was.
// What is there already is left as it is; a table the kind has not is left
// alone. Nothing is shown through the library's notifier.
ResultadoEsquema CompletarEsquema(TipoBase tipo, const std::string& ruta, const std::string& contrasena);

// Whether that database lacks a table or a column its kind has now (the
// program then asks for tarvo-setup --actualizar); nothing when it could not
// be read.
std::optional<bool> FaltaEnEsquema(TipoBase tipo, const std::string& ruta, const std::string& contrasena);
