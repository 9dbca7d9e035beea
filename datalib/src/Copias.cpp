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
// `fallo` receives the engine's code when the copy fails (SQLITE_CORRUPT or
// SQLITE_NOTADB: a page of `origen` that does not read).
bool Copiar(sqlite3* origen, const std::string& destino, const std::string& clave, int pagina,
            const std::atomic<bool>* cancelar, Contenido& contenido, std::string& error, int* fallo = nullptr)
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
    if (!ok) {
        error = std::string("cannot read the database: ") + sqlite3_errmsg(origen);
        if (fallo)
            *fallo = sqlite3_errcode(origen);
    }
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
            if (fallo)
                *fallo = rc;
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

// A check of a large file takes a while: `cancelar` set (the program ends)
// stops the statements of `db` too.
void Detener_Con(sqlite3* db, const std::atomic<bool>* cancelar)
{
    if (cancelar)
        sqlite3_progress_handler(
            db, 10000, [](void* c) { return static_cast<const std::atomic<bool>*>(c)->load() ? 1 : 0; },
            const_cast<std::atomic<bool>*>(cancelar));
}

// The copy opened as a user will open it, with the password, and its schema
// compared with the file's; then the engine's integrity check reads every
// page of it. The backup copies a page as it finds it, so a copy that is
// not sound holds the database's own damage: `danada` says so.
bool Abre_Igual(const std::string& ruta, const std::string& contrasena, int pagina, const Contenido& original,
                const std::atomic<bool>* cancelar, std::string& error, bool& danada)
{
    int abierta = 0;
    sqlite3* db = AbrirConContrasena(ruta, contrasena, abierta);
    Contenido copia;
    const bool leida = db && LeerContenido(db, copia, false);
    if (!leida || abierta != pagina || copia.esquema != original.esquema || copia.version != original.version) {
        sqlite3_close_v2(db);
        error = "the copy " + ruta + " does not open as the database does";
        return false;
    }
    Detener_Con(db, cancelar);
    const std::string integridad = Valor1(db, "PRAGMA integrity_check");
    sqlite3_close_v2(db);
    if (cancelar && cancelar->load()) {
        error = "the copy was stopped";
        return false;
    }
    if (integridad != "ok") {
        error = "the copy " + ruta + " is not sound, nor is the database it copies ("
                + (integridad.empty() ? "it cannot be read" : integridad) + ")";
        danada = true;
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

// Removes from the folder `dir` what killed copies left (`.<raiz>-...parcial-...`),
// never what a live one is making; with `podar`, also all copies but the
// newest CONSERVADAS.
void Ordenar_Carpeta(int dir, const std::string& carpeta, const std::string& raiz, const std::string& extension,
                     bool podar, std::vector<std::string>& quitadas)
{
    const int otro = ::dup(dir);
    DIR* lista = otro >= 0 ? ::fdopendir(otro) : nullptr;
    if (!lista) {
        if (otro >= 0)
            ::close(otro);
        return;
    }
    // The duplicate shares the position of `dir`, where an earlier look
    // left it.
    ::rewinddir(lista);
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
    if (!podar)
        return;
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

// The data folder of the file `base`, as a path to open.
std::string Carpeta_De(const std::string& base)
{
    const std::string carpeta = fs::path(base).parent_path().string();
    return carpeta.empty() ? "." : carpeta;
}

// Opens `ruta` (made by this run, never through a link) and locks it as its
// maker, so that nobody's tidying takes it for abandoned; -1 when another
// run's tidying removed it before the lock was ours.
int Bloquear_Propio(const std::string& ruta)
{
    const int fd = ::open(ruta.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && ::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

bool Copiar_Bytes(int desde, int hasta)
{
    char bloque[1 << 16];
    for (;;) {
        const ssize_t leidos = ::read(desde, bloque, sizeof bloque);
        if (leidos == 0)
            return true;
        if (leidos < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        for (ssize_t escritos = 0; escritos < leidos;) {
            const ssize_t n = ::write(hasta, bloque + escritos, static_cast<size_t>(leidos - escritos));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            escritos += n;
        }
    }
}


}  // namespace

// Keeps the file `base` as it is now under the new name `apartada`: a copy
// of its bytes with its own inode (a second name of `base` would go on
// changing with it), with the owner, group and mode of `base`, made under
// a private locked name beside it, flushed, and only then named; never over
// another file: when `apartada` is taken (a restore in the same second),
// "<apartada>-2", "-3", ... The caller keeps `base` from changing meanwhile.
// `nombrada` receives the name given.
bool ApartarFichero(const std::string& base, const struct stat& actual, const std::string& apartada, std::string& nombrada,
             std::string& error)
{
    const fs::path destino(apartada);
    const std::string parcial = (destino.parent_path() / ("." + destino.filename().string() + copias::MARCA_PARCIAL
                                                          + std::to_string(::getpid())))
                                    .string();
    if (!CrearVacia(parcial, actual, error))
        return false;
    const int fd = Bloquear_Propio(parcial);
    const int origen = ::open(base.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    bool ok = fd >= 0 && origen >= 0 && Copiar_Bytes(origen, fd) && ::fsync(fd) == 0;
    if (!ok)
        error = "cannot keep " + base + " as " + apartada + ": " + Razon(errno);
    for (int vez = 1; ok; ++vez) {
        nombrada = vez == 1 ? apartada : apartada + "-" + std::to_string(vez);
        if (::link(parcial.c_str(), nombrada.c_str()) == 0)
            break;
        if (errno != EEXIST || vez == 100) {
            error = "cannot keep " + base + " as " + nombrada + ": " + Razon(errno);
            ok = false;
        }
    }
    ::unlink(parcial.c_str());
    if (origen >= 0)
        ::close(origen);
    if (fd >= 0)
        ::close(fd);
    if (ok)
        Sincronizar(Carpeta_De(apartada), true);
    return ok;
}

std::vector<std::string> LimpiarRestos(const std::string& base)
{
    std::vector<std::string> quitadas;
    const std::string carpeta = Carpeta_De(base);
    const std::string fichero = fs::path(base).filename().string();
    const int dir = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int otro = dir >= 0 ? ::dup(dir) : -1;
    DIR* lista = otro >= 0 ? ::fdopendir(otro) : nullptr;
    if (!lista) {
        if (otro >= 0)
            ::close(otro);
        if (dir >= 0)
            ::close(dir);
        return quitadas;
    }
    std::vector<std::string> restos;
    const std::string restaurada = fichero + copias::SUFIJO_RESTAURADA;
    const std::string apartadaParcial = "." + fichero + copias::MARCA_APARTADA;
    while (const dirent* entrada = ::readdir(lista)) {
        const std::string nombre = entrada->d_name;
        if (nombre == restaurada
            || (nombre.rfind(apartadaParcial, 0) == 0 && nombre.find(copias::MARCA_PARCIAL) != std::string::npos))
            restos.push_back(nombre);
    }
    ::closedir(lista);
    for (const std::string& nombre : restos)
        if (Quitar_Si_Abandonado(dir, nombre))
            quitadas.push_back(carpeta + "/" + nombre);
    ::close(dir);
    return quitadas;
}

std::vector<std::string> CopiasGuardadas(const std::string& base)
{
    std::vector<std::string> nombres;
    const fs::path ruta(base);
    const fs::path carpeta = (ruta.parent_path().empty() ? fs::path(".") : ruta.parent_path()) / copias::CARPETA;
    std::error_code ec;
    for (auto it = fs::directory_iterator(carpeta, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        if (Es_Copia(nombre, ruta.stem().string(), ruta.extension().string())
            && it->symlink_status(ec).type() == fs::file_type::regular)
            nombres.push_back(nombre);
    }
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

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
    // What killed copies and restores left goes first, whatever becomes of
    // today's copy: a leftover is as large as the database.
    Ordenar_Carpeta(dir, resultado.carpeta, raiz, extension, false, resultado.quitadas);
    for (std::string& quitado : LimpiarRestos(base))
        resultado.quitadas.push_back(std::move(quitado));
    struct stat hoy {};
    if (::fstatat(dir, nombre.c_str(), &hoy, AT_SYMLINK_NOFOLLOW) == 0) {
        resultado.estado = ResultadoCopia::YaHabia;
        Ordenar_Carpeta(dir, resultado.carpeta, raiz, extension, true, resultado.quitadas);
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
    int fallo = SQLITE_OK;
    ok = ok && (contrasena.empty() || !clave.empty())
         && Copiar(origen, rutaParcial, clave, pagina, cancelar, contenido, resultado.error, &fallo);
    std::fill(clave.begin(), clave.end(), '\0');
    // A page of the database that does not read stops the backup (a page
    // that fails its authentication code gives SQLITE_ERROR only, as other
    // faults may): the engine's own check of the database tells which.
    if (origen && (fallo == SQLITE_ERROR || fallo == SQLITE_CORRUPT || fallo == SQLITE_NOTADB)) {
        Detener_Con(origen, cancelar);
        resultado.danada = Valor1(origen, "PRAGMA quick_check") != "ok" && !(cancelar && cancelar->load());
    }
    sqlite3_close_v2(origen);
    ok = ok && Abre_Igual(rutaParcial, contrasena, pagina, contenido, cancelar, resultado.error, resultado.danada);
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
    // Only a sound copy of today makes room: one that failed never takes a
    // good one's place.
    if (resultado.estado != ResultadoCopia::Fallida)
        Ordenar_Carpeta(dir, resultado.carpeta, raiz, extension, true, resultado.quitadas);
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

    const std::string nueva = base + copias::SUFIJO_RESTAURADA;
    // One that a killed restore left goes; one that a live one is making
    // (locked) stops this one.
    LimpiarRestos(base);
    struct stat otra {};
    bool ok = ::lstat(nueva.c_str(), &otra) != 0;
    if (!ok)
        resultado.error = nueva + " is being made by another tarvo-setup --restaurar";
    int cerrojo = -1;
    std::string clave = contrasena.empty() ? std::string() : cifrado::ClaveConSal(copia, contrasena);
    Contenido copiado;
    ok = ok && CrearVacia(nueva, actual, resultado.error);
    if (ok && (cerrojo = Bloquear_Propio(nueva)) < 0) {
        resultado.error = "cannot make " + nueva + ": another run removed it";
        ok = false;
    }
    ok = ok && Copiar(db, nueva, clave, pagina, nullptr, copiado, resultado.error)
         && Comprobar(nueva, contrasena, pagina, deLaCopia, resultado.error);
    std::fill(clave.begin(), clave.end(), '\0');
    sqlite3_close_v2(db);
    if (ok && !Sincronizar(nueva, false)) {
        resultado.error = "cannot write " + nueva + " to the disk: " + Razon(errno);
        ok = false;
    }
    ok = ok && (!hayActual || ApartarFichero(base, actual, apartada, resultado.apartada, resultado.error));
    if (ok && ::rename(nueva.c_str(), base.c_str()) != 0) {
        resultado.error = "cannot put " + nueva + " in the place of " + base + ": " + Razon(errno);
        if (hayActual)
            ::unlink(resultado.apartada.c_str());
        ok = false;
    }
    if (!ok && cerrojo >= 0)
        ::unlink(nueva.c_str());
    if (ok)
        Sincronizar(Carpeta_De(base), true);
    if (cerrojo >= 0)
        ::close(cerrojo);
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
