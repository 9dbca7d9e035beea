#pragma once
// Binding values to a prepared statement and reading them back.

#include <sqlite3.h>

#include <vector>

#include "tarvolib/Valor.h"

namespace enlace {

// Binds `valores` in order to the statement's placeholders. Answers the
// engine's code (SQLITE_OK, or SQLITE_RANGE when the counts differ).
int Enlazar(sqlite3_stmt* st, const std::vector<Valor>& valores);

Valor Leer(sqlite3_stmt* st, int columna);

// Identifier quoted for SQL.
std::string Identificador(const std::string& nombre);

}  // namespace enlace
