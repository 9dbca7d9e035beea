#pragma once
// The engine's failure on a handle, classified, for Conexion and Recordset.

#include "tarvolib/Conexion.h"

struct sqlite3;

// The failure `codigo` of the handle `db` (may be null): its number and
// description, its class from the extended code and the system's errno, and
// the handle's main file.
ErrorMotor ErrorDe(sqlite3* db, int codigo);
