/*
 * Imports tab-separated lists (municipalities, CNAE 93 groups, the bank register) into the
 * auxiliary tables of an existing installation. Each public importer passes a `Lista` to
 * `Importar`, which reads the installation and a size-bounded copy of the file. `LeerLista` then
 * checks the header, turns each row into a `Fila` through the list's `interpretar`, checks cell
 * widths and duplicate keys, and records counts and refusals in the `ResumenImportacion`. Only a
 * list with no refused row reaches `Cargar`, which replaces the table in one engine call. The bank
 * list also reads the built-in register for `BancosDeSerie` and `AnadirBancosSiFaltan`, and
 * `TextoResumen` turns a summary into the report text.
 */
#include "setup/Importar.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "config/LecturaAcotada.h"
#include "config/ModIni.h"
#include "setup/Instalacion.h"
#include "setup/Textos.h"
#include "tarvolib/Esquema.h"
#include "tarvolib/Utf8.h"
#include "tarvolib/clsTARVO.h"

namespace fs = std::filesystem;

namespace {

// What one row of a list becomes.
struct Fila {
    // `Omitir` rows are counted but not loaded and take no part in the duplicate-key check;
    // `Rechazar` rows make the whole list fail.
    enum Tipo { Cargar, Omitir, Rechazar } tipo = Cargar;
    // Index i pairs with `Lista::columnasTabla[i]`, which is how `LeerLista` finds the width limit
    // and the message name for each value.
    std::vector<Valor> valores;        // the table's columns, the key first
    std::string razon;                 // why it is refused
};

Fila Rechazo(std::string razon) { return {Fila::Rechazar, {}, std::move(razon)}; }

// A list file: its columns, the table they replace, and how a row is read.
struct Lista {
    TS sinFilas;      // the list holds none of its rows
    TS noSeCargan;    // its rows cannot be loaded
    // The table's name in the auxiliary schema; `Anchos` looks it up there to find the width
    // limits.
    const char* tabla;
    std::vector<const char*> columnasTabla;
    // The cells of the file each comes from, for the messages (null: more
    // than one, named by `origenCompuesto`).
    std::vector<const char*> origenes;
    // Used only when an entry of `origenes` is null.
    std::optional<TS> origenCompuesto;
    std::vector<const char*> obligatorias;  // columns of the file, by name
    const char* opcional;                   // one more that may be missing, or null
    std::optional<TS> omitidas;             // what the rows left out are, for the summary
    // The cells of the columns named above, in that order (the optional one
    // last, absent when the file has no such column), without edge blanks.
    std::function<Fila(const std::vector<std::optional<std::string>>&)> interpretar;
};

// Splits on every tab, so the result always has at least one field: an empty line gives {""}, and
// "a\t\tb" gives {"a", "", "b"}. Cells are not trimmed here.
std::vector<std::string> Campos(const std::string& linea)
{
    std::vector<std::string> campos(1);
    for (char c : linea) {
        if (c == '\t')
            campos.emplace_back();
        else
            campos.back() += c;
    }
    return campos;
}

// Trims spaces only, not tabs or other blanks; a text made only of spaces becomes empty.
std::string SinBlancos(const std::string& texto)
{
    const size_t inicio = texto.find_first_not_of(' ');
    if (inicio == std::string::npos)
        return {};
    return texto.substr(inicio, texto.find_last_not_of(' ') - inicio + 1);
}

// ASCII digits only; an empty text is not digits, so callers also reject empty codes through this
// check.
bool SoloCifras(const std::string& texto)
{
    return !texto.empty() && std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// `NoUtf8` is kept apart from `Control` because only the former sets `resumen.noUtf8`, which
// triggers the advice about converting the file.
enum class Texto { Valido, NoUtf8, Control };

// Well-formed UTF-8, without control characters (a tab splits cells before this).
Texto ComprobarTexto(const std::string& texto)
{
    for (size_t i = 0; i < texto.size();) {
        const utf8::Caracter c = utf8::Siguiente(texto, i);
        if (!c.valido)
            return Texto::NoUtf8;
        // Refuses the C0 controls, DEL and the C1 range; tabs must be replaced before this call or
        // every multi-cell row would fail.
        if (c.codigo < 0x20 || (c.codigo >= 0x7F && c.codigo < 0xA0))
            return Texto::Control;
    }
    return Texto::Valido;
}

// Counts characters rather than bytes, stepping with `utf8::Siguiente`; widths in the schema are
// compared against this count.
size_t Caracteres(const std::string& texto)
{
    size_t caracteres = 0;
    for (size_t i = 0; i < texto.size(); ++caracteres)
        utf8::Siguiente(texto, i);
    return caracteres;
}

// A cell quoted in a message: a long one only by its beginning and length,
// so that a hostile cell cannot fill the summary.
std::string Citado(const std::string& texto)
{
    // A text of up to 40 characters is quoted whole; a longer one shows only its first 40
    // characters plus its full character count.
    constexpr size_t MOSTRADOS = 40;
    size_t corte = 0;
    size_t caracteres = 0;
    for (; corte < texto.size() && caracteres < MOSTRADOS; ++caracteres)
        utf8::Siguiente(texto, corte);
    // `corte` reached the end, so the whole text fitted within the limit.
    if (corte >= texto.size())
        return "\"" + texto + "\"";
    return Texto_Setup(TS::CitadoLargo, {texto.substr(0, corte), std::to_string(Caracteres(texto))});
}

// The widths the schema gives the table's columns (0: no limit), in the
// order of `columnas`.
std::vector<size_t> Anchos(const char* tabla, const std::vector<const char*>& columnas)
{
    // Starts every width at 0, so a column that is missing from the schema or is not a text column
    // is never limited.
    std::vector<size_t> anchos(columnas.size(), 0);
    for (const DefTabla& definicion : TablasDe(TipoBase::Auxiliar)) {
        if (std::string(definicion.nombre) != tabla)
            continue;
        for (size_t i = 0; i < columnas.size(); ++i)
            for (const DefColumna& columna : definicion.columnas)
                if (std::string(columna.nombre) == columnas[i] && columna.tipo == TipoColumna::Texto)
                    anchos[i] = static_cast<size_t>(columna.ancho);
    }
    return anchos;
}

std::string Enumerar(const std::vector<const char*>& nombres)
{
    std::string texto;
    for (size_t i = 0; i < nombres.size(); ++i)
        texto += std::string(i == 0 ? "" : i + 1 == nombres.size() ? Texto_Setup(TS::Y) : ", ") + nombres[i];
    return texto;
}

using Filas = std::vector<std::vector<Valor>>;

// Reads the whole list `entrada` (named `fichero` in the messages) into
// `filas`; false when a row or the list itself is refused.
bool LeerLista(std::istream& entrada, const std::string& fichero, const Lista& lista, Filas& filas,
               ResumenImportacion& resumen)
{
    // Set first so the summary can say what the omitted rows are even when reading fails later.
    resumen.omision = lista.omitidas ? Texto_Setup(*lista.omitidas) : "";
    std::string linea;
    if (!std::getline(entrada, linea)) {
        resumen.error = Texto_Setup(TS::ListaVacia, {fichero});
        return false;
    }
    // Drops a leading UTF-8 byte order mark, which would otherwise stick to the first header name
    // and make it look missing.
    if (linea.rfind("\xEF\xBB\xBF", 0) == 0)
        linea.erase(0, 3);
    if (!linea.empty() && linea.back() == '\r')
        linea.pop_back();

    std::vector<const char*> nombres = lista.obligatorias;
    if (lista.opcional)
        nombres.push_back(lista.opcional);
    std::vector<std::string> cabecera = Campos(linea);
    for (std::string& nombre : cabecera)
        nombre = SinBlancos(nombre);
    std::vector<int> posiciones;
    std::vector<const char*> faltan;
    for (const char* nombre : nombres) {
        const auto it = std::find(cabecera.begin(), cabecera.end(), nombre);
        // A name found twice is refused, because otherwise the cells would be taken from whichever
        // copy comes first.
        if (it != cabecera.end() && std::find(it + 1, cabecera.end(), nombre) != cabecera.end()) {
            resumen.error = Texto_Setup(TS::CabeceraDosVeces, {fichero, nombre});
            return false;
        }
        // -1 marks the optional column when it is absent, and `interpretar` then receives
        // `std::nullopt` for it.
        posiciones.push_back(it == cabecera.end() ? -1 : static_cast<int>(it - cabecera.begin()));
        if (it == cabecera.end() && nombre != lista.opcional)
            faltan.push_back(nombre);
    }
    if (!faltan.empty()) {
        resumen.error = lista.opcional ? Texto_Setup(TS::CabeceraFaltanOpcional, {fichero, Enumerar(lista.obligatorias),
                                                                                  lista.opcional, Enumerar(faltan)})
                                       : Texto_Setup(TS::CabeceraFaltan,
                                                     {fichero, Enumerar(lista.obligatorias), Enumerar(faltan)});
        return false;
    }

    const std::vector<size_t> anchos = Anchos(lista.tabla, lista.columnasTabla);
    std::map<std::string, long> lineaDeClave;
    for (long numero = 2; std::getline(entrada, linea); ++numero) {
        if (!linea.empty() && linea.back() == '\r')
            linea.pop_back();
        if (SinBlancos(linea).empty())
            continue;
        // Counts every non-blank row, whether it is later loaded, omitted or refused.
        ++resumen.leidas;
        const auto rechazar = [&](std::string razon) { resumen.rechazos.push_back({numero, std::move(razon)}); };
        std::string texto = linea;
        // The UTF-8 check runs on a copy with tabs replaced by spaces, because a tab is a control
        // character; the original line is still split by `Campos`.
        std::replace(texto.begin(), texto.end(), '\t', ' ');
        if (const Texto comprobado = ComprobarTexto(texto); comprobado != Texto::Valido) {
            resumen.noUtf8 = resumen.noUtf8 || comprobado == Texto::NoUtf8;
            rechazar(Texto_Setup(TS::NoUtf8Fila));
            continue;
        }
        const std::vector<std::string> campos = Campos(linea);
        // A row with more or fewer cells than the header is refused rather than padded, since the
        // cells could no longer be matched to their columns.
        if (campos.size() != cabecera.size()) {
            rechazar(Texto_Setup(TS::CeldasDistintas, {std::to_string(campos.size()), std::to_string(cabecera.size())}));
            continue;
        }
        std::vector<std::optional<std::string>> celdas;
        for (int posicion : posiciones)
            celdas.push_back(posicion < 0 ? std::nullopt : std::optional(SinBlancos(campos[posicion])));
        Fila fila = lista.interpretar(celdas);
        // No cell longer than its column: a huge one would be loaded, then
        // listed by every lookup of the program.
        for (size_t i = 0; fila.tipo == Fila::Cargar && i < fila.valores.size() && i < anchos.size(); ++i) {
            if (anchos[i] == 0 || fila.valores[i].EsNulo())
                continue;
            // Example: a 60-character name for a text column 50 wide is refused, and the message
            // names the file cell it came from, or the composite origin for a built value such as
            // the bank address.
            if (const size_t largo = Caracteres(fila.valores[i].Texto()); largo > anchos[i])
                fila = Rechazo(Texto_Setup(TS::CeldaLarga, {lista.origenes[i] ? lista.origenes[i]
                                                                               : Texto_Setup(*lista.origenCompuesto),
                                                            std::to_string(largo), lista.columnasTabla[i],
                                                            std::to_string(anchos[i])}));
        }
        if (fila.tipo == Fila::Rechazar) {
            rechazar(fila.razon);
        } else if (fila.tipo == Fila::Omitir) {
            ++resumen.omitidas;
        } else if (const auto [it, nueva] = lineaDeClave.emplace(fila.valores.front().Texto(), numero); !nueva) {
            rechazar(Texto_Setup(TS::CodigoRepetido, {it->first, std::to_string(it->second)}));
        } else {
            filas.push_back(std::move(fila.valores));
        }
    }
    // Any refusal fails the whole list even though `filas` holds the good rows, so no table is
    // ever partly replaced.
    if (!resumen.rechazos.empty())
        return false;
    // A list whose rows were all omitted or blank has nothing to replace the table with, and is
    // refused.
    if (filas.empty()) {
        resumen.error = Texto_Setup(lista.sinFilas, {fichero});
        return false;
    }
    return true;
}

// Reads the whole list first; only a list without a refused row replaces
// the table, in one transaction.
ResultadoImportacion Cargar(const InstalacionExistente& existente, const Lista& lista, const Filas& filas,
                            ResumenImportacion& resumen, bool siFalta);

ResultadoImportacion Importar(const std::string& carpetaInstalacion, const std::string& fichero, const Lista& lista,
                              ResumenImportacion& resumen)
{
    // Clears counts left over from an earlier import that used the same summary.
    resumen = {};
    InstalacionExistente existente;
    if (!LeerInstalacion(carpetaInstalacion, existente, resumen.error))
        return ResultadoImportacion::Rechazada;
    // Reads at most LARGO_MAXIMO_LISTA bytes. The message gives the limit in whole MiB; integer
    // division rounds it down.
    LecturaAcotada lectura = Leer_Fichero_Acotado(fichero, LARGO_MAXIMO_LISTA, true);
    if (lectura.fallo == FalloLectura::Grande) {
        resumen.error = Texto_Setup(TS::ListaGrande, {fichero, std::to_string(LARGO_MAXIMO_LISTA / (1024 * 1024))});
        return ResultadoImportacion::Rechazada;
    }
    if (lectura.fallo != FalloLectura::Ninguno) {
        resumen.error = Texto_Setup(TS::NoSeLeeLista, {fichero, Razon_Lectura_Setup(lectura, LARGO_MAXIMO_LISTA)});
        return ResultadoImportacion::Rechazada;
    }
    std::istringstream entrada(std::move(lectura.contenido));
    Filas filas;
    if (!LeerLista(entrada, fichero, lista, filas, resumen))
        return ResultadoImportacion::Rechazada;
    // `siFalta` is false, so an import always replaces whatever the table held.
    return Cargar(existente, lista, filas, resumen, false);
}

// Loads the rows read into the list's table of the installation's auxiliary
// database, in place of what it held, in one transaction; with `siFalta`,
// only into an installation that lacks the table (which it gets), and then
// `resumen.cargadas` stays 0 for one that has it.
ResultadoImportacion Cargar(const InstalacionExistente& existente, const Lista& lista, const Filas& filas,
                            ResumenImportacion& resumen, bool siFalta)
{
    const std::string& ruta = existente.auxiliar;
    const std::vector<std::string> columnas(lista.columnasTabla.begin(), lista.columnasTabla.end());
    ErrorMotor error;
    // An installation made before the table (the banks) or its index (the
    // municipality search) gets it now.
    switch (clsTARVO().Cargar_Tabla_Auxiliar(ruta, lista.tabla, columnas, filas, siFalta, existente.contrasena,
                                             &error)) {
    case clsTARVO::Carga::Hecha:
        // Only a real replacement counts rows as loaded; `YaEstaba` leaves `cargadas` at 0, which
        // `TextoResumen` reports as nothing changed.
        resumen.cargadas = static_cast<long>(filas.size());
        return ResultadoImportacion::Hecha;
    case clsTARVO::Carga::YaEstaba:
        return ResultadoImportacion::Hecha;
    case clsTARVO::Carga::SinAbrir:
        resumen.error = Texto_Setup(TS::NoSeAbre, {ruta});
        return ResultadoImportacion::Fallida;
    case clsTARVO::Carga::Fallida:
        break;
    }
    // Reached from `Carga::Fallida`; the engine's own error text goes into the message.
    resumen.error = Texto_Setup(lista.noSeCargan, {ruta, error.Texto()});
    return ResultadoImportacion::Fallida;
}

// Expects, in order: the file's municipio_id, nombre and provincia_nombre cells, all present
// because none is optional.
Fila Municipio(const std::vector<std::optional<std::string>>& celdas)
{
    const std::string& codigo = *celdas[0];
    if (codigo.size() != 5 || !SoloCifras(codigo))
        return Rechazo(Texto_Setup(TS::NoEsMunicipio, {Citado(codigo)}));
    // The digit check above makes `stoi` safe here. Example: "01001" gives province 1; "99001" is
    // refused because 99 is outside 1..52.
    const int provincia = std::stoi(codigo.substr(0, 2));
    if (provincia < 1 || provincia > 52)
        return Rechazo(Texto_Setup(TS::SinProvincia, {codigo}));
    if (celdas[1]->empty())
        return Rechazo(Texto_Setup(TS::MunicipioSinNombre, {codigo}));
    // The province name may be empty; only the code and the municipality name are required.
    return {Fila::Cargar, {codigo, *celdas[1], *celdas[2]}, {}};
}

// Expects codigo, descripcion_es and descripcion_eu, then the optional seccion (nullopt when the
// file has no such column). Only three-digit groups are loaded.
Fila GrupoCnae(const std::vector<std::optional<std::string>>& celdas)
{
    std::string codigo = *celdas[0];
    // NACE writes a group "15.1" and a class "15.11".
    if (codigo.size() >= 4 && codigo[2] == '.')
        codigo.erase(2, 1);
    // Traces: "15.1" becomes "151", a group to load; "15.11" becomes "1511", a class to omit; "15"
    // is a division and is omitted. "DA" or "A" count as letters and are also omitted.
    const bool letras = !codigo.empty() && codigo.size() <= 2
                        && std::all_of(codigo.begin(), codigo.end(), [](char c) { return c >= 'A' && c <= 'Q'; });
    if (letras || (SoloCifras(codigo) && codigo.size() != 3 && codigo.size() >= 2 && codigo.size() <= 5))
        return {Fila::Omitir, {}, {}};  // a section, subsection, division or class
    // Anything left that is not exactly three digits is neither a group nor a higher level, so it
    // is refused and quoted as it was written.
    if (codigo.size() != 3 || !SoloCifras(codigo))
        return Rechazo(Texto_Setup(TS::NoEsCnae, {Citado(*celdas[0])}));
    const std::string division = codigo.substr(0, 2);
    const std::string seccion = SeccionCnae93(division);
    if (seccion.empty())
        return Rechazo(Texto_Setup(TS::SinDivision, {codigo, division}));
    if (celdas[3] && !celdas[3]->empty()) {
        std::string dada = *celdas[3];
        // Upper-cases ASCII letters only, so a given section "d" matches the derived "D".
        std::transform(dada.begin(), dada.end(), dada.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
        if (dada != seccion)
            return Rechazo(Texto_Setup(TS::OtraSeccion, {Citado(*celdas[3]), division, seccion}));
    }
    if (celdas[1]->empty())
        return Rechazo(Texto_Setup(TS::SinDescripcionEs, {codigo}));
    if (celdas[2]->empty())
        return Rechazo(Texto_Setup(TS::SinDescripcionEu, {codigo}));
    return {Fila::Cargar, {codigo, *celdas[1], *celdas[2], seccion}, {}};
}

// The entity types of the register that hold customer accounts, historical
// ones included: banks (BP, and the sections abolished in 1988: BN, BR, BL,
// BEX), savings banks (CA), credit cooperatives (CC, and the older CCAS,
// CCC, CCRU, CRC, CRNC, OCC), official credit (CO) and branches of foreign
// credit institutions (SECC, SECE). The rest (appraisal firms, payment
// institutions, representative offices ...) have no accounts.
bool TipoConCuentas(const std::string& tipo)
{
    static const char* const TIPOS[] = {"BP",  "BN",  "BR",   "BL",  "BEX", "CA",  "CC",  "CCAS",
                                        "CCC", "CCRU", "CRC", "CRNC", "OCC", "CO",  "SECC", "SECE"};
    return std::any_of(std::begin(TIPOS), std::end(TIPOS), [&](const char* t) { return tipo == t; });
}

// The register's "dd/mm/yyyy" as "yyyy-mm-dd", which sorts; empty when it is
// no date of the calendar.
std::string FechaIso(const std::string& fecha)
{
    // With size 10 checked first, `substr(6)` is exactly the four year digits.
    if (fecha.size() != 10 || fecha[2] != '/' || fecha[5] != '/' || !SoloCifras(fecha.substr(0, 2))
        || !SoloCifras(fecha.substr(3, 2)) || !SoloCifras(fecha.substr(6)))
        return {};
    const int dia = std::stoi(fecha.substr(0, 2)), mes = std::stoi(fecha.substr(3, 2)), ano = std::stoi(fecha.substr(6));
    static constexpr int DIAS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bisiesto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    // Example: "29/02/1900" is refused because 1900 is divisible by 100 but not by 400;
    // "29/02/2000" passes. Years before 1800 are also refused.
    if (ano < 1800 || mes < 1 || mes > 12 || dia < 1 || dia > DIAS[mes - 1] + (mes == 2 && bisiesto))
        return {};
    return fecha.substr(6) + "-" + fecha.substr(3, 2) + "-" + fecha.substr(0, 2);
}

// The cells in the order of LISTA_BANCOS.obligatorias.
enum CeldaBanco { COD_BE, COD_TIPO, NOMBRE105, NOMBRE35, SIGLAVIA, NOMBREVIA, NUMEROVIA, RESTODOM, CODPOSTAL,
                  POBLACION, FECHAALTA, FCHBAJA, CODENTSUC };

// Indexes `celdas` by `CeldaBanco`, which must keep the order of `LISTA_BANCOS.obligatorias`. The
// output values follow `columnasTabla`.
Fila Banco(const std::vector<std::optional<std::string>>& celdas)
{
    const std::string& codigo = *celdas[COD_BE];
    // The type filter runs before any validation, so a row for an entity without accounts is
    // omitted even when its code is malformed.
    if (!TipoConCuentas(*celdas[COD_TIPO]))
        return {Fila::Omitir, {}, {}};
    if (codigo.size() != 4 || !SoloCifras(codigo))
        return Rechazo(Texto_Setup(TS::NoEsBanco, {Citado(codigo)}));
    if (celdas[NOMBRE105]->empty())
        return Rechazo(Texto_Setup(TS::BancoSinNombre, {codigo}));
    // Dates left empty in the file stay as default-constructed `Valor`s.
    Valor fechas[2];
    const CeldaBanco columnas[2] = {FECHAALTA, FCHBAJA};
    for (int i = 0; i < 2; ++i) {
        const std::string& fecha = *celdas[columnas[i]];
        if (fecha.empty())
            continue;
        const std::string iso = FechaIso(fecha);
        if (iso.empty())
            return Rechazo(Texto_Setup(TS::NoEsFecha, {i == 0 ? "FECHAALTA" : "FCHBAJA", Citado(fecha), codigo}));
        fechas[i] = iso;
    }
    std::string sucesora = *celdas[CODENTSUC];
    // An empty successor cell is stored as "0000" instead of being left empty.
    if (sucesora.empty())
        sucesora = "0000";
    if (sucesora.size() != 4 || !SoloCifras(sucesora))
        return Rechazo(Texto_Setup(TS::NoEsSucesora, {Citado(sucesora), codigo}));
    // The register lost the leading zero of some postal codes ("7800" for
    // Ibiza): put back.
    std::string postal = *celdas[CODPOSTAL];
    if (SoloCifras(postal) && postal.size() < 5)
        postal.insert(0, 5 - postal.size(), '0');
    std::string domicilio;
    // Joins the non-empty address parts with single spaces, so missing parts leave no double
    // blanks.
    for (CeldaBanco parte : {SIGLAVIA, NOMBREVIA, NUMEROVIA, RESTODOM})
        if (!celdas[parte]->empty())
            domicilio += (domicilio.empty() ? "" : " ") + *celdas[parte];
    return {Fila::Cargar,
            {codigo, *celdas[NOMBRE105], *celdas[NOMBRE35], domicilio, postal, *celdas[POBLACION], fechas[0], fechas[1],
             sucesora},
            {}};
}

// Kept at namespace scope, unlike the other lists, because `BancosDeSerie` and `ColumnasBancos`
// also use it. The null origin marks DOMICILIO, which is built from four cells and is named in
// messages by `TS::DomicilioBanco`.
const Lista LISTA_BANCOS{TS::SinBancos,
                         TS::NoSeCarganBancos,
                         "TBBSBANCOS",
                         {"COD_BANCO", "NOMBRE", "NOMBRE_CORTO", "DOMICILIO", "COD_POSTAL", "POBLACION", "FECHA_ALTA",
                          "FECHA_BAJA", "COD_SUCESORA"},
                         {"COD_BE", "NOMBRE105", "NOMBRE35", nullptr, "CODPOSTAL", "POBLACION", "FECHAALTA", "FCHBAJA",
                          "CODENTSUC"},
                         TS::DomicilioBanco,
                         {"COD_BE", "COD_TIPO", "NOMBRE105", "NOMBRE35", "SIGLAVIA", "NOMBREVIA", "NUMEROVIA",
                          "RESTODOM", "CODPOSTAL", "POBLACION", "FECHAALTA", "FCHBAJA", "CODENTSUC"},
                         nullptr,
                         TS::SinCuentas,
                         Banco};

}  // namespace

std::string SeccionCnae93(const std::string& division)
{
    if (division.size() != 2 || !SoloCifras(division))
        return {};
    struct Tramo {
        int desde, hasta;
        char seccion;
    };
    static constexpr Tramo TRAMOS[] = {{1, 2, 'A'},   {5, 5, 'B'},   {10, 14, 'C'}, {15, 37, 'D'}, {40, 41, 'E'},
                                       {45, 45, 'F'}, {50, 52, 'G'}, {55, 55, 'H'}, {60, 64, 'I'}, {65, 67, 'J'},
                                       {70, 74, 'K'}, {75, 75, 'L'}, {80, 80, 'M'}, {85, 85, 'N'}, {90, 93, 'O'},
                                       {95, 97, 'P'}, {99, 99, 'Q'}};
    // The size and digit checks above make `stoi` safe here.
    const int numero = std::stoi(division);
    for (const Tramo& tramo : TRAMOS)
        if (numero >= tramo.desde && numero <= tramo.hasta)
            return std::string(1, tramo.seccion);
    return {};
}

ResultadoImportacion ImportarMunicipios(const std::string& carpetaInstalacion, const std::string& fichero,
                                        ResumenImportacion& resumen)
{
    // The file cells keep the same names as their origins, no column is optional, and no row is
    // ever omitted, so nothing needs describing for the summary.
    static const Lista MUNICIPIOS{TS::SinMunicipios,
                                  TS::NoSeCarganMunicipios,
                                  "TBBSMUNI",
                                  {"MUNICINE", "MUNIMUNI", "MUNIPROV"},
                                  {"municipio_id", "nombre", "provincia_nombre"},
                                  std::nullopt,
                                  {"municipio_id", "nombre", "provincia_nombre"},
                                  nullptr,
                                  std::nullopt,
                                  Municipio};
    return Importar(carpetaInstalacion, fichero, MUNICIPIOS, resumen);
}

ResultadoImportacion ImportarCnae(const std::string& carpetaInstalacion, const std::string& fichero,
                                  ResumenImportacion& resumen)
{
    // "seccion" is optional: `GrupoCnae` receives it last, checks it when it is given, and
    // otherwise derives the section from the division.
    static const Lista CNAE{TS::SinGruposCnae,
                            TS::NoSeCarganGruposCnae,
                            "TBBSCNAE93",
                            {"ID_CNAE93", "CNAE93DG", "CNAE93DE", "CNAE93D1"},
                            {"codigo", "descripcion_es", "descripcion_eu", "seccion"},
                            std::nullopt,
                            {"codigo", "descripcion_es", "descripcion_eu"},
                            "seccion",
                            TS::NoSonGrupos,
                            GrupoCnae};
    return Importar(carpetaInstalacion, fichero, CNAE, resumen);
}

ResultadoImportacion ImportarBancos(const std::string& carpetaInstalacion, const std::string& fichero,
                                    ResumenImportacion& resumen)
{
    return Importar(carpetaInstalacion, fichero, LISTA_BANCOS, resumen);
}

// Reads the built-in register with the same rules as an imported file. `filas` is cleared first,
// so it never mixes with rows from an earlier call.
bool BancosDeSerie(std::vector<std::vector<Valor>>& filas, std::string& error)
{
    std::istringstream entrada(REGISTRO_BANCOS);
    ResumenImportacion resumen;
    filas.clear();
    const std::string nombre = Texto_Setup(TS::RegistroDeSerie);
    if (LeerLista(entrada, nombre, LISTA_BANCOS, filas, resumen))
        return true;
    // A refusal of the list itself fills `error` directly; refused rows leave it empty, so the
    // per-row summary is used instead.
    error = resumen.error.empty() ? TextoResumen(nombre, resumen) : resumen.error;
    return false;
}

// The column order of the rows that `BancosDeSerie` returns, for callers that load those rows
// themselves.
const std::vector<const char*>& ColumnasBancos() { return LISTA_BANCOS.columnasTabla; }

ResultadoImportacion AnadirBancosSiFaltan(const InstalacionExistente& existente, ResumenImportacion& resumen)
{
    resumen = {};
    Filas filas;
    if (!BancosDeSerie(filas, resumen.error))
        return ResultadoImportacion::Fallida;
    // `siFalta` is true, so an installation that already has the bank table keeps its contents and
    // `cargadas` stays 0.
    return Cargar(existente, LISTA_BANCOS, filas, resumen, true);
}

std::string TextoResumen(const std::string& fichero, const ResumenImportacion& resumen)
{
    // Lists at most 20 refused lines and only counts the rest, so a badly broken file still gives
    // a short report.
    constexpr size_t MOSTRADOS = 20;
    std::string texto;
    for (size_t i = 0; i < resumen.rechazos.size() && i < MOSTRADOS; ++i)
        texto += fichero + ":" + std::to_string(resumen.rechazos[i].linea) + ": " + resumen.rechazos[i].razon + "\n";
    if (resumen.rechazos.size() > MOSTRADOS)
        texto += Texto_Setup(TS::MasRechazadas, {fichero, std::to_string(resumen.rechazos.size() - MOSTRADOS)}) + "\n";
    // A list saved in a single-byte code (Latin-1, Windows-1252) is the usual cause.
    if (resumen.noUtf8) {
        const fs::path ruta(fichero);
        // Suggests a converted file next to the original. Example: "datos/lista.txt" gives
        // "datos/lista-utf8.txt".
        const fs::path convertida = ruta.parent_path() / (ruta.stem().string() + "-utf8" + ruta.extension().string());
        texto += Texto_Setup(TS::ListaNoUtf8, {fichero, convertida.string()}) + "\n";
    }
    std::string cuentas = Texto_Setup(resumen.leidas == 1 ? TS::LeidaUna : TS::Leidas,
                                      {fichero, std::to_string(resumen.leidas), std::to_string(resumen.cargadas)});
    if (resumen.omitidas > 0)
        cuentas += Texto_Setup(TS::Omitidas, {std::to_string(resumen.omitidas), resumen.omision});
    cuentas += Texto_Setup(TS::Rechazadas, {std::to_string(resumen.rechazos.size())});
    // `cargadas` is 0 both after a refusal and when the table was already present, and either way
    // the counts are wrapped in the nothing-changed message.
    if (resumen.cargadas == 0)
        cuentas = Texto_Setup(TS::NadaCambiado, {cuentas});
    return texto + cuentas + "\n";
}
