#include "resources/Iconos.h"

#include <QFile>
#include <QHash>

// Outside any namespace, as the resource macro requires. The library is
// static, so nothing registers its resources unless asked to.
static void Registrar_Recursos() { Q_INIT_RESOURCE(iconos); }

void Iniciar_Recursos()
{
    static const bool registrados = (Registrar_Recursos(), true);
    Q_UNUSED(registrados);
}

QIcon Icono(const QString& nombre)
{
    // Each picture is decoded once, the first time a screen paints it, and
    // kept: every screen made later shares it.
    static QHash<QString, QIcon> iconos;
    const auto hallado = iconos.constFind(nombre);
    if (hallado != iconos.constEnd())
        return *hallado;
    Iniciar_Recursos();
    const QString ruta = QStringLiteral(":/iconos/") + nombre + QStringLiteral(".png");
    const QIcon icono = QFile::exists(ruta) ? QIcon(ruta) : QIcon();
    iconos.insert(nombre, icono);
    return icono;
}
