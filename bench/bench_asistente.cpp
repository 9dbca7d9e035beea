// Two waits of the data wizard, each against the same work done by the
// engine alone, alternating:
//
//   completeness   Validar_Datos_Entidad for a complete entity (5
//                  representatives, 3 accounts, 5 activities, 14 documents)
//                  among 500 others, already marked complete: its questions,
//                  then whether the stored flag differs (it does not, so
//                  nothing is written), on one connection. The floor opens a
//                  connection with the raw key, asks the same questions in
//                  one statement (bench::CompletitudSuelo), and closes it.
//   municipality   the municipality search over the whole list (both filters
//                  empty, as the dialog starts): the search dialog's reading
//                  bound to its grid, the rows ready to paint. The floor opens
//                  the auxiliary database with the raw key and the same text
//                  functions, reads every municipality in the list's order
//                  (every column of every row) and closes it.
//
// The municipalities are loaded as tarvo-setup --municipios loads them: from
// FILE when given (such as the INE list), else from a synthetic list of the
// same size and shape (8,125 municipalities in 52 provinces).
//
// Usage: bench_asistente [--municipios FILE] [turns]   (turns = 200)
// Last lines: "completitud_ms <median>" and "municipio_ms <median>", after
// their floors and ratios.

#include <sqlite3.h>

#include <QApplication>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Apoyo.h"
#include "ApoyoBench.h"
#include "ApoyoBenchPrograma.h"
#include "Suelos.h"
#include "controls/DataGrid.h"
#include "controls/MessageDialog.h"
#include "setup/Importar.h"
#include "shell/Configuracion.h"
#include "shell/ModVal.h"
#include "shell/ModVar.h"
#include "tarvolib/Claves.h"
#include "tarvolib/Notificador.h"
#include "tarvolib/clsAdo05.h"
#include "wizard/FrmBuMun.h"

namespace {

using bench::Reloj;

constexpr int VECINAS = 500;
constexpr int PROVINCIAS = 52;
constexpr int MUNICIPIOS = 8125;

// The search dialog, without a window to belong to.
class Busqueda : public FrmBuMun {
public:
    Busqueda() : FrmBuMun(nullptr) {}
};

// What the search lists with both filters empty, in its order.
constexpr const char* MUNICIPIOS_SUELO =
    "SELECT MUNIMUNI, MUNIPROV, MUNICINE FROM TBBSMUNI ORDER BY MUNIPROV COLLATE NOCASE_ES, MUNIMUNI COLLATE NOCASE_ES";

// A municipality list shaped like the INE's: tab-separated with its header,
// five-digit codes, names of one to four words with accents, ñ, hyphens and
// slashes, provinces of one or two names.
void Escribir_Municipios(const std::string& fichero)
{
    static const char* const RAICES[] = {"Villa", "Castil", "Torre", "Val", "Fuente", "Santa", "Peña", "Mon",
                                         "Arri", "Zubi", "Olla", "Gaztel", "Bara", "Mendi", "Alde", "Ur"};
    static const char* const FINALES[] = {"nueva", "blanca", "franca", "mayor", "ó", "ilón", "rrieta", "aga",
                                          "ibar", "zábal", "era", "uña", "ondo", "eta", "il", "ás"};
    static const char* const SUFIJOS[] = {"", "", "", " de Abajo", " del Río", " de la Sierra", "/Goikoa",
                                           "-Ibarra", " de San Martín", ""};
    std::ofstream salida(fichero);
    salida << "municipio_id\tprovincia_id\tcmun\tdc\tnombre\tprovincia_nombre\n";
    for (int i = 0; i < MUNICIPIOS; ++i) {
        const int provincia = 1 + i % PROVINCIAS;
        const int numero = 1 + i / PROVINCIAS;
        char codigo[8];
        std::snprintf(codigo, sizeof codigo, "%02d%03d", provincia, numero);
        const unsigned h = static_cast<unsigned>(i) * 2654435761u;
        std::string nombre = std::string(RAICES[h % 16]) + FINALES[(h >> 4) % 16] + SUFIJOS[(h >> 8) % 10];
        std::string nombreProvincia = std::string(RAICES[provincia % 16]) + FINALES[(provincia * 7) % 16];
        if (provincia % 5 == 0)
            nombreProvincia += "/" + std::string(RAICES[(provincia + 3) % 16]) + "aldea";
        salida << codigo << '\t' << codigo[0] << codigo[1] << '\t' << (codigo + 2) << "\t0\t" << nombre << '\t'
               << nombreProvincia << '\n';
    }
}

// A complete entity (telephones as well) among VECINAS others.
void Escribir_Entidades(const InstalacionPrueba& instalacion, const EntidadPrueba& entidad)
{
    std::string error;
    const std::string base = instalacion.Trabajo().toStdString();
    for (int i = 0; i < VECINAS; ++i) {
        EntidadPrueba vecina;
        char nif[16];
        std::snprintf(nif, sizeof nif, " %08d", 20000000 + i);
        vecina.nif = nif;
        if (!Escribir_Entidad(base, instalacion.Contrasena(), vecina, error))
            bench::Abortar(error);
    }
    if (!Escribir_Entidad(base, instalacion.Contrasena(), entidad, error)
        || !instalacion.Ejecutar("UPDATE TBBSDAGE SET DAGETFNOSOCIAL = '944000101', DAGETFNOFISCAL = '944000101'")
        || !instalacion.Ejecutar("UPDATE TBBSPECO SET PECOTFNO = '944000104'"))
        bench::Abortar("the entities could not be written");
}

}  // namespace

