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
#include "Comprobacion.h"
#include "Enlace.h"
#include "tarvolib/Copias.h"
#include "tarvolib/Notificador.h"
#include "tarvolib/clsAdo05.h"

namespace fs = std::filesystem;

namespace {

using namespace comprobacion;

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

ResultadoMigracion MigrarPaginas(const std::string& ruta, const std::string& contrasena, const std::string& apartarComo)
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
            && Comprobar(nueva, contrasena, claves::PAGINA_CIFRADA, contenido, resultado.error);
    if (hecha && !Sincronizar(nueva, false)) {
        resultado.error = "cannot write " + nueva + " to the disk: " + std::strerror(errno);
        hecha = false;
    }
    // The old file as it is now, while the write lock keeps it so: the only
    // way back to the release that made it, which cannot read 4 KB pages.
    if (hecha && !apartarComo.empty())
        hecha = ApartarFichero(ruta, vieja, apartarComo, resultado.apartada, resultado.error);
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
