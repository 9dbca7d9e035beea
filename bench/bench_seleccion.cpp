// What selecting an entity on the list costs once the selection bar names the
// steps an incomplete entity lacks. Makes a temporary installation with N
// synthetic entities (every third incomplete: no bank account, no activity;
// the others with a row in every table), opens the entity list headless on
// it, and then measures, alternating:
//   (a) selecting an incomplete entity: the grid's current row set, the bar
//       and the buttons updated (the completeness check's area questions,
//       on one connection);
//   (b) the floor: the same seven questions straight through the engine (one
//       open with the raw key, each query stepped once, close);
//   (c) selecting a complete entity, which asks nothing.
// Usage: bench_seleccion [N] [turns]   (N = 100000, turns = 200)
// Last lines: "seleccion_cpu_ms", "seleccion_suelo_cpu_ms",
// "seleccion_cpu_ratio", "seleccion_suelo_ms", "seleccion_ratio",
// "seleccion_ms <median>" (the target is under 10 ms).

#include <sqlite3.h>

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ApoyoBench.h"
#include "controls/CaptionBar.h"
#include "controls/DataGrid.h"
#include "register/FrmEntid.h"
#include "setup/Instalacion.h"
#include "shell/Configuracion.h"
#include "shell/ModVar.h"
#include "tarvolib/Claves.h"
#include "tarvolib/Notificador.h"
#include "tarvolib/clsAdo05.h"
#include "tarvolib/clsTARVO.h"

namespace {

using bench::Reloj;

// The stored NIF of synthetic entity i: a blank and 8 digits.
std::string NIF(long i)
{
    char texto[24];
    std::snprintf(texto, sizeof texto, " %08ld", i);
    return texto;
}

bool Incompleta(long i) { return i % 3 == 0; }

// N entities in one transaction; a complete one has a row in every table.
bool Rellenar(const std::string& base, const std::string& contrasena, long entidades)
{
    clsAdo05 ado;
    ConexionADO conexion;
    if (!ado.ConectaADO(conexion, base, contrasena))
        return false;
    sqlite3* db = conexion->Manejador();
    const char* const SQL[] = {
        "INSERT INTO TBBSDAGE (DAGEFJ, DAGENIF, DAGEDISCRI, DAGERAZSOCIAL, DAGEDOMSOCIAL, DAGEMUNSOCIAL, DAGECPOSSOCIAL, "
        "DAGETFNOSOCIAL, DAGEDOMFISCAL, DAGEMUNFISCAL, DAGECPOSFISCAL, DAGETFNOFISCAL, DAGEDATOSCOR) "
        "VALUES ('B', ?1, 'ZA', 'ENTIDAD ' || ?1, 'CALLE MAYOR 1', '48020', '48001', '944000000', 'CALLE MAYOR 1', "
        "'48020', '48001', '944000000', ?2)",
        "INSERT INTO TBBSPECO (PECOFJ, PECONIF, PECODISCRI, PECODNI, PECOLETRA, PECONOMBRE, PECODOM, PECOMUN, PECOCPOS, "
        "PECOTFNO) VALUES ('B', ?1, 'ZA', '16082937', 'A', 'AITOR URIBARRI', 'CALLE MAYOR 1', '48020', '48001', "
        "'944000000')",
        "INSERT INTO TBBSREPR (REPRFJ, REPRNIF, REPRDISCRI, REPRDNI, REPRLETRA, REPRNOMBRE, REPRTIRE) "
        "VALUES ('B', ?1, 'ZA', '30571846', 'Q', 'MIREN OLABARRIETA', '01')",
        "INSERT INTO TBBSCUBA (CUBAFJ, CUBANIF, CUBADISCRI, CUBANCU, CUBACEF, CUBACS, CUBADIGC, CUBANCB, CUBACGAS, "
        "CUBAACT) VALUES ('B', ?1, 'ZA', 1, '2095', '0214', '12', '0600183472', 0, 1)",
        "INSERT INTO TBBSCNAE (CNAEFJ, CNAENIF, CNAEDISCRI, CNAECOD, CNAEDESC, CNAEREEF) "
        "VALUES ('B', ?1, 'ZA', '287', 'UTILLAJE', 0)",
    };
    std::vector<sqlite3_stmt*> sentencias;
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const char* sql : SQL) {
        sqlite3_stmt* st = nullptr;
        ok = ok && sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK;
        sentencias.push_back(st);
    }
    for (long i = 0; i < entidades && ok; ++i) {
        const std::string nif = NIF(i);
        // An incomplete entity has no account and no activity.
        const size_t tablas = Incompleta(i) ? 3 : sentencias.size();
        for (size_t t = 0; t < tablas && ok; ++t) {
            sqlite3_stmt* st = sentencias[t];
            sqlite3_bind_text(st, 1, nif.data(), static_cast<int>(nif.size()), SQLITE_TRANSIENT);
            if (t == 0)
                sqlite3_bind_int(st, 2, Incompleta(i) ? 0 : 1);
            ok = sqlite3_step(st) == SQLITE_DONE && sqlite3_reset(st) == SQLITE_OK;
        }
    }
    if (!ok)
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
    for (sqlite3_stmt* st : sentencias)
        sqlite3_finalize(st);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    ado.DesConectaADO(conexion);
    return ok;
}

