/*
 * Records each message call, with the answer of the box's default button, and answers from a queue
 * of scripted replies, or ENTERADO once the queue is empty. The constructor makes the object
 * goMensaje and keeps the previous dialog; the destructor puts that one back only if goMensaje
 * still points here, so nested recorders unwind in order. With real boxes on, a timer-driven
 * helper waits until the program's box is the active modal window and clicks the button for the
 * answer, while CuadroMensaje shows that box modally.
 */
#include "MensajeGrabado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "shell/ModVar.h"

namespace {

// Presses the button of `respuesta` on the program's box as soon as it is
// the active modal window.
void Pulsar_En_Caja(qint16 respuesta)
{
    QTimer::singleShot(10, [respuesta] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja || !caja->isActiveWindow()) {
            // Until the box is both the active modal widget and the active window, the helper
            // reschedules itself every 10 ms, so the click lands on a box that is already up.
            Pulsar_En_Caja(respuesta);
            return;
        }
        // The answer picks the button by object name; any other answer, ENTERADO included, picks
        // BotonAceptar, and a box without that button is rejected instead.
        const char* nombre = respuesta == MessageDialog::SI   ? "BotonSi"
                             : respuesta == MessageDialog::NO ? "BotonNo"
                             : respuesta == MessageDialog::CANCELADO ? "BotonCancelar"
                                                                     : "BotonAceptar";
        if (auto* boton = caja->findChild<QAbstractButton*>(QLatin1String(nombre)))
            boton->click();
        else
            caja->reject();
    });
}

}  // namespace

MensajeGrabado::MensajeGrabado() : anterior_(goMensaje) { goMensaje = this; }

MensajeGrabado::~MensajeGrabado()
{
    if (goMensaje == this)
        goMensaje = anterior_;
}

qint16 MensajeGrabado::Mostrar(QString& titulo, QString& mensaje, qint16& tipo, qint16& botones, QString& idioma)
{
    llamadas_.append({titulo, mensaje, tipo, botones, idioma, Respuesta_Por_Defecto(botones)});
    // The answer is dequeued before any box shows, so with real boxes it is the button pressed,
    // and the caller gets what the box reports.
    const qint16 respuesta = respuestas_.isEmpty() ? ENTERADO : respuestas_.dequeue();
    if (!reales_)
        return respuesta;
    // The window that was active is kept through a QPointer, so one deleted while the box is up is
    // not touched afterwards.
    QPointer<QWidget> detras = QApplication::activeWindow();
    Pulsar_En_Caja(respuesta);
    CuadroMensaje caja;
    const qint16 pulsado = caja.Mostrar(titulo, mensaje, tipo, botones, idioma);
    // What the window manager does once the box has gone (the headless
    // platform does not): the window behind it is active again.
    if (detras)
        detras->activateWindow();
    return pulsado;
}

void MensajeGrabado::Responder(std::initializer_list<qint16> respuestas)
{
    for (qint16 r : respuestas)
        respuestas_.enqueue(r);
}

QStringList MensajeGrabado::Mensajes() const
{
    QStringList lista;
    for (const Llamada& l : llamadas_)
        lista << l.mensaje;
    return lista;
}

QStringList MensajeGrabado::Titulos() const
{
    QStringList lista;
    for (const Llamada& l : llamadas_)
        lista << l.titulo;
    return lista;
}

void MensajeGrabado::Limpiar()
{
    llamadas_.clear();
    respuestas_.clear();
}
