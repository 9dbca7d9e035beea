#pragma once
// For the tests alone: a function called at two moments of every export
// (export/ModDisk.h), where a test can stop it, to act meanwhile from another
// process or to kill it. The program never sets one.

enum class PasoExportacion {
    Volcado,       // the scratch copy is filled, nothing copied yet
    CopiaEscrita,  // a copy is written to its new file beside the destination, not yet renamed into place
};

using ObservadorExportacion = void (*)(PasoExportacion paso);

void Establecer_Observador_Exportacion(ObservadorExportacion observador);
