/*
 * Reads a database's schema, user version and per-table row counts into a Contenido, makes an
 * empty replacement file that keeps the old file's owner, group and mode, and flushes files or
 * folders to disk. AbrirConContrasena opens a file by trying each cipher page size from
 * cifrado::PaginasAProbar on a fresh handle. It confirms the derived key in cifrado's cache only
 * after a read succeeds, and drops it when every size was refused. Comprobar reopens a new file
 * that way and compares its Contenido with the old file's.
 */
#include "Comprobacion.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "Cifrado.h"
#include "Enlace.h"
#include "FuncionesTexto.h"

namespace fs = std::filesystem;

namespace comprobacion {

bool Leer(sqlite3* db, const std::string& sql, Filas& filas)
{
    filas.clear();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    int rc;
    // Every column is read as text, so values of any type compare as their text forms.
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::vector<std::string> fila;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const unsigned char* texto = sqlite3_column_text(st, c);
            fila.emplace_back(texto ? reinterpret_cast<const char*>(texto) : "");
        }
        filas.push_back(std::move(fila));
    }
    sqlite3_finalize(st);
    // If stepping stops on an error, the call returns false but filas keeps the rows read before
    // the error.
    return rc == SQLITE_DONE;
}

std::string Valor1(sqlite3* db, const std::string& sql)
{
    Filas filas;
    // A Null or empty first value also gives the empty text, so callers cannot tell it from a
    // failed query.
    return Leer(db, sql, filas) && !filas.empty() && !filas[0].empty() ? filas[0][0] : std::string();
}

bool LeerContenido(sqlite3* db, Contenido& contenido, bool contarFilas)
{
    // The reset means a failed read never leaves another file's data behind.
    contenido = {};
    Filas tablas;
    // The schema is ordered by type and name so that two files holding the same objects compare
    // equal whatever order they were created in. The escaped underscore matters because LIKE
    // treats `_` as a wildcard: without the escape, a user table named "sqliteXlog" would be
    // skipped.
    if (!Leer(db, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name", contenido.esquema)
        || !Leer(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                     "ORDER BY name",
                 tablas))
        return false;
    contenido.version = Valor1(db, "PRAGMA user_version");
    for (const auto& tabla : tablas) {
        // With contarFilas false the loop stops at once, leaving tablas empty and filas at 0.
        if (!contarFilas)
            break;
        const std::string cuantas = Valor1(db, "SELECT count(*) FROM " + enlace::Identificador(tabla[0]));
        // A count that cannot be read fails the whole read rather than recording a wrong number.
        if (cuantas.empty())
            return false;
        contenido.tablas.emplace_back(tabla[0], std::stol(cuantas));
        contenido.filas += contenido.tablas.back().second;
    }
    return !contenido.version.empty();
}

bool CrearVacia(const std::string& nueva, const struct stat& vieja, std::string& error)
{
    std::error_code ec;
    // What an interrupted rewrite left behind.
    for (const char* sufijo : {"", "-journal"})
        fs::remove(nueva + sufijo, ec);
    // O_EXCL guarantees the file is made here. O_NOFOLLOW refuses a symbolic link in the last path
    // component. The mode stays 0600 until fchmod copies the old one.
    const int fd = ::open(nueva.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot make " + nueva + ": " + std::strerror(errno);
        return false;
    }
    // Only root may give a file away; anybody else can at most give it the
    // group, and must own the old file too.
    const bool cedida = ::fchown(fd, vieja.st_uid, vieja.st_gid) == 0
                        || ::fchown(fd, static_cast<uid_t>(-1), vieja.st_gid) == 0;
    struct stat hecha {};
    // fstat checks the result, not just the calls. For example, a non-root caller whose group-only
    // fchown succeeds still fails here when its uid differs from the old file's owner.
    const bool igual = cedida && ::fchmod(fd, vieja.st_mode & 07777) == 0 && ::fstat(fd, &hecha) == 0
                       && hecha.st_uid == vieja.st_uid && hecha.st_gid == vieja.st_gid
                       && (hecha.st_mode & 07777) == (vieja.st_mode & 07777);
    ::close(fd);
    if (!igual) {
        error = "cannot give " + nueva + " the owner, group and mode of the file it replaces (run it as their owner or as root)";
        // The half-made file is removed so that a later try starts clean.
        fs::remove(nueva, ec);
    }
    return igual;
}

bool Sincronizar(const std::string& ruta, bool carpeta)
{
    // With carpeta, O_DIRECTORY lets fsync flush the folder's entries, such as a new or renamed
    // file.
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | (carpeta ? O_DIRECTORY : 0));
    const bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok;
}

