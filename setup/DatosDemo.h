#pragma once
// Sample data with which every screen can be used.

#include <string>

// Fills the three freshly made databases of `carpetaDatos`.
bool CargarDatosDemo(const std::string& carpetaDatos, const std::string& contrasena, std::string& error);
