#pragma once
// The library never shows anything itself: every message goes to one
// process-wide notifier that the host installs (a message box in the program,
// a recorder in tests). Without one, messages go to standard error.

#include <functional>
#include <string>

#include "tarvolib/Fallo.h"

struct ErrorMotor;

enum class TipoAviso {
    Critico,  // critical-error icon, one OK button
    Simple    // no icon, one OK button
};

using Notificador = std::function<void(const std::string& titulo, const std::string& mensaje, TipoAviso tipo)>;

// Installs the notifier; an empty one restores the default. Returns the previous one.
Notificador EstablecerNotificador(Notificador notificador);

// Title of every message of the library.
inline constexpr const char* TITULO_TARVOLIB = "TARVOLIB";

void Notificar(const std::string& mensaje, TipoAviso tipo = TipoAviso::Critico);

// The same notifier for a message of the host's own, under its own title.
void Notificar(const std::string& titulo, const std::string& mensaje, TipoAviso tipo);

// The host's words for a failure of the engine on a file (in its user's
// language, saying what to do). Without one, the engine's own text is shown.
using TraductorFallos = std::function<std::string(ClaseFallo clase, const std::string& fichero)>;

// Installs the translator; an empty one restores the engine's text. Returns the previous one.
TraductorFallos EstablecerTraductorFallos(TraductorFallos traductor);

// Reports a failure of the engine on `fichero` through the notifier: the
// translator's text when there is one, with the engine's `textoMotor` on
// standard error for the administrator; otherwise `textoMotor` itself.
void NotificarFallo(ClaseFallo clase, const std::string& fichero, const std::string& textoMotor,
                    TipoAviso tipo = TipoAviso::Critico);

// The same for an ErrorMotor, whose engine text is "number - description".
void NotificarFallo(const ErrorMotor& error, TipoAviso tipo = TipoAviso::Critico);
