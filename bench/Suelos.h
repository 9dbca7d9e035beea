#pragma once
// The floors that several benchmarks share: the same work as the program's
// export, report fill and report rendering, done straight through the
// engine's API, POSIX and Qt alone.

#include <QString>

#include <map>
#include <string>
#include <vector>

#include "controls/Informe.h"

struct sqlite3;

namespace bench {

// One export of an entity to a folder, as the program makes it, step by
// step: the configuration file read (section "Disk"), the scratch folder
// emptied of its files and the template copied into it, the working
// database opened and keyed with the raw key, the template attached and the
// entity's rows of the six tables appended in one transaction, the file
// copied to a new file beside its destination, flushed, renamed into place
// and the folder flushed.
class SueloExportacion {
public:
    // `ini`: the installation's configuration file; `destino`: the folder
    // name under UBIFICH (the program's is the entity's name).
    SueloExportacion(std::string ini, std::string trabajo, std::string claveBruta, std::string nif,
                     std::string discriminante, std::string destino);
    ~SueloExportacion();
    void Exportar();

private:
    std::string ini_, trabajo_, claveBruta_, nif_, discriminante_, destino_;
    std::vector<std::string> sentencias_;
};

// The statements of a report fill (Informe::ConsultasHechas) run again: one
// connection per data source, opened with the raw key of its file
// (`claves`, by path) when first needed, every column of every row read,
// all closed at the end.
void RellenarSuelo(const std::vector<Informe::ConsultaHecha>& consultas,
                   const std::map<std::string, std::string>& claves);

// Filled report HTML rendered to a PDF file by Qt alone, as the report
// engine renders it: a text document laid out at 96 dots an inch for the
// printable area of an A4 page with margins of 15 and 12 mm, printed on a
// PDF writer with that page, into a file saved whole.
void RenderizarSuelo(const QString& html, const QString& pdf);

// Opens `ruta` as the floor does (AbrirSuelo) with the text functions every
// connection of the program has, which its queries may use; aborts on
// failure.
sqlite3* AbrirConTextos(const std::string& ruta, const std::string& claveBruta);

// The completeness check of a complete entity whose flag is stored: its
// questions (and whether the stored flag differs) asked in one statement on
// one connection opened with AbrirConTextos, nothing written.
void CompletitudSuelo(const std::string& trabajo, const std::string& claveBruta, const std::string& nif,
                      const std::string& discriminante);

// Runs a statement straight through the engine; aborts on failure.
void Ejecutar(sqlite3* db, const std::string& sql, const std::vector<std::string>& valores = {});

}  // namespace bench
