#pragma once
// Binding values to a prepared statement and reading them back.

#include <sqlite3.h>

#include <vector>

#include "tarvolib/Valor.h"

namespace enlace {

// Binds `valores` in order to the statement's placeholders. Answers the
// engine's code (SQLITE_OK, or SQLITE_RANGE when the counts differ), or
// TEXTO_CON_NUL for a text with an embedded NUL: the engine's text functions
// stop at it, so such a text would pass every width check.
int Enlazar(sqlite3_stmt* st, const std::vector<Valor>& valores);
inline constexpr int TEXTO_CON_NUL = SQLITE_MISMATCH;

// What a code of Enlazar means.
std::string Descripcion(int codigo);

Valor Leer(sqlite3_stmt* st, int columna);

// The current row's values in place, one per column of `vistas`; they stay
// valid until the statement steps again.
void LeerFila(sqlite3_stmt* st, std::vector<VistaValor>& vistas);

// Identifier quoted for SQL.
std::string Identificador(const std::string& nombre);

}  // namespace enlace
