#include "tarvolib/Notificador.h"

#include <iostream>
#include <utility>

namespace {

Notificador& NotificadorActual()
{
    static Notificador actual;
    return actual;
}

}  // namespace

Notificador EstablecerNotificador(Notificador notificador)
{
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
