// The entity list at scale. Makes a temporary installation, fills N synthetic
// entities (every column of TBBSDAGE) in one transaction, starts the program's
// main window headless on it, and then measures, alternating:
//   (a) the list's own load: FrmEntid::Activar, the grid bound to the
//       library's read of the list, its rows ready to paint;
//   (b) the floor: the same query straight through the engine (open with the
//       raw key, every column of every row read, nothing kept, close);
//   (c) the anchor: the stock sqlcipher shell run as a child process on the
//       same file, keyed with the raw key (given on its input, never on the
//       command line), printing the list's query to nothing: what a
//       program that only reads the rows costs, process start included
//       (measured apart as "ancla_arranque_cpu_ms": the shell keyed, one
//       read of the schema).
// Usage: bench_lista [--1k] [N] [turns]   (N = 100000, turns = 7)
// --1k: the installation's databases made as before 4 KB cipher pages (1 KB
// pages, as an installation not yet updated has them); the floor and the
// anchor then open them with that page size.
// Last lines: "lista_ancla_cpu_ratio <a/c, processor time>", "lista_ms
// <median>", "suelo_ms <median>", "lista_ratio <a/b>", "lista_rss_mib <peak
// resident memory of the process, list shown>".

#include <sqlite3.h>

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "Apoyo.h"
#include "ApoyoBench.h"
#include "ApoyoBenchPrograma.h"
#include "InstalacionSintetica.h"
#include "app/MDITARVO.h"
#include "controls/DataGrid.h"
#include "controls/MessageDialog.h"
#include "register/FrmEntid.h"
#include "setup/Instalacion.h"
#include "tarvolib/Claves.h"
#include "tarvolib/Notificador.h"
#include "tarvolib/clsAdo05.h"

namespace {

using bench::Reloj;

const std::string CONTRASENA = "bench-lista-contraseña";

// What the list reads (clsTARVO::Leer_Entidades), for the floor and the
// anchor: every entity, the columns the list has.
constexpr const char* CONSULTA_LISTA =
    "SELECT DAGEFJ, substr(DAGENIF, -8) AS NIF, DAGEDISCRI, DAGERAZSOCIAL, DAGEDEPARTAMENTO, DAGEFJE, "
    "DAGEDATOSCOR FROM TBBSDAGE";

}  // namespace

int main(int argc, char** argv)
{
    const bool antiguas = argc > 1 && std::string(argv[1]) == "--1k";
    const int primero = antiguas ? 2 : 1;
    const long entidades = argc > primero ? std::max(1L, std::atol(argv[primero])) : 100000;
    const int vueltas = argc > primero + 1 ? std::max(1, std::atoi(argv[primero + 1])) : 7;
    const int pagina = antiguas ? 1024 : claves::PAGINA_CIFRADA;
    const bench::CarpetaTemporal carpeta("tarvo-bench-lista");
    const std::string ruta = carpeta.Ruta().string();
    const auto inicioRelleno = Reloj::now();
    bench::Instalacion_Sintetica(ruta, CONTRASENA, entidades, antiguas);
    const double relleno = bench::MsDesde(inicioRelleno);

    bench::Sin_Pantalla();
    QApplication aplicacion(argc, argv);
    bench::MensajeImpreso mensajes;
    MDITARVO ventana;
    if (!ventana.Cargar(QString::fromStdString(ruta + "/TARVO"), &mensajes))
        bench::Abortar("the program could not start on the installation");
    ventana.show();
    QApplication::processEvents();
    FrmEntid* lista = ventana.Lista();
    if (!lista || lista->Entidades()->ContarFilas() != entidades)
        bench::Abortar("the list does not show every entity");

    const std::string base = ruta + "/datos/" + instalacion::BASE_TRABAJO + "." + instalacion::EXTENSION;
    std::string claveBruta = claves::ClaveBruta(base, CONTRASENA);
    std::vector<double> tiemposPintado;
    bench::Medidas medLista, medSuelo, medAncla, medArranque;
    auto cargarLista = [&] {
        medLista.Medir([&] { lista->Activar(); });
        if (lista->Entidades()->ContarFilas() != entidades)
            bench::Abortar("the list lost rows");
        // The paint that follows, measured apart.
        const auto inicioPintado = Reloj::now();
        QApplication::processEvents();
        tiemposPintado.push_back(bench::MsDesde(inicioPintado));
    };
    auto leerSuelo = [&] {
        medSuelo.Medir([&] {
            sqlite3* db = bench::AbrirSuelo(base, claveBruta, pagina);
            if (!db || bench::LeerTodo(db, CONSULTA_LISTA) != entidades)
                bench::Abortar("the floor could not read the list's query");
            sqlite3_close(db);
        });
    };
    // The shell's script: the key, the page size, then the work.
    std::string clave = "PRAGMA key = \"" + claveBruta + "\";\nPRAGMA cipher_page_size = "
                        + std::to_string(pagina) + ";\n";
    auto shell = [&](bench::Medidas& medidas, const std::string& sql) {
        const bench::TiempoHijo t = bench::EjecutarHijo({"sqlcipher", "-batch", base}, clave + sql + ";\n");
        medidas.ms.push_back(t.ms);
        medidas.cpu.push_back(t.cpu);
    };
    auto ancla = [&] { shell(medAncla, CONSULTA_LISTA); };
    auto arranque = [&] { shell(medArranque, "SELECT count(*) FROM sqlite_master"); };

    bench::Alternar(vueltas, {cargarLista, leerSuelo, ancla, arranque});
    std::fill(claveBruta.begin(), claveBruta.end(), '\0');
    std::fill(clave.begin(), clave.end(), '\0');

    const double lista_ms = medLista.Ms();
    const double suelo_ms = medSuelo.Ms();
    std::printf("pagina_cifrada %d\n", pagina);
    std::printf("entidades %ld\n", entidades);
    std::printf("vueltas %d\n", vueltas);
    std::printf("relleno_ms %.0f\n", relleno);
    std::printf("pintado_ms %.1f\n", bench::Mediana(tiemposPintado));
    std::printf("lista_cpu_ms %.1f\n", medLista.Cpu());
    std::printf("suelo_cpu_ms %.1f\n", medSuelo.Cpu());
    std::printf("cpu_ratio %.3f\n", medLista.Cpu() / medSuelo.Cpu());
    std::printf("lista_max_ms %.1f\n", *std::max_element(medLista.ms.begin(), medLista.ms.end()));
    std::printf("suelo_max_ms %.1f\n", *std::max_element(medSuelo.ms.begin(), medSuelo.ms.end()));
    std::printf("ancla_ms %.1f\n", medAncla.Ms());
    std::printf("ancla_arranque_cpu_ms %.1f\n", medArranque.Cpu());
    std::printf("ancla_cpu_ms %.1f\n", medAncla.Cpu());
    std::printf("lista_ancla_cpu_ratio %.3f\n", medLista.Cpu() / medAncla.Cpu());
    std::printf("lista_ms %.1f\n", lista_ms);
    std::printf("suelo_ms %.1f\n", suelo_ms);
    std::printf("lista_ratio %.3f\n", lista_ms / suelo_ms);
    std::printf("lista_rss_mib %.1f\n", bench::PicoMemoriaMiB());
    std::fflush(stdout);
    return 0;
}
