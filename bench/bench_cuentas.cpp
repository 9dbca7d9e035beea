// What printing a creditor form costs: the installed template filled for one
// account of a demo entity (the working database twice and the auxiliary
// database, through the library) and rendered to a PDF file, headless.
//
// Each part has its floor: the filling, the same statements the fill ran
// (recorded by the report engine) straight through the SQLite API, each
// file opened with its raw key, every column read, nothing kept; the
// rendering, Qt alone rendering the same filled HTML to a PDF file with the
// same page set-up (bench::RenderizarSuelo); the whole print, both floors
// one after the other. The sides take turns at going first; wall-clock and
// processor times of each.
//
// Prints the first print (fonts loaded, keys derived), each part against
// its floor (the rendering's share of a print being the print less its
// filling); the last lines compare the whole print with its floor
// ("ficha_cpu_ms" ... "ficha_ms <median>", "ficha_suelo_ms", "ficha_ratio").
// bench_cuentas [TURNS [FILE]]: FILE keeps a copy of the form to look at.

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ApoyoBench.h"
#include "Suelos.h"
#include "controls/Informe.h"
#include "setup/Instalacion.h"
#include "shell/Configuracion.h"
#include "shell/ModVar.h"
#include "tarvolib/Claves.h"
#include "wizard/FichaAcreedor.h"

namespace {

// The demo entity taken over from the register, and its new account.
constexpr const char* NIF = " 48917363";
constexpr const char* DISCRIMINANTE = "01";
constexpr qint32 CUENTA = 3;

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    const int vueltas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;

    bench::CarpetaTemporal carpeta("tarvo-bench-cuentas");
    OpcionesInstalacion opciones;
    opciones.carpeta = carpeta.Ruta().string();
    std::string error;
    if (!CrearInstalacion(opciones, error))
        bench::Abortar("no demo installation: " + error);
    Leer_Configuracion(QString::fromStdString((carpeta.Ruta() / "TARVO").string()));
    gsNIF = QString::fromLatin1(NIF);
    gsDiscriminante = QString::fromLatin1(DISCRIMINANTE);
    gsIdioma = QStringLiteral("C");
    giIdioma = 1;
    const QString pdf = QString::fromStdString((carpeta.Ruta() / "ficha.pdf").string());
    const QString pdfSuelo = QString::fromStdString((carpeta.Ruta() / "suelo.pdf").string());

    Informe informe;
    auto inicio = bench::Reloj::now();
    if (!Imprimir_Ficha_Acreedor(informe, CUENTA, nullptr, pdf))
        bench::Abortar(informe.TextoError().toStdString());
    const double primera = bench::MsDesde(inicio);

    // What the floors work on: the statements of a fill and the page it made.
    QString html;
    Preparar_Ficha_Acreedor(informe, CUENTA);
    if (!informe.Generar(html))
        bench::Abortar(informe.TextoError().toStdString());
    const std::vector<Informe::ConsultaHecha> consultas = informe.ConsultasHechas();
    std::map<std::string, std::string> claves;
    for (const auto& consulta : consultas)
        if (!claves.count(consulta.base))
            claves[consulta.base] = claves::ClaveBruta(consulta.base, gsContrasena.toStdString());

    bench::Medidas relleno, rellenoSuelo, render, ficha, fichaSuelo;
    bench::Alternar(vueltas, {
        [&] {
            relleno.Medir([&] {
                QString pagina;
                Preparar_Ficha_Acreedor(informe, CUENTA);
                if (!informe.Generar(pagina))
                    bench::Abortar(informe.TextoError().toStdString());
            });
        },
        [&] { rellenoSuelo.Medir([&] { bench::RellenarSuelo(consultas, claves); }); },
        [&] { render.Medir([&] { bench::RenderizarSuelo(html, pdfSuelo); }); },
        [&] {
            ficha.Medir([&] {
                if (!Imprimir_Ficha_Acreedor(informe, CUENTA, nullptr, pdf))
                    bench::Abortar(informe.TextoError().toStdString());
            });
        },
        [&] {
            fichaSuelo.Medir([&] {
                bench::RellenarSuelo(consultas, claves);
                bench::RenderizarSuelo(html, pdfSuelo);
            });
        },
    });
    for (auto& [base, clave] : claves)
        std::fill(clave.begin(), clave.end(), '\0');
    if (argc > 2) {
        QFile::remove(QString::fromLocal8Bit(argv[2]));
        QFile::copy(pdf, QString::fromLocal8Bit(argv[2]));
    }
    std::printf("vueltas %d\n", vueltas);
    std::printf("consultas %zu\n", consultas.size());
    std::printf("primera_ms %.3f\n", primera);
    bench::ImprimirComparacion("relleno", relleno, rellenoSuelo);
    // The rendering's share of a print: the print less its filling.
    std::printf("render_cpu_ms %.3f\n", ficha.Cpu() - relleno.Cpu());
    std::printf("render_suelo_cpu_ms %.3f\n", render.Cpu());
    std::printf("render_cpu_ratio %.3f\n", (ficha.Cpu() - relleno.Cpu()) / render.Cpu());
    std::printf("render_suelo_ms %.3f\n", render.Ms());
    bench::ImprimirComparacion("ficha", ficha, fichaSuelo);
    return 0;
}
