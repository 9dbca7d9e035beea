#include "tarvolib/Copias.h"

#include <dirent.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>

#include "Cifrado.h"
#include "Comprobacion.h"
#include "tarvolib/clsAdo05.h"

namespace fs = std::filesystem;
using namespace comprobacion;

namespace {

// Pages copied between two looks at `cancelar`: a few megabytes.
constexpr int PAGINAS_POR_PASO = 1024;

std::string Razon(int numero) { return std::strerror(numero); }

// The engine's online backup of `origen` into the new file `destino`, keyed
// with `clave` and given the cipher page size `pagina` before its first
// page (neither for a file without password: `clave` empty). `origen` is read inside one read transaction, so the copy is one
// snapshot of it even when it is made in several steps: writers wait (their
// connections wait up to five seconds for a lock) instead of changing it
// under the copy. The new file needs no journal: on failure it goes whole.
bool Copiar(sqlite3* origen, const std::string& destino, const std::string& clave, int pagina,
            const std::atomic<bool>* cancelar, Contenido& contenido, std::string& error)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(destino.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
              && (clave.empty()
                  || (sqlite3_key(db, clave.data(), static_cast<int>(clave.size())) == SQLITE_OK
                      && cifrado::FijarPagina(db, pagina)))
              && sqlite3_exec(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF", nullptr, nullptr, nullptr)
                     == SQLITE_OK;
    if (!ok) {
        error = "cannot make " + destino + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close_v2(db);
        return false;
    }
    // The read transaction starts with the schema's read.
    ok = sqlite3_exec(origen, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK
         && LeerContenido(origen, contenido, false);
    if (!ok)
        error = std::string("cannot read the database: ") + sqlite3_errmsg(origen);
    sqlite3_backup* copia = ok ? sqlite3_backup_init(db, "main", origen, "main") : nullptr;
    if (ok && !copia) {
        error = "cannot copy into " + destino + ": " + sqlite3_errmsg(db);
        ok = false;
    }
    int rc = SQLITE_OK;
    while (ok && copia) {
        if (cancelar && cancelar->load()) {
            error = "the copy was stopped";
            ok = false;
            break;
        }
        rc = sqlite3_backup_step(copia, PAGINAS_POR_PASO);
        if (rc == SQLITE_DONE)
            break;
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        if (rc != SQLITE_OK) {
            error = "cannot copy into " + destino + ": " + sqlite3_errstr(rc);
            ok = false;
        }
    }
    if (copia && sqlite3_backup_finish(copia) != SQLITE_OK && ok) {
        error = "cannot copy into " + destino + ": " + sqlite3_errmsg(db);
        ok = false;
    }
    sqlite3_exec(origen, "COMMIT", nullptr, nullptr, nullptr);
    if (sqlite3_close_v2(db) != SQLITE_OK && ok) {
        error = "cannot write " + destino;
        ok = false;
    }
    return ok;
}

// The copy opened as a user will open it, with the password, and its schema
// compared with the file's.
bool Abre_Igual(const std::string& ruta, const std::string& contrasena, int pagina, const Contenido& original,
                std::string& error)
{
    int abierta = 0;
    sqlite3* db = AbrirConContrasena(ruta, contrasena, abierta);
    Contenido copia;
    const bool leida = db && LeerContenido(db, copia, false);
    sqlite3_close_v2(db);
    if (!leida || abierta != pagina || copia.esquema != original.esquema || copia.version != original.version) {
        error = "the copy " + ruta + " does not open as the database does";
        return false;
    }
    return true;
}

// "TARVO-20261214.db" for the base "TARVO.db".
bool Es_Copia(const std::string& nombre, const std::string& raiz, const std::string& extension)
{
    const size_t largo = raiz.size() + 1 + 8 + extension.size();
    if (nombre.size() != largo || nombre.compare(0, raiz.size(), raiz) != 0 || nombre[raiz.size()] != '-'
        || nombre.compare(largo - extension.size(), extension.size(), extension) != 0)
        return false;
    return std::all_of(nombre.begin() + raiz.size() + 1, nombre.begin() + raiz.size() + 9,
                       [](char c) { return c >= '0' && c <= '9'; });
}

// Removes `nombre` from the folder `dir` when it is a regular file that no
// live copy holds locked: what a killed copy left.
bool Quitar_Si_Abandonado(int dir, const std::string& nombre)
{
    const int fd = ::openat(dir, nombre.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat abierto {}, ahora {};
    const bool quitar = ::fstat(fd, &abierto) == 0 && S_ISREG(abierto.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
                        && ::fstatat(dir, nombre.c_str(), &ahora, AT_SYMLINK_NOFOLLOW) == 0
                        && ahora.st_ino == abierto.st_ino && ahora.st_dev == abierto.st_dev
                        && ::unlinkat(dir, nombre.c_str(), 0) == 0;
    ::close(fd);
    return quitar;
}

// Keeps the newest copies and removes what killed copies left.
void Ordenar_Carpeta(int dir, const std::string& carpeta, const std::string& raiz, const std::string& extension,
                     std::vector<std::string>& quitadas)
{
    const int otro = ::dup(dir);
    DIR* lista = otro >= 0 ? ::fdopendir(otro) : nullptr;
    if (!lista) {
        if (otro >= 0)
            ::close(otro);
        return;
    }
    std::vector<std::string> copiasHechas, abandonadas;
    const std::string prefijoParcial = "." + raiz + "-";
    while (const dirent* entrada = ::readdir(lista)) {
        const std::string nombre = entrada->d_name;
        struct stat st {};
        if (Es_Copia(nombre, raiz, extension)) {
            if (::fstatat(dir, nombre.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
                copiasHechas.push_back(nombre);
        } else if (nombre.rfind(prefijoParcial, 0) == 0 && nombre.find(copias::MARCA_PARCIAL) != std::string::npos) {
            abandonadas.push_back(nombre);
        }
    }
    ::closedir(lista);
    for (const std::string& nombre : abandonadas)
        if (Quitar_Si_Abandonado(dir, nombre))
            quitadas.push_back(carpeta + "/" + nombre);
    // The date in the name orders them.
    std::sort(copiasHechas.begin(), copiasHechas.end(), std::greater<>());
    for (size_t i = copias::CONSERVADAS; i < copiasHechas.size(); ++i)
        if (::unlinkat(dir, copiasHechas[i].c_str(), 0) == 0)
            quitadas.push_back(carpeta + "/" + copiasHechas[i]);
}

// The copies' folder, made when missing with the data folder's sharing;
// its descriptor, or -1.
int Abrir_Carpeta(const std::string& carpeta, const struct stat& datos, std::string& error)
{
    const bool compartida = datos.st_mode & S_ISGID;
    const mode_t modo = compartida ? 02770 : 0700;
    if (::mkdir(carpeta.c_str(), modo) == 0) {
        const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // mkdir leaves out what the umask takes and, outside Linux, the set-group-ID bit.
        if (fd < 0 || (compartida && ::fchown(fd, static_cast<uid_t>(-1), datos.st_gid) != 0)
            || ::fchmod(fd, modo) != 0) {
            error = "cannot make the folder " + carpeta + ": " + Razon(errno);
            if (fd >= 0)
                ::close(fd);
            return -1;
        }
        return fd;
    }
    if (errno != EEXIST) {
        error = "cannot make the folder " + carpeta + ": " + Razon(errno);
        return -1;
    }
    const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        error = errno == ENOTDIR || errno == ELOOP ? carpeta + " is not a folder"
                                                   : "cannot open the folder " + carpeta + ": " + Razon(errno);
    return fd;
}

// The new copy's private file, locked while it is made: its name in `nombre`.
int Crear_Parcial(int dir, const std::string& copia, const struct stat& datos, std::string& nombre,
                  std::string& error)
{
    const bool compartida = datos.st_mode & S_ISGID;
    const mode_t modo = compartida ? 0660 : 0600;
    std::random_device azar;
    for (int intento = 0; intento < 10; ++intento) {
        nombre = "." + copia + copias::MARCA_PARCIAL + std::to_string(::getpid()) + "-" + std::to_string(azar() % 1000000);
        const int fd = ::openat(dir, nombre.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            error = Razon(errno);
            return -1;
        }
        if (::flock(fd, LOCK_EX) != 0 || (compartida && ::fchown(fd, static_cast<uid_t>(-1), datos.st_gid) != 0)
            || ::fchmod(fd, modo) != 0) {
            error = Razon(errno);
            ::unlinkat(dir, nombre.c_str(), 0);
            ::close(fd);
            return -1;
        }
        return fd;
    }
    error = "no free name";
    return -1;
}

}  // namespace

ResultadoCopia CopiaDiaria(const std::string& base, const std::string& contrasena, const std::string& fecha,
                           const std::atomic<bool>* cancelar)
{
    // It may run beside the program's other work: it leaves the library's
    // notifier alone and says nothing through it.
    ResultadoCopia resultado;
    const fs::path ruta(base);
    const std::string carpetaDatos = ruta.parent_path().empty() ? "." : ruta.parent_path().string();
    resultado.carpeta = (fs::path(carpetaDatos) / copias::CARPETA).string();
    const std::string raiz = ruta.stem().string();
    const std::string extension = ruta.extension().string();
    const std::string nombre = raiz + "-" + fecha + extension;
    resultado.ruta = (fs::path(resultado.carpeta) / nombre).string();

    struct stat datos {};
    if (::stat(carpetaDatos.c_str(), &datos) != 0) {
        resultado.error = "cannot look at " + carpetaDatos + ": " + Razon(errno);
        return resultado;
    }
    const int dir = Abrir_Carpeta(resultado.carpeta, datos, resultado.error);
    if (dir < 0)
        return resultado;
    struct stat hoy {};
    if (::fstatat(dir, nombre.c_str(), &hoy, AT_SYMLINK_NOFOLLOW) == 0) {
        resultado.estado = ResultadoCopia::YaHabia;
        Ordenar_Carpeta(dir, resultado.carpeta, raiz, extension, resultado.quitadas);
        ::close(dir);
        return resultado;
    }

    std::string parcial;
    const int fd = Crear_Parcial(dir, nombre, datos, parcial, resultado.error);
    if (fd < 0) {
        resultado.error = "cannot make a copy in " + resultado.carpeta + ": " + resultado.error;
        ::close(dir);
        return resultado;
    }
    const std::string rutaParcial = resultado.carpeta + "/" + parcial;
    int pagina = 0;
    sqlite3* origen = AbrirConContrasena(base, contrasena, pagina);
    bool ok = origen != nullptr;
    if (!ok)
        resultado.error = "cannot open " + base;
    Contenido contenido;
    std::string clave = ok && !contrasena.empty() ? cifrado::ClaveConSal(base, contrasena) : std::string();
    ok = ok && (contrasena.empty() || !clave.empty())
         && Copiar(origen, rutaParcial, clave, pagina, cancelar, contenido, resultado.error);
    std::fill(clave.begin(), clave.end(), '\0');
    sqlite3_close_v2(origen);
    ok = ok && Abre_Igual(rutaParcial, contrasena, pagina, contenido, resultado.error);
    if (ok && ::fsync(fd) != 0) {
        resultado.error = "cannot write " + rutaParcial + ": " + Razon(errno);
        ok = false;
    }
    // A link never replaces a name: a copy another user made meanwhile stays.
    if (ok && ::linkat(dir, parcial.c_str(), dir, nombre.c_str(), 0) != 0) {
        if (errno == EEXIST) {
            resultado.estado = ResultadoCopia::YaHabia;
        } else {
            resultado.error = "cannot name the copy " + resultado.ruta + ": " + Razon(errno);
        }
        ok = false;
    } else if (ok) {
        resultado.estado = ResultadoCopia::Hecha;
    }
    ::unlinkat(dir, parcial.c_str(), 0);
    ::fsync(dir);
    ::close(fd);
    if (resultado.estado != ResultadoCopia::Fallida)
        Ordenar_Carpeta(dir, resultado.carpeta, raiz, extension, resultado.quitadas);
    ::close(dir);
    return resultado;
}

ResultadoRestauracion RestaurarCopia(const std::string& copia, const std::string& base, const std::string& contrasena,
                                     const std::string& apartada)
{
    ResultadoRestauracion resultado;
    const SinAvisos sinAvisos;
    const auto rechazar = [&resultado](const std::string& error) {
        resultado.estado = ResultadoRestauracion::Rechazada;
        resultado.error = error;
        return resultado;
    };
    struct stat st {};
    if (::lstat(copia.c_str(), &st) != 0)
        return rechazar("cannot read the copy " + copia + ": " + Razon(errno));
    if (S_ISLNK(st.st_mode))
        return rechazar("the copy " + copia + " is a symbolic link; give the file itself");
    if (!S_ISREG(st.st_mode))
        return rechazar(copia + " is not a database file");

    // The copy: it opens with the password and is sound.
    int pagina = 0;
    sqlite3* db = AbrirConContrasena(copia, contrasena, pagina);
    if (!db)
        return rechazar("the copy " + copia + " does not open with the installation's password");
    Contenido deLaCopia;
    const bool leida = LeerContenido(db, deLaCopia);
    const std::string integridad = Valor1(db, "PRAGMA integrity_check");
    if (!leida || integridad != "ok") {
        sqlite3_close_v2(db);
        return rechazar("the copy " + copia + " is damaged (" + (integridad.empty() ? "cannot be read" : integridad)
                        + ")");
    }

    // The file it replaces: its owner, group and mode, and its schema.
    struct stat actual {};
    const bool hayActual = ::lstat(base.c_str(), &actual) == 0;
    if (hayActual && !S_ISREG(actual.st_mode)) {
        sqlite3_close_v2(db);
        return rechazar(base + (S_ISLNK(actual.st_mode) ? " is a symbolic link; it is left as it is"
                                                        : " is not a database file"));
    }
    // This connection keeps the current file from changing until the copy
    // is in place (others may still read it).
    clsAdo05 ado;
    ConexionADO guarda;
    if (hayActual && ado.ConectaADO(guarda, base, contrasena)) {
        Contenido delActual;
        if (LeerContenido(guarda->Manejador(), delActual, false)
            && (delActual.esquema != deLaCopia.esquema || delActual.version != deLaCopia.version)) {
            sqlite3_close_v2(db);
            ado.DesConectaADO(guarda);
            return rechazar("the copy " + copia + " has another schema than " + base);
        }
        if (!guarda->Ejecutar("PRAGMA journal_mode = MEMORY") || !guarda->Ejecutar("BEGIN IMMEDIATE")) {
            resultado.error = base + " is being written by another program: " + guarda->UltimoError().Texto();
            sqlite3_close_v2(db);
            ado.DesConectaADO(guarda);
            return resultado;
        }
    }
    if (!hayActual) {
        // A file deleted by mistake: the copy gets the data folder's sharing.
        struct stat datos {};
        const std::string carpeta = fs::path(base).parent_path().string();
        ::stat(carpeta.empty() ? "." : carpeta.c_str(), &datos);
        actual.st_uid = ::geteuid();
        actual.st_gid = (datos.st_mode & S_ISGID) ? datos.st_gid : ::getegid();
        actual.st_mode = (datos.st_mode & S_ISGID) ? 0660 : 0600;
    }

    const std::string nueva = base + ".restaurada";
    std::string clave = contrasena.empty() ? std::string() : cifrado::ClaveConSal(copia, contrasena);
    Contenido copiado;
    bool ok = CrearVacia(nueva, actual, resultado.error)
              && Copiar(db, nueva, clave, pagina, nullptr, copiado, resultado.error)
              && Comprobar(nueva, contrasena, pagina, deLaCopia, resultado.error);
    std::fill(clave.begin(), clave.end(), '\0');
    sqlite3_close_v2(db);
    if (ok && !Sincronizar(nueva, false)) {
        resultado.error = "cannot write " + nueva + " to the disk: " + Razon(errno);
        ok = false;
    }
    if (ok && hayActual && ::link(base.c_str(), apartada.c_str()) != 0) {
        resultado.error = "cannot keep " + base + " as " + apartada + ": " + Razon(errno);
        ok = false;
    }
    if (ok && ::rename(nueva.c_str(), base.c_str()) != 0) {
        resultado.error = "cannot put " + nueva + " in the place of " + base + ": " + Razon(errno);
        if (hayActual)
            ::unlink(apartada.c_str());
        ok = false;
    }
    std::error_code ec;
    if (!ok)
        fs::remove(nueva, ec);
    else
        Sincronizar(fs::path(base).parent_path().string().empty() ? "." : fs::path(base).parent_path().string(), true);
    if (guarda) {
        guarda->Ejecutar("ROLLBACK");
        ado.DesConectaADO(guarda);
    }
    if (!ok)
        return resultado;
    cifrado::RecordarPagina(base, pagina);
    resultado.estado = ResultadoRestauracion::Hecha;
    resultado.apartadaHecha = hayActual;
    resultado.filas = deLaCopia.filas;
    return resultado;
}
