// Start-up: the time from the program's process start to the entity list
// shown, headless, on a temporary demo installation, and the part of it spent
// deriving keys from the password (the one step allowed to be slow: once per
// file and password).
//
// Each turn starts a fresh process that does what the program's main() does
// and reports when the list has been shown and painted; the clock starts in
// the parent just before the process is made, so loading the program and its
// libraries counts. The processor time of each start is the child's own
// (user and system).
//
// The floor is the start of a minimal Qt Widgets program built with the same
// flags (bench_arranque_suelo: a main window with a table, shown and
// painted), measured the same way; the two take turns at going first.
// Usage: bench_arranque [turns] (9).
// Last lines: the start against its floor ("arranque_cpu_ms" ... "arranque_ms
// <median>", "arranque_suelo_ms", "arranque_ratio"), "derivaciones <count>",
// "derivacion_ms <median>", "arranque_sin_derivacion_ms <median>".

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ApoyoBench.h"
#include "app/MDITARVO.h"
#include "controls/DataGrid.h"
#include "register/FrmEntid.h"
#include "setup/Instalacion.h"
#include "shell/Mensajes.h"
#include "tarvolib/Claves.h"

namespace {

constexpr const char* MODO_HIJO = "--arranque";

long long AhoraNs()
{
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// The program's start, as main() makes it; prints what it measured.
int Arrancar(int argc, char** argv, const std::string& programa, long long inicioNs)
{
    const long long enMain = AhoraNs();
    ::alarm(60);  // a message box nobody closes must not hang the benchmark
    QApplication aplicacion(argc, argv);
    Encaminar_Avisos_Libreria();
    const long long conAplicacion = AhoraNs();
    MDITARVO ventana;
    if (!ventana.Cargar(QString::fromStdString(programa)))
        return 1;
    const long long cargada = AhoraNs();
    ventana.show();
    QApplication::processEvents();
    const FrmEntid* lista = ventana.Lista();
    if (!lista || !lista->isVisible() || lista->Entidades()->ContarFilas() == 0)
        return 1;
    const long long mostrada = AhoraNs();
    const claves::Derivaciones derivaciones = claves::DerivacionesHechas();
    auto ms = [](long long desde, long long hasta) { return static_cast<double>(hasta - desde) / 1e6; };
    std::printf("%.3f %ld %.3f %.3f %.3f %.3f %.3f\n", ms(inicioNs, mostrada), derivaciones.cuantas,
                derivaciones.milisegundos, ms(inicioNs, enMain), ms(enMain, conAplicacion), ms(conAplicacion, cargada),
                ms(cargada, mostrada));
    std::fflush(stdout);
    return 0;
}

struct Vuelta {
    double arranque = 0;
    long derivaciones = 0;
    double derivacion = 0;
    // The phases: loading the program, the application object, the main
    // window's start-up (configuration, language, service objects), showing it
    // with the list.
    double carga = 0, aplicacion = 0, inicio = 0, muestra = 0;
    double cpu = 0;  // the child's processor time
};

// Starts `ejecutable` with `argumentos` and the clock reading of now after
// them, and reads back what it measured.
Vuelta Medir(const std::string& ejecutable, std::vector<std::string> argumentos)
{
    int tubo[2];
    if (::pipe(tubo) != 0)
        bench::Abortar("pipe failed");
    const std::string inicio = std::to_string(AhoraNs());
    const pid_t hijo = ::fork();
    if (hijo < 0)
        bench::Abortar("fork failed");
    if (hijo == 0) {
        ::dup2(tubo[1], STDOUT_FILENO);
        ::close(tubo[0]);
        ::close(tubo[1]);
        argumentos.insert(argumentos.begin(), ejecutable);
        argumentos.push_back(inicio);
        std::vector<char*> argv;
        for (std::string& argumento : argumentos)
            argv.push_back(argumento.data());
        argv.push_back(nullptr);
        ::execv(ejecutable.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(tubo[1]);
    std::string salida;
    char bufer[256];
    ssize_t leidos;
    while ((leidos = ::read(tubo[0], bufer, sizeof bufer)) > 0)
        salida.append(bufer, static_cast<size_t>(leidos));
    ::close(tubo[0]);
    int estado = 0;
    rusage uso{};
    if (::wait4(hijo, &estado, 0, &uso) != hijo || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
        bench::Abortar(ejecutable + " did not show its window");
    Vuelta v;
    v.cpu = static_cast<double>(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1e3
            + static_cast<double>(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e3;
    if (std::sscanf(salida.c_str(), "%lf %ld %lf %lf %lf %lf %lf", &v.arranque, &v.derivaciones, &v.derivacion,
                    &v.carga, &v.aplicacion, &v.inicio, &v.muestra)
        != 7)
        bench::Abortar("the program's start could not be measured");
    return v;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == MODO_HIJO)
        return Arrancar(argc, argv, argv[2], std::atoll(argv[3]));

    const int vueltas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const bench::CarpetaTemporal carpeta("tarvo-bench-arranque");
    OpcionesInstalacion opciones;
    opciones.carpeta = carpeta.Ruta().string();
    opciones.datosDemo = true;
    std::string error;
    if (!CrearInstalacion(opciones, error))
        bench::Abortar(error);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    char ejecutable[4096];
    const ssize_t largo = ::readlink("/proc/self/exe", ejecutable, sizeof ejecutable - 1);
    if (largo <= 0)
        bench::Abortar("cannot find this program");
    ejecutable[largo] = '\0';
    const std::string programa = (carpeta.Ruta() / "TARVO").string();

    std::vector<double> arranques, derivaciones, resto, cargas, aplicaciones, inicios, muestras;
    bench::Medidas programaMedido, suelo;
    long cuantas = 0;
    auto arrancar = [&] {
        const Vuelta v = Medir(ejecutable, {MODO_HIJO, programa});
        arranques.push_back(v.arranque);
        derivaciones.push_back(v.derivacion);
        resto.push_back(v.arranque - v.derivacion);
        cargas.push_back(v.carga);
        aplicaciones.push_back(v.aplicacion);
        inicios.push_back(v.inicio);
        muestras.push_back(v.muestra);
        cuantas = std::max(cuantas, v.derivaciones);
        programaMedido.ms.push_back(v.arranque);
        programaMedido.cpu.push_back(v.cpu);
    };
    auto arrancarSuelo = [&] {
        const Vuelta v = Medir(SUELO_ARRANQUE, {});
        suelo.ms.push_back(v.arranque);
        suelo.cpu.push_back(v.cpu);
    };
    bench::Alternar(vueltas, {arrancar, arrancarSuelo});
    std::printf("vueltas %d\n", vueltas);
    std::printf("hasta_main_ms %.1f\n", bench::Mediana(cargas));
    std::printf("qapplication_ms %.1f\n", bench::Mediana(aplicaciones));
    std::printf("ventana_cargar_ms %.1f\n", bench::Mediana(inicios));
    std::printf("mostrar_lista_ms %.1f\n", bench::Mediana(muestras));
    std::printf("arranque_max_ms %.1f\n", *std::max_element(arranques.begin(), arranques.end()));
    bench::ImprimirComparacion("arranque", programaMedido, suelo);
    std::printf("derivaciones %ld\n", cuantas);
    std::printf("derivacion_ms %.1f\n", bench::Mediana(derivaciones));
    std::printf("arranque_sin_derivacion_ms %.1f\n", bench::Mediana(resto));
    return 0;
}
