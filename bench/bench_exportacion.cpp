// Time of one export to a folder: the configuration read, a scratch folder
// of its own made and the template copied into it, the entity's rows of the
// six tables appended from the encrypted working database, and the file copied
// beside its destination, flushed and renamed into place. The entity is a
// complete one with 5 representatives, 3 bank accounts, 5 activities and 14
// documents, among a few others.
//
// The floor is the same work straight through the SQLite API on a connection
// kept open: copy the template, attach it, append the six tables in one
// transaction, detach, copy the file to the destination and flush it. Both
// run alternately.
//
// Prints the first export (which derives the key), percentiles, the floor
// and the ratio; the last line is "exportacion_ms <median>".

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "Apoyo.h"
#include "export/ModDisk.h"
#include "shell/Configuracion.h"
#include "shell/ModVar.h"
#include "tarvolib/clsAdo05.h"

namespace fs = std::filesystem;
using Reloj = std::chrono::steady_clock;

namespace {

double Desde(Reloj::time_point inicio)
{
    return std::chrono::duration<double, std::milli>(Reloj::now() - inicio).count();
}

[[noreturn]] void Fallo(const char* que)
{
    std::fprintf(stderr, "%s\n", que);
    std::exit(1);
}

double Mediana(std::vector<double> tiempos)
{
    std::sort(tiempos.begin(), tiempos.end());
    return tiempos[tiempos.size() / 2];
}

// The same work straight through the engine.
class Suelo {
public:
    Suelo(const std::string& trabajo, const std::string& contrasena, const std::string& plantilla,
          const std::string& temporal, const std::string& destino, const std::string& nif, const std::string& discri)
        : plantilla_(plantilla), temporal_(temporal), destino_(destino), nif_(nif), discri_(discri)
    {
        if (sqlite3_open_v2(trabajo.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
            || sqlite3_key(db_, contrasena.data(), static_cast<int>(contrasena.size())) != SQLITE_OK
            || sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
            Fallo("the floor cannot open the working database");
        fs::create_directories(fs::path(destino).parent_path());
    }
    ~Suelo() { sqlite3_close_v2(db_); }

    double Medir()
    {
        const auto inicio = Reloj::now();
        fs::copy_file(plantilla_, temporal_, fs::copy_options::overwrite_existing);
        Ejecutar("ATTACH DATABASE ? AS exportacion KEY ''", {temporal_});
        Ejecutar("PRAGMA exportacion.synchronous = OFF", {});
        Ejecutar("BEGIN", {});
        for (const char* codigo : {"DAGE", "CNAE", "CUBA", "DOCU", "REPR", "PECO"}) {
            const std::string tabla = std::string("TBBS") + codigo;
            Ejecutar("INSERT INTO exportacion." + tabla + " SELECT * FROM main." + tabla + " WHERE " + codigo
                         + "NIF = ? AND " + codigo + "DISCRI = ?",
                     {nif_, discri_});
        }
        Ejecutar("COMMIT", {});
        Ejecutar("DETACH DATABASE exportacion", {});
        fs::copy_file(temporal_, destino_, fs::copy_options::overwrite_existing);
        const int fd = ::open(destino_.c_str(), O_WRONLY);
        if (fd < 0 || ::fsync(fd) != 0)
            Fallo("the floor cannot flush its copy");
        ::close(fd);
        return Desde(inicio);
    }

private:
    void Ejecutar(const std::string& sql, const std::vector<std::string>& valores)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            Fallo(sqlite3_errmsg(db_));
        for (size_t i = 0; i < valores.size(); ++i)
            sqlite3_bind_text(st, static_cast<int>(i + 1), valores[i].c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_DONE)
            Fallo(sqlite3_errmsg(db_));
        sqlite3_finalize(st);
    }

    sqlite3* db_ = nullptr;
    std::string plantilla_, temporal_, destino_, nif_, discri_;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication aplicacion(argc, argv);
    const int vueltas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

    InstalacionPrueba instalacion;
    if (!instalacion.Valida())
        Fallo("the installation could not be made");
    EntidadPrueba entidad;  // 5 representatives, 3 accounts, 5 activities, 14 documents
    std::string error;
    for (const char* otra : {" 11111111", " 22222222", " 33333333"}) {
        EntidadPrueba vecina;
        vecina.nif = otra;
        if (!Escribir_Entidad(instalacion.Trabajo().toStdString(), instalacion.Contrasena(), vecina, error))
            Fallo(error.c_str());
    }
    if (!Escribir_Entidad(instalacion.Trabajo().toStdString(), instalacion.Contrasena(), entidad, error))
        Fallo(error.c_str());

    Leer_Configuracion(instalacion.Programa());
    giIdioma = 1;  // the completion message is composed (no box shows)
    clsAdo05 ado;
    goAdo = &ado;
    gsFJ = QString::fromStdString(entidad.fj);
    gsNIF = QString::fromStdString(entidad.nif);
    gsDiscriminante = QString::fromStdString(entidad.discri);
    gsRazonSocial = QString::fromStdString(entidad.razon);
    gsDepartamento = QString::fromStdString(entidad.departamento);

    auto exportar = [] {
        const auto inicio = Reloj::now();
        if (!Exportar_Carpeta())
            Fallo("the export failed");
        return Desde(inicio);
    };
    const double primera = exportar();

    const std::string raiz = instalacion.Carpeta().toStdString();
    Suelo suelo(instalacion.Trabajo().toStdString(), instalacion.Contrasena(),
                (gsUbicacionDisco + gsBaseDisco).toStdString(), raiz + "tmp/suelo.db", raiz + "suelo/suelo.db",
                entidad.nif, entidad.discri);
    std::vector<double> tiempos, suelos;
    for (int i = 0; i < vueltas; ++i) {
        tiempos.push_back(exportar());
        suelos.push_back(suelo.Medir());
    }
    goAdo = nullptr;

    const double mediana = Mediana(tiempos);
    const double medianaSuelo = Mediana(suelos);
    std::sort(tiempos.begin(), tiempos.end());
    std::printf("vueltas %d\n", vueltas);
    std::printf("primera_exportacion_ms %.3f\n", primera);
    std::printf("p90_ms %.3f\n", tiempos[static_cast<size_t>(0.9 * (tiempos.size() - 1))]);
    std::printf("max_ms %.3f\n", tiempos.back());
    std::printf("suelo_ms %.3f\n", medianaSuelo);
    std::printf("proporcion %.2f\n", mediana / medianaSuelo);
    std::printf("exportacion_ms %.3f\n", mediana);
    return 0;
}
