#pragma once
// What the library's file rewriters share (the page-size update and the
// copies of the working database): reading a file's schema and rows, making
// the empty new file beside the old one, flushing it, and opening a file
// with the installation's password wherever it lies.

#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

#include "tarvolib/Notificador.h"

struct sqlite3;

namespace comprobacion {

using Filas = std::vector<std::vector<std::string>>;

// Every row of a query as texts (Null as the empty text); false when it
// cannot be run.
bool Leer(sqlite3* db, const std::string& sql, Filas& filas);

// The single value of a query; empty when it cannot be run.
std::string Valor1(sqlite3* db, const std::string& sql);

// The library's messages are the caller's to give.
struct SinAvisos {
    Notificador anterior = EstablecerNotificador([](const std::string&, const std::string&, TipoAviso) {});
    ~SinAvisos() { EstablecerNotificador(anterior); }
};

// What a check compares: the schema and the user version, then the tables'
// names with their rows.
struct Contenido {
    Filas esquema;
    std::string version;
    std::vector<std::pair<std::string, long>> tablas;
    long filas = 0;
};

// The schema and user version; with `contarFilas`, the rows of every table too.
bool LeerContenido(sqlite3* db, Contenido& contenido, bool contarFilas = true);

// Makes the empty new file, never through a link, with the owner, group and
// mode of `vieja`, so that whoever used the old file can use the new.
bool CrearVacia(const std::string& nueva, const struct stat& vieja, std::string& error);

bool Sincronizar(const std::string& ruta, bool carpeta);

// Opens the encrypted file at `ruta` with the password, deriving the key
// from the file's own salt (or taking it from this process's cache), trying
// the cipher page sizes in turn. Unlike a connection of the program, it asks
// for nothing beside the file. The handle, or null; `pagina` receives the
// page size that opened it (0 for a file without password, opened when
// `contrasena` is empty).
sqlite3* AbrirConContrasena(const std::string& ruta, const std::string& contrasena, int& pagina);

// The new file `nueva` opened with the password and compared with what the
// file it copies held: sound (integrity), cipher pages of `pagina`, the same
// schema and user version and the same rows in every table.
bool Comprobar(const std::string& nueva, const std::string& contrasena, int pagina, const Contenido& vieja,
               std::string& error);

}  // namespace comprobacion
