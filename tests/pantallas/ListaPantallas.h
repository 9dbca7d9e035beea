#pragma once
// Every screen and dialog of the program, each with how to open it from a
// started main window: the suites that hold every screen to a check share it.
// A screen (or one more state of it) is added with one line in PANTALLAS.

#include <functional>
#include <vector>

#include "ApoyoIdentificacion.h"

class QWidget;

using Entorno = EntornoIdentificacion;

struct Pantalla {
    const char* nombre;
    std::function<QWidget*(Entorno&)> abrir;  // the screen, or nullptr when it could not be opened
};

extern const std::vector<Pantalla> PANTALLAS;

// The main window in language `idioma` (1 Spanish, 2 Basque) on databases
// with entities of each kind, complete and incomplete, and register entities
// for the picking states.
bool Arrancar_Con_Entidades(Entorno& e, int idioma);

// Test rows "screen, language" for every screen in both languages (columns
// pantalla and idioma), and the screen of the current row opened: nullptr
// when it could not be.
void Filas_Pantallas();
QWidget* Abrir_Pantalla_De_La_Fila(Entorno& e);
