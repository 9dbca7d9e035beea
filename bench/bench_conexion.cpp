// Time of one library operation's worth of database work on an encrypted
// file: connect, read one row, disconnect. Every operation of the program
// opens its own connection, so this is the floor of every click.
//
// Alternates with the engine's own floor of the same work: open with the raw
// key, the same query with every column read, close. Prints the first
// (key-deriving) open, then percentiles; the last lines are
// "conexion_ms <median>", "conexion_suelo_ms <median>" and
// "conexion_ratio <library / floor>".

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

#include "ApoyoBench.h"
#include "tarvolib/Claves.h"
#include "tarvolib/Esquema.h"
#include "tarvolib/clsAdo05.h"

namespace {

using bench::Reloj;

constexpr const char* CONSULTA = "SELECT * FROM CONFIGURA WHERE USUARIO = ?";

double Medir(clsAdo05& ado, const std::string& ruta, const std::string& contrasena)
{
    const auto inicio = Reloj::now();
    ConexionADO conexion;
    RecordsetADO filas;
    if (!ado.ConectaADO(conexion, ruta, contrasena) || !ado.RsADO(filas, conexion, CONSULTA, {"bench"})
        || filas->Eof())
        bench::Abortar("the benchmark database could not be read");
    filas.reset();
    ado.DesConectaADO(conexion);
    return bench::MsDesde(inicio);
}

double MedirSuelo(const std::string& ruta, const std::string& claveBruta)
{
    const auto inicio = Reloj::now();
    sqlite3* db = bench::AbrirSuelo(ruta, claveBruta);
    if (!db || bench::LeerTodo(db, CONSULTA, {"bench"}) != 1)
        bench::Abortar("the benchmark database could not be read through the engine");
    sqlite3_close(db);
    return bench::MsDesde(inicio);
}

}  // namespace

int main(int argc, char** argv)
{
    const int vueltas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
    const bench::CarpetaTemporal carpeta("tarvo-bench");
    const std::string ruta = (carpeta.Ruta() / "TARVO.db").string();
    std::ofstream(carpeta.Ruta() / "System.mdw") << "workgroup\n";
    const std::string contrasena = "contraseña-de-prueba";

    ErrorMotor error;
    if (!CrearBaseDatos(TipoBase::Trabajo, ruta, contrasena, error))
        bench::Abortar(error.Texto());
    clsAdo05 ado;
    // The first open of a process derives the key from the password.
    const auto inicio = Reloj::now();
    ConexionADO conexion;
    if (!ado.ConectaADO(conexion, ruta, contrasena))
        return 1;
    const double primera = bench::MsDesde(inicio);
    conexion->Ejecutar("INSERT INTO CONFIGURA (USUARIO, IDIOMA, NEGRITA) VALUES (?, ?, ?)", {"bench", "C", true});
    ado.DesConectaADO(conexion);

    std::string claveBruta = claves::ClaveBruta(ruta, contrasena);
    std::vector<double> tiempos, suelo, cpu, cpuSuelo;
    auto medirBiblioteca = [&] {
        const double antes = bench::CpuMs();
        tiempos.push_back(Medir(ado, ruta, contrasena));
        cpu.push_back(bench::CpuMs() - antes);
    };
    auto medirSuelo = [&] {
        const double antes = bench::CpuMs();
        suelo.push_back(MedirSuelo(ruta, claveBruta));
        cpuSuelo.push_back(bench::CpuMs() - antes);
    };
    for (int i = 0; i < vueltas; ++i) {
        // Each goes first every other turn, so neither gains from the other's warm caches.
        if (i % 2) {
            medirBiblioteca();
            medirSuelo();
        } else {
            medirSuelo();
            medirBiblioteca();
        }
    }
    std::fill(claveBruta.begin(), claveBruta.end(), '\0');

    const double mediana = bench::Mediana(tiempos);
    const double medianaSuelo = bench::Mediana(suelo);
    std::printf("vueltas %d\n", vueltas);
    std::printf("primera_apertura_ms %.3f\n", primera);
    std::printf("p90_ms %.3f\n", bench::Percentil(tiempos, 0.90));
    std::printf("max_ms %.3f\n", *std::max_element(tiempos.begin(), tiempos.end()));
    std::printf("conexion_cpu_ratio %.3f\n", bench::Mediana(cpu) / bench::Mediana(cpuSuelo));
    std::printf("conexion_ms %.3f\n", mediana);
    std::printf("conexion_suelo_ms %.3f\n", medianaSuelo);
    std::printf("conexion_ratio %.3f\n", mediana / medianaSuelo);
    return 0;
}
