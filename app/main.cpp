// TARVO: the program. Everything but this lives in the tarvo_gui library.

#include <QApplication>

#include "app/MDITARVO.h"
#include "shell/Mensajes.h"

int main(int argc, char** argv)
{
    QApplication aplicacion(argc, argv);
    // Desktops match the window to the menu entry tarvo.desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("tarvo"));
    Encaminar_Avisos_Libreria();
    MDITARVO ventana;
    if (!ventana.Cargar(QCoreApplication::applicationFilePath()))
        return 1;
    ventana.show();
    return aplicacion.exec();
}
