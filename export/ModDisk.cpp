#include "export/ModDisk.h"
#include "export/ObservadorExportacion.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/MessageDialog.h"
#include "shell/Catalogo.h"
#include "shell/Configuracion.h"
#include "shell/Mensajes.h"
#include "shell/ModUtil.h"
#include "shell/ModVar.h"
#include "tarvolib/Esquema.h"
#include "tarvolib/clsTARVO.h"

namespace {

constexpr int TITULO_CARPETA = 9035;   // "Exportar"
constexpr int TITULO_DISQUETE = 9014;  // "Generar Disquete"

std::error_code ErrorSistema(int numero = errno) { return {numero, std::generic_category()}; }

// "/" and "\" cannot split a name; a name of dots only cannot climb.
QString Componente_Seguro(QString nombre)
{
    nombre.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));
    if (!nombre.isEmpty() && nombre.count(QLatin1Char('.')) == nombre.size())
        nombre.fill(QLatin1Char('_'));
    return nombre;
}

QString Sin_Comillas(QString texto) { return texto.replace(QLatin1Char('"'), QLatin1Char('\'')); }

// Makes the folder with every missing one above it; true when it is there.
bool Crear_Carpeta(const QString& carpeta)
{
    if (carpeta.isEmpty())
        return false;
    Crear_Directorio(carpeta, QString());
    return QFileInfo(carpeta).isDir();
}

QByteArray Con_Barra(const QString& carpeta)
{
    QByteArray ruta = QFile::encodeName(carpeta);
    if (!ruta.endsWith('/'))
        ruta += '/';
    return ruta;
}

// ---------------------------------------------------------------------------
// What an export leaves while it runs: its scratch folder under UBITMP
// ("exportacion-<pid>-XXXXXX") and the new file beside its destination
// ("<file>.parcial-<pid>-<random>"). Each is locked (flock) by the process
// that made it for as long as it works on it; a process killed meanwhile
// leaves them behind unlocked, with a process number that is gone. They
// hold the entity's data in plain text, so the next export to the same
// place removes them; never one that a live export may still be using.

constexpr const char* PREFIJO_BORRADOR = "exportacion-";
constexpr const char* MARCA_PARCIAL = ".parcial-";

// A process number that is gone may be taken again; what is left that long
// is abandoned whoever has the number now.
constexpr time_t ABANDONADO_TRAS_SEGUNDOS = 3600;

// The process number written in a name after `marca`; 0 when there is none.
pid_t Proceso_Del_Nombre(const QByteArray& nombre, const char* marca)
{
    const qsizetype desde = nombre.indexOf(marca);
    if (desde < 0)
        return 0;
    const QByteArray resto = nombre.mid(desde + qstrlen(marca));
    bool numero = false;
    const long pid = resto.left(resto.indexOf('-')).toLong(&numero);
    return numero && pid > 0 ? static_cast<pid_t>(pid) : 0;
}

