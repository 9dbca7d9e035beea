#include "ApoyoBench.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include <unistd.h>

namespace bench {

double MsDesde(Reloj::time_point inicio)
{
    return std::chrono::duration<double, std::milli>(Reloj::now() - inicio).count();
}

double CpuMs()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Percentil(std::vector<double> tiempos, double p)
{
    if (tiempos.empty())
        return 0;
    std::sort(tiempos.begin(), tiempos.end());
    return tiempos[static_cast<size_t>(p * static_cast<double>(tiempos.size() - 1) + 0.5)];
}

double Mediana(std::vector<double> tiempos)
{
    if (tiempos.empty())
        return 0;
    std::sort(tiempos.begin(), tiempos.end());
    const size_t n = tiempos.size();
    return n % 2 ? tiempos[n / 2] : (tiempos[n / 2 - 1] + tiempos[n / 2]) / 2;
}

double PicoMemoriaMiB()
{
    std::ifstream estado("/proc/self/status");
    std::string linea;
    while (std::getline(estado, linea))
        if (linea.rfind("VmHWM:", 0) == 0)
            return std::strtod(linea.c_str() + 6, nullptr) / 1024.0;  // kB
    return 0;
}

CarpetaTemporal::CarpetaTemporal(const std::string& prefijo)
{
    std::string plantilla = (std::filesystem::temp_directory_path() / (prefijo + "-XXXXXX")).string();
    if (!::mkdtemp(plantilla.data()))
        Abortar("cannot make a temporary folder");
    ruta_ = plantilla;
}

CarpetaTemporal::~CarpetaTemporal()
{
    std::error_code ec;
    std::filesystem::remove_all(ruta_, ec);
}

sqlite3* AbrirSuelo(const std::string& ruta, const std::string& claveBruta)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
        || sqlite3_key(db, claveBruta.data(), static_cast<int>(claveBruta.size())) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

long LeerTodo(sqlite3* db, const std::string& sql, const std::vector<std::string>& valores)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return -1;
    }
    for (size_t i = 0; i < valores.size(); ++i)
        sqlite3_bind_text(st, static_cast<int>(i) + 1, valores[i].data(), static_cast<int>(valores[i].size()),
                          SQLITE_STATIC);
    const int columnas = sqlite3_column_count(st);
    long filas = 0;
    // What is read goes into a sum that is kept nowhere, so no read can be left out.
    volatile unsigned long long suma = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ++filas;
        for (int c = 0; c < columnas; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
                suma = suma + static_cast<unsigned long long>(sqlite3_column_int64(st, c));
                break;
            case SQLITE_FLOAT:
                suma = suma + static_cast<unsigned long long>(sqlite3_column_double(st, c));
                break;
            case SQLITE_NULL:
                break;
            default: {
                const unsigned char* texto = sqlite3_column_text(st, c);
                const int largo = sqlite3_column_bytes(st, c);
                suma = suma + (largo > 0 ? texto[0] + texto[largo - 1] : 0u) + static_cast<unsigned>(largo);
            }
            }
        }
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? filas : -1;
}

void Abortar(const std::string& mensaje)
{
    std::fprintf(stderr, "%s\n", mensaje.c_str());
    std::exit(1);
}

}  // namespace bench
