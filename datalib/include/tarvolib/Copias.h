#pragma once
// Copies of the working database: one a day, made as the program starts,
// in the folder `copias` beside it, and putting one back.

#include <atomic>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace copias {
// The copies' folder, beside the working database.
inline constexpr const char* CARPETA = "copias";
// How many daily copies are kept: the newest.
inline constexpr int CONSERVADAS = 7;
// What a copy being made is called until it is complete:
// ".<copy's name>.parcial-<process>-<random>", locked (flock) by its maker.
inline constexpr const char* MARCA_PARCIAL = ".parcial-";
// Beside the working database while a copy is put back: the new file,
// "<file>.restaurada", and the file it replaces kept as "<file>.antes-<when>",
// made as ".<file>.antes-<when>.parcial-<process>"; each locked (flock) by
// its maker while it is made.
inline constexpr const char* SUFIJO_RESTAURADA = ".restaurada";
inline constexpr const char* MARCA_APARTADA = ".antes-";
}  // namespace copias

struct ResultadoCopia {
    enum Estado {
        Hecha,    // today's copy made now
        YaHabia,  // today's copy was there already (another user made it)
        Fallida   // no copy of today: `error` says why
    } estado = Fallida;
    std::string carpeta;  // the copies' folder
    std::string ruta;     // today's copy
    std::string error;
    // Fallida because the database itself is damaged: a page that does not
    // read, or a copy that fails the integrity check (the backup copies
    // pages as it finds them). The copies kept are untouched.
    bool danada = false;
    std::vector<std::string> quitadas;  // old copies and leftovers of killed copies and restores removed
};

// Today's copy of the encrypted working database `base` (`fecha`: today,
// YYYYMMDD), when there is none: `<folder of base>/copias/<name>-<fecha>.<ext>`.
// The engine's online backup copies the file as one snapshot, however other
// programs write meanwhile, into a private new file beside the copy; the copy
// keeps the file's key (it opens with the same password) and its cipher page
// size, is opened again and compared with the file's schema, passes the
// engine's integrity check (every page read), and only then gets its name,
// never over a copy another user made meanwhile; a copy that fails is
// removed and counts for nothing. The folder and the copy are the owner's
// alone (0700, 0600), or, in an installation shared by a group (a data
// folder with the set-group-ID bit), the group's (2770, 0660). Only once
// today's copy is there are the copies but the newest CONSERVADAS removed
// (files named exactly like a copy; never a link). What killed copies and
// restores left (LimpiarRestos) is removed first, whatever becomes of the
// copy, never what a live one is making. `cancelar` set stops the copy (and
// its checks) between two steps, as a failure. Nothing is shown through the library's
// notifier, nor is it touched: the copy may run on a thread of its own.
ResultadoCopia CopiaDiaria(const std::string& base, const std::string& contrasena, const std::string& fecha,
                           const std::atomic<bool>* cancelar = nullptr);

struct ResultadoRestauracion {
    enum Estado {
        Hecha,      // the copy is in place; the old file is at `apartada`
        Rechazada,  // the copy is not one to put back: nothing touched
        Fallida     // it could not be put back: nothing touched
    } estado = Fallida;
    bool apartadaHecha = false;  // there was a file to keep aside
    std::string apartada;        // the name it was kept under
    long filas = 0;              // the rows of every table of the copy
    std::string error;
};

// Puts the copy `copia` (any file that opens with `contrasena`) in the place
// of the working database `base`. The copy must open with the password and
// be sound (integrity) and, when `base` opens, have its schema. It is copied
// beside `base` with the owner, group and mode of `base`, checked again, and
// renamed over it; `base` is first kept as `apartada` (or, when that name
// is taken, `apartada` with "-2", "-3", ...): a copy of its bytes with its
// owner, group and mode, made beside it under a locked private name,
// flushed and then named, so `base` is never missing and the kept file
// never changes with it. What a killed restore left is removed first; a
// restore under way elsewhere stops this one. A link in the place of
// `copia` or of `base` is refused. While it runs nobody can write `base`.
ResultadoRestauracion RestaurarCopia(const std::string& copia, const std::string& base, const std::string& contrasena,
                                     const std::string& apartada);

// Removes what killed runs left beside the working database `base`: the new
// file of a restore (`<file>.restaurada`) and the partial kept file
// (`.<file>.antes-....parcial-...`), never one that a live run holds
// locked. Answers the files removed.
std::vector<std::string> LimpiarRestos(const std::string& base);

// Keeps the file `base` as it is now (`actual`: its lstat) under the new
// name `apartada`: a copy of its bytes with its own inode, the owner, group
// and mode of `base`, made under a private locked name beside it, flushed
// and only then named, never over another file (a name already taken gets
// "-2", "-3", ...). The caller keeps `base` from changing meanwhile.
// `nombrada` receives the name given; false, with `error`, when it cannot.
bool ApartarFichero(const std::string& base, const struct stat& actual, const std::string& apartada,
                    std::string& nombrada, std::string& error);

// The names of the daily copies of `base` in its copies' folder (regular
// files named exactly like a copy), oldest first.
std::vector<std::string> CopiasGuardadas(const std::string& base);
