#pragma once
// Whether an action opens a modal window, as a GUI test sees it.

#include <functional>

// Whether `accion` opens a modal window; one that opens is closed again at once.
bool Abre_Modal(const std::function<void()>& accion);
