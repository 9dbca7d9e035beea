// tarvo-captura DIR FILE: starts the program on the installation in DIR
// (its TARVO.ini and TARVO.key) without showing it on a screen, and saves a
// picture of the main window with the entity list to FILE (PNG). Run with
// QT_QPA_PLATFORM=offscreen; messages go to standard error instead of boxes.

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>

#include "controls/MessageDialog.h"
#include "shell/MDITARVO.h"
#include "tarvolib/Notificador.h"

namespace {

class MensajeConsola : public MessageDialog {
public:
    qint16 Mostrar(QString& titulo, QString& mensaje, qint16&, qint16&, QString&) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(titulo), qPrintable(mensaje));
        return CANCELADO;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication aplicacion(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: tarvo-captura INSTALLATION_DIR OUTPUT.png\n");
        return 2;
    }
    MensajeConsola mensaje;
    MDITARVO ventana;
    const QString programa = QDir(QString::fromLocal8Bit(argv[1])).absoluteFilePath(QStringLiteral("TARVO"));
    if (!ventana.Cargar(programa, &mensaje))
        return 1;
    ventana.show();
    QApplication::processEvents();
    if (!ventana.grab().save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
