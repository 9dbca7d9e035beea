/*
 * Helpers for timing benchmark work against SQLite databases opened with sqlite3_key.
 * Medidas::Medir records wall and process CPU milliseconds for one run, and Alternar interleaves
 * the runs of several sides so each goes first in turn. Percentil, Mediana and ImprimirComparacion
 * reduce the collected samples to printed figures. LeerTodo and LeerTodoValores prepare a query,
 * bind its values and step every row through LeerFilas. EjecutarHijo times a child program fed on
 * standard input, and failures that leave no result go through Abortar, which ends the process.
 */
#include "ApoyoBench.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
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
    // CPU time of every thread of the process, so work done on other threads counts too.
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Percentil(std::vector<double> tiempos, double p)
{
    if (tiempos.empty())
        return 0;
    std::sort(tiempos.begin(), tiempos.end());
    // Nearest rank, rounded: p from 0 to 1 picks from the smallest to the largest; with 5 samples
    // and p = 0.9 the index is 0.9 * 4 + 0.5 = 4.1, truncated to 4, the largest.
    return tiempos[static_cast<size_t>(p * static_cast<double>(tiempos.size() - 1) + 0.5)];
}

double Mediana(std::vector<double> tiempos)
{
    if (tiempos.empty())
        return 0;
    std::sort(tiempos.begin(), tiempos.end());
    const size_t n = tiempos.size();
    // An even count averages the two middle samples: {1, 2, 3, 4} gives (2 + 3) / 2 = 2.5.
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
    // mkdtemp replaces the six X's in place and makes the folder, and a failure ends the process.
    if (!::mkdtemp(plantilla.data()))
        Abortar("cannot make a temporary folder");
    ruta_ = plantilla;
}

CarpetaTemporal::~CarpetaTemporal()
{
    std::error_code ec;
    // The error_code form keeps a folder that is already gone, or cannot be removed, from throwing
    // out of the destructor.
    std::filesystem::remove_all(ruta_, ec);
}

