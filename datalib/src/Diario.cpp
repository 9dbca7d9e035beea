/*
 * Decides whether the file `base` has a change left half made in its rollback journal, and has the
 * engine undo it by opening the file with the installation's password. The journal's presence
 * decides the result: if it is gone after that open and close, the change was rolled back; if it
 * is still there, the result is Nada.
 */
#include "tarvolib/Diario.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "Comprobacion.h"

namespace {

// lstat does not follow links, so a link named as the journal shows as a link and fails the
// regular-file test below.
bool Hay_Diario(const std::string& diario, struct stat& st) { return ::lstat(diario.c_str(), &st) == 0; }

}  // namespace

Reversion Deshacer_Cambio_Interrumpido(const std::string& base, const std::string& contrasena, std::string& error)
{
    const std::string diario = base + "-journal";
    struct stat st {};
    if (!Hay_Diario(diario, st)) {
        // No journal, or no folder to hold one, means nothing to undo; any other failure to look
        // is an error.
        if (errno == ENOENT || errno == ENOTDIR)
            return Reversion::Nada;
        error = "cannot look for " + diario + ": " + std::strerror(errno);
        return Reversion::Fallida;
    }
    // An empty journal holds no change.
    if (S_ISREG(st.st_mode) && st.st_size == 0)
        return Reversion::Nada;
    if (!S_ISREG(st.st_mode)) {
        error = diario + " is not a journal of the database (remove it)";
        return Reversion::Fallida;
    }
    const comprobacion::SinAvisos silencio;
    int pagina = 0;
    sqlite3* db = comprobacion::AbrirConContrasena(base, contrasena, pagina);
    if (!db) {
        error = "cannot roll back the change left half made in " + base + " (its journal " + diario
                + "): the file does not open for writing with the installation's password; run this as the owner of "
                  "the file, or as root";
        return Reversion::Fallida;
    }
    sqlite3_close_v2(db);
    // Still there: a live program's (it holds the file's lock), not a
    // killed one's, and none of ours.
    return Hay_Diario(diario, st) ? Reversion::Nada : Reversion::Deshecha;
}
