#pragma once
// What the benchmarks share: timing, the peak memory of the process, a
// temporary folder, and the floor of every measurement: the same work done
// straight through the engine's API, with the raw key and nothing kept.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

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
// with the raw key (claves::ClaveBruta). Null on failure.
sqlite3* AbrirSuelo(const std::string& ruta, const std::string& claveBruta);

// Runs `sql` with the texts bound in order, reading every column of every
// row as the engine gives it and keeping nothing. The rows read; -1 on failure.
long LeerTodo(sqlite3* db, const std::string& sql, const std::vector<std::string>& valores = {});

// Ends the benchmark with a message on standard error.
[[noreturn]] void Abortar(const std::string& mensaje);

}  // namespace bench
