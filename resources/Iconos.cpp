#include "resources/Iconos.h"

#include <QFile>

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
    Iniciar_Recursos();
    const QString ruta = QStringLiteral(":/iconos/") + nombre + QStringLiteral(".png");
    if (!QFile::exists(ruta))
        return {};
    return QIcon(ruta);
}
