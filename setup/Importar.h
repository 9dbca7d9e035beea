#pragma once
// Loading an official list into an installation's lookup tables. A list is
// UTF-8 text, one row a line, its cells separated by tabs, with a first line
// naming the columns (in any order; other columns are ignored). All rows or
// none are loaded: one refused row leaves the table as it was. A row whose
// value is longer than its column's width in the schema is refused; so is a
// list that is no regular file (a folder, a device, a pipe) or is larger
// than LARGO_MAXIMO_LISTA, before a row of it is read.

#include <cstddef>
#include <string>
#include <vector>

#include "setup/Instalacion.h"

#include "tarvolib/Valor.h"

// The largest list read: the official lists are far smaller (the INE's
// municipalities about 0.4 MB, the whole register of the Bank of Spain with
// its 51 columns about 0.9 MB), and a list is held in memory whole while
// it is checked.
inline constexpr size_t LARGO_MAXIMO_LISTA = 32 * 1024 * 1024;

struct ResumenImportacion {
    struct Rechazo {
        long linea;          // line of the file, the header being line 1
        std::string razon;
    };
    long leidas = 0;         // rows read (blank lines do not count)
    long cargadas = 0;       // rows loaded: all read but the left out, or none
    long omitidas = 0;       // rows the table does not take, left out
    std::string omision;     // what those are, for the summary
    std::vector<Rechazo> rechazos;
    bool noUtf8 = false;     // some row was refused for not being UTF-8
    std::string error;       // what stopped the whole import (file, header, installation, database)
};

enum class ResultadoImportacion {
    Hecha,      // the table now holds the list
    Rechazada,  // the list or the installation was refused: nothing changed
    Fallida     // the database could not be written: nothing changed
};

// Replaces the municipalities (TBBSMUNI) of the installation in
// `carpetaInstalacion` with the INE list in `fichero`, whose header names
// municipio_id (the 5-digit code), nombre and provincia_nombre.
ResultadoImportacion ImportarMunicipios(const std::string& carpetaInstalacion, const std::string& fichero,
                                        ResumenImportacion& resumen);

// Replaces the CNAE 93 codes (TBBSCNAE93) with the list in `fichero`, whose
// header names codigo, descripcion_es, descripcion_eu and optionally seccion.
// Three-digit groups are loaded ("151" or "15.1"); rows of sections,
// divisions and classes are left out. A group's section, when the list does
// not give it, follows from its division.
ResultadoImportacion ImportarCnae(const std::string& carpetaInstalacion, const std::string& fichero,
                                  ResumenImportacion& resumen);

// Replaces the banks (TBBSBANCOS) with the Banco de España's register of
// entities in `fichero`: the register's own tab-separated text, whole (its
// 51 columns) or only the columns the table takes (COD_BE, COD_TIPO,
// NOMBRE105, NOMBRE35, SIGLAVIA, NOMBREVIA, NUMEROVIA, RESTODOM, CODPOSTAL,
// POBLACION, FECHAALTA, FCHBAJA, CODENTSUC). Entities of types that hold no
// customer accounts are left out. Dates are stored as YYYY-MM-DD (NULL when
// none), the address as one line, an all-digit postal code shorter than five
// digits padded with zeros. An installation without the table gets it.
ResultadoImportacion ImportarBancos(const std::string& carpetaInstalacion, const std::string& fichero,
                                    ResumenImportacion& resumen);

// The register's copy compiled into tarvo-setup (setup/datos/), read as
// ImportarBancos reads a file: the rows of TBBSBANCOS, in the order of
// ColumnasBancos(). False (with why) when it cannot be read.
extern const char* const REGISTRO_BANCOS;
bool BancosDeSerie(std::vector<std::vector<Valor>>& filas, std::string& error);
const std::vector<const char*>& ColumnasBancos();

// An installation made before the table of banks gets it, filled from the
// register compiled into tarvo-setup; one that has it (perhaps loaded from a
// newer register) is left as it is. `resumen.cargadas`: the rows loaded (0
// when the table was there).
ResultadoImportacion AnadirBancosSiFaltan(const InstalacionExistente& existente, ResumenImportacion& resumen);

// The section letter (A to Q) of a CNAE 93 division ("01" to "99"); empty
// for a number that is no division.
std::string SeccionCnae93(const std::string& division);

// The summary lines of an import of `fichero`: each refused row as
// "FILE:LINE: reason", then the counts.
std::string TextoResumen(const std::string& fichero, const ResumenImportacion& resumen);
