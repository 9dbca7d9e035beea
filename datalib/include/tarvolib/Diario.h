#pragma once
// A change that a killed program left half made in a database: the engine's
// journal beside the file (a hot journal), which only someone who may write
// the file can roll back. Until then nobody who may only read the file can
// read it.

#include <string>

// The engine's code (SQLITE_READONLY_ROLLBACK) with which a connection to
// such a file fails for a user who may only read it.
inline constexpr int CODIGO_DIARIO_PENDIENTE = 776;

// The title of the library's message then, which the host words itself in
// its user's language (whom to ask); the message is the database's path.
inline constexpr const char* TITULO_DIARIO_PENDIENTE = "TARVOLIB diario pendiente";

enum class Reversion {
    Nada,      // no change left half made (no journal, or one a live program is using)
    Deshecha,  // the change was rolled back: the file is as it was before it
    Fallida    // it is still there: `error` says why
};

// Rolls back the change a killed program left in the database `base`:
// opening the file for writing and reading it makes the engine roll the
// journal back into it. The file is written in place (its owner, group and
// mode stay) and the journal goes.
Reversion Deshacer_Cambio_Interrumpido(const std::string& base, const std::string& contrasena, std::string& error);
