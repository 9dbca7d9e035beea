// The day's copy of the working database, as the program makes it at start,
// at scale. Makes a temporary installation with N synthetic entities (the
// maker of bench_lista), then measures, alternating:
//   (a) the copy: CopiaDiaria, the engine's online backup into a new file
//       with the same key and page size, opened again and compared, named
//       and the folder tidied (each turn a new day, its copy removed after
//       the turn, outside the measurement);
//   (b) the floor: the engine's own backup of the same file: the file opened
//       with its raw key, a new file beside the destination opened with the
//       same raw key and page size, the whole database copied in one step
//       of the backup API, flushed (the engine syncs on the backup's end),
//       both closed, and the new file renamed into place. What the copy
//       adds to this is its check and naming.
//   (c) for scale only, not a floor: the file's bytes copied by read and
//       write in 1 MB blocks, flushed and renamed, as the stock tool cp
//       would (a copy that no other connection's write can tear).
// The key was derived before the turns, as the program derives it before
// the copy when it reads the user's language; the floor is given it raw.
// Usage: bench_copias [N] [turns]   (N = 100000, turns = 7)
// Last lines: "copia_ms <median>", "copia_suelo_ms <median>", "copia_ratio
// <a/b, wall clock>", "copia_cpu_ratio <a/b, processor time>"; before them
// "copia_bytes_ms" and "copia_bytes_ratio" (a/c).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "ApoyoBench.h"
#include "InstalacionSintetica.h"
#include "tarvolib/Claves.h"
#include "tarvolib/Copias.h"
#include "tarvolib/clsAdo05.h"

namespace {

const std::string CONTRASENA = "bench-copias-contraseña";

// The floor: the file's bytes into a new file beside the destination,
// flushed, renamed into place.
void CopiarBytes(const std::string& origen, const std::string& destino)
{
    const std::string nueva = destino + ".nueva";
    const int entrada = ::open(origen.c_str(), O_RDONLY | O_CLOEXEC);
    const int salida = ::open(nueva.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (entrada < 0 || salida < 0)
        bench::Abortar("the floor cannot open its files");
    std::vector<char> bloque(1 << 20);
    ssize_t leidos;
    while ((leidos = ::read(entrada, bloque.data(), bloque.size())) > 0)
        if (::write(salida, bloque.data(), static_cast<size_t>(leidos)) != leidos)
            bench::Abortar("the floor cannot write");
    if (leidos < 0 || ::fsync(salida) != 0 || ::rename(nueva.c_str(), destino.c_str()) != 0)
        bench::Abortar("the floor cannot copy");
    ::close(entrada);
    ::close(salida);
}

// The floor: the engine's backup of `origen` into a new file with the same
// raw key and page size, renamed into place.
void CopiarConMotor(const std::string& origen, const std::string& destino, const std::string& claveBruta)
{
    const std::string nueva = destino + ".nueva";
    sqlite3* fuente = bench::AbrirSuelo(origen, claveBruta);
    sqlite3* copia = nullptr;
    const std::string pagina = "PRAGMA cipher_page_size = " + std::to_string(claves::PAGINA_CIFRADA);
    if (!fuente
        || sqlite3_open_v2(nueva.c_str(), &copia, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK
        || sqlite3_key(copia, claveBruta.data(), static_cast<int>(claveBruta.size())) != SQLITE_OK
        || sqlite3_exec(copia, pagina.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        bench::Abortar("the floor cannot open its files");
    sqlite3_backup* paso = sqlite3_backup_init(copia, "main", fuente, "main");
    if (!paso || sqlite3_backup_step(paso, -1) != SQLITE_DONE || sqlite3_backup_finish(paso) != SQLITE_OK)
        bench::Abortar(std::string("the floor cannot back the file up: ") + sqlite3_errmsg(copia));
    sqlite3_close(copia);
    sqlite3_close(fuente);
    if (::rename(nueva.c_str(), destino.c_str()) != 0)
        bench::Abortar("the floor cannot rename its copy");
}

}  // namespace

int main(int argc, char** argv)
{
    const long entidades = argc > 1 ? std::max(1L, std::atol(argv[1])) : 100000;
    const int vueltas = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    const bench::CarpetaTemporal carpeta("tarvo-bench-copias");
    const std::string ruta = carpeta.Ruta().string();
    bench::Instalacion_Sintetica(ruta, CONTRASENA, entidades, false);
    const std::string base = ruta + "/datos/TARVO.db";

    // The key derived, as at start before the copy.
    {
        clsAdo05 ado;
        ConexionADO conexion;
        if (!ado.ConectaADO(conexion, base, CONTRASENA))
            bench::Abortar("the working database does not open");
        ado.DesConectaADO(conexion);
    }

    const std::string claveBruta = claves::ClaveBruta(base, CONTRASENA);

    int dia = 0;
    bench::Medidas medCopia, medSuelo, medBytes;
    const std::string suelo = ruta + "/datos/copias/suelo.db";
    auto copiar = [&] {
        char fecha[32];
        std::snprintf(fecha, sizeof fecha, "2001%02d%02d", 1 + dia / 28, 1 + dia % 28);
        ++dia;
        ResultadoCopia copia;
        medCopia.Medir([&] { copia = CopiaDiaria(base, CONTRASENA, fecha); });
        if (copia.estado != ResultadoCopia::Hecha)
            bench::Abortar("the copy failed: " + copia.error);
        std::filesystem::remove(copia.ruta);
    };
    auto copiarSuelo = [&] {
        medSuelo.Medir([&] { CopiarConMotor(base, suelo, claveBruta); });
        std::filesystem::remove(suelo);
    };
    auto copiarBytes = [&] {
        medBytes.Medir([&] { CopiarBytes(base, suelo); });
        std::filesystem::remove(suelo);
    };
    // One turn of each before measuring: the folder made, the caches warm.
    copiar();
    copiarSuelo();
    copiarBytes();
    medCopia = {};
    medSuelo = {};
    medBytes = {};
    bench::Alternar(vueltas, {copiar, copiarSuelo, copiarBytes});

    struct stat st {};
    ::stat(base.c_str(), &st);
    std::printf("entidades %ld\n", entidades);
    std::printf("tamano_mib %.1f\n", static_cast<double>(st.st_size) / (1024.0 * 1024.0));
    std::printf("copia_bytes_cpu_ms %.2f\n", medBytes.Cpu());
    std::printf("copia_bytes_ms %.2f\n", medBytes.Ms());
    std::printf("copia_bytes_ratio %.2f\n", medCopia.Ms() / medBytes.Ms());
    std::printf("copia_cpu_ms %.2f\n", medCopia.Cpu());
    std::printf("copia_suelo_cpu_ms %.2f\n", medSuelo.Cpu());
    std::printf("copia_ms %.2f\n", medCopia.Ms());
    std::printf("copia_suelo_ms %.2f\n", medSuelo.Ms());
    std::printf("copia_ratio %.2f\n", medCopia.Ms() / medSuelo.Ms());
    std::printf("copia_cpu_ratio %.2f\n", medCopia.Cpu() / medSuelo.Cpu());
    return 0;
}
