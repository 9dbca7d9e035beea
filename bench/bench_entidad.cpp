// A heavy entity: 200 representatives, 100 bank accounts, 300 activities and
// 14 documents (complete), in a temporary installation with the lookup
// tables, the program's main window headless on it. Each wait a user has
// with such an entity, against the same work done without the program:
//
//   paso_N        opening list step N of the data wizard (1 representatives,
//                 5 accounts, 6 activities, 7 documents): the screen made and
//                 its list loaded. Floor: a plain query for the rows and
//                 columns the list shows, straight through the engine, the
//                 file opened with the raw key and the text functions, every
//                 column of every row read. What lies between the two is the
//                 screen.
//   lista_paso_N  the step's list reloaded alone (DataGrid::Refrescar),
//                 against the same floor.
//   completitud   the completeness check (Validar_Datos_Entidad, the flag
//                 already stored, so it writes nothing). Floor: the same
//                 questions asked in one statement on one connection
//                 (bench::CompletitudSuelo).
//   ficha         the creditor form of one account written to a PDF file.
//   resumen       the entity's summary written to a PDF file.
//                 Floor of both: the statements the fill ran (recorded by
//                 the report engine) through the engine, then Qt alone
//                 rendering the same filled page (bench::RenderizarSuelo).
//   exportacion   the export to a folder. Floor: bench::SueloExportacion.
//
// Every pair takes turns at going first; wall-clock and processor times of
// each side, and their ratios.
// Usage: bench_entidad [turns]   (turns = 15)
// Last lines: the export against its floor ("exportacion_cpu_ms" ...
// "exportacion_ratio").

#include <sqlite3.h>

#include <QApplication>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Apoyo.h"
#include "ApoyoBench.h"
#include "ApoyoBenchPrograma.h"
#include "Suelos.h"
#include "app/MDITARVO.h"
#include "controls/DataGrid.h"
#include "controls/Informe.h"
#include "export/ModDisk.h"
#include "register/FrmEntid.h"
#include "shell/Configuracion.h"
#include "shell/ModVal.h"
#include "shell/ModVar.h"
#include "tarvolib/Claves.h"
#include "wizard/Asistente.h"
#include "wizard/FichaAcreedor.h"
#include "wizard/ResumenEntidad.h"

namespace {

constexpr int REPRESENTANTES = 200;
constexpr int CUENTAS = 100;
constexpr int ACTIVIDADES = 300;
constexpr int DOCUMENTOS = 14;

// The list steps, the rows each lists, and the floor's query for what the
// list shows (the entity's NIF and discriminant bound).
struct PasoLista {
    int paso;
    int filas;
    const char* suelo;
};
constexpr PasoLista PASOS[] = {
    {1, REPRESENTANTES,
     "SELECT REPRFJ, REPRNIF, REPRDISCRI, REPRDNI, REPRLETRA, REPRNOMBRE, ifnull(REPRTIRE, ''), "
     "ifnull(REPRLETRA, '') = '' OR ifnull(REPRNOMBRE, '') = '' OR ifnull(REPRTIRE, '') = '' "
     "FROM TBBSREPR WHERE REPRNIF = ? AND REPRDISCRI = ?"},
    {5, CUENTAS,
     "SELECT CUBAFJ, CUBANIF, CUBADISCRI, CUBANCU, CUBACEF, CUBACS, CUBADIGC, CUBANCB, CUBACGAS, CUBAACT, "
     "CUBACEF || CUBACS || CUBADIGC || CUBANCB FROM TBBSCUBA WHERE CUBANIF = ? AND CUBADISCRI = ? AND CUBAACT"},
    {6, ACTIVIDADES,
     "SELECT CNAEFJ, CNAENIF, CNAEDISCRI, CNAECOD, CNAEDESC, CNAEREEF FROM TBBSCNAE "
     "WHERE CNAENIF = ? AND CNAEDISCRI = ?"},
    {7, DOCUMENTOS,
     "SELECT DOCUFJ, DOCUNIF, DOCUDISCRI, DOCUCODDOC, DOCUDESC_C, DOCUDESC_E, DOCUENTREGADO FROM CONENDOC "
     "WHERE DOCUNIF = ? AND DOCUDISCRI = ?"},
};

// The step's list: its one grid.
DataGrid* Lista_Paso()
{
    QWidget* pantalla = Pantalla_Asistente();
    const auto rejillas = pantalla ? pantalla->findChildren<DataGrid*>() : QList<DataGrid*>();
    if (rejillas.size() != 1)
        bench::Abortar("a list step without its one list");
    return rejillas.front();
}

}  // namespace