int main(int argc, char** argv)
{
    std::string ficheroMunicipios;
    int vueltas = 200;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--municipios" && i + 1 < argc)
            ficheroMunicipios = argv[++i];
        else
            vueltas = std::max(1, std::atoi(argv[i]));
    }

    bench::Sin_Pantalla();
    QApplication aplicacion(argc, argv);
    bench::MensajeImpreso mensajes;
    goMensaje = &mensajes;

    InstalacionPrueba instalacion;
    if (!instalacion.Valida())
        bench::Abortar("the installation could not be made");
    const bench::CarpetaTemporal carpeta("tarvo-bench-asistente");
    if (ficheroMunicipios.empty()) {
        ficheroMunicipios = (carpeta.Ruta() / "municipios.tsv").string();
        Escribir_Municipios(ficheroMunicipios);
    }
    ResumenImportacion resumen;
    if (ImportarMunicipios(instalacion.Carpeta().toStdString(), ficheroMunicipios, resumen)
        != ResultadoImportacion::Hecha)
        bench::Abortar(resumen.error.empty() ? "the municipalities were refused" : resumen.error);
    const long municipios = resumen.cargadas;
    EntidadPrueba entidad;
    Escribir_Entidades(instalacion, entidad);

    Leer_Configuracion(instalacion.Programa());
    giIdioma = 1;
    gsIdioma = QStringLiteral("C");
    clsAdo05 ado;
    goAdo = &ado;
    gsFJ = QString::fromStdString(entidad.fj);
    gsNIF = QString::fromStdString(entidad.nif);
    gsDiscriminante = QString::fromStdString(entidad.discri);

    const std::string trabajo = RutaBaseDatos().toStdString();
    const std::string auxiliar = RutaBaseAux().toStdString();
    std::string claveTrabajo = claves::ClaveBruta(trabajo, instalacion.Contrasena());
    std::string claveAuxiliar = claves::ClaveBruta(auxiliar, instalacion.Contrasena());

    // --- Completeness ---
    auto completitud = [&] {
        const auto inicio = Reloj::now();
        Validar_Datos_Entidad();
        return bench::MsDesde(inicio);
    };
    auto completitudSuelo = [&] {
        const auto inicio = Reloj::now();
        bench::CompletitudSuelo(trabajo, claveTrabajo, entidad.nif, entidad.discri);
        return bench::MsDesde(inicio);
    };
    const double primeraCompletitud = completitud();
    if (!instalacion.Ejecutar("UPDATE TBBSDAGE SET DAGEDATOSCOR = 0 WHERE DAGENIF = ?", {entidad.nif}))
        bench::Abortar("cannot reset the flag");
    completitud();
    {
        sqlite3* db = bench::AbrirConTextos(trabajo, claveTrabajo);
        if (bench::LeerTodo(db, "SELECT 1 FROM TBBSDAGE WHERE DAGEDATOSCOR = 1 AND DAGENIF = ?", {entidad.nif}) != 1)
            bench::Abortar("the check does not find the entity complete");
        sqlite3_close(db);
    }

    // --- Municipality search ---
    Busqueda busqueda;
    if (!busqueda.TxtMunicipio()->text().isEmpty() || !busqueda.TxtProvincia()->text().isEmpty())
        bench::Abortar("the search's filters are not empty");
    auto municipio = [&] {
        const auto inicio = Reloj::now();
        busqueda.Buscar();
        const double ms = bench::MsDesde(inicio);
        if (busqueda.Lista()->ContarFilas() != municipios)
            bench::Abortar("the search does not list every municipality");
        return ms;
    };
    auto municipioSuelo = [&] {
        const auto inicio = Reloj::now();
        sqlite3* db = bench::AbrirConTextos(auxiliar, claveAuxiliar);
        if (bench::LeerTodo(db, MUNICIPIOS_SUELO) != municipios)
            bench::Abortar("the floor does not read every municipality");
        sqlite3_close(db);
        return bench::MsDesde(inicio);
    };

    // Wall clock and processor time of each side; the processor time is what
    // other programs busy on the machine disturb less.
    struct Medidas {
        std::vector<double> ms, cpu;
        void Medir(const std::function<double()>& trabajo)
        {
            const double antes = bench::CpuMs();
            ms.push_back(trabajo());
            cpu.push_back(bench::CpuMs() - antes);
        }
    };
    Medidas tCompletitud, sCompletitud, tMunicipio, sMunicipio;
    for (int i = 0; i < vueltas; ++i) {
        // Each goes first every other turn, so neither gains from the other's warm caches.
        if (i % 2) {
            tCompletitud.Medir(completitud);
            sCompletitud.Medir(completitudSuelo);
            tMunicipio.Medir(municipio);
            sMunicipio.Medir(municipioSuelo);
        } else {
            sCompletitud.Medir(completitudSuelo);
            tCompletitud.Medir(completitud);
            sMunicipio.Medir(municipioSuelo);
            tMunicipio.Medir(municipio);
        }
    }
    goAdo = nullptr;
    std::fill(claveTrabajo.begin(), claveTrabajo.end(), '\0');
    std::fill(claveAuxiliar.begin(), claveAuxiliar.end(), '\0');

    const double completitud_ms = bench::Mediana(tCompletitud.ms);
    const double completitudSuelo_ms = bench::Mediana(sCompletitud.ms);
    const double municipio_ms = bench::Mediana(tMunicipio.ms);
    const double municipioSuelo_ms = bench::Mediana(sMunicipio.ms);
    std::printf("vueltas %d\n", vueltas);
    std::printf("municipios %ld\n", municipios);
    std::printf("primera_completitud_ms %.3f\n", primeraCompletitud);
    std::printf("completitud_p90_ms %.3f\n", bench::Percentil(tCompletitud.ms, 0.90));
    std::printf("municipio_p90_ms %.3f\n", bench::Percentil(tMunicipio.ms, 0.90));
    std::printf("completitud_cpu_ms %.3f\n", bench::Mediana(tCompletitud.cpu));
    std::printf("completitud_suelo_cpu_ms %.3f\n", bench::Mediana(sCompletitud.cpu));
    std::printf("municipio_cpu_ms %.3f\n", bench::Mediana(tMunicipio.cpu));
    std::printf("municipio_suelo_cpu_ms %.3f\n", bench::Mediana(sMunicipio.cpu));
    std::printf("completitud_cpu_ratio %.3f\n", bench::Mediana(tCompletitud.cpu) / bench::Mediana(sCompletitud.cpu));
    std::printf("municipio_cpu_ratio %.3f\n", bench::Mediana(tMunicipio.cpu) / bench::Mediana(sMunicipio.cpu));
    std::printf("completitud_suelo_ms %.3f\n", completitudSuelo_ms);
    std::printf("completitud_ratio %.3f\n", completitud_ms / completitudSuelo_ms);
    std::printf("municipio_suelo_ms %.3f\n", municipioSuelo_ms);
    std::printf("municipio_ratio %.3f\n", municipio_ms / municipioSuelo_ms);
    std::printf("completitud_ms %.3f\n", completitud_ms);
    std::printf("municipio_ms %.3f\n", municipio_ms);
    return 0;
}