sqlite3* AbrirConContrasena(const std::string& ruta, const std::string& contrasena, int& pagina)
{
    pagina = 0;
    std::error_code ec;
    if (!fs::is_regular_file(ruta, ec))
        return nullptr;
    if (contrasena.empty()) {
        // A file without password (an installation made without one).
        sqlite3* db = nullptr;
        // The read of sqlite_master proves the file is a database the engine can read.
        if (sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
            && sqlite3_busy_timeout(db, 5000) == SQLITE_OK
            && sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK
            && textos::RegistrarFunciones(db))
            return db;
        sqlite3_close_v2(db);
        return nullptr;
    }
    std::string indice;
    int rc = SQLITE_ERROR;
    for (const int probada : cifrado::PaginasAProbar(ruta)) {
        sqlite3* db = nullptr;
        bool enCache = false;
        const bool abierta = sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
                             && sqlite3_busy_timeout(db, 5000) == SQLITE_OK
                             && cifrado::AplicarClave(db, ruta, contrasena, probada, indice, enCache);
        rc = abierta ? sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr)
                     : SQLITE_ERROR;
        // The tables' indexes use the program's collation: without it
        // neither their check nor a copy could read them.
        if (rc == SQLITE_OK && !textos::RegistrarFunciones(db))
            rc = SQLITE_ERROR;
        if (rc == SQLITE_OK) {
            // A key already confirmed in the cache needs no second confirmation; otherwise the
            // pending key moves to the confirmed keys.
            if (!enCache)
                cifrado::ConfirmarClave(indice);
            cifrado::RecordarPagina(ruta, probada);
            pagina = probada;
            return db;
        }
        sqlite3_close_v2(db);
        // Only SQLITE_NOTADB, a refused key or page size, goes on to the next size. A busy file or
        // other error ends the tries.
        if (rc != SQLITE_NOTADB)
            break;
    }
    // A key that opened nothing is not worth keeping.
    if (rc == SQLITE_NOTADB)
        cifrado::OlvidarClave(indice);
    return nullptr;
}

bool Comprobar(const std::string& nueva, const std::string& contrasena, int pagina, const Contenido& vieja,
               std::string& error)
{
    int abierta = 0;
    sqlite3* db = AbrirConContrasena(nueva, contrasena, abierta);
    if (!db) {
        error = "the new file " + nueva + " does not open with the password";
        return false;
    }
    Contenido copia;
    const bool leida = LeerContenido(db, copia);
    const std::string integridad = Valor1(db, "PRAGMA integrity_check");
    sqlite3_close_v2(db);
    // The checks run from soundness to schema to rows, and only the first failure is reported. A
    // file that opened only with a size other than pagina counts as unsound.
    if (!leida || integridad != "ok" || abierta != pagina)
        error = "the new file " + nueva + " is not sound";
    else if (copia.esquema != vieja.esquema || copia.version != vieja.version)
        error = "the new file " + nueva + " has another schema";
    else if (copia.tablas != vieja.tablas)
        error = "the new file " + nueva + " has other rows";
    // Success depends on error being empty on entry.
    return error.empty();
}

}  // namespace comprobacion
