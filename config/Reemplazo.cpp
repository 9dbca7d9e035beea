#include "config/Reemplazo.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The journal: a header whose last character is the direction (A, the moves
// are being made; D, being undone), one entry a line, and an end mark. The
// direction is one byte at a fixed place, so that turning it round is one
// write that happens whole or not at all. Since version 2 each move carries
// the identity of the file it moves (device, inode and size, taken when it
// is planned): a move is made only when its destination is that very file.
// Version 1 journals (no identities) are still read, and judged as then.
constexpr char CABECERA[] = "TARVO diario 2 ";
constexpr char CABECERA_1[] = "TARVO diario 1 ";
static_assert(sizeof(CABECERA) == sizeof(CABECERA_1));
constexpr size_t POSICION_SENTIDO = sizeof(CABECERA) - 1;
constexpr char ADELANTE = 'A';
constexpr char ATRAS = 'D';
constexpr const char* FIN = "fin";
// A journal names a few dozen files.
constexpr size_t LARGO_MAXIMO_DIARIO = 1 << 20;
// Where the journal is written before it is linked into place.
constexpr const char* DIARIO_EN_TRABAJO = "diario";

std::string Razon(int numero) { return std::strerror(numero); }

bool Existe(const fs::path& ruta)
{
    struct stat st {};
    return ::lstat(ruta.c_str(), &st) == 0;
}

