// Time of one export to a folder: the configuration read, a scratch folder
// of its own made and the template copied into it, the entity's rows of the
// six tables appended from the encrypted working database, and the file copied
// beside its destination, flushed and renamed into place. The entity is a
// complete one with 5 representatives, 3 bank accounts, 5 activities and 14
// documents, among a few others.
//
// The floor is the same work, step by step, straight through the SQLite API
// and POSIX (bench::SueloExportacion): the configuration file read, the
// scratch folder emptied and the template copied, the working database
// opened and keyed (with the raw key, as the program opens it after its
// first open) in every turn, the six tables appended in one transaction, the
// copy beside the destination flushed and renamed into place. The two take
// turns at going first; wall-clock and processor times of both.
//
// Prints the first export (which derives the key), percentiles, the floor
// and the ratios; the last line is "exportacion_ms <median>".

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

#include "Apoyo.h"
#include "ApoyoBench.h"
#include "Suelos.h"
#include "export/ModDisk.h"
#include "shell/Configuracion.h"
#include "shell/ModVar.h"
#include "tarvolib/Claves.h"
#include "tarvolib/clsAdo05.h"
#include "tarvolib/clsTARVO.h"

int main(int argc, char** argv)
{
    QCoreApplication aplicacion(argc, argv);
    const int vueltas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

    InstalacionPrueba instalacion;
    if (!instalacion.Valida())
        bench::Abortar("the installation could not be made");
    EntidadPrueba entidad;  // 5 representatives, 3 accounts, 5 activities, 14 documents
    std::string error;
    for (const char* otra : {" 11111111", " 22222222", " 33333333"}) {
        EntidadPrueba vecina;
        vecina.nif = otra;
        if (!Escribir_Entidad(instalacion.Trabajo().toStdString(), instalacion.Contrasena(), vecina, error))
            bench::Abortar(error);
    }
    if (!Escribir_Entidad(instalacion.Trabajo().toStdString(), instalacion.Contrasena(), entidad, error))
        bench::Abortar(error);

    Leer_Configuracion(instalacion.Programa());
    giIdioma = 1;  // the completion message is composed (no box shows)
    clsAdo05 ado;
    goAdo = &ado;
    clsTARVO datos;
    goDatos = &datos;
    gsFJ = QString::fromStdString(entidad.fj);
    gsNIF = QString::fromStdString(entidad.nif);
    gsDiscriminante = QString::fromStdString(entidad.discri);
    gsRazonSocial = QString::fromStdString(entidad.razon);
    gsDepartamento = QString::fromStdString(entidad.departamento);

    auto exportar = [] {
        if (!Exportar_Carpeta())
            bench::Abortar("the export failed");
    };
    const auto inicio = bench::Reloj::now();
    exportar();
    const double primera = bench::MsDesde(inicio);

    const std::string raiz = instalacion.Carpeta().toStdString();
    bench::SueloExportacion suelo(raiz + "TARVO.ini", instalacion.Trabajo().toStdString(),
                                  claves::ClaveBruta(instalacion.Trabajo().toStdString(), instalacion.Contrasena()),
                                  entidad.nif, entidad.discri, "suelo");
    bench::Medidas programa, medidaSuelo;
    bench::Alternar(vueltas, {[&] { programa.Medir(exportar); }, [&] { medidaSuelo.Medir([&] { suelo.Exportar(); }); }});
    goAdo = nullptr;
    goDatos = nullptr;

    std::printf("vueltas %d\n", vueltas);
    std::printf("primera_exportacion_ms %.3f\n", primera);
    std::printf("p90_ms %.3f\n", bench::Percentil(programa.ms, 0.90));
    std::printf("max_ms %.3f\n", *std::max_element(programa.ms.begin(), programa.ms.end()));
    bench::ImprimirComparacion("exportacion", programa, medidaSuelo);
    std::printf("suelo_ms %.3f\n", medidaSuelo.Ms());
    std::printf("proporcion %.2f\n", programa.Ms() / medidaSuelo.Ms());
    std::printf("exportacion_ms %.3f\n", programa.Ms());
    return 0;
}