int main(int argc, char** argv)
{
    const int vueltas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

    bench::Sin_Pantalla();
    QApplication aplicacion(argc, argv);
    bench::MensajeImpreso mensajes;

    InstalacionPrueba instalacion;
    if (!instalacion.Valida())
        bench::Abortar("the installation could not be made");
    EntidadPrueba entidad;
    entidad.representantes = REPRESENTANTES;
    entidad.cuentas = CUENTAS;
    entidad.actividades = ACTIVIDADES;
    entidad.documentos = DOCUMENTOS;
    std::string error;
    if (!Escribir_Entidad(instalacion.Trabajo().toStdString(), instalacion.Contrasena(), entidad, error)
        || !instalacion.Ejecutar("UPDATE TBBSDAGE SET DAGETFNOSOCIAL = '944000101', DAGETFNOFISCAL = '944000101'")
        || !instalacion.Ejecutar("UPDATE TBBSPECO SET PECOTFNO = '944000104'"))
        bench::Abortar("the entity could not be written: " + error);

    MDITARVO ventana;
    if (!ventana.Cargar(instalacion.Programa(), &mensajes))
        bench::Abortar("the program could not start on the installation");
    ventana.show();
    QApplication::processEvents();
    FrmEntid* lista = ventana.Lista();
    if (!lista || lista->Entidades()->ContarFilas() != 1)
        bench::Abortar("the list does not show the entity");
    lista->Entidades()->EstablecerFilaActual(1);
    lista->Boton(3)->click();  // Datos entidad
    QApplication::processEvents();
    if (!Pantalla_Asistente())
        bench::Abortar("the data wizard did not open");

    const std::string trabajo = RutaBaseDatos().toStdString();
    const std::string auxiliar = RutaBaseAux().toStdString();
    std::map<std::string, std::string> claves{
        {trabajo, claves::ClaveBruta(trabajo, gsContrasena.toStdString())},
        {auxiliar, claves::ClaveBruta(auxiliar, gsContrasena.toStdString())}};
    const std::string& claveTrabajo = claves.at(trabajo);

    // --- The list steps ---
    struct MedidasPaso {
        bench::Medidas abrir, recargar, suelo;
    };
    std::vector<MedidasPaso> medidasPasos(std::size(PASOS));
    for (size_t i = 0; i < std::size(PASOS); ++i) {
        const PasoLista paso = PASOS[i];
        MedidasPaso& m = medidasPasos[i];
        const auto comprobar = [&] {
            if (Lista_Paso()->ContarFilas() != paso.filas)
                bench::Abortar("step " + std::to_string(paso.paso) + " does not list its rows");
        };
        Mostrar_Paso(paso.paso);
        QApplication::processEvents();
        comprobar();
        const std::vector<Valor> valores{entidad.nif, entidad.discri};
        bench::Alternar(vueltas, {
            [&] {
                m.abrir.Medir([&] {
                    Mostrar_Paso(paso.paso);
                    QApplication::processEvents();
                });
                comprobar();
                // The screens closed go, as the event loop would let them go.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            },
            [&] {
                m.recargar.Medir([&] { Lista_Paso()->Refrescar(); });
                comprobar();
            },
            [&] {
                m.suelo.Medir([&] {
                    sqlite3* db = bench::AbrirConTextos(trabajo, claveTrabajo);
                    if (bench::LeerTodoValores(db, paso.suelo, valores) != paso.filas)
                        bench::Abortar("the floor does not read the step's rows");
                    sqlite3_close(db);
                });
            },
        });
    }
    Volver_Pantalla_Principal();
    QApplication::processEvents();

    gsFJ = QString::fromStdString(entidad.fj);
    gsNIF = QString::fromStdString(entidad.nif);
    gsDiscriminante = QString::fromStdString(entidad.discri);
    gsRazonSocial = QString::fromStdString(entidad.razon);
    gsDepartamento = QString::fromStdString(entidad.departamento);

    // --- The completeness check ---
    bench::Medidas completitud, completitudSuelo;
    Validar_Datos_Entidad();
    bench::Alternar(vueltas * 10, {
        [&] { completitud.Medir([] { Validar_Datos_Entidad(); }); },
        [&] {
            completitudSuelo.Medir([&] { bench::CompletitudSuelo(trabajo, claveTrabajo, entidad.nif, entidad.discri); });
        },
    });

    // --- The creditor form and the summary ---
    const bench::CarpetaTemporal carpeta("tarvo-bench-entidad");
    const QString pdf = QString::fromStdString((carpeta.Ruta() / "programa.pdf").string());
    const QString pdfSuelo = QString::fromStdString((carpeta.Ruta() / "suelo.pdf").string());
    Informe informe;
    const ClaveEntidad clave = Entidad_Actual();
    struct Informes {
        bench::Medidas programa, suelo;
        std::vector<Informe::ConsultaHecha> consultas;
        QString html;
        int paginas = 0;
    } ficha, resumen;
    const auto preparar = [&](Informes& i, const std::function<void()>& prepararInforme,
                              const std::function<bool()>& imprimir) {
        if (!imprimir())
            bench::Abortar(informe.TextoError().toStdString());
        i.paginas = PaginasPdf(pdf);
        prepararInforme();
        if (!informe.Generar(i.html))
            bench::Abortar(informe.TextoError().toStdString());
        i.consultas = informe.ConsultasHechas();
        bench::Alternar(vueltas, {
            [&] {
                i.programa.Medir([&] {
                    if (!imprimir())
                        bench::Abortar(informe.TextoError().toStdString());
                });
            },
            [&] {
                i.suelo.Medir([&] {
                    bench::RellenarSuelo(i.consultas, claves);
                    bench::RenderizarSuelo(i.html, pdfSuelo);
                });
            },
        });
    };
    constexpr qint32 CUENTA = CUENTAS / 2;
    preparar(
        ficha, [&] { Preparar_Ficha_Acreedor(informe, CUENTA); },
        [&] { return Imprimir_Ficha_Acreedor(informe, CUENTA, nullptr, pdf); });
    preparar(
        resumen, [&] { Preparar_Resumen_Entidad(informe, clave); },
        [&] { return Imprimir_Resumen_Entidad(informe, clave, nullptr, pdf); });

    // --- The export ---
    bench::SueloExportacion sueloExportacion(instalacion.Carpeta().toStdString() + "TARVO.ini", trabajo, claveTrabajo,
                                             entidad.nif, entidad.discri, "suelo");
    bench::Medidas exportacion, exportacionSuelo;
    if (!Exportar_Carpeta())
        bench::Abortar("the export failed");
    bench::Alternar(vueltas, {
        [&] {
            exportacion.Medir([] {
                if (!Exportar_Carpeta())
                    bench::Abortar("the export failed");
            });
        },
        [&] { exportacionSuelo.Medir([&] { sueloExportacion.Exportar(); }); },
    });
    for (auto& [base, texto] : claves)
        std::fill(texto.begin(), texto.end(), '\0');

    std::printf("vueltas %d\n", vueltas);
    std::printf("representantes %d\n", REPRESENTANTES);
    std::printf("cuentas %d\n", CUENTAS);
    std::printf("actividades %d\n", ACTIVIDADES);
    std::printf("documentos %d\n", DOCUMENTOS);
    for (size_t i = 0; i < std::size(PASOS); ++i) {
        const std::string n = std::to_string(PASOS[i].paso);
        bench::ImprimirComparacion("paso_" + n, medidasPasos[i].abrir, medidasPasos[i].suelo);
        bench::ImprimirComparacion("lista_paso_" + n, medidasPasos[i].recargar, medidasPasos[i].suelo);
    }
    bench::ImprimirComparacion("completitud", completitud, completitudSuelo);
    std::printf("ficha_consultas %zu\n", ficha.consultas.size());
    bench::ImprimirComparacion("ficha", ficha.programa, ficha.suelo);
    std::printf("resumen_paginas %d\n", resumen.paginas);
    std::printf("resumen_consultas %zu\n", resumen.consultas.size());
    bench::ImprimirComparacion("resumen", resumen.programa, resumen.suelo);
    bench::ImprimirComparacion("exportacion", exportacion, exportacionSuelo);
    return 0;
}
