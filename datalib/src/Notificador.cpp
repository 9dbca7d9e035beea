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

void Notificar(const std::string& mensaje, TipoAviso tipo)
{
    if (const Notificador& actual = NotificadorActual()) {
        actual(TITULO_TARVOLIB, mensaje, tipo);
        return;
    }
    std::cerr << TITULO_TARVOLIB << ": " << mensaje << '\n';
}
