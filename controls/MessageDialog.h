#pragma once
// The message service: one modal, bilingual box that answers the button
// pressed. Screens reach it only through goMensaje, so tests can put a
// recording fake in its place.

#include <QString>
#include <QtGlobal>

class QWidget;

class MessageDialog {
public:
    // Kinds of message.
    static constexpr qint16 AVISO = 0;             // a notice: missing or wrong input, an action refused
    static constexpr qint16 IDENTIFICADOR = 1;     // a tax identifier rejected
    static constexpr qint16 FINALIZADO = 2;        // an export is complete
    static constexpr qint16 PREGUNTA = 3;          // a question
    // Buttons.
    static constexpr qint16 ACEPTAR = 0;           // one button to acknowledge
    static constexpr qint16 SI_NO = 4;             // yes and no
    static constexpr qint16 SI_NO_CANCELAR = 5;    // yes, no and cancel
    // Added to SI_NO or SI_NO_CANCELAR: No is the default button, the one
    // Enter presses as the box opens (a question whose Sí cannot be undone).
    // Without it the first button is.
    static constexpr qint16 DEFECTO_NO = 256;
    // Results; anything else is cancel or closed.
    static constexpr qint16 SI = 3;
    static constexpr qint16 NO = 4;
    static constexpr qint16 ENTERADO = 1;          // what the program's box answers for its acknowledge button
    static constexpr qint16 CANCELADO = 2;         // and for cancel, or a box closed without a choice

    virtual ~MessageDialog() = default;

    // The answer of the default button of `botones`.
    static qint16 Respuesta_Por_Defecto(qint16 botones);

    // Shows the box and returns only when the user has closed it. `idioma`
    // ("C" Spanish, "E" Basque) chooses the captions of the box's own
    // buttons and is handed back unchanged.
    virtual qint16 Mostrar(QString& titulo, QString& mensaje, qint16& tipo, qint16& botones, QString& idioma) = 0;
};

// The width a window needs for its title to show whole in its title bar:
// the title in bold, and the room the bar's icon and buttons take.
int Ancho_Titulo(const QWidget& ventana);

// The program's box: modal over the active window, an icon per kind, as
// wide as its title needs.
class CuadroMensaje : public MessageDialog {
public:
    explicit CuadroMensaje(QWidget* padre = nullptr) : padre_(padre) {}
    qint16 Mostrar(QString& titulo, QString& mensaje, qint16& tipo, qint16& botones, QString& idioma) override;

private:
    QWidget* padre_;
};
