// What printing a creditor form costs: the installed template filled for one
// account of a demo entity (the working database twice and the auxiliary
// database, through the library) and rendered to a PDF file, headless.
//
// Prints the first run (fonts loaded, keys derived), the fill alone and the
// whole print, alternating, and the processor time of a print (which other
// work on the machine does not stretch); the last line is "ficha_ms <median>".
// bench_cuentas [RUNS [FILE]]: FILE keeps a copy of the form to look at.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <vector>

#include "controls/Informe.h"
#include "setup/Instalacion.h"
#include "shell/Configuracion.h"
#include "shell/ModVar.h"
#include "wizard/FichaAcreedor.h"

namespace {

double ProcesadorMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double Mediana(std::vector<double> tiempos)
{
    std::sort(tiempos.begin(), tiempos.end());
    return tiempos[tiempos.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    const int vueltas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;

    QTemporaryDir carpeta;
    OpcionesInstalacion opciones;
    opciones.carpeta = carpeta.path().toStdString();
    std::string error;
    if (!carpeta.isValid() || !CrearInstalacion(opciones, error)) {
        std::fprintf(stderr, "no demo installation: %s\n", error.c_str());
        return 1;
    }
    Leer_Configuracion(carpeta.filePath(QStringLiteral("TARVO")));
    gsNIF = QStringLiteral(" 48917363");  // the demo entity and its new account
    gsDiscriminante = QStringLiteral("01");
    gsIdioma = QStringLiteral("C");
    giIdioma = 1;
    constexpr qint32 CUENTA = 3;
    const QString pdf = carpeta.filePath(QStringLiteral("ficha.pdf"));

    Informe informe;
    QElapsedTimer reloj;
    reloj.start();
    if (!Imprimir_Ficha_Acreedor(informe, CUENTA, nullptr, pdf)) {
        std::fprintf(stderr, "%s\n", qPrintable(informe.TextoError()));
        return 1;
    }
    const double primera = reloj.nsecsElapsed() / 1e6;

    std::vector<double> relleno, ficha, procesador;
    for (int i = 0; i < vueltas; ++i) {
        QString html;
        reloj.restart();
        Preparar_Ficha_Acreedor(informe, CUENTA);
        const bool lleno = informe.Generar(html);
        relleno.push_back(reloj.nsecsElapsed() / 1e6);
        const double cpu = ProcesadorMs();
        reloj.restart();
        const bool impreso = Imprimir_Ficha_Acreedor(informe, CUENTA, nullptr, pdf);
        ficha.push_back(reloj.nsecsElapsed() / 1e6);
        procesador.push_back(ProcesadorMs() - cpu);
        if (!lleno || !impreso) {
            std::fprintf(stderr, "%s\n", qPrintable(informe.TextoError()));
            return 1;
        }
    }
    if (argc > 2) {
        QFile::remove(QString::fromLocal8Bit(argv[2]));
        QFile::copy(pdf, QString::fromLocal8Bit(argv[2]));
    }
    std::printf("vueltas %d\n", vueltas);
    std::printf("primera_ms %.3f\n", primera);
    std::printf("relleno_ms %.3f\n", Mediana(relleno));
    std::printf("ficha_cpu_ms %.3f\n", Mediana(procesador));
    std::printf("ficha_ms %.3f\n", Mediana(ficha));
    return 0;
}
