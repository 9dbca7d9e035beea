#include "tarvolib/Version.h"

#include <sqlite3.h>

std::string Version_Tarvolib() { return TARVOLIB_VERSION; }

std::string Version_SQLCipher()
{
    std::string version;
    sqlite3* db = nullptr;
    sqlite3_stmt* consulta = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, "PRAGMA cipher_version", -1, &consulta, nullptr) == SQLITE_OK
        && sqlite3_step(consulta) == SQLITE_ROW)
        if (const unsigned char* texto = sqlite3_column_text(consulta, 0))
            version = reinterpret_cast<const char*>(texto);
    // Finalize and close both accept null, so this cleanup runs whichever step stopped the chain.
    sqlite3_finalize(consulta);
    sqlite3_close(db);
    return version;
}

std::string Version_SQLite() { return sqlite3_libversion(); }
