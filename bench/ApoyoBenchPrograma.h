#pragma once
// What the benchmarks that run the program's own screens share: no display
// and no user, so every message goes to standard error.

#include <QtGlobal>

#include <cstdio>
#include <string>

#include "controls/MessageDialog.h"
#include "tarvolib/Notificador.h"

namespace bench {

// Messages go to standard error: a box would wait for a user that is not there.
class MensajeImpreso : public MessageDialog {
public:
    qint16 Mostrar(QString& titulo, QString& mensaje, qint16&, qint16&, QString&) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(titulo), qPrintable(mensaje));
        return CANCELADO;
    }
};

// Before the application is made: headless unless a platform is chosen, and
// the library's messages to standard error.
inline void Sin_Pantalla()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    EstablecerNotificador([](const std::string& titulo, const std::string& mensaje, TipoAviso) {
        std::fprintf(stderr, "%s: %s\n", titulo.c_str(), mensaje.c_str());
    });
}

}  // namespace bench
