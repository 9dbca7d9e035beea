#pragma once
// Small helpers shared by several screens: the keystroke filters, the
// removal of the Close command from a window, and the folder routines of
// the export. None of them keeps state.
//
// Key codes are QChar codes; in the Latin-1 range they are the single-byte
// codes the filters were defined on.

#include <QString>
#include <QtGlobal>

class QWidget;

// Acute accent and diaeresis typed on their own become a blank; a lower-case
// letter (a-z, á, ç, é, í, ñ, ó, ú, ü) becomes its capital; anything else is
// returned unchanged.
qint16 Mayusculas(qint16 codigo);

// Acute accent and diaeresis become a blank; a capital becomes its lower-case
// letter; anything else is returned unchanged.
qint16 Minusculas(qint16 codigo);

// True when the character may appear in a name or an identifier: letters
// with and without Spanish accents (no ç), digits, blank and , . ; : - ( ) &
bool Caracter_Valido(qint16 codigo);

// Takes the Close button from the window's title bar and ignores every
// request to close it; the program leaves through its own command.
void Quitar_Cerrar(QWidget* ventana);

// Makes sure that folder `carpeta` + `nombre` exists, creating the missing
// folders above it first; "/" and "\\" both separate folders. True when `nombre` is empty, or when that folder
// has been created now (false when it existed already or could not be made).
bool Crear_Directorio(const QString& carpeta, const QString& nombre);

// The characters of the text from the last to the first.
QString Invertir_Cadena(const QString& texto);
