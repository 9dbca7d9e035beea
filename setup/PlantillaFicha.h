#pragma once
// The report templates that an installation keeps in informes/: the
// creditor form under the name instalacion::FICHA (source
// setup/ficha_acreedor.html) and the entity summary under
// instalacion::RESUMEN (setup/resumen_entidad.html), compiled into
// tarvo-setup from the same files the package installs in
// share/tarvo/informes/, so the two never differ.

extern const char* const PLANTILLA_FICHA_ACREEDOR;
extern const char* const PLANTILLA_RESUMEN_ENTIDAD;
