#pragma once
// Rewriting an encrypted file made before claves::PAGINA_CIFRADA (1 KB
// cipher pages) in pages of that size: a quarter of the reads and of the
// cipher set-ups for every query. Such a file opens all the same; rewriting
// it only makes it faster.

#include <string>

struct ResultadoMigracion {
    enum Estado {
        Migrada,   // rewritten: the new file is in place
        YaEstaba,  // its pages had the size already: untouched
        Fallida    // left as it was; `error` says why
    } estado = Fallida;
    long filas = 0;  // the rows of every table, the same in both files
    std::string apartada;  // where the old file was kept, when it was asked to be
    std::string error;
};

// Rewrites the encrypted file at `ruta`, which opens with `contrasena`. The
// new file is made beside it (its name followed by ".nueva", with the old
// file's owner, group and mode), filled by the engine's own export, opened
// again with the password and checked (integrity, schema, user version and
// the rows of every table) and only then renamed over the old one, so that
// an interruption at any point leaves the old file as it was. Meanwhile
// other programs may read the file but not write it. A program that had the
// old file open and writes to it afterwards is refused (the old file's
// tables refuse every change) instead of writing where nobody reads.
// Nothing is shown through the library's notifier.
// With `apartarComo`, the old file is first kept under that name (as
// ApartarFichero keeps it), so that the release that made it can be put back.
ResultadoMigracion MigrarPaginas(const std::string& ruta, const std::string& contrasena,
                                 const std::string& apartarComo = {});

// The suffix of the new file while it is made.
inline constexpr const char* SUFIJO_MIGRACION = ".nueva";
