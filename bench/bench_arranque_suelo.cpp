// The floor of bench_arranque: the start of a minimal Qt Widgets program,
// built with the program's flags and measured the same way: a main window
// with a table in it, shown and painted. Started by bench_arranque with the
// clock reading of the moment before it was made; prints what it measured
// in bench_arranque's form.
//
//   bench_arranque_suelo START_NS

#include <QApplication>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QTableView>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long AhoraNs()
{
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const long long inicioNs = std::atoll(argv[1]);
    const long long enMain = AhoraNs();
    QApplication aplicacion(argc, argv);
    const long long conAplicacion = AhoraNs();
    QMainWindow ventana;
    QStandardItemModel modelo(0, 5);
    auto* tabla = new QTableView(&ventana);
    tabla->setModel(&modelo);
    ventana.setCentralWidget(tabla);
    const long long cargada = AhoraNs();
    ventana.show();
    QApplication::processEvents();
    if (!tabla->isVisible())
        return 1;
    const long long mostrada = AhoraNs();
    auto ms = [](long long desde, long long hasta) { return static_cast<double>(hasta - desde) / 1e6; };
    std::printf("%.3f 0 0 %.3f %.3f %.3f %.3f\n", ms(inicioNs, mostrada), ms(inicioNs, enMain),
                ms(enMain, conAplicacion), ms(conAplicacion, cargada), ms(cargada, mostrada));
    std::fflush(stdout);
    return 0;
}