sqlite3* AbrirSuelo(const std::string& ruta, const std::string& claveBruta, int tamano)
{
    sqlite3* db = nullptr;
    const std::string pagina = "PRAGMA cipher_page_size = " + std::to_string(tamano);
    if (sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
        || sqlite3_key(db, claveBruta.data(), static_cast<int>(claveBruta.size())) != SQLITE_OK
        || sqlite3_exec(db, pagina.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

namespace {

// Steps a prepared statement to its end, reading every column of every row
// as the engine gives it and keeping nothing. The rows read; -1 on failure.
long LeerFilas(sqlite3_stmt* st)
{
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
    // A step that ends in anything but SQLITE_DONE gives -1 even after some rows were read, and
    // the statement is finalized either way.
    return rc == SQLITE_DONE ? filas : -1;
}

sqlite3_stmt* Preparar(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK) {
        // On failure st may be null, and finalizing null does nothing.
        sqlite3_finalize(st);
        return nullptr;
    }
    return st;
}

}  // namespace

long LeerTodo(sqlite3* db, const std::string& sql, const std::vector<std::string>& valores)
{
    sqlite3_stmt* st = Preparar(db, sql);
    if (!st)
        return -1;
    for (size_t i = 0; i < valores.size(); ++i)
        sqlite3_bind_text(st, static_cast<int>(i) + 1, valores[i].data(), static_cast<int>(valores[i].size()),
                          SQLITE_STATIC);
    return LeerFilas(st);
}

long LeerTodoValores(sqlite3* db, const std::string& sql, const std::vector<Valor>& valores)
{
    sqlite3_stmt* st = Preparar(db, sql);
    if (!st)
        return -1;
    for (size_t i = 0; i < valores.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        switch (valores[i].tipo()) {
        case TipoValor::Nulo:
            sqlite3_bind_null(st, n);
            break;
        case TipoValor::Entero:
            sqlite3_bind_int64(st, n, valores[i].Entero());
            break;
        case TipoValor::Real:
            sqlite3_bind_double(st, n, valores[i].Real());
            break;
        case TipoValor::Texto: {
            const std::string texto = valores[i].Texto();
            // SQLITE_TRANSIENT makes SQLite copy the text, since texto is destroyed at the end of
            // this case, before the statement is stepped.
            sqlite3_bind_text(st, n, texto.data(), static_cast<int>(texto.size()), SQLITE_TRANSIENT);
        }
        }
    }
    return LeerFilas(st);
}

void Medidas::Medir(const std::function<void()>& trabajo)
{
    // The CPU readings enclose the wall-clock span.
    const double antes = CpuMs();
    const auto inicio = Reloj::now();
    trabajo();
    ms.push_back(MsDesde(inicio));
    cpu.push_back(CpuMs() - antes);
}

void Alternar(int vueltas, const std::vector<std::function<void()>>& lados)
{
    const size_t n = lados.size();
    for (int i = 0; i < vueltas; ++i)
        for (size_t j = 0; j < n; ++j)
            lados[(static_cast<size_t>(i) + j) % n]();
}

void ImprimirComparacion(const std::string& nombre, const Medidas& programa, const Medidas& suelo)
{
    const char* n = nombre.c_str();
    std::printf("%s_cpu_ms %.3f\n", n, programa.Cpu());
    std::printf("%s_suelo_cpu_ms %.3f\n", n, suelo.Cpu());
    // A ratio above 1 means programa took longer than suelo.
    std::printf("%s_cpu_ratio %.3f\n", n, programa.Cpu() / suelo.Cpu());
    std::printf("%s_ms %.3f\n", n, programa.Ms());
    std::printf("%s_suelo_ms %.3f\n", n, suelo.Ms());
    std::printf("%s_ratio %.3f\n", n, programa.Ms() / suelo.Ms());
}

TiempoHijo EjecutarHijo(const std::vector<std::string>& argumentos, const std::string& entrada)
{
    int tubo[2];
    if (argumentos.empty() || ::pipe(tubo) != 0)
        Abortar("pipe failed");
    const auto inicio = Reloj::now();
    const pid_t hijo = ::fork();
    if (hijo < 0)
        Abortar("fork failed");
    if (hijo == 0) {
        // In the child, standard input reads the pipe and standard output goes to /dev/null. Both
        // pipe ends are closed, so the child sees end of input once the parent closes its write
        // end.
        const int nulo = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        ::dup2(tubo[0], STDIN_FILENO);
        ::dup2(nulo, STDOUT_FILENO);
        ::close(tubo[0]);
        ::close(tubo[1]);
        std::vector<char*> argv;
        for (const std::string& a : argumentos)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(tubo[0]);
    size_t escrito = 0;
    // The loop handles partial writes and stops at the first error.
    while (escrito < entrada.size()) {
        const ssize_t n = ::write(tubo[1], entrada.data() + escrito, entrada.size() - escrito);
        if (n <= 0)
            break;
        escrito += static_cast<size_t>(n);
    }
    ::close(tubo[1]);
    int estado = 0;
    rusage uso{};
    // wait4 also returns the child's own resource use, and a nonzero exit or a death by signal
    // ends the benchmark.
    if (::wait4(hijo, &estado, 0, &uso) != hijo || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
        Abortar(argumentos[0] + " failed");
    TiempoHijo tiempo;
    tiempo.ms = MsDesde(inicio);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    // The child's user plus system CPU, while ms also counts the fork, the writing of the input
    // and the wait.
    tiempo.cpu = ms(uso.ru_utime) + ms(uso.ru_stime);
    return tiempo;
}

void Abortar(const std::string& mensaje)
{
    std::fprintf(stderr, "%s\n", mensaje.c_str());
    std::exit(1);
}

}  // namespace bench
