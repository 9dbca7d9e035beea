/*
 * Holds the single main-window pointer that screens reach through VentanaPrincipal().
 */
#include "shell/Anfitrion.h"

namespace {

Anfitrion* gVentana = nullptr;

}  // namespace

Anfitrion* VentanaPrincipal() { return gVentana; }

void Establecer_Ventana_Principal(Anfitrion* ventana) { gVentana = ventana; }
