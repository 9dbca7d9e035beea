#pragma once
// The program's pictures, kept in its resources and looked up by name
// ("SALIR", "IDIOMA", "NUEVO", "MODIFICAR", "BORRAR", "DATOS", "GENERAR",
// "IMPRIMIR", "BUSCAR", ...). To add one: put NAME.png in resources/iconos/ and list
// it in resources/iconos.qrc.

#include <QIcon>
#include <QString>

// The icon of that name, decoded once and shared; a null icon when there is
// none. For the GUI thread.
QIcon Icono(const QString& nombre);

// Registers the resources of the program's library. Icono() calls it; call
// it yourself before reading any other resource path directly.
void Iniciar_Recursos();
