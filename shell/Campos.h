#pragma once
// Behaviour shared by every text field of every screen, so that no screen
// repeats it:
//
//  - colour: light yellow RGB(255, 255, 192) while an editable, enabled
//    field has the focus, white when it leaves it (unless the screen asks
//    otherwise, see OpcionesCampo);
//  - locking: a locked field is read-only, in the button-face colour and out
//    of the tab order (it can still be clicked to copy from it);
//  - keystroke filters on typed text (keys, text input methods such as dead
//    keys, and pasting):
//      Identificacion  Backspace and Enter pass; any other character only
//                      when Caracter_Valido accepts it, then in capitals;
//      Mayusculas      every character through Mayusculas;
//      Correo          every character through Minusculas;
//      Digitos         digits 0-9 only (Backspace and Enter pass).
//
// Usage, once per field when the screen is built:
//     PrepararCampo(Dato[1], FiltroCampo::Identificacion);
//     Bloquear_Campo(Dato[0], true);
// Text set by the program (setText) is never filtered.
//
// Checks on leaving a field run through Comprobar_Al_Salir, so that every
// screen leaves fields the same way: the check runs when the focus moves to
// another control of the screen (by Tab, a click, or the program), never
// when it moves to a control marked Sin_Comprobacion (Cancelar, Anterior:
// nothing typed is kept there anyway), to a message box or a menu, or while
// the screen is hidden. A refused check keeps the focus in the field, which
// stays highlighted (unless the check itself put the focus into another
// field), and the click that tried to leave it does nothing.

#include <QColor>

#include <functional>

class QLineEdit;
class QWidget;

enum class FiltroCampo {
    Ninguno,
    Identificacion,
    Mayusculas,
    Correo,
    Digitos,
};

struct OpcionesCampo {
    // White again when the focus leaves an editable field (the department
    // field of the department step keeps its yellow).
    bool blancoAlSalir = true;
    // Also a locked field turns white when the focus leaves it (the
    // modification screen does so with every field).
    bool blancoAlSalirBloqueado = false;
    // Enter moves on to the next control, as Tab does (the account and
    // activity dialogs).
    bool enterComoTab = false;
    // Entering an editable field selects its whole text: by Tab or Enter,
    // by a click (unless the click drags a selection of its own), and when
    // the program puts the focus back after a message (the account and
    // activity dialogs). Coming back from another window keeps the
    // selection as it was.
    bool seleccionarAlEntrar = false;
};

// The colours.
QColor ColorFoco();        // RGB(255, 255, 192)
QColor ColorNormal();      // white
QColor ColorBloqueado();   // the system button-face colour

// Installs the colour behaviour and the filter on the field (again: replaces
// them). The field starts white (yellow when it has the focus already), or
// in the button-face colour when it is locked or disabled.
void PrepararCampo(QLineEdit* campo, FiltroCampo filtro = FiltroCampo::Ninguno, OpcionesCampo opciones = {});

// The check run when the focus leaves the field; false sends the focus back.
// Replaces an earlier one; an empty function removes it.
void Comprobar_Al_Salir(QLineEdit* campo, std::function<bool()> comprobacion);

// Moving the focus from a field to this control runs no field check.
void Sin_Comprobacion(QWidget* destino);
bool Es_Sin_Comprobacion(const QWidget* destino);

// Once for the program: Enter (either key) on a focused push button presses
// it, on every screen and dialog. Called by the main window.
void Instalar_Teclado_Aplicacion();

// Locks (read-only, button-face colour, no tab stop) or unlocks (editable,
// white, tab stop) a field.
void Bloquear_Campo(QLineEdit* campo, bool bloqueado);
bool Campo_Bloqueado(const QLineEdit* campo);

// Enables (white) or disables (button-face colour) a field.
void Habilitar_Campo(QLineEdit* campo, bool habilitado);

// Background colour of a field, in every state of the widget; the text of a
// disabled field is darkened where it would not read on it.
void Color_Campo(QLineEdit* campo, const QColor& color);
QColor Color_Campo(const QLineEdit* campo);

// The text as the field's filter turns it (what typing it would give);
// refused characters are left out.
QString Filtrar_Texto(FiltroCampo filtro, const QString& texto);
