/*
 * Derives the configuration and key file paths from the program path, fills the global settings
 * from section Parametros, and reports faults of both files as files. Leer_Configuracion sets
 * gsFicheroIni first, and LeerIni and Claves_Que_Faltan read that global, so they see no file
 * until it has run. Each database name is its ini value plus a dot and gsExtension.
 */
#include "shell/Configuracion.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "config/ModIni.h"
#include "shell/Catalogo.h"
#include "shell/ModVar.h"

namespace {

// Keeps the folder and the name up to its last dot: "/x/TARVO.exe" gives "/x/TARVO", and a
// relative path is made absolute first.
QString SinExtension(const QString& programa)
{
    const QFileInfo info(programa);
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName();
}

// The program's own texts on the installation's files.
constexpr int CLAVE_NO_REGULAR = 7321;
constexpr int CLAVE_LARGA = 7322;
constexpr int INI_NO_REGULAR = 7323;
constexpr int INI_GRANDE = 7324;
constexpr int FICHERO_ILEGIBLE = 7325;

// At start the user's language is not known yet (it is kept in the
// database, which the key opens): the system's then (Idioma_Del_Sistema).
QString TextoEnVigor(int clave) { return TextoCatalogo((giIdioma == 2 ? 2 : 1) * 10000 + clave); }

}  // namespace

QString FicheroIniDe(const QString& programa) { return SinExtension(programa) + QStringLiteral(".ini"); }
QString FicheroClaveDe(const QString& programa) { return SinExtension(programa) + QStringLiteral(".key"); }

QString LeerIni(const QString& seccion, const QString& clave)
{
    return QString::fromStdString(Leer_Ini(seccion.toStdString(), clave.toStdString(), gsFicheroIni.toStdString()));
}

QStringList Claves_Que_Faltan()
{
    QStringList faltan;
    // Missing keys are listed in this order; BASPWD and UBIRPT are not required here.
    for (const char* clave : {"UBICA", "EXTENBAS", "BASDG", "BASREEF", "BASAX"})
        if (LeerIni(QStringLiteral("Parametros"), QString::fromLatin1(clave)).isEmpty())
            faltan << QString::fromLatin1(clave);
    return faltan;
}

void Leer_Configuracion(const QString& programa)
{
    gsFicheroIni = FicheroIniDe(programa);
    const QString parametros = QStringLiteral("Parametros");
    gsUbicacion = LeerIni(parametros, QStringLiteral("UBICA"));
    gsExtension = LeerIni(parametros, QStringLiteral("EXTENBAS"));
    // With BASDG empty, the name is only the dot and the extension.
    gsBaseDatos = LeerIni(parametros, QStringLiteral("BASDG")) + QLatin1Char('.') + gsExtension;
    gsBaseReef = LeerIni(parametros, QStringLiteral("BASREEF")) + QLatin1Char('.') + gsExtension;
    gsBaseAux = LeerIni(parametros, QStringLiteral("BASAX")) + QLatin1Char('.') + gsExtension;
    const std::string clave = Leer_Clave_Instalacion(FicheroClaveDe(programa).toStdString());
    // The password comes from the BASPWD value combined with the key read from the key file.
    gsContrasena = QString::fromStdString(
        Codificar_Clave(clave, LeerIni(parametros, QStringLiteral("BASPWD")).toStdString(), 2));
    gsUbicacionInformes = LeerIni(parametros, QStringLiteral("UBIRPT"));
}

QString Fallo_Ficheros_Instalacion(const QString& ini, const QString& clave)
{
    // The configuration file is judged first, and any fault there is returned without looking at
    // the key file.
    const LecturaAcotada configuracion = Comprobar_Ini(QFile::encodeName(ini).toStdString());
    switch (configuracion.fallo) {
    case FalloLectura::Ninguno:
    case FalloLectura::NoExiste:  // said by the caller, with how to make an installation
        break;
    case FalloLectura::NoRegular:
    case FalloLectura::Enlace:
        return TextoEnVigor(INI_NO_REGULAR).arg(ini);
    case FalloLectura::Grande:
        // The limit is shown in whole kilobytes, so a 65536-byte limit would show as 64.
        return TextoEnVigor(INI_GRANDE).arg(ini).arg(LARGO_MAXIMO_INI / 1024);
    case FalloLectura::Ilegible:
        return TextoEnVigor(FICHERO_ILEGIBLE).arg(ini);
    }
    std::string leida;
    const LecturaAcotada lectura = Leer_Fichero_Clave(QFile::encodeName(clave).toStdString(), leida);
    // The key's bytes are wiped at once, since only whether the read succeeded matters here.
    std::fill(leida.begin(), leida.end(), '\0');
    switch (lectura.fallo) {
    case FalloLectura::Ninguno:
    case FalloLectura::NoExiste:
        // A missing key file raises no message either.
        return {};
    case FalloLectura::NoRegular:
    case FalloLectura::Enlace:
        return TextoEnVigor(CLAVE_NO_REGULAR).arg(clave);
    case FalloLectura::Grande:
        return TextoEnVigor(CLAVE_LARGA).arg(clave).arg(LONGITUD_CLAVE_INSTALACION);
    case FalloLectura::Ilegible:
        return TextoEnVigor(FICHERO_ILEGIBLE).arg(clave);
    }
    // Reached only for a value of fallo outside the cases listed above.
    return {};
}