// The completeness questions of one entity, on one connection.
void Suelo(const std::string& base, const std::string& claveBruta, const std::string& nif)
{
    static const char* const PREGUNTAS[] = {
        "SELECT 1 FROM TBBSREPR WHERE REPRNIF = ? AND REPRDISCRI = ? LIMIT 1",
        "SELECT 1 FROM TBBSREPR WHERE REPRNIF = ? AND REPRDISCRI = ? AND (REPRLETRA IS NULL OR REPRLETRA = '' OR "
        "REPRNOMBRE IS NULL OR REPRNOMBRE = '' OR REPRTIRE IS NULL OR REPRTIRE = '') LIMIT 1",
        "SELECT 1 FROM TBBSDAGE WHERE DAGENIF = ? AND DAGEDISCRI = ? AND (DAGEDOMSOCIAL IS NULL OR DAGEDOMSOCIAL = '' "
        "OR DAGEMUNSOCIAL IS NULL OR DAGEMUNSOCIAL = '' OR DAGECPOSSOCIAL IS NULL OR DAGECPOSSOCIAL = '' OR "
        "DAGETFNOSOCIAL IS NULL OR DAGETFNOSOCIAL = '') LIMIT 1",
        "SELECT 1 FROM TBBSDAGE WHERE DAGENIF = ? AND DAGEDISCRI = ? AND (DAGEDOMFISCAL IS NULL OR DAGEDOMFISCAL = '' "
        "OR DAGEMUNFISCAL IS NULL OR DAGEMUNFISCAL = '' OR DAGECPOSFISCAL IS NULL OR DAGECPOSFISCAL = '' OR "
        "DAGETFNOFISCAL IS NULL OR DAGETFNOFISCAL = '') LIMIT 1",
        "SELECT 1 FROM TBBSPECO WHERE PECONIF = ? AND PECODISCRI = ? AND (PECODNI IS NULL OR PECODNI = '' OR "
        "PECOLETRA IS NULL OR PECOLETRA = '' OR PECONOMBRE IS NULL OR PECONOMBRE = '' OR PECODOM IS NULL OR "
        "PECODOM = '' OR PECOMUN IS NULL OR PECOMUN = '' OR PECOCPOS IS NULL OR PECOCPOS = '' OR PECOTFNO IS NULL OR "
        "PECOTFNO = '') LIMIT 1",
        "SELECT 1 FROM TBBSCUBA WHERE CUBANIF = ? AND CUBADISCRI = ? LIMIT 1",
        "SELECT 1 FROM TBBSCNAE WHERE CNAENIF = ? AND CNAEDISCRI = ? LIMIT 1",
    };
    sqlite3* db = bench::AbrirSuelo(base, claveBruta);
    if (!db)
        bench::Abortar("the floor could not open the working database");
    for (const char* sql : PREGUNTAS)
        if (bench::LeerTodo(db, sql, {nif, "ZA"}) < 0)
            bench::Abortar(std::string("the floor could not ask: ") + sql);
    sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv)
{
    const long entidades = argc > 1 ? std::max(6L, std::atol(argv[1])) : 100000;
    const int vueltas = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    EstablecerNotificador([](const std::string& titulo, const std::string& mensaje, TipoAviso) {
        std::fprintf(stderr, "%s: %s\n", titulo.c_str(), mensaje.c_str());
    });

    const bench::CarpetaTemporal carpeta("tarvo-bench-seleccion");
    OpcionesInstalacion opciones;
    opciones.carpeta = carpeta.Ruta().string();
    opciones.datosDemo = false;
    std::string error;
    if (!CrearInstalacion(opciones, error))
        bench::Abortar("no installation: " + error);
    Leer_Configuracion(QString::fromStdString((carpeta.Ruta() / "TARVO").string()));
    gsIdioma = QStringLiteral("C");
    giIdioma = 1;
    const std::string base = RutaBaseDatos().toStdString();
    if (!Rellenar(base, gsContrasena.toStdString(), entidades))
        bench::Abortar("the entities could not be written");

    clsAdo05 ado;
    goAdo = &ado;
    clsTARVO datos;  // the list reads its rows through it
    goDatos = &datos;
    FrmEntid lista;
    lista.show();
    QApplication::processEvents();
    DataGrid* grid = lista.Entidades();
    if (grid->ContarFilas() != entidades)
        bench::Abortar("the list does not show every entity");
    // Rows in the order written: row i + 1 is entity i, incomplete when i is a
    // multiple of 3. Three of them, from the start, the middle and the end.
    const auto filaDe = [](long i) { return static_cast<int>(i / 3 * 3 + 1); };
    const int incompletas[] = {filaDe(0), filaDe(entidades / 2), filaDe(entidades - 1)};

    std::string texto;
    std::string claveBruta = claves::ClaveBruta(base, gsContrasena.toStdString());
    std::vector<double> seleccion, cpu, suelo, sueloCpu, seleccionCompleta;
    for (int i = 0; i < vueltas; ++i) {
        const int fila = incompletas[i % 3];
        const int completa = fila + 1 <= entidades ? fila + 1 : fila - 2;
        const std::string nif = NIF(fila - 1);
        auto seleccionar = [&] {
            grid->EstablecerFilaActual(completa);  // away first: the next row is a new selection
            const double inicioCpu = bench::CpuMs();
            const auto inicio = Reloj::now();
            grid->EstablecerFilaActual(fila);
            seleccion.push_back(bench::MsDesde(inicio));
            cpu.push_back(bench::CpuMs() - inicioCpu);
            texto = lista.BarraSeleccion()->Subtitulo().toStdString();
            if (texto.empty() || grid->FilaActual() != fila)
                bench::Abortar("the bar names nothing for an incomplete entity");
        };
        auto medirSuelo = [&] {
            const double inicioCpu = bench::CpuMs();
            const auto inicio = Reloj::now();
            Suelo(base, claveBruta, nif);
            suelo.push_back(bench::MsDesde(inicio));
            sueloCpu.push_back(bench::CpuMs() - inicioCpu);
        };
        // Each goes first every other turn, so neither gains from the other's warm caches.
        if (i % 2) {
            seleccionar();
            medirSuelo();
        } else {
            medirSuelo();
            seleccionar();
        }
        const auto inicio = Reloj::now();
        grid->EstablecerFilaActual(completa);
        seleccionCompleta.push_back(bench::MsDesde(inicio));
    }
    std::fill(claveBruta.begin(), claveBruta.end(), '\0');
    goAdo = nullptr;
    goDatos = nullptr;

    const double seleccion_ms = bench::Mediana(seleccion);
    const double suelo_ms = bench::Mediana(suelo);
    std::printf("entidades %ld\n", entidades);
    std::printf("vueltas %d\n", vueltas);
    std::printf("texto %s\n", texto.c_str());
    std::printf("seleccion_completa_ms %.3f\n", bench::Mediana(seleccionCompleta));
    std::printf("seleccion_p95_ms %.3f\n", bench::Percentil(seleccion, 0.95));
    std::printf("seleccion_cpu_ms %.3f\n", bench::Mediana(cpu));
    std::printf("seleccion_suelo_cpu_ms %.3f\n", bench::Mediana(sueloCpu));
    std::printf("seleccion_cpu_ratio %.3f\n", bench::Mediana(cpu) / bench::Mediana(sueloCpu));
    std::printf("seleccion_suelo_ms %.3f\n", suelo_ms);
    std::printf("seleccion_ratio %.2f\n", seleccion_ms / suelo_ms);
    std::printf("seleccion_ms %.3f\n", seleccion_ms);
    std::fflush(stdout);
    return 0;
}