bool EsEnlace(const fs::path& ruta)
{
    struct stat st {};
    return ::lstat(ruta.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool EsCarpeta(const fs::path& ruta)
{
    struct stat st {};
    return ::lstat(ruta.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Which file a move moves: device and inode (a rename keeps them) and size.
// `presente` false: there was no file to move when the move was planned.
struct Identidad {
    bool presente = false;
    unsigned long long dispositivo = 0, nodo = 0, tamano = 0;
};

Identidad IdentidadDe(const fs::path& ruta)
{
    struct stat st {};
    if (::lstat(ruta.c_str(), &st) != 0)
        return {};
    return {true, static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
            static_cast<unsigned long long>(st.st_size)};
}

// Whether `ruta` is the recorded file. A file put aside lies in the private
// work folder and may have grown before its move (an old database's
// journal): its device and inode tell. A new file put in place is compared
// by its size too, so that an inode taken again by another file is no match.
bool EsElFichero(const fs::path& ruta, const Identidad& id, bool conTamano)
{
    const Identidad actual = IdentidadDe(ruta);
    return id.presente && actual.presente && actual.dispositivo == id.dispositivo && actual.nodo == id.nodo
           && (!conTamano || actual.tamano == id.tamano);
}

std::string TextoIdentidad(const Identidad& id)
{
    if (!id.presente)
        return "-";
    return std::to_string(id.dispositivo) + ":" + std::to_string(id.nodo) + ":" + std::to_string(id.tamano);
}

bool NombreValido(const std::string& nombre)
{
    if (nombre.empty() || nombre == "." || nombre == "..")
        return false;
    for (unsigned char c : nombre)
        if (c == '/' || c < 0x20 || c == 0x7F)
            return false;
    return true;
}

bool RelativaValida(const std::string& relativa)
{
    if (relativa.empty())
        return false;
    std::string parte;
    std::istringstream partes(relativa);
    while (std::getline(partes, parte, '/'))
        if (!NombreValido(parte))
            return false;
    return relativa.back() != '/';
}

bool Valido(const Reemplazo& r)
{
    if (!NombreValido(r.trabajo) || !NombreValido(r.nueva) || !NombreValido(r.anterior) || r.nueva == r.anterior)
        return false;
    for (const std::string& carpeta : r.carpetas)
        if (!RelativaValida(carpeta))
            return false;
    for (const auto& movimiento : r.movimientos)
        if (!RelativaValida(movimiento.relativa))
            return false;
    for (const auto& ajuste : r.ajustes)
        if (!RelativaValida(ajuste.relativa))
            return false;
    return true;
}

std::string Texto(const Reemplazo& r, const std::vector<Identidad>& identidades, char sentido)
{
    std::ostringstream texto;
    texto << CABECERA << sentido << '\n'
          << "trabajo\t" << r.trabajo << '\n'
          << "nueva\t" << r.nueva << '\n'
          << "anterior\t" << r.anterior << '\n';
    for (const std::string& carpeta : r.carpetas)
        texto << "carpeta\t" << carpeta << '\n';
    for (size_t i = 0; i < r.movimientos.size(); ++i)
        texto << (r.movimientos[i].apartar ? "apartar\t" : "colocar\t") << r.movimientos[i].relativa << '\t'
              << TextoIdentidad(identidades[i]) << '\n';
    for (const auto& ajuste : r.ajustes)
        texto << "ajuste\t" << std::oct << ajuste.modo << std::dec << '\t' << ajuste.grupo << '\t' << ajuste.relativa
              << '\n';
    texto << FIN << '\n';
    return texto.str();
}

bool Numero(const std::string& texto, int base, unsigned long long& valor)
{
    if (texto.empty() || texto.size() > 20)
        return false;
    char* fin = nullptr;
    errno = 0;
    valor = std::strtoull(texto.c_str(), &fin, base);
    return errno == 0 && fin && *fin == '\0' && texto.front() != '-' && texto.front() != '+';
}

bool LeerIdentidad(const std::string& texto, Identidad& id)
{
    id = {};
    if (texto == "-")
        return true;
    const size_t a = texto.find(':'), b = a == std::string::npos ? a : texto.find(':', a + 1);
    if (b == std::string::npos)
        return false;
    id.presente = true;
    return Numero(texto.substr(0, a), 10, id.dispositivo) && Numero(texto.substr(a + 1, b - a - 1), 10, id.nodo)
           && Numero(texto.substr(b + 1), 10, id.tamano);
}

// The journal read back; false when it is not one written whole.
// `identidades` gets one identity a move, or none from a version 1 journal.
bool Leer(const std::string& texto, Reemplazo& r, std::vector<Identidad>& identidades, char& sentido)
{
    const bool version1 = texto.compare(0, POSICION_SENTIDO, CABECERA_1) == 0;
    if ((!version1 && texto.compare(0, POSICION_SENTIDO, CABECERA) != 0) || texto.size() < POSICION_SENTIDO + 2
        || texto[POSICION_SENTIDO + 1] != '\n')
        return false;
    identidades.clear();
    sentido = texto[POSICION_SENTIDO];
    if (sentido != ADELANTE && sentido != ATRAS)
        return false;
    r = {};
    std::istringstream lineas(texto.substr(POSICION_SENTIDO + 2));
    std::string linea;
    bool fin = false;
    while (std::getline(lineas, linea)) {
        if (fin)
            return false;
        if (linea == FIN) {
            fin = true;
            continue;
        }
        const size_t tab = linea.find('\t');
        if (tab == std::string::npos)
            return false;
        const std::string clave = linea.substr(0, tab), valor = linea.substr(tab + 1);
        if (clave == "trabajo")
            r.trabajo = valor;
        else if (clave == "nueva")
            r.nueva = valor;
        else if (clave == "anterior")
            r.anterior = valor;
        else if (clave == "carpeta")
            r.carpetas.push_back(valor);
        else if ((clave == "apartar" || clave == "colocar") && version1)
            r.movimientos.push_back({clave == "apartar", valor});
        else if (clave == "apartar" || clave == "colocar") {
            // Names hold no tab: the identity follows the last one.
            const size_t tab2 = valor.rfind('\t');
            Identidad id;
            if (tab2 == std::string::npos || !LeerIdentidad(valor.substr(tab2 + 1), id))
                return false;
            r.movimientos.push_back({clave == "apartar", valor.substr(0, tab2)});
            identidades.push_back(id);
        }
        else if (clave == "ajuste") {
            const size_t tab2 = valor.find('\t'), tab3 = tab2 == std::string::npos ? tab2 : valor.find('\t', tab2 + 1);
            unsigned long long modo = 0, grupo = 0;
            if (tab3 == std::string::npos || !Numero(valor.substr(0, tab2), 8, modo)
                || !Numero(valor.substr(tab2 + 1, tab3 - tab2 - 1), 10, grupo) || modo > 07777
                || grupo > Reemplazo::MISMO_GRUPO)
                return false;
            r.ajustes.push_back({valor.substr(tab3 + 1), static_cast<mode_t>(modo), static_cast<gid_t>(grupo)});
        } else {
            return false;
        }
    }
    return fin && Valido(r);
}

// The first symbolic link on the way from `carpeta` to `relativa`, its last
// part included; empty when there is none.
fs::path EnlaceEnCamino(const fs::path& carpeta, const std::string& relativa)
{
    fs::path ruta = carpeta;
    for (const fs::path& parte : fs::path(relativa)) {
        ruta /= parte;
        if (EsEnlace(ruta))
            return ruta;
    }
    return {};
}

// A replacement as it stands in one installation folder.
class Estado {
public:
    Estado(fs::path carpeta, Reemplazo r, std::vector<Identidad> identidades)
        : carpeta_(std::move(carpeta)), r_(std::move(r)), identidades_(std::move(identidades))
    {
    }

    const Reemplazo& R() const { return r_; }
    fs::path Trabajo() const { return carpeta_ / r_.trabajo; }

    // Where a file is before its move, and after it.
    fs::path Desde(const Reemplazo::Movimiento& m) const
    {
        return m.apartar ? carpeta_ / m.relativa : Trabajo() / r_.nueva / m.relativa;
    }
    fs::path Hasta(const Reemplazo::Movimiento& m) const
    {
        return m.apartar ? Trabajo() / r_.anterior / m.relativa : carpeta_ / m.relativa;
    }

    // Whether a move was made: its destination is the file recorded for it.
    // (A version 1 journal records none: its side in the work folder tells.)
    bool Hecho(size_t i) const
    {
        const Reemplazo::Movimiento& m = r_.movimientos[i];
        if (identidades_.empty())
            return m.apartar ? Existe(Hasta(m)) : !Existe(Desde(m));
        return EsElFichero(Hasta(m), identidades_[i], !m.apartar);
    }

    // Before recovery changes anything: every move is made (its destination
    // the recorded file) or not (its source the recorded file), or put an
    // old file aside that is gone from both places. Anything else (a source
    // gone and another file, or none, where it was to go) means files that
    // are not this replacement's: nothing is to be moved then, and `error`
    // names the file.
    bool Coherente(std::string& error) const
    {
        if (identidades_.empty())
            return true;
        const size_t tratados = Tratados();
        for (size_t i = 0; i < r_.movimientos.size(); ++i) {
            const Reemplazo::Movimiento& m = r_.movimientos[i];
            const Identidad& id = identidades_[i];
            if (i < tratados && Hecho(i))
                continue;
            const bool ido = !Existe(Desde(m)) && !Existe(Hasta(m));
            if (m.apartar && (!id.presente || ido))
                continue;
            if (i >= tratados && EsElFichero(Desde(m), id, !m.apartar))
                continue;
            const fs::path cual = Existe(Hasta(m)) || !Existe(Desde(m)) ? Hasta(m) : Desde(m);
            error = Existe(cual) ? cual.string() + " is not the file the journal recorded for it"
                                 : cual.string() + " is missing, and the file the journal recorded for it is nowhere";
            error += " (the journal moves " + Desde(m).string() + " to " + Hasta(m).string() + ")";
            return false;
        }
        return true;
    }

    // The moves are made strictly in order: everything before the last one
    // made was dealt with (an old file that had gone by then was not put
    // aside). Answers how many that is.
    size_t Tratados() const
    {
        for (size_t i = r_.movimientos.size(); i > 0; --i)
            if (Hecho(i - 1))
                return i;
        return 0;
    }

    bool Adelante(std::string& error) const
    {
        std::error_code ec;
        for (const std::string& carpeta : r_.carpetas) {
            const fs::path ruta = carpeta_ / carpeta;
            if (const fs::path enlace = EnlaceEnCamino(carpeta_, carpeta); !enlace.empty() && enlace != ruta) {
                error = Error_Enlace(enlace.string());
                return false;
            }
            if (EsCarpeta(ruta))
                continue;
            if (!fs::create_directory(ruta, ec)) {
                error = "cannot make the folder " + ruta.string() + ": "
                        + (ec ? ec.message() : std::make_error_code(std::errc::file_exists).message());
                return false;
            }
        }
        for (size_t i = Tratados(); i < r_.movimientos.size(); ++i) {
            const Reemplazo::Movimiento& m = r_.movimientos[i];
            if (const fs::path enlace = EnlaceEnCamino(carpeta_, m.relativa); !enlace.empty()) {
                error = Error_Enlace(enlace.string());
                return false;
            }
            const fs::path desde = Desde(m), hasta = Hasta(m);
            // An old file gone meanwhile (a journal its engine removed) leaves nothing to put aside.
            if (m.apartar && !Existe(desde))
                continue;
            if (m.apartar)
                fs::create_directories(hasta.parent_path(), ec);
            if (::rename(desde.c_str(), hasta.c_str()) != 0) {
                error = "cannot move " + desde.string() + " to " + hasta.string() + ": " + Razon(errno);
                return false;
            }
        }
        for (const Reemplazo::Ajuste& ajuste : r_.ajustes) {
            const fs::path ruta = carpeta_ / ajuste.relativa;
            if (EsEnlace(ruta))
                continue;
            const int fd = ::open(ruta.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_DIRECTORY);
            // The owner first: changing it may clear the set-group-ID bit.
            const bool ok = fd >= 0 && ::fchown(fd, static_cast<uid_t>(-1), ajuste.grupo) == 0
                            && ::fchmod(fd, ajuste.modo) == 0;
            if (!ok)
                error = (ajuste.grupo == Reemplazo::MISMO_GRUPO
                             ? "cannot make " + ruta.string() + " private"
                             : "cannot give " + ruta.string() + " to the group " + std::to_string(ajuste.grupo))
                        + ": " + Razon(errno);
            if (fd >= 0)
                ::close(fd);
            if (!ok)
                return false;
        }
        return true;
    }

    // Every move made goes back, in reverse order, and the folders made go
    // if they are empty. Goes on past a move that cannot be undone.
    bool Atras(std::string& error) const
    {
        bool ok = true;
        for (size_t i = Tratados(); i > 0; --i) {
            const Reemplazo::Movimiento& m = r_.movimientos[i - 1];
            if (!Hecho(i - 1))
                continue;
            if (::rename(Hasta(m).c_str(), Desde(m).c_str()) != 0 && ok) {
                error = "cannot move " + Hasta(m).string() + " back to " + Desde(m).string() + ": " + Razon(errno);
                ok = false;
            }
        }
        std::error_code ec;
        for (auto it = r_.carpetas.rbegin(); it != r_.carpetas.rend(); ++it)
            if (EsCarpeta(carpeta_ / *it) && fs::is_empty(carpeta_ / *it, ec))
                fs::remove(carpeta_ / *it, ec);
        return ok;
    }

private:
    fs::path carpeta_;
    Reemplazo r_;
    std::vector<Identidad> identidades_;
};

bool EscribirTodo(int fd, const std::string& texto)
{
    size_t hecho = 0;
    while (hecho < texto.size()) {
        const ssize_t n = ::write(fd, texto.data() + hecho, texto.size() - hecho);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        hecho += static_cast<size_t>(n);
    }
    return true;
}

bool Sentido(int fd, char sentido)
{
    return ::pwrite(fd, &sentido, 1, static_cast<off_t>(POSICION_SENTIDO)) == 1 && ::fsync(fd) == 0;
}

void SincronizarCarpeta(const fs::path& carpeta)
{
    const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The journal written whole in the work folder, locked, then linked into
// place (never over another one). Answers its descriptor, which holds the
// lock until it is closed, or -1.
int EscribirDiario(const fs::path& carpeta, const Reemplazo& r, const std::vector<Identidad>& identidades,
                   std::string& error)
{
    const fs::path borrador = carpeta / r.trabajo / DIARIO_EN_TRABAJO;
    const fs::path diario = carpeta / reemplazo::DIARIO;
    const int fd = ::open(borrador.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, r.modoDiario);
    bool ok = fd >= 0 && (r.grupoDiario == static_cast<gid_t>(-1) || ::fchown(fd, static_cast<uid_t>(-1), r.grupoDiario) == 0)
              && ::fchmod(fd, r.modoDiario) == 0 && EscribirTodo(fd, Texto(r, identidades, ADELANTE)) && ::fsync(fd) == 0
              && ::flock(fd, LOCK_EX) == 0;
    if (!ok)
        error = "cannot write " + borrador.string() + ": " + Razon(errno);
    if (ok && ::link(borrador.c_str(), diario.c_str()) != 0) {
        error = errno == EEXIST ? "another run of tarvo-setup is replacing the installation in " + carpeta.string()
                                      + " (or was, and was interrupted: tarvo-setup --recover " + carpeta.string()
                                      + " finishes it)"
                                : "cannot write " + diario.string() + ": " + Razon(errno);
        ok = false;
    }
    ::unlink(borrador.c_str());
    if (!ok) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    SincronizarCarpeta(carpeta);
    return fd;
}

void QuitarDiario(const fs::path& carpeta, int fd)
{
    ::unlink((carpeta / reemplazo::DIARIO).c_str());
    SincronizarCarpeta(carpeta);
    ::close(fd);
}

bool LeerDescriptor(int fd, std::string& texto)
{
    texto.clear();
    char trozo[4096];
    for (;;) {
        const ssize_t n = ::read(fd, trozo, sizeof trozo);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        texto.append(trozo, static_cast<size_t>(n));
        if (texto.size() > LARGO_MAXIMO_DIARIO)
            return false;
    }
}

}  // namespace

bool Es_Enlace(const std::string& ruta) { return EsEnlace(ruta); }

std::string Error_Enlace(const std::string& ruta)
{
    return ruta + " is a symbolic link; tarvo-setup writes nothing through a link (remove it first)";
}

bool Reemplazar(const std::string& carpetaTexto, const Reemplazo& r, std::string& error)
{
    const fs::path carpeta = fs::path(carpetaTexto).lexically_normal();
    if (!Valido(r)) {
        error = "a replacement in " + carpeta.string() + " names a file outside it";
        return false;
    }
    // No link on the way to a file or in its place: checked before anything
    // moves. (A folder, such as disquete/, may well be one.)
    for (const auto& movimiento : r.movimientos)
        if (const fs::path enlace = EnlaceEnCamino(carpeta, movimiento.relativa); !enlace.empty()) {
            error = Error_Enlace(enlace.string());
            return false;
        }
    // Each file to move as it is now, so that recovery can tell it.
    std::vector<Identidad> identidades;
    {
        const Estado planeado(carpeta, r, {});
        for (const auto& movimiento : r.movimientos)
            identidades.push_back(IdentidadDe(planeado.Desde(movimiento)));
    }
    const int diario = EscribirDiario(carpeta, r, identidades, error);
    if (diario < 0)
        return false;
    const Estado estado(carpeta, r, identidades);
    if (estado.Adelante(error)) {
        QuitarDiario(carpeta, diario);
        return true;
    }
    std::string deshacer;
    if (!Sentido(diario, ATRAS) || !estado.Atras(deshacer)) {
        // The journal stays, for whoever comes next.
        error += "; and undoing the moves failed too (" + (deshacer.empty() ? Razon(errno) : deshacer)
                 + "): the installation in " + carpeta.string() + " is half replaced; tarvo-setup --recover "
                 + carpeta.string() + " puts it right";
        ::close(diario);
        return false;
    }
    QuitarDiario(carpeta, diario);
    return false;
}

Recuperacion Recuperar_Reemplazo(const std::string& carpetaTexto, std::string& detalle, int esperaMs)
{
    const fs::path carpeta = fs::path(carpetaTexto).lexically_normal();
    const fs::path ruta = carpeta / reemplazo::DIARIO;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(esperaMs);
    detalle.clear();
    for (;;) {
        struct stat st {};
        if (::lstat(ruta.c_str(), &st) != 0) {
            if (errno == ENOENT || errno == ENOTDIR)
                return Recuperacion::Nada;
            detalle = "cannot look for " + ruta.string() + ": " + Razon(errno);
            return errno == EACCES ? Recuperacion::SinPermiso : Recuperacion::Fallida;
        }
        if (!S_ISREG(st.st_mode)) {
            detalle = ruta.string() + " is not a journal of tarvo-setup (remove it)";
            return Recuperacion::Fallida;
        }
        bool escribible = true;
        int fd = ::open(ruta.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
            escribible = false;
            fd = ::open(ruta.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (fd < 0) {
            if (errno == ENOENT)
                continue;  // the run ended meanwhile
            detalle = "cannot read " + ruta.string() + ": " + Razon(errno);
            return errno == EACCES ? Recuperacion::SinPermiso : Recuperacion::Fallida;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int numero = errno;
            ::close(fd);
            if (numero != EWOULDBLOCK) {
                detalle = "cannot lock " + ruta.string() + ": " + Razon(numero);
                return Recuperacion::Fallida;
            }
            if (std::chrono::steady_clock::now() >= limite) {
                detalle = "tarvo-setup is replacing the installation in " + carpeta.string() + " right now";
                return Recuperacion::EnCurso;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        // Its run may have ended between the look and the lock.
        struct stat abierto {};
        if (::fstat(fd, &abierto) != 0 || abierto.st_nlink == 0) {
            ::close(fd);
            continue;
        }

        std::string texto;
        Reemplazo r;
        std::vector<Identidad> identidades;
        char sentido = ADELANTE;
        if (!LeerDescriptor(fd, texto) || !Leer(texto, r, identidades, sentido)) {
            ::close(fd);
            detalle = ruta.string() + " is damaged: the installation in " + carpeta.string()
                      + " may be half replaced; check it, then remove the file";
            return Recuperacion::Fallida;
        }
        if (!EsCarpeta(carpeta / r.trabajo)) {
            ::close(fd);
            detalle = ruta.string() + " names the work folder " + (carpeta / r.trabajo).string()
                      + ", which is gone: the installation in " + carpeta.string()
                      + " may be half replaced; check it, then remove the journal";
            return Recuperacion::Fallida;
        }
        if (!escribible) {
            ::close(fd);
            detalle = "the replacement of the installation in " + carpeta.string()
                      + " was interrupted, and this user may not finish it";
            return Recuperacion::SinPermiso;
        }

        const Estado estado(carpeta, std::move(r), std::move(identidades));
        std::string error;
        if (!estado.Coherente(error)) {
            ::close(fd);
            detalle = "the replacement of the installation in " + carpeta.string()
                      + " was interrupted, and its files are no longer those it was moving: " + error
                      + ". Nothing was changed: finishing or undoing it now could mix the files of two "
                        "installations. Put the file named back (or find where the installation's files are), then "
                        "run tarvo-setup --recover " + carpeta.string() + " again";
            return Recuperacion::Fallida;
        }
        if (sentido == ADELANTE && estado.Adelante(error)) {
            QuitarDiario(carpeta, fd);
            std::error_code ec;
            fs::remove_all(estado.Trabajo(), ec);
            detalle = "finished the replacement of the installation in " + carpeta.string()
                      + " that an interrupted run of tarvo-setup had left half made";
            return Recuperacion::Terminada;
        }
        std::string deshacer;
        if ((sentido == ATRAS || Sentido(fd, ATRAS)) && estado.Atras(deshacer)) {
            QuitarDiario(carpeta, fd);
            std::error_code ec;
            fs::remove_all(estado.Trabajo(), ec);
            detalle = "put back the installation in " + carpeta.string()
                      + " that an interrupted run of tarvo-setup was replacing"
                      + (error.empty() ? std::string() : " (" + error + ")");
            return Recuperacion::Deshecha;
        }
        ::close(fd);
        detalle = "the replacement of the installation in " + carpeta.string()
                  + " was interrupted, and can be neither finished nor undone: "
                  + (deshacer.empty() ? error : deshacer);
        return Recuperacion::Fallida;
    }
}

std::vector<std::string> Limpiar_Trabajos_Abandonados(const std::string& carpetaTexto)
{
    const fs::path carpeta = fs::path(carpetaTexto).lexically_normal();
    std::vector<std::string> quitadas;
    // A journal's work folder is the recovery's to remove.
    if (Existe(carpeta / reemplazo::DIARIO))
        return quitadas;
    std::error_code ec;
    const std::string prefijo = reemplazo::PREFIJO_TRABAJO;
    for (auto it = fs::directory_iterator(carpeta, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        if (nombre.size() != prefijo.size() + 6 || nombre.compare(0, prefijo.size(), prefijo) != 0
            || !EsCarpeta(it->path()))
            continue;
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A live run holds its own folder's lock.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            std::error_code quitar;
            fs::remove_all(it->path(), quitar);
            if (!quitar)
                quitadas.push_back(it->path().string());
        }
        ::close(fd);
    }
    return quitadas;
}

CarpetaTrabajo::~CarpetaTrabajo()
{
    if (!ruta_.empty() && !Existe(fs::path(carpeta_) / reemplazo::DIARIO)) {
        std::error_code ec;
        fs::remove_all(ruta_, ec);
    }
    if (cerrojo_ >= 0)
        ::close(cerrojo_);
}

bool CarpetaTrabajo::Crear(const std::string& carpeta, std::string& error)
{
    carpeta_ = fs::path(carpeta).lexically_normal().string();
    for (int intento = 0; intento < 10; ++intento) {
        std::string plantilla = (fs::path(carpeta_) / (std::string(reemplazo::PREFIJO_TRABAJO) + "XXXXXX")).string();
        if (!::mkdtemp(plantilla.data())) {
            error = "cannot write the folder " + carpeta_ + ": " + Razon(errno);
            return false;
        }
        // Locked before another run's cleaning takes it for abandoned; one
        // that took it first has removed it by the time the lock is ours.
        const int fd = ::open(plantilla.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0 && ::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) {
            ruta_ = plantilla;
            nombre_ = fs::path(plantilla).filename().string();
            cerrojo_ = fd;
            return true;
        }
        if (fd >= 0)
            ::close(fd);
    }
    error = "cannot keep a work folder in " + carpeta_;
    return false;
}
