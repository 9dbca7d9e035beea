#include "shell/Configuracion.h"

#include <QFileInfo>

#include "config/ModIni.h"
#include "shell/ModVar.h"

namespace {

QString SinExtension(const QString& programa)
{
    const QFileInfo info(programa);
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName();
}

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
    gsBaseDatos = LeerIni(parametros, QStringLiteral("BASDG")) + QLatin1Char('.') + gsExtension;
    gsBaseReef = LeerIni(parametros, QStringLiteral("BASREEF")) + QLatin1Char('.') + gsExtension;
    gsBaseAux = LeerIni(parametros, QStringLiteral("BASAX")) + QLatin1Char('.') + gsExtension;
    const std::string clave = Leer_Clave_Instalacion(FicheroClaveDe(programa).toStdString());
    gsContrasena = QString::fromStdString(
        Codificar_Clave(clave, LeerIni(parametros, QStringLiteral("BASPWD")).toStdString(), 2));
    gsUbicacionInformes = LeerIni(parametros, QStringLiteral("UBIRPT"));
}
