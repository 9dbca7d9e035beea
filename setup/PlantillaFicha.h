#pragma once
// The report templates that an installation keeps in informes/: the
// creditor form under the name instalacion::FICHA (source
// setup/ficha_acreedor.html) and the entity summary under
// instalacion::RESUMEN (setup/resumen_entidad.html), compiled into
// tarvo-setup.

#include <string>

extern const char* const PLANTILLA_FICHA_ACREEDOR;
extern const char* const PLANTILLA_RESUMEN_ENTIDAD;

// Writes the template into `carpetaInformes` (which must exist). It is
// written beside under a new temporary name and moved into place only when
// complete, so it never writes through a link and a failure leaves the old
// file as it was.
bool CrearPlantillaFicha(const std::string& carpetaInformes, std::string& error);
