#include "MensajeGrabado.h"

#include "shell/ModVar.h"

MensajeGrabado::MensajeGrabado() : anterior_(goMensaje) { goMensaje = this; }

MensajeGrabado::~MensajeGrabado()
{
    if (goMensaje == this)
        goMensaje = anterior_;
}

qint16 MensajeGrabado::Mostrar(QString& titulo, QString& mensaje, qint16& tipo, qint16& botones, QString& idioma)
{
    llamadas_.append({titulo, mensaje, tipo, botones, idioma});
    return respuestas_.isEmpty() ? ENTERADO : respuestas_.dequeue();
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
