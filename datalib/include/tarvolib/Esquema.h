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

// Full definition script of a kind of database (tables, views, triggers).
std::string EsquemaSQL(TipoBase tipo);

// Makes a new database file of that kind at `ruta`; fails when the file
// exists. With a password the file is encrypted with it.
bool CrearBaseDatos(TipoBase tipo, const std::string& ruta, const std::string& contrasena, ErrorMotor& error);
