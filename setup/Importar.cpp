#include "setup/Importar.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "setup/Instalacion.h"
#include "shell/ModIni.h"
#include "tarvolib/clsAdo05.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Campos(const std::string& linea)
{
    std::vector<std::string> campos;
    std::stringstream flujo(linea);
    std::string campo;
    while (std::getline(flujo, campo, '\t'))
        campos.push_back(campo);
    if (!linea.empty() && linea.back() == '\t')
        campos.emplace_back();
    return campos;
}

bool EsCodigoMunicipio(const std::string& codigo)
{
    return codigo.size() == 5 && std::all_of(codigo.begin(), codigo.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The auxiliary database of an installation and its password, read the way
// the program reads them.
bool BaseAuxiliar(const fs::path& carpeta, std::string& ruta, std::string& contrasena, std::string& error)
{
    const std::string ini = (carpeta / instalacion::FICHERO_INI).string();
    if (!fs::is_regular_file(ini)) {
        error = "no installation in " + carpeta.string() + " (" + instalacion::FICHERO_INI + " is missing)";
        return false;
    }
    const std::string clave = Leer_Clave_Instalacion((carpeta / instalacion::FICHERO_CLAVE).string());
    contrasena = Codificar_Clave(clave, Leer_Ini("Parametros", "BASPWD", ini), 2);
    ruta = Leer_Ini("Parametros", "UBICA", ini) + Leer_Ini("Parametros", "BASAX", ini) + "."
           + Leer_Ini("Parametros", "EXTENBAS", ini);
    return true;
}

}  // namespace

bool ImportarMunicipios(const std::string& carpetaInstalacion, const std::string& fichero, long& filas,
                        std::string& error)
{
    filas = 0;
    std::ifstream entrada(fichero);
    if (!entrada) {
        error = "cannot read " + fichero;
        return false;
    }
    std::string linea;
    if (!std::getline(entrada, linea)) {
        error = fichero + " is empty";
        return false;
    }
    const std::vector<std::string> cabecera = Campos(linea);
    auto columna = [&cabecera](const char* nombre) {
        const auto it = std::find(cabecera.begin(), cabecera.end(), nombre);
        return it == cabecera.end() ? -1 : static_cast<int>(it - cabecera.begin());
    };
    const int cCodigo = columna("municipio_id"), cNombre = columna("nombre"), cProvincia = columna("provincia_nombre");
    if (cCodigo < 0 || cNombre < 0 || cProvincia < 0) {
        error = fichero + ": the first line must name the columns municipio_id, nombre and provincia_nombre";
        return false;
    }
    struct Municipio {
        std::string codigo, nombre, provincia;
    };
    std::vector<Municipio> municipios;
    for (long numero = 2; std::getline(entrada, linea); ++numero) {
        if (!linea.empty() && linea.back() == '\r')
            linea.pop_back();
        if (linea.empty())
            continue;
        const std::vector<std::string> c = Campos(linea);
        const size_t necesarias = static_cast<size_t>(std::max({cCodigo, cNombre, cProvincia})) + 1;
        if (c.size() < necesarias || !EsCodigoMunicipio(c[cCodigo]) || c[cNombre].empty()) {
            error = fichero + ":" + std::to_string(numero) + ": not a municipality (5-digit code, name, province)";
            return false;
        }
        municipios.push_back({c[cCodigo], c[cNombre], c[cProvincia]});
    }
    if (municipios.empty()) {
        error = fichero + " holds no municipality";
        return false;
    }

    std::string ruta, contrasena;
    if (!BaseAuxiliar(carpetaInstalacion, ruta, contrasena, error))
        return false;
    clsAdo05 ado;
    ConexionADO conexion;
    if (!ado.ConectaADO(conexion, ruta, contrasena)) {
        error = "cannot open " + ruta;
        return false;
    }
    bool ok = conexion->Ejecutar("BEGIN") && conexion->Ejecutar("DELETE FROM TBBSMUNI");
    for (size_t i = 0; ok && i < municipios.size(); ++i)
        ok = conexion->Ejecutar("INSERT INTO TBBSMUNI (MUNICINE, MUNIMUNI, MUNIPROV) VALUES (?, ?, ?)",
                                {municipios[i].codigo, municipios[i].nombre, municipios[i].provincia});
    if (ok)
        ok = conexion->Ejecutar("COMMIT");
    if (!ok) {
        error = "cannot load the municipalities into " + ruta + ": " + conexion->UltimoError().Texto();
        conexion->Ejecutar("ROLLBACK");
    } else {
        filas = static_cast<long>(municipios.size());
    }
    ado.DesConectaADO(conexion);
    return ok;
}
