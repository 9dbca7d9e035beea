// Time of one library operation's worth of database work on an encrypted
// file: connect, read one row, disconnect. Every operation of the program
// opens its own connection, so this is the floor of every click.
//
// Prints the first (key-deriving) open, then percentiles of the rest; the
// last line is "conexion_ms <median>".

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "tarvolib/Esquema.h"
#include "tarvolib/clsAdo05.h"

namespace fs = std::filesystem;
using Reloj = std::chrono::steady_clock;

namespace {

double Medir(clsAdo05& ado, const std::string& ruta, const std::string& contrasena)
{
    const auto inicio = Reloj::now();
    ConexionADO conexion;
    RecordsetADO filas;
    if (!ado.ConectaADO(conexion, ruta, contrasena)
        || !ado.RsADO(filas, conexion, "SELECT * FROM CONFIGURA WHERE USUARIO = ?", {"bench"}) || filas->Eof()) {
        std::fprintf(stderr, "the benchmark database could not be read\n");
        std::exit(1);
    }
    filas.reset();
    ado.DesConectaADO(conexion);
    return std::chrono::duration<double, std::milli>(Reloj::now() - inicio).count();
}

}  // namespace

int main(int argc, char** argv)
{
    const int vueltas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
    const fs::path carpeta = fs::temp_directory_path() / ("tarvo-bench-" + std::to_string(::getpid()));
    fs::create_directories(carpeta);
    const std::string ruta = (carpeta / "TARVO.db").string();
    std::ofstream(carpeta / "System.mdw") << "workgroup\n";
    const std::string contrasena = "contraseña-de-prueba";

    ErrorMotor error;
    if (!CrearBaseDatos(TipoBase::Trabajo, ruta, contrasena, error)) {
        std::fprintf(stderr, "%s\n", error.Texto().c_str());
        return 1;
    }
    clsAdo05 ado;
    // The first open of a process derives the key from the password.
    const auto inicio = Reloj::now();
    ConexionADO conexion;
    if (!ado.ConectaADO(conexion, ruta, contrasena))
        return 1;
    const double primera = std::chrono::duration<double, std::milli>(Reloj::now() - inicio).count();
    conexion->Ejecutar("INSERT INTO CONFIGURA (USUARIO, IDIOMA, NEGRITA) VALUES (?, ?, ?)", {"bench", "C", true});
    ado.DesConectaADO(conexion);

    std::vector<double> tiempos;
    tiempos.reserve(static_cast<size_t>(vueltas));
    for (int i = 0; i < vueltas; ++i)
        tiempos.push_back(Medir(ado, ruta, contrasena));
    std::sort(tiempos.begin(), tiempos.end());
    auto percentil = [&](double p) { return tiempos[static_cast<size_t>(p * (tiempos.size() - 1))]; };

    std::printf("vueltas %d\n", vueltas);
    std::printf("primera_apertura_ms %.3f\n", primera);
    std::printf("p90_ms %.3f\n", percentil(0.90));
    std::printf("max_ms %.3f\n", tiempos.back());
    std::printf("conexion_ms %.3f\n", percentil(0.5));
    fs::remove_all(carpeta);
    return 0;
}
