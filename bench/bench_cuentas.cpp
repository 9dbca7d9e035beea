// What printing a creditor form costs: the installed template filled for one
// account of a demo entity (the working database twice and the auxiliary
// database, through the library) and rendered to a PDF file, headless.
//
// The filling has a floor: the same six lookups straight through the SQLite
// API (both files opened with their raw keys, every column read, nothing
// kept, closed). The rendering has none outside Qt. Fill, floor and whole
// print run alternately.
//
// Prints the first print (fonts loaded, keys derived), the filling against
// its floor, and the processor time of a print (which other programs busy on
// the machine stretch less); the last line is "ficha_ms <median>".
// bench_cuentas [TURNS [FILE]]: FILE keeps a copy of the form to look at.

#include <sqlite3.h>

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ApoyoBench.h"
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

// The form's lookups, with the values the entity's rows give them.
void Suelo(const std::string& trabajo, const std::string& claveTrabajo, const std::string& auxiliar,
           const std::string& claveAuxiliar)
{
    sqlite3* datos = bench::AbrirSuelo(trabajo, claveTrabajo);
    sqlite3* aux = bench::AbrirSuelo(auxiliar, claveAuxiliar);
    const bool ok =
        datos && aux
        && bench::LeerTodo(datos, "SELECT * FROM TBBSDAGE WHERE DAGENIF = ? AND DAGEDISCRI = ?", {NIF, DISCRIMINANTE}) == 1
        && bench::LeerTodo(datos, "SELECT * FROM TBBSCUBA WHERE CUBANIF = ? AND CUBADISCRI = ? AND CUBANCU = ?",
                           {NIF, DISCRIMINANTE, std::to_string(CUENTA)}) == 1
        && bench::LeerTodo(aux, "SELECT * FROM CONFORJUR WHERE ID_LETRA = ?", {"A"}) == 1
        && bench::LeerTodo(aux, "SELECT * FROM TBBSFJES WHERE ID_LETRA = ? AND ID_SUBT = ?", {"A", ""}) == 1
        && bench::LeerTodo(aux, "SELECT * FROM TBBSMUNI WHERE MUNICINE = ?", {"48902"}) == 1
        && bench::LeerTodo(aux, "SELECT * FROM TBBSMUNI WHERE MUNICINE = ?", {"48902"}) == 1;
    sqlite3_close(datos);
    sqlite3_close(aux);
    if (!ok)
        bench::Abortar("the floor's lookups failed");
}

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

    Informe informe;
    auto inicio = bench::Reloj::now();
    if (!Imprimir_Ficha_Acreedor(informe, CUENTA, nullptr, pdf))
        bench::Abortar(informe.TextoError().toStdString());
    const double primera = bench::MsDesde(inicio);

    const std::string trabajo = RutaBaseDatos().toStdString();
    const std::string auxiliar = RutaBaseAux().toStdString();
    const std::string claveTrabajo = claves::ClaveBruta(trabajo, gsContrasena.toStdString());
    const std::string claveAuxiliar = claves::ClaveBruta(auxiliar, gsContrasena.toStdString());

    std::vector<double> relleno, suelo, ficha, procesador;
    for (int i = 0; i < vueltas; ++i) {
        QString html;
        inicio = bench::Reloj::now();
        Preparar_Ficha_Acreedor(informe, CUENTA);
        if (!informe.Generar(html))
            bench::Abortar(informe.TextoError().toStdString());
        relleno.push_back(bench::MsDesde(inicio));

        inicio = bench::Reloj::now();
        Suelo(trabajo, claveTrabajo, auxiliar, claveAuxiliar);
        suelo.push_back(bench::MsDesde(inicio));

        const double cpu = bench::CpuMs();
        inicio = bench::Reloj::now();
        if (!Imprimir_Ficha_Acreedor(informe, CUENTA, nullptr, pdf))
            bench::Abortar(informe.TextoError().toStdString());
        ficha.push_back(bench::MsDesde(inicio));
        procesador.push_back(bench::CpuMs() - cpu);
    }
    if (argc > 2) {
        QFile::remove(QString::fromLocal8Bit(argv[2]));
        QFile::copy(pdf, QString::fromLocal8Bit(argv[2]));
    }
    const double medianaRelleno = bench::Mediana(relleno);
    const double medianaSuelo = bench::Mediana(suelo);
    std::printf("vueltas %d\n", vueltas);
    std::printf("primera_ms %.3f\n", primera);
    std::printf("relleno_ms %.3f\n", medianaRelleno);
    std::printf("relleno_suelo_ms %.3f\n", medianaSuelo);
    std::printf("relleno_ratio %.2f\n", medianaRelleno / medianaSuelo);
    std::printf("ficha_cpu_ms %.3f\n", bench::Mediana(procesador));
    std::printf("ficha_ms %.3f\n", bench::Mediana(ficha));
    return 0;
}
