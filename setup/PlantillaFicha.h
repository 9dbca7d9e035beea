#pragma once
// The creditor-form template that an installation keeps in informes/ under
// the name instalacion::FICHA. Its source is setup/ficha_acreedor.html,
// compiled into tarvo-setup.

#include <string>

extern const char* const PLANTILLA_FICHA_ACREEDOR;

// Writes the template into `carpetaInformes` (which must exist). It is
// written beside under a new temporary name and moved into place only when
// complete, so it never writes through a link and a failure leaves the old
// file as it was.
bool CrearPlantillaFicha(const std::string& carpetaInformes, std::string& error);
