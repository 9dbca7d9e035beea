#pragma once
// Bringing an installation made by an earlier version up to date: its three
// encrypted databases rewritten in the cipher pages new installations have
// (tarvolib/Migracion.h), one after the other. The program opens them
// either way; rewritten, every query reads a quarter of the pages.

#include <string>
#include <vector>

// What the old file of each rewritten database is kept as, followed by the
// time of the update (YYYYMMDD-HHMMSS): TARVO.db.antes-actualizar-...
inline constexpr const char* SUFIJO_ANTES_DE_ACTUALIZAR = ".antes-actualizar-";

// What this release's report template is written as beside one of the
// installation's that differs from it: resumen_entidad.html.nuevo.
inline constexpr const char* SUFIJO_PLANTILLA_NUEVA = ".nuevo";

enum class ResultadoActualizacion {
    Hecha,      // every database has the new pages
    Rechazada,  // no installation there: nothing touched
    Fallida     // a database could not be rewritten: it and the ones after it are as they were
};

// Rewrites the databases of the installation in `carpeta` that still have
// the old page size, each old file kept beside it (SUFIJO_ANTES_DE_ACTUALIZAR),
// adds the table of banks, the configuration key RESUMEN and the report
// templates it lacks (a template of its own that differs is kept, this
// release's written beside it: SUFIJO_PLANTILLA_NUEVA), and gives the
// installation a new one's modes; `informe` receives one line per database (what was done
// to it), `error` why it stopped.
ResultadoActualizacion ActualizarInstalacion(const std::string& carpeta, std::vector<std::string>& informe,
                                             std::string& error);
