#pragma once
// The library never shows anything itself: every message goes to one
// process-wide notifier that the host installs (a message box in the program,
// a recorder in tests). Without one, messages go to standard error.

#include <functional>
#include <string>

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
