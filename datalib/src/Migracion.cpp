#include "tarvolib/Migracion.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "Cifrado.h"
#include "Enlace.h"
#include "tarvolib/Notificador.h"
#include "tarvolib/clsAdo05.h"

namespace fs = std::filesystem;

namespace {

using Filas = std::vector<std::vector<std::string>>;

// Every row of a query as texts (Null as the empty text); false when it
// cannot be run.
bool Leer(sqlite3* db, const std::string& sql, Filas& filas)
{
    filas.clear();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::vector<std::string> fila;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const unsigned char* texto = sqlite3_column_text(st, c);
            fila.emplace_back(texto ? reinterpret_cast<const char*>(texto) : "");
        }
        filas.push_back(std::move(fila));
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

// The single value of a query; empty when it cannot be run.
std::string Valor1(sqlite3* db, const std::string& sql)
{
    Filas filas;
    return Leer(db, sql, filas) && !filas.empty() && !filas[0].empty() ? filas[0][0] : std::string();
}

// The library's messages are the caller's to give.
struct SinAvisos {
    Notificador anterior = EstablecerNotificador([](const std::string&, const std::string&, TipoAviso) {});
    ~SinAvisos() { EstablecerNotificador(anterior); }
};

// What the check compares: the schema and the user version, then the tables'
// names with their rows.
struct Contenido {
    Filas esquema;
    std::string version;
    std::vector<std::pair<std::string, long>> tablas;
    long filas = 0;
};

bool LeerContenido(sqlite3* db, Contenido& contenido)
{
    contenido = {};
    Filas tablas;
    if (!Leer(db, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name", contenido.esquema)
        || !Leer(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                     "ORDER BY name",
                 tablas))
        return false;
    contenido.version = Valor1(db, "PRAGMA user_version");
    for (const auto& tabla : tablas) {
        const std::string cuantas = Valor1(db, "SELECT count(*) FROM " + enlace::Identificador(tabla[0]));
        if (cuantas.empty())
            return false;
        contenido.tablas.emplace_back(tabla[0], std::stol(cuantas));
        contenido.filas += contenido.tablas.back().second;
    }
    return !contenido.version.empty();
}

// Makes the empty new file, never through a link, with the owner, group and
// mode of the old one, so that whoever used the old file can use the new.
bool CrearVacia(const std::string& nueva, const struct stat& vieja, std::string& error)
{
    std::error_code ec;
    // What an interrupted rewrite left behind.
    for (const char* sufijo : {"", "-journal"})
        fs::remove(nueva + sufijo, ec);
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
    const bool igual = cedida && ::fchmod(fd, vieja.st_mode & 07777) == 0 && ::fstat(fd, &hecha) == 0
                       && hecha.st_uid == vieja.st_uid && hecha.st_gid == vieja.st_gid
                       && (hecha.st_mode & 07777) == (vieja.st_mode & 07777);
    ::close(fd);
    if (!igual) {
        error = "cannot give " + nueva + " the owner, group and mode of the file it replaces (run it as their owner or as root)";
        fs::remove(nueva, ec);
    }
    return igual;
}

bool Sincronizar(const std::string& ruta, bool carpeta)
{
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | (carpeta ? O_DIRECTORY : 0));
    const bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok;
}

// The export into `nueva` by a connection of its own, which reads the old
// file beside the one that keeps it from changing.
bool Exportar(const std::string& ruta, const std::string& contrasena, const std::string& nueva, std::string& error)
{
    clsAdo05 ado;
    ConexionADO conexion;
    if (!ado.ConectaADO(conexion, ruta, contrasena)) {
        error = "cannot open " + ruta;
        return false;
    }
    sqlite3* db = conexion->Manejador();
    const std::string version = Valor1(db, "PRAGMA main.user_version");
    const std::string pagina = std::to_string(claves::PAGINA_CIFRADA);
    // The new file is thrown away whole on any failure: it needs no journal.
    const bool ok = conexion->Ejecutar("ATTACH DATABASE ? AS nueva KEY ?", {nueva, contrasena})
                    && conexion->Ejecutar("PRAGMA nueva.cipher_page_size = " + pagina)
                    && conexion->Ejecutar("PRAGMA nueva.journal_mode = OFF")
                    && conexion->Ejecutar("SELECT sqlcipher_export('nueva')")
                    && !version.empty()
                    && conexion->Ejecutar("PRAGMA nueva.user_version = " + std::to_string(std::stoll(version)))
                    && conexion->Ejecutar("DETACH DATABASE nueva");
    if (!ok)
        error = "cannot copy " + ruta + " into " + nueva + ": " + conexion->UltimoError().Texto();
    ado.DesConectaADO(conexion);
    return ok;
}

// The new file opened as the program will open it (with the password, the
// key derived from its own salt), and compared with the old one.
bool Comprobar(const std::string& nueva, const std::string& contrasena, const Contenido& vieja, std::string& error)
{
    clsAdo05 ado;
    ConexionADO conexion;
    if (!ado.ConectaADO(conexion, nueva, contrasena)) {
        error = "the new file " + nueva + " does not open with the password";
        return false;
    }
    Contenido copia;
    const bool leida = LeerContenido(conexion->Manejador(), copia);
    const std::string integridad = Valor1(conexion->Manejador(), "PRAGMA integrity_check");
    const int pagina = conexion->PaginaCifrada();
    ado.DesConectaADO(conexion);
    if (!leida || integridad != "ok" || pagina != claves::PAGINA_CIFRADA)
        error = "the new file " + nueva + " is not sound";
    else if (copia.esquema != vieja.esquema || copia.version != vieja.version)
        error = "the new file " + nueva + " has another schema";
    else if (copia.tablas != vieja.tablas)
        error = "the new file " + nueva + " has other rows";
    return error.empty();
}

// Every change to the tables of the old file, which programs that opened it
// before the rename may still hold, is refused from now on.
bool Cerrar_Paso(sqlite3* db, const Contenido& vieja)
{
    std::string sql;
    int n = 0;
    for (const auto& [tabla, filas] : vieja.tablas)
        for (const char* operacion : {"INSERT", "UPDATE", "DELETE"})
            sql += "CREATE TRIGGER " + enlace::Identificador("TARVO_SUSTITUIDA_" + std::to_string(++n)) + " BEFORE "
                   + operacion + " ON " + enlace::Identificador(tabla)
                   + " BEGIN SELECT RAISE(ABORT, 'this database file has been replaced by a new one: "
                     "repeat the operation'); END;\n";
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK
           && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace

ResultadoMigracion MigrarPaginas(const std::string& ruta, const std::string& contrasena)
{
    ResultadoMigracion resultado;
    const SinAvisos sinAvisos;
    struct stat vieja {};
    if (::lstat(ruta.c_str(), &vieja) != 0 || !S_ISREG(vieja.st_mode)) {
        resultado.error = ruta + (S_ISLNK(vieja.st_mode) ? " is a symbolic link; it is left as it is"
                                                         : " is not a database file");
        return resultado;
    }
    // This connection keeps the old file from changing until the new one is
    // in place: it takes the write lock (others may still read), with a
    // journal in memory, so that it never leaves one beside the new file.
    clsAdo05 ado;
    ConexionADO guarda;
    if (contrasena.empty() || !ado.ConectaADO(guarda, ruta, contrasena)) {
        resultado.error = "cannot open " + ruta + " with the installation's password";
        return resultado;
    }
    if (guarda->PaginaCifrada() == claves::PAGINA_CIFRADA) {
        ado.DesConectaADO(guarda);
        resultado.estado = ResultadoMigracion::YaEstaba;
        return resultado;
    }
    sqlite3* db = guarda->Manejador();
    Contenido contenido;
    if (!guarda->Ejecutar("PRAGMA journal_mode = MEMORY") || !guarda->Ejecutar("BEGIN IMMEDIATE")) {
        resultado.error = ruta + " is being written by another program: " + guarda->UltimoError().Texto();
        ado.DesConectaADO(guarda);
        return resultado;
    }
    const std::string nueva = ruta + SUFIJO_MIGRACION;
    std::error_code ec;
    bool hecha = LeerContenido(db, contenido);
    if (!hecha)
        resultado.error = "cannot read " + ruta;
    hecha = hecha && CrearVacia(nueva, vieja, resultado.error)
            && Exportar(ruta, contrasena, nueva, resultado.error)
            && Comprobar(nueva, contrasena, contenido, resultado.error);
    if (hecha && !Sincronizar(nueva, false)) {
        resultado.error = "cannot write " + nueva + " to the disk: " + std::strerror(errno);
        hecha = false;
    }
    if (hecha && ::rename(nueva.c_str(), ruta.c_str()) != 0) {
        resultado.error = "cannot put " + nueva + " in the place of " + ruta + ": " + std::strerror(errno);
        hecha = false;
    }
    if (!hecha) {
        guarda->Ejecutar("ROLLBACK");
        ado.DesConectaADO(guarda);
        fs::remove(nueva, ec);
        return resultado;
    }
    Sincronizar(fs::path(ruta).parent_path().string().empty() ? "." : fs::path(ruta).parent_path().string(), true);
    cifrado::RecordarPagina(ruta, claves::PAGINA_CIFRADA);
    if (!Cerrar_Paso(db, contenido))
        guarda->Ejecutar("ROLLBACK");
    ado.DesConectaADO(guarda);
    resultado.estado = ResultadoMigracion::Migrada;
    resultado.filas = contenido.filas;
    return resultado;
}
