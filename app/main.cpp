// TARVO: the program. Everything but this lives in the tarvo_gui library.

#include <QApplication>

#include <cstdio>
#include <cstring>

#include "app/MDITARVO.h"
#include "shell/Mensajes.h"
#include "tarvolib/Version.h"

int main(int argc, char** argv)
{
    // The one option, answered before any window system is needed (as
    // tarvo-setup --version answers it).
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        const std::string sqlcipher = Version_SQLCipher();
        std::printf("TARVO %s\nTARVOLIB %s\nSQLCipher %s (SQLite %s)\n", TARVO_VERSION, Version_Tarvolib().c_str(),
                    sqlcipher.empty() ? "unknown" : sqlcipher.c_str(), Version_SQLite().c_str());
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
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