bool Proceso_Vivo(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Whether the entry open as `fd` (named `nombre`) is left over by an export
// that no longer runs. On true the caller holds its lock while removing it.
bool Abandonado(int fd, const QByteArray& nombre, const char* marca)
{
    // Locked: an export is using it. A lock that cannot be taken at all says
    // nothing, so nothing is removed either.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return false;
    struct stat estado {};
    if (::fstat(fd, &estado) != 0)
        return false;
    // Between making it and locking it the maker is alive: its number says so.
    const pid_t pid = Proceso_Del_Nombre(nombre, marca);
    const bool reciente = std::time(nullptr) - estado.st_mtime < ABANDONADO_TRAS_SEGUNDOS;
    return !(pid > 0 && Proceso_Vivo(pid) && reciente);
}

// The names in the folder open as `fd`, "." and ".." left out; false when
// it cannot be read. The descriptor stays open.
bool Nombres_En(int fd, std::vector<QByteArray>& nombres)
{
    const int copia = ::dup(fd);
    DIR* carpeta = copia >= 0 ? ::fdopendir(copia) : nullptr;
    if (!carpeta) {
        if (copia >= 0)
            ::close(copia);
        return false;
    }
    while (const dirent* entrada = ::readdir(carpeta))
        if (std::strcmp(entrada->d_name, ".") != 0 && std::strcmp(entrada->d_name, "..") != 0)
            nombres.emplace_back(entrada->d_name);
    ::closedir(carpeta);
    return true;
}

// Removes every entry of the folder open as `fd` (scratch folders hold only
// files); false when one stays.
bool Vaciar_Por_Descriptor(int fd)
{
    std::vector<QByteArray> nombres;
    if (!Nombres_En(fd, nombres))
        return false;
    bool vaciada = true;
    for (const QByteArray& nombre : nombres)
        vaciada = ::unlinkat(fd, nombre.constData(), 0) == 0 && vaciada;
    return vaciada;
}

// Removes what interrupted exports left directly in `carpeta`: with
// `borradores`, their scratch folders (and the scratch copies that earlier
// versions of the program kept, "TARVO_*" files); otherwise the new files
// beside a destination that were never renamed into place.
void Retirar_Restos_En(int padre, bool borradores)
{
    std::vector<QByteArray> nombres;
    Nombres_En(padre, nombres);
    for (const QByteArray& nombre : nombres) {
        const bool parcial = nombre.startsWith("TARVO_") && nombre.contains(MARCA_PARCIAL);
        const bool borrador = borradores && nombre.startsWith(PREFIJO_BORRADOR);
        const bool antiguo = borradores && nombre.startsWith("TARVO_") && !parcial;
        if (!parcial && !borrador && !antiguo)
            continue;
        const int fd = ::openat(padre, nombre.constData(),
                                O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | (borrador ? O_DIRECTORY : 0));
        if (fd < 0)
            continue;
        struct stat estado {};
        const bool esFichero = ::fstat(fd, &estado) == 0 && S_ISREG(estado.st_mode);
        if (borrador) {
            if (Abandonado(fd, nombre, PREFIJO_BORRADOR) && Vaciar_Por_Descriptor(fd))
                ::unlinkat(padre, nombre.constData(), AT_REMOVEDIR);
        } else if (esFichero && (antiguo || Abandonado(fd, nombre, MARCA_PARCIAL))) {
            ::unlinkat(padre, nombre.constData(), 0);
        }
        ::close(fd);
    }
}

void Retirar_Restos(const QString& carpeta, bool borradores)
{
    if (carpeta.isEmpty())
        return;
    const int padre = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (padre < 0)
        return;
    Retirar_Restos_En(padre, borradores);
    ::close(padre);
}

bool Es_Parcial(const std::filesystem::path& nombre)
{
    const std::string texto = nombre.filename().string();
    return texto.rfind("TARVO_", 0) == 0 && texto.find(MARCA_PARCIAL) != std::string::npos;
}

// The scratch place of the export running in this process: a private folder
// under UBITMP (0700, made by mkdtemp, kept open and locked), and in it the
// scratch copy, kept open too from its making to the end of the export, so
// that its identity (device and inode) cannot pass to another file. Another
// user who may write UBITMP can still rename the folder and put something
// of their own in its place: the copy is therefore opened without following
// a link and used only when it is still the very file this export made.
struct Borrador {
    QByteArray carpeta;  // ends with "/"
    int fd = -1;         // the folder
    QByteArray fichero;
    int fdFichero = -1;
    dev_t dispositivo = 0;
    ino_t nodo = 0;
};

Borrador gBorrador;

// The category of the export's own failures.
class CategoriaExportacion : public std::error_category {
public:
    const char* name() const noexcept override { return "exportacion"; }
    std::string message(int valor) const override
    {
        return valor == 2 ? "the entity's folder is a link" : "the scratch copy was replaced";
    }
};

const CategoriaExportacion& Categoria_Exportacion()
{
    static const CategoriaExportacion categoria;
    return categoria;
}

ObservadorExportacion gObservador = nullptr;

void Observar(PasoExportacion paso)
{
    if (gObservador)
        gObservador(paso);
}

// Whether the folder holds anything but folders (and the new files of
// exports still running); an error when it cannot be read (or there is no
// folder).
bool Tiene_Ficheros(const QString& carpeta, std::error_code& error)
{
    error.clear();
    if (carpeta.isEmpty()) {
        error = ErrorSistema(ENOENT);
        return false;
    }
    std::filesystem::directory_iterator entrada(std::filesystem::path(QFile::encodeName(carpeta).toStdString()),
                                                error);
    for (; !error && entrada != std::filesystem::directory_iterator(); entrada.increment(error)) {
        std::error_code tipo;
        if (!entrada->is_directory(tipo) && !Es_Parcial(entrada->path()))
            return true;
    }
    return false;
}

bool Escribir_Todo(int fd, const char* datos, ssize_t cuantos)
{
    while (cuantos > 0) {
        const ssize_t escritos = ::write(fd, datos, static_cast<size_t>(cuantos));
        if (escritos < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        datos += escritos;
        cuantos -= escritos;
    }
    return true;
}

std::error_code Copiar_Contenido(int entrada, int salida)
{
    char bloque[1 << 16];
    for (;;) {
        const ssize_t leidos = ::read(entrada, bloque, sizeof bloque);
        if (leidos == 0)
            return {};
        if (leidos < 0) {
            if (errno == EINTR)
                continue;
            return ErrorSistema();
        }
        if (!Escribir_Todo(salida, bloque, leidos))
            return ErrorSistema();
    }
}

// A new file beside `destino` (relative to the folder open as `carpeta`, or
// AT_FDCWD), made here and now (never an existing file or a link). Answers
// its descriptor, or -1 with errno set.
int Crear_Fichero_Junto_A(int carpeta, const QByteArray& destino, QByteArray& nuevo)
{
    for (int intento = 0; intento < 100; ++intento) {
        nuevo = destino + MARCA_PARCIAL + QByteArray::number(::getpid()) + '-'
                + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int fd = ::openat(carpeta, nuevo.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // Ours while we write it (see Retirar_Restos).
            ::flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
        if (errno != EEXIST)
            return fd;
    }
    return -1;
}

void Sincronizar_Carpeta(const QByteArray& fichero)
{
    const QByteArray carpeta = QFile::encodeName(QFileInfo(QFile::decodeName(fichero)).absolutePath());
    const int fd = ::open(carpeta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QString Con_Fichero(const QString& fichero) { return QStringLiteral(" (") + fichero + QLatin1Char(')'); }

// Whether a file-system error is a full disk (or a used-up quota).
bool Sin_Espacio(const std::error_code& error)
{
    return error.category() == std::generic_category() && (error.value() == ENOSPC || error.value() == EDQUOT);
}

// A full folder, named.
void Informar_Sin_Espacio(int titulo, const QString& carpeta)
{
    Mensaje_Texto(Texto(titulo), Texto(7621).arg(QDir::toNativeSeparators(QDir::cleanPath(carpeta))),
                  MessageDialog::AVISO, MessageDialog::ACEPTAR);
}

// The error of the removable medium as the user is told it; `bytes`: the
// size of the file that went there.
void Informar_Error_Disquete(const std::error_code& error, qint64 bytes)
{
    const int clave = Mensaje_Error_Disquete(error);
    if (clave == 7622) {
        Mensaje_Texto(Texto(TITULO_DISQUETE),
                      Texto(clave).arg(QDir::toNativeSeparators(QDir::cleanPath(gsUbicacionDisquete)),
                                       gsFicheroExportacion, QString::number((bytes + 1023) / 1024)),
                      MessageDialog::AVISO, MessageDialog::ACEPTAR);
        return;
    }
    if (clave != 5044) {
        Mensaje(TITULO_DISQUETE, clave, MessageDialog::AVISO, MessageDialog::ACEPTAR);
        return;
    }
    const QString detalle = QString::number(error.value()) + QStringLiteral(" - ")
                            + QString::fromLocal8Bit(error.message());
    Mensaje(TITULO_DISQUETE, clave, MessageDialog::AVISO, MessageDialog::ACEPTAR, detalle);
    Mensaje_Plano(QStringLiteral("TARVO"), detalle);
}

// Copies what `entrada` reads to `destino` (see Copiar_Fichero), a path
// relative to the folder open as `carpeta` (AT_FDCWD: the current one). A
// scratch copy is readable by this user alone; `hecho` then gets it, still
// open. `modo`, when given, is the mode of the copy whatever the umask.
std::error_code Copiar_Desde(int entrada, const QString& destino, Copia copia, Borrador* hecho = nullptr,
                             int carpeta = AT_FDCWD, mode_t modo = 0)
{
    const QByteArray final = QFile::encodeName(destino);
    QByteArray nuevo = final;
    const int salida = copia == Copia::Borrador
                           ? ::open(final.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600)
                           : Crear_Fichero_Junto_A(carpeta, final, nuevo);
    if (salida < 0)
        return ErrorSistema();
    std::error_code error;
    struct stat estado {};
    if (copia == Copia::Borrador && (::fchmod(salida, 0600) != 0 || ::fstat(salida, &estado) != 0))
        error = ErrorSistema();
    if (copia == Copia::Definitiva && modo != 0 && ::fchmod(salida, modo) != 0)
        error = ErrorSistema();
    if (!error)
        error = Copiar_Contenido(entrada, salida);
    if (!error && copia == Copia::Definitiva) {
        Observar(PasoExportacion::CopiaEscrita);
        if (::fsync(salida) != 0)
            error = ErrorSistema();
    }
    if (hecho && !error) {
        hecho->fichero = final;
        hecho->fdFichero = salida;
        hecho->dispositivo = estado.st_dev;
        hecho->nodo = estado.st_ino;
    } else if (::close(salida) != 0 && !error) {
        error = ErrorSistema();
    }
    if (!error && nuevo != final && ::renameat(carpeta, nuevo.constData(), carpeta, final.constData()) != 0)
        error = ErrorSistema();
    if (error) {
        ::unlinkat(carpeta, nuevo.constData(), 0);
        return error;
    }
    // The new name, too, is on the medium before the export is reported.
    if (copia == Copia::Definitiva && carpeta != AT_FDCWD)
        ::fsync(carpeta);
    else if (copia == Copia::Definitiva)
        Sincronizar_Carpeta(final);
    return {};
}

// The scratch copy open for reading, when it is still the file this export
// made; the error otherwise (Error_Borrador_Sustituido() for another file
// or a link in its place).
std::error_code Abrir_Borrador(int& fd)
{
    fd = -1;
    if (gBorrador.fichero.isEmpty())
        return ErrorSistema(ENOENT);
    fd = ::open(gBorrador.fichero.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ELOOP ? Error_Borrador_Sustituido() : ErrorSistema();
    struct stat estado {};
    if (::fstat(fd, &estado) != 0 || estado.st_dev != gBorrador.dispositivo || estado.st_ino != gBorrador.nodo) {
        ::close(fd);
        fd = -1;
        return Error_Borrador_Sustituido();
    }
    return {};
}

// Copies the filled scratch copy to `destino` (relative to the folder open
// as `carpeta`) through a new file beside it.
std::error_code Copiar_Borrador(const QString& destino, int carpeta = AT_FDCWD, mode_t modo = 0)
{
    int entrada = -1;
    if (const std::error_code error = Abrir_Borrador(entrada))
        return error;
    const std::error_code error = Copiar_Desde(entrada, destino, Copia::Definitiva, nullptr, carpeta, modo);
    ::close(entrada);
    return error;
}

// Makes the scratch folder of this export; false (with nothing made) on failure.
bool Crear_Borrador(const QString& temporal)
{
    QByteArray plantilla = Con_Barra(temporal) + PREFIJO_BORRADOR + QByteArray::number(::getpid()) + "-XXXXXX";
    if (!::mkdtemp(plantilla.data()))
        return false;
    const int fd = ::open(plantilla.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat estado {};
    // Still the folder just made: this user's, and closed to everybody else.
    if (fd < 0 || ::fstat(fd, &estado) != 0 || estado.st_uid != ::geteuid() || (estado.st_mode & 077) != 0) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::flock(fd, LOCK_EX | LOCK_NB);
    gBorrador.carpeta = plantilla + '/';
    gBorrador.fd = fd;
    return true;
}

// Preparar_Temporal with the reason of a failure.
std::error_code Preparar_Borrador()
{
    Retirar_Temporal();
    if (gsUbicacionTemporal.isEmpty()
        || (!QFileInfo(gsUbicacionTemporal).isDir() && !Crear_Carpeta(gsUbicacionTemporal)))
        return ErrorSistema(ENOENT);
    Retirar_Restos(gsUbicacionTemporal, true);
    const int plantilla =
        ::open(QFile::encodeName(gsUbicacionDisco + gsBaseDisco).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (plantilla < 0)
        return ErrorSistema();
    std::error_code error = Crear_Borrador(gsUbicacionTemporal) ? std::error_code() : ErrorSistema();
    if (!error)
        error = Copiar_Desde(plantilla, QFile::decodeName(gBorrador.carpeta) + gsFicheroExportacion, Copia::Borrador,
                             &gBorrador);
    ::close(plantilla);
    if (error)
        Retirar_Temporal();
    return error;
}

// Volcar_Datos with the reason of a failure: a full disk (the scratch
// folder's) as ENOSPC, any other as EIO.
std::error_code Volcar(const QString& nif, const QString& discriminante, const QString& fichero)
{
    // Attaching a missing file would make an empty one.
    if (!goDatos || !QFileInfo(fichero).isFile())
        return ErrorSistema(ENOENT);
    // The six entity tables of the export, each appended from the working
    // database's rows of one entity; the general data (TBBSDAGE) first.
    ErrorMotor fallo;
    if (goDatos->Exportar_Entidad(nif.toStdString(), discriminante.toStdString(), RutaBaseDatos().toStdString(),
                                  QFile::encodeName(fichero).toStdString(), TablasDe(TipoBase::Exportacion),
                                  gsContrasena.toStdString(), &fallo))
        return {};
    return ErrorSistema(fallo.clase == ClaseFallo::DiscoLleno ? ENOSPC : EIO);
}

// The copy to the folder, with the reason of a failure. The entity's folder
// is reached from the exports' folder without following a link: another
// user who may write there (a member of the installation's group) could have
// put a link to anywhere in its place. In an installation shared by a group
// (an exports' folder that gives new entries its group) the folder and the
// file are the group's, 2770 and 0660, otherwise their owner's alone, 0700
// and 0600, whatever the umask.
std::error_code Llevar_A_Carpeta()
{
    QString ruta = gsCarpetaExportacion;
    while (ruta.endsWith(QLatin1Char('/')))
        ruta.chop(1);
    const QByteArray nombre = QFile::encodeName(QFileInfo(ruta).fileName());
    const QString padre = QFileInfo(ruta).path();
    if (nombre.isEmpty() || (!QFileInfo(padre).isDir() && !Crear_Carpeta(padre)))
        return ErrorSistema(ENOENT);
    const int fdPadre = ::open(QFile::encodeName(padre).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat estadoPadre {};
    if (fdPadre < 0 || ::fstat(fdPadre, &estadoPadre) != 0) {
        const std::error_code error = ErrorSistema();
        if (fdPadre >= 0)
            ::close(fdPadre);
        return error;
    }
    const bool compartida = estadoPadre.st_mode & S_ISGID;
    const bool hecha = ::mkdirat(fdPadre, nombre.constData(), 0700) == 0;
    const int fd = ::openat(fdPadre, nombre.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    std::error_code error;
    if (fd < 0) {
        struct stat puesto {};
        const bool enlace = ::fstatat(fdPadre, nombre.constData(), &puesto, AT_SYMLINK_NOFOLLOW) == 0
                            && S_ISLNK(puesto.st_mode);
        error = enlace ? Error_Carpeta_Enlace() : ErrorSistema();
    } else if (hecha && ::fchmod(fd, compartida ? 02770 : 0700) != 0) {
        error = ErrorSistema();
    }
    ::close(fdPadre);
    if (error) {
        if (fd >= 0)
            ::close(fd);
        return error;
    }
    Retirar_Restos_En(fd, false);
    error = Copiar_Borrador(gsFicheroExportacion, fd, compartida ? 0660 : 0600);
    ::close(fd);
    return error;
}

// The message of a scratch copy that is no longer the one filled.
void Informar_Borrador_Sustituido(int titulo, const QString& fichero)
{
    Mensaje_Texto(Texto(titulo), Texto(7501).arg(fichero), MessageDialog::AVISO, MessageDialog::ACEPTAR);
}

}  // namespace

QString Nombre_Carpeta_Entidad(const QString& razonSocial, const QString& departamento)
{
    QString nombre = Sin_Comillas(razonSocial);
    if (!departamento.isEmpty())
        nombre += QStringLiteral(" - ") + Sin_Comillas(departamento);
    return Componente_Seguro(nombre);
}

QString Nombre_Fichero_Exportacion(const QString& fj, const QString& nif, const QString& discriminante,
                                   const QString& extension)
{
    return Componente_Seguro(QStringLiteral("TARVO_") + fj + nif.trimmed() + discriminante + QLatin1Char('.')
                             + extension);
}

void Preparar_Nombres_Exportacion()
{
    const QString seccion = QStringLiteral("Disk");
    gsBaseDisco = LeerIni(seccion, QStringLiteral("BASDISK")) + QLatin1Char('.') + gsExtension;
    gsUbicacionDisco = LeerIni(seccion, QStringLiteral("UBIDISK"));
    gsCarpetaExportacion = LeerIni(seccion, QStringLiteral("UBIFICH"))
                           + Nombre_Carpeta_Entidad(gsRazonSocial, gsDepartamento) + QLatin1Char('/');
    gsFicheroExportacion = Nombre_Fichero_Exportacion(gsFJ, gsNIF, gsDiscriminante, gsExtension);
    gsUbicacionTemporal = LeerIni(seccion, QStringLiteral("UBITMP"));
    gsUbicacionDisquete = LeerIni(seccion, QStringLiteral("DISQUETE"));
}

bool Existe_Base_Disco() { return QFileInfo(gsUbicacionDisco + gsBaseDisco).isFile(); }

bool Preparar_Temporal() { return !Preparar_Borrador(); }

QString Fichero_Temporal() { return QFile::decodeName(gBorrador.fichero); }

void Retirar_Temporal()
{
    if (gBorrador.fd < 0)
        return;
    // Emptied through the descriptor, whatever name the folder has now; the
    // folder itself goes only when its name is still this folder's.
    if (gBorrador.fdFichero >= 0)
        ::close(gBorrador.fdFichero);
    Vaciar_Por_Descriptor(gBorrador.fd);
    const QByteArray carpeta = gBorrador.carpeta.chopped(1);
    struct stat abierta {}, nombrada {};
    if (::fstat(gBorrador.fd, &abierta) == 0 && ::lstat(carpeta.constData(), &nombrada) == 0
        && abierta.st_dev == nombrada.st_dev && abierta.st_ino == nombrada.st_ino)
        ::rmdir(carpeta.constData());
    ::close(gBorrador.fd);
    gBorrador = Borrador();
}

bool Volcar_Datos(const QString& nif, const QString& discriminante, const QString& fichero)
{
    return !Volcar(nif, discriminante, fichero);
}

bool Copiar_A_Carpeta() { return !Llevar_A_Carpeta(); }

bool Exportar_Carpeta()
{
    Preparar_Nombres_Exportacion();
    const std::error_code preparado = Existe_Base_Disco() ? Preparar_Borrador() : ErrorSistema(ENOENT);
    if (Sin_Espacio(preparado)) {
        Informar_Sin_Espacio(TITULO_CARPETA, gsUbicacionTemporal);
        return false;
    }
    if (preparado) {
        Mensaje(TITULO_CARPETA, 5040, MessageDialog::AVISO, MessageDialog::ACEPTAR, Con_Fichero(gsFicheroExportacion));
        return false;
    }
    // A full disk is named: the scratch folder's while filling, the entity
    // folder's while copying.
    QString carpetaLlena = gsUbicacionTemporal;
    std::error_code error = Volcar(gsNIF, gsDiscriminante, Fichero_Temporal());
    if (!error) {
        Observar(PasoExportacion::Volcado);
        carpetaLlena = gsCarpetaExportacion;
        error = Llevar_A_Carpeta();
    }
    // The plain scratch copy goes before the user is told anything.
    const QString borrador = Fichero_Temporal();
    Retirar_Temporal();
    if (!error) {
        Mensaje(TITULO_CARPETA, 5046, MessageDialog::FINALIZADO, MessageDialog::ACEPTAR);
        return true;
    }
    if (error == Error_Borrador_Sustituido())
        Informar_Borrador_Sustituido(TITULO_CARPETA, borrador);
    else if (error == Error_Carpeta_Enlace())
        Mensaje_Texto(Texto(TITULO_CARPETA), Texto(7313).arg(gsCarpetaExportacion.chopped(1)), MessageDialog::AVISO,
                      MessageDialog::ACEPTAR);
    else if (Sin_Espacio(error))
        Informar_Sin_Espacio(TITULO_CARPETA, carpetaLlena);
    else
        Mensaje(TITULO_CARPETA, 5040, MessageDialog::AVISO, MessageDialog::ACEPTAR);
    return false;
}

bool Exportar_Disquete()
{
    Preparar_Nombres_Exportacion();
    if (!Existe_Base_Disco()) {
        Mensaje(TITULO_DISQUETE, 5039, MessageDialog::AVISO, MessageDialog::ACEPTAR, Con_Fichero(gsFicheroExportacion));
        return false;
    }
    // Without a fresh scratch copy, nothing may reach the medium: not even a
    // file left there by an earlier export.
    std::error_code relleno = Preparar_Borrador();
    if (!relleno)
        relleno = Volcar(gsNIF, gsDiscriminante, Fichero_Temporal());
    if (relleno) {
        Retirar_Temporal();
        if (Sin_Espacio(relleno))
            Informar_Sin_Espacio(TITULO_DISQUETE, gsUbicacionTemporal);
        else
            Mensaje(TITULO_DISQUETE, 5040, MessageDialog::AVISO, MessageDialog::ACEPTAR);
        return false;
    }
    Observar(PasoExportacion::Volcado);
    // What interrupted exports left on the medium is no file of the user's.
    Retirar_Restos(gsUbicacionDisquete, false);
    std::error_code error;
    const bool ocupado = Tiene_Ficheros(gsUbicacionDisquete, error);
    if (!ocupado && !error)
        error = Copiar_Borrador(QDir(gsUbicacionDisquete).filePath(gsFicheroExportacion));
    const QString borrador = Fichero_Temporal();
    const qint64 bytes = QFileInfo(borrador).size();
    Retirar_Temporal();
    if (ocupado)
        Mensaje(TITULO_DISQUETE, 5041, MessageDialog::AVISO, MessageDialog::ACEPTAR);
    else if (error == Error_Borrador_Sustituido())
        Informar_Borrador_Sustituido(TITULO_DISQUETE, borrador);
    else if (error)
        Informar_Error_Disquete(error, bytes);
    return !ocupado && !error;
}

std::error_code Copiar_Fichero(const QString& origen, const QString& destino, Copia copia)
{
    const int entrada = ::open(QFile::encodeName(origen).constData(), O_RDONLY | O_CLOEXEC);
    if (entrada < 0)
        return ErrorSistema();
    const std::error_code error = Copiar_Desde(entrada, destino, copia);
    ::close(entrada);
    return error;
}

std::error_code Error_Borrador_Sustituido() { return {1, Categoria_Exportacion()}; }

std::error_code Error_Carpeta_Enlace() { return {2, Categoria_Exportacion()}; }

void Establecer_Observador_Exportacion(ObservadorExportacion observador) { gObservador = observador; }

int Mensaje_Error_Disquete(const std::error_code& error)
{
    switch (error.value()) {
    case ENOENT:
    case ENOTDIR:
    case ENODEV:
    case ENXIO:
    case EIO:
    case ENOMEDIUM:
    case EMEDIUMTYPE:
    case ENAMETOOLONG:
    case EISDIR:
        return 5042;  // 52: bad file name or number, no usable medium
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return 7622;  // 61: disk full, said as such (5041 says "not empty")
    case EACCES:
    case EPERM:
    case EROFS:
        return 5043;  // 70: permission denied
    default:
        return 5044;
    }
}
