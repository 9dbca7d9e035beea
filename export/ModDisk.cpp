#include "export/ModDisk.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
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
#include "tarvolib/clsAdo05.h"

namespace {

constexpr int TITULO_CARPETA = 9035;   // "Exportar"
constexpr int TITULO_DISQUETE = 9014;  // "Generar Disquete"

// The export database, attached to the working database's connection.
constexpr const char* ESQUEMA_EXPORTACION = "exportacion";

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

// Deletes every file directly in the folder; folders inside stay. False
// when one cannot be deleted.
bool Vaciar_Carpeta(const QString& carpeta)
{
    const QFileInfoList ficheros =
        QDir(carpeta).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    bool vaciada = true;
    for (const QFileInfo& fichero : ficheros)
        vaciada = QFile::remove(fichero.filePath()) && vaciada;
    return vaciada;
}

// Whether the folder holds anything but folders; an error when it cannot be
// read (or there is no folder).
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
        if (!entrada->is_directory(tipo))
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

// A new file beside `destino`, made here and now (never an existing file or
// a link). Answers its descriptor, or -1 with errno set.
int Crear_Fichero_Junto_A(const QByteArray& destino, QByteArray& nuevo)
{
    for (int intento = 0; intento < 100; ++intento) {
        nuevo = destino + ".parcial-" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int fd = ::open(nuevo.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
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

// The six entity tables of the export, each appended from the working
// database's rows of one entity; the general data (TBBSDAGE) first.
const std::vector<std::string>& Sentencias_Volcado()
{
    static const std::vector<std::string> sentencias = [] {
        std::vector<std::string> lista;
        for (const DefTabla& tabla : TablasDe(TipoBase::Exportacion)) {
            const std::string nombre = tabla.nombre;
            const std::string codigo = nombre.substr(4);  // TBBSDAGE -> DAGE
            std::string columnas;
            for (const DefColumna& columna : tabla.columnas)
                columnas += (columnas.empty() ? "" : ", ") + std::string(columna.nombre);
            lista.push_back("INSERT INTO " + std::string(ESQUEMA_EXPORTACION) + "." + nombre + " (" + columnas
                            + ") SELECT " + columnas + " FROM main." + nombre + " WHERE " + codigo + "NIF = ? AND "
                            + codigo + "DISCRI = ?");
        }
        return lista;
    }();
    return sentencias;
}

bool Volcar_En(Conexion& conexion, const std::string& nif, const std::string& discriminante,
               const std::string& fichero)
{
    // The export file has no password: attached with an empty key.
    if (!conexion.Ejecutar("ATTACH DATABASE ? AS " + std::string(ESQUEMA_EXPORTACION) + " KEY ''", {fichero}))
        return false;
    // The scratch copy is thrown away when anything fails, and the copy made
    // of it is flushed to its medium: no need to flush it as well.
    bool volcado = conexion.Ejecutar("PRAGMA " + std::string(ESQUEMA_EXPORTACION) + ".synchronous = OFF")
                   && conexion.Ejecutar("BEGIN");
    for (const std::string& sentencia : Sentencias_Volcado()) {
        long long filas = 0;
        volcado = volcado && conexion.Ejecutar(sentencia, {nif, discriminante}, &filas);
        // Without its general data there is no entity to export (it may
        // have been deleted meanwhile): that is no success.
        if (sentencia == Sentencias_Volcado().front())
            volcado = volcado && filas == 1;
    }
    volcado = volcado && conexion.Ejecutar("COMMIT");
    if (!volcado)
        conexion.Ejecutar("ROLLBACK");
    conexion.Ejecutar("DETACH DATABASE " + std::string(ESQUEMA_EXPORTACION));
    return volcado;
}

QString Con_Fichero(const QString& fichero) { return QStringLiteral(" (") + fichero + QLatin1Char(')'); }

// The error of the removable medium as the user is told it.
void Informar_Error_Disquete(const std::error_code& error)
{
    const int clave = Mensaje_Error_Disquete(error);
    if (clave != 5044) {
        Mensaje(TITULO_DISQUETE, clave, MessageDialog::AVISO, MessageDialog::ACEPTAR);
        return;
    }
    const QString detalle = QString::number(error.value()) + QStringLiteral(" - ")
                            + QString::fromLocal8Bit(error.message());
    Mensaje(TITULO_DISQUETE, clave, MessageDialog::AVISO, MessageDialog::ACEPTAR, detalle);
    Mensaje_Plano(QStringLiteral("TARVO"), detalle);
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

bool Preparar_Temporal()
{
    const bool preparada = !gsUbicacionTemporal.isEmpty() && QFileInfo(gsUbicacionTemporal).isDir()
                               ? Vaciar_Carpeta(gsUbicacionTemporal)
                               : Crear_Carpeta(gsUbicacionTemporal);
    return preparada
           && !Copiar_Fichero(gsUbicacionDisco + gsBaseDisco, gsUbicacionTemporal + gsFicheroExportacion,
                              Copia::Borrador);
}

bool Volcar_Datos(const QString& nif, const QString& discriminante, const QString& fichero)
{
    // Attaching a missing file would make an empty one.
    if (!goAdo || !QFileInfo(fichero).isFile())
        return false;
    ConexionADO conexion;
    if (!goAdo->ConectaADO(conexion, RutaBaseDatos().toStdString(), gsContrasena.toStdString()))
        return false;
    const bool volcado = Volcar_En(*conexion, nif.toStdString(), discriminante.toStdString(),
                                   QFile::encodeName(fichero).toStdString());
    goAdo->DesConectaADO(conexion);
    return volcado;
}

bool Copiar_A_Carpeta()
{
    if (!QFileInfo(gsCarpetaExportacion).isDir() && !Crear_Carpeta(gsCarpetaExportacion))
        return false;
    return !Copiar_Fichero(gsUbicacionTemporal + gsFicheroExportacion, gsCarpetaExportacion + gsFicheroExportacion,
                           Copia::Definitiva);
}

bool Exportar_Carpeta()
{
    Preparar_Nombres_Exportacion();
    if (!Existe_Base_Disco() || !Preparar_Temporal()) {
        Mensaje(TITULO_CARPETA, 5040, MessageDialog::AVISO, MessageDialog::ACEPTAR, Con_Fichero(gsFicheroExportacion));
        return false;
    }
    if (Volcar_Datos(gsNIF, gsDiscriminante, gsUbicacionTemporal + gsFicheroExportacion) && Copiar_A_Carpeta()) {
        Mensaje(TITULO_CARPETA, 5046, MessageDialog::FINALIZADO, MessageDialog::ACEPTAR);
        return true;
    }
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
    if (!Preparar_Temporal() || !Volcar_Datos(gsNIF, gsDiscriminante, gsUbicacionTemporal + gsFicheroExportacion)) {
        Mensaje(TITULO_DISQUETE, 5040, MessageDialog::AVISO, MessageDialog::ACEPTAR);
        return false;
    }
    std::error_code error;
    if (Tiene_Ficheros(gsUbicacionDisquete, error)) {
        Mensaje(TITULO_DISQUETE, 5041, MessageDialog::AVISO, MessageDialog::ACEPTAR);
        return false;
    }
    if (!error)
        error = Copiar_Fichero(gsUbicacionTemporal + gsFicheroExportacion,
                               QDir(gsUbicacionDisquete).filePath(gsFicheroExportacion), Copia::Definitiva);
    if (error) {
        Informar_Error_Disquete(error);
        return false;
    }
    return true;
}

std::error_code Copiar_Fichero(const QString& origen, const QString& destino, Copia copia)
{
    const int entrada = ::open(QFile::encodeName(origen).constData(), O_RDONLY | O_CLOEXEC);
    if (entrada < 0)
        return ErrorSistema();
    const QByteArray final = QFile::encodeName(destino);
    QByteArray nuevo = final;
    const int salida = copia == Copia::Borrador
                           ? ::open(final.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666)
                           : Crear_Fichero_Junto_A(final, nuevo);
    if (salida < 0) {
        const std::error_code error = ErrorSistema();
        ::close(entrada);
        return error;
    }
    std::error_code error = Copiar_Contenido(entrada, salida);
    ::close(entrada);
    if (!error && copia == Copia::Definitiva && ::fsync(salida) != 0)
        error = ErrorSistema();
    if (::close(salida) != 0 && !error)
        error = ErrorSistema();
    if (!error && nuevo != final && ::rename(nuevo.constData(), final.constData()) != 0)
        error = ErrorSistema();
    if (error) {
        ::unlink(nuevo.constData());
        return error;
    }
    // The new name, too, is on the medium before the export is reported.
    if (copia == Copia::Definitiva)
        Sincronizar_Carpeta(final);
    return {};
}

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
        return 5041;  // 61: disk full
    case EACCES:
    case EPERM:
    case EROFS:
        return 5043;  // 70: permission denied
    default:
        return 5044;
    }
}
