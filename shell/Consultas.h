#pragma once
// What the screens share around the library's operations: keeping its
// messages back, and binding a list to the entity in hand.

#include <string>

#include "tarvolib/Filas.h"
#include "tarvolib/Notificador.h"

class clsTARVO;

// Keeps the library's and the helper's messages from the user while it lives
// (checks the user did not ask for).
class Silencio {
public:
    Silencio() : anterior_(EstablecerNotificador([](const std::string&, const std::string&, TipoAviso) {})) {}
    ~Silencio() { EstablecerNotificador(anterior_); }
    Silencio(const Silencio&) = delete;
    Silencio& operator=(const Silencio&) = delete;

private:
    Notificador anterior_;
};

// A library operation that reads one of an entity's lists, bound to the
// current entity, the working database and the password as they are now: what
// a step's grid is bound to (DataGrid::Enlazar) and reads again on refresh.
using LecturaEntidad = bool (clsTARVO::*)(const std::string& nif, const std::string& discriminante,
                                          const std::string& base, FilasLista& lista,
                                          const std::string& contrasena);
LectorFilas Lector_Entidad(LecturaEntidad lectura);
