/*
 * Keeps one process-wide notifier and one fault translator, each a function-local static that
 * starts empty; each Establecer function swaps in a new one and returns the previous one.
 * Notificar passes a title, a message and a kind to the installed notifier, or prints "title:
 * message" to standard error when none is installed. When a translator is installed,
 * NotificarFallo logs the engine's own text to standard error and notifies the translated message;
 * otherwise it notifies the engine's text.
 */
#include "tarvolib/Notificador.h"

#include <iostream>
#include <utility>

#include "tarvolib/Conexion.h"

namespace {

Notificador& NotificadorActual()
{
    static Notificador actual;
    return actual;
}

TraductorFallos& TraductorActual()
{
    static TraductorFallos actual;
    return actual;
}

}  // namespace

Notificador EstablecerNotificador(Notificador notificador)
{
    // The previous handler comes back through std::exchange, so a caller can put it back later.
    return std::exchange(NotificadorActual(), std::move(notificador));
}

void Notificar(const std::string& mensaje, TipoAviso tipo) { Notificar(TITULO_TARVOLIB, mensaje, tipo); }

void Notificar(const std::string& titulo, const std::string& mensaje, TipoAviso tipo)
{
    if (const Notificador& actual = NotificadorActual()) {
        actual(titulo, mensaje, tipo);
        return;
    }
    std::cerr << titulo << ": " << mensaje << '\n';
}

TraductorFallos EstablecerTraductorFallos(TraductorFallos traductor)
{
    return std::exchange(TraductorActual(), std::move(traductor));
}

void NotificarFallo(ClaseFallo clase, const std::string& fichero, const std::string& textoMotor, TipoAviso tipo)
{
    if (const TraductorFallos& traductor = TraductorActual()) {
        // The engine's raw text goes only to standard error, prefixed by the file when there is
        // one; the notifier gets the translation built from the fault class and the file.
        std::cerr << TITULO_TARVOLIB << ": " << (fichero.empty() ? "" : fichero + ": ") << textoMotor << '\n';
        Notificar(traductor(clase, fichero), tipo);
        return;
    }
    Notificar(textoMotor, tipo);
}

void NotificarFallo(const ErrorMotor& error, TipoAviso tipo)
{
    NotificarFallo(error.clase, error.fichero, error.Texto(), tipo);
}
