// Time of one library operation's worth of database work on an encrypted
// file: connect, read one row, disconnect. Every operation of the program
// opens its own connection, so this is the floor of every click.
//
// Alternates with the engine's own floor of the same work: open with the raw
// key, the same query with every column read, close. Prints the first
// (key-deriving) open, then percentiles. The same is measured on a file made
// before 4 KB cipher pages (1 KB, not yet rewritten), which the library
// tells apart at its first open and then opens at once (its floor opens it
// with the raw key and 1 KB pages): "conexion_1k_ms", "conexion_1k_ratio".
// The last lines are "conexion_ms <median>", "conexion_suelo_ms <median>"
// and "conexion_ratio <library / floor>".

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

#include "Apoyo.h"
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

double MedirSuelo(const std::string& ruta, const std::string& claveBruta, int pagina = claves::PAGINA_CIFRADA)
{
    const auto inicio = Reloj::now();
    sqlite3* db = bench::AbrirSuelo(ruta, claveBruta, pagina);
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

    // The same file as it was made before 4 KB pages.
    const std::string antigua = (carpeta.Ruta() / "ANTIGUA.db").string();
    std::string fallo;
    if (!CrearBaseAntigua(TipoBase::Trabajo, antigua, contrasena, fallo))
        bench::Abortar(fallo);
    const auto inicioAntigua = Reloj::now();
    if (!ado.ConectaADO(conexion, antigua, contrasena))
        return 1;
    const double primeraAntigua = bench::MsDesde(inicioAntigua);
    conexion->Ejecutar("INSERT INTO CONFIGURA (USUARIO, IDIOMA, NEGRITA) VALUES (?, ?, ?)", {"bench", "C", true});
    ado.DesConectaADO(conexion);

    std::string claveBruta = claves::ClaveBruta(ruta, contrasena);
    std::string claveAntigua = claves::ClaveBruta(antigua, contrasena);
    bench::Medidas biblioteca, suelo, bibliotecaAntigua, sueloAntigua;
    const auto medir = [](bench::Medidas& medidas, const std::function<double()>& trabajo) {
        const double antes = bench::CpuMs();
        medidas.ms.push_back(trabajo());
        medidas.cpu.push_back(bench::CpuMs() - antes);
    };
    bench::Alternar(vueltas, {
        [&] { medir(biblioteca, [&] { return Medir(ado, ruta, contrasena); }); },
        [&] { medir(suelo, [&] { return MedirSuelo(ruta, claveBruta); }); },
        [&] { medir(bibliotecaAntigua, [&] { return Medir(ado, antigua, contrasena); }); },
        [&] { medir(sueloAntigua, [&] { return MedirSuelo(antigua, claveAntigua, 1024); }); },
    });
    std::fill(claveBruta.begin(), claveBruta.end(), '\0');
    std::fill(claveAntigua.begin(), claveAntigua.end(), '\0');

    const double mediana = biblioteca.Ms();
    const double medianaSuelo = suelo.Ms();
    std::printf("vueltas %d\n", vueltas);
    std::printf("primera_apertura_ms %.3f\n", primera);
    std::printf("primera_apertura_1k_ms %.3f\n", primeraAntigua);
    std::printf("p90_ms %.3f\n", bench::Percentil(biblioteca.ms, 0.90));
    std::printf("max_ms %.3f\n", *std::max_element(biblioteca.ms.begin(), biblioteca.ms.end()));
    std::printf("conexion_1k_cpu_ratio %.3f\n", bibliotecaAntigua.Cpu() / sueloAntigua.Cpu());
    std::printf("conexion_1k_ms %.3f\n", bibliotecaAntigua.Ms());
    std::printf("conexion_1k_suelo_ms %.3f\n", sueloAntigua.Ms());
    std::printf("conexion_1k_ratio %.3f\n", bibliotecaAntigua.Ms() / sueloAntigua.Ms());
    std::printf("conexion_cpu_ratio %.3f\n", biblioteca.Cpu() / suelo.Cpu());
    std::printf("conexion_ms %.3f\n", mediana);
    std::printf("conexion_suelo_ms %.3f\n", medianaSuelo);
    std::printf("conexion_ratio %.3f\n", mediana / medianaSuelo);
    return 0;
}
