#pragma once
// The wizard's own database work, one connection per operation through
// goAdo: open, use, close. A connection or query that fails has been
// reported by the connection helper itself.

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tarvolib/Conexion.h"
#include "tarvolib/Filas.h"
#include "tarvolib/Notificador.h"
#include "tarvolib/Valor.h"

class DataGrid;
class clsTARVO;

// Opens `base` (a full path) with gsContrasena, hands the connection to
// `usar` and closes it. False when it could not be opened, else what `usar`
// answered.
bool Con_Conexion(const QString& base, const std::function<bool(ConexionADO&)>& usar);

// Whether the query, with its values bound, returns at least one row;
// nothing when it could not be run.
std::optional<bool> Hay_Filas(const QString& base, const std::string& sql, const std::vector<Valor>& valores);
// The same on a connection already open.
std::optional<bool> Hay_Filas(ConexionADO& conexion, const std::string& sql, const std::vector<Valor>& valores);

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

// Binds a step's list to `consulta` on the working database (the grid keeps
// its own connection text); the query's two parameters are the current
// entity's NIF and discriminant, in that order.
bool Enlazar_Entidad(DataGrid* lista, const QString& consulta);

// A library operation that reads one of an entity's lists, bound to the
// current entity, the working database and the password as they are now: what
// a step's grid is bound to (DataGrid::Enlazar) and reads again on refresh.
using LecturaEntidad = bool (clsTARVO::*)(const std::string& nif, const std::string& discriminante,
                                          const std::string& base, FilasLista& lista,
                                          const std::string& contrasena);
LectorFilas Lector_Entidad(LecturaEntidad lectura);
