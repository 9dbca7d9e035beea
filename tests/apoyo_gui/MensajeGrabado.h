#pragma once
// A message dialog for GUI tests: records every call and answers from a
// script instead of showing a box. It makes itself goMensaje and puts the
// previous one back when it goes (unless goMensaje was replaced meanwhile).
// With Cajas_Reales it shows the program's own box as well, modal as the
// user sees it, presses the scripted answer's button once the box is up,
// and then activates the window that was behind it, as a window manager
// does: for what a modal box does to the windows and the focus behind it.

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

#include <initializer_list>

#include "controls/MessageDialog.h"

class MensajeGrabado : public MessageDialog {
public:
    struct Llamada {
        QString titulo;
        QString mensaje;
        qint16 tipo;
        qint16 botones;
        QString idioma;
        qint16 defecto;  // the answer of the button the box would have as its default
    };

    MensajeGrabado();
    ~MensajeGrabado() override;
    MensajeGrabado(const MensajeGrabado&) = delete;
    MensajeGrabado& operator=(const MensajeGrabado&) = delete;

    // Records the call and answers the next scripted answer, or
    // ENTERADO (acknowledge) when the script is used up.
    qint16 Mostrar(QString& titulo, QString& mensaje, qint16& tipo, qint16& botones, QString& idioma) override;

    // Answers for the next calls, in order.
    void Responder(qint16 respuesta) { respuestas_.enqueue(respuesta); }
    void Responder(std::initializer_list<qint16> respuestas);
    int RespuestasPendientes() const { return static_cast<int>(respuestas_.size()); }

    void Cajas_Reales(bool reales) { reales_ = reales; }

    const QList<Llamada>& Llamadas() const { return llamadas_; }
    QStringList Mensajes() const;
    QStringList Titulos() const;
    void Limpiar();

private:
    QList<Llamada> llamadas_;
    QQueue<qint16> respuestas_;
    MessageDialog* anterior_;
    bool reales_ = false;
};
