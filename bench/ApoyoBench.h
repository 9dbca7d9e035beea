#pragma once
// What the benchmarks share: timing, the peak memory of the process, a
// temporary folder, and the floor of every measurement: the same work done
// straight through the engine's API, with the raw key and nothing kept.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tarvolib/Claves.h"
#include "tarvolib/Valor.h"

struct sqlite3;

namespace bench {

using Reloj = std::chrono::steady_clock;

double MsDesde(Reloj::time_point inicio);
// The processor time this process has used so far (user and system), in ms:
// unlike the wall clock, it does not grow while other programs hold the processor.
double CpuMs();
double Mediana(std::vector<double> tiempos);
double Percentil(std::vector<double> tiempos, double p);

// The peak resident memory of this process so far (VmHWM), in MiB.
double PicoMemoriaMiB();

// A folder of its own under the system's temporary folder, removed with
// everything in it when the object goes.
class CarpetaTemporal {
public:
    explicit CarpetaTemporal(const std::string& prefijo);
    ~CarpetaTemporal();
    CarpetaTemporal(const CarpetaTemporal&) = delete;
    CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;
    const std::filesystem::path& Ruta() const { return ruta_; }

private:
    std::filesystem::path ruta_;
};

// The floor's connection: the file opened through the engine alone, keyed
// with the raw key (claves::ClaveBruta) and given the cipher page size (by
// default the library's, claves::PAGINA_CIFRADA). Null on failure.
sqlite3* AbrirSuelo(const std::string& ruta, const std::string& claveBruta, int pagina = claves::PAGINA_CIFRADA);

// Runs `sql` with the texts bound in order, reading every column of every
// row as the engine gives it and keeping nothing. The rows read; -1 on failure.
long LeerTodo(sqlite3* db, const std::string& sql, const std::vector<std::string>& valores = {});

// The same with values of any kind bound in order.
long LeerTodoValores(sqlite3* db, const std::string& sql, const std::vector<Valor>& valores);

// The wall-clock and processor times of the turns of one side of a
// comparison, in ms.
struct Medidas {
    std::vector<double> ms, cpu;
    void Medir(const std::function<void()>& trabajo);
    double Ms() const { return Mediana(ms); }
    double Cpu() const { return Mediana(cpu); }
};

// Runs `vueltas` turns of every side, each turn starting with the next side
// (turn i with side i mod n), so that no side always gains or loses from
// the caches the one before it warmed.
void Alternar(int vueltas, const std::vector<std::function<void()>>& lados);

// Prints one side against its floor: "<nombre>_cpu_ms", "<nombre>_suelo_cpu_ms",
// "<nombre>_cpu_ratio", "<nombre>_ms", "<nombre>_suelo_ms", "<nombre>_ratio".
void ImprimirComparacion(const std::string& nombre, const Medidas& programa, const Medidas& suelo);

// Runs `argumentos` (the program first, looked up in PATH) as a child
// process with `entrada` on its standard input and its standard output
// thrown away; aborts when it cannot be run or does not end with status 0.
// Its wall-clock time and the processor time it used (user and system).
struct TiempoHijo {
    double ms = 0, cpu = 0;
};
TiempoHijo EjecutarHijo(const std::vector<std::string>& argumentos, const std::string& entrada);

// Ends the benchmark with a message on standard error.
[[noreturn]] void Abortar(const std::string& mensaje);

}  // namespace bench
