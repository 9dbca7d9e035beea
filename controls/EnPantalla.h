#pragma once
// Every window inside its screen's available area, whatever the screen's
// size and the scale factor: a dialog that would reach past an edge is moved
// in (its title bar never above the top), and one larger than the area is
// made smaller when it can be resized; one whose contents need more room
// than the area has them scroll.

class QWidget;

// Moves (and, where it can, shrinks) the window so that its frame lies
// inside the available area of its screen.
void Dentro_De_La_Pantalla(QWidget* ventana);

// Once for the program: every dialog, each time it shows. Called by the main window.
void Instalar_Ventanas_En_Pantalla();
