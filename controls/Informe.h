#pragma once
// The report control: a small report engine. A report file is an HTML page
// (UTF-8) with fields that the engine fills from the report's data sources
// for a record selection, and renders with QTextDocument into Qt's print
// preview (from which the user prints or saves a PDF) or straight into a PDF
// file.
//
// Use, in this order (each run starts afresh):
//   Reset()                                   forget every setting of the last run
//   EstablecerFicheroInforme(ruta)            the report file
//   EstablecerOrigenDatos(1, ruta), (2, ...)  the data sources, numbered from 1
//   EstablecerContrasena(texto)               "user LF password" or just the password
//   AnadirSeleccion(tabla, columna, valor)    record selection, one condition a call
//   EstablecerCampoCalculado(...)             optional computed columns
//   Ejecutar(padre) | ExportarPdf(ruta)       run: preview, or a PDF file
// A run answers false on failure and UltimoError()/TextoError() say why (in
// the language set with EstablecerIdioma); the engine shows no message box
// itself (only its preview window does, when saving a PDF fails there).
// Connections are opened through the library's connection helper, which
// reports an engine error itself before the run fails.
//
// The report file
// ---------------
// 1. Its tables, declared in an HTML comment that begins with the word
//    TABLAS, one table a line:
//
//      <!-- TABLAS
//      TBBSDAGE origen 1
//      TBBSCUBA origen 2 donde CUBANIF = TBBSDAGE.DAGENIF, CUBADISCRI = TBBSDAGE.DAGEDISCRI
//      SOCIAL tabla TBBSMUNI origen 3 donde MUNICINE = TBBSDAGE.DAGEMUNSOCIAL
//      TBBSREPR origen 1 donde REPRNIF = TBBSDAGE.DAGENIF, REPRDISCRI = TBBSDAGE.DAGEDISCRI orden REPRNOMBRE
//      -->
//
//    NAME [tabla TABLE] origen N [donde COLUMN = VALUE {, COLUMN = VALUE}] [orden COLUMN [desc] {, ...}]
//
//    NAME is how fields and the selection call the table; TABLE is the table
//    in the database (NAME itself when not given), so one table can be read
//    twice under two names (a lookup by two different codes). N is the data
//    source. A VALUE is a column of a table declared on an earlier line
//    (OTHER.COLUMN: a join, or a lookup such as a municipality's name by its
//    code), a number, or a text in single quotes ('' for a quote inside).
//    Every value reaches the database as a bound parameter; names must be
//    plain identifiers (letters, digits, "_"). Keywords ignore case. Lines
//    that are empty or begin with "#" are skipped.
//
//    The first table is the report's main table: the report is filled from
//    its first row, and without one there is nothing to print. So is every
//    table the record selection names: the report has data only when each of
//    them has a row.
//
//    A declared table that no database of its data source has (one added
//    after the installation was made, such as the banks) is read as a table
//    without rows: its fields are empty, its blocks write nothing and joins
//    to it match nothing; the rest of the report prints. Not so the main
//    table and the tables the selection names, which must exist; and any
//    failure to read a table that exists (a column it lacks, a damaged
//    file) is still ConsultaFallida or PlantillaErronea.
//
// 2. Fields: {NAME.COLUMN} is replaced by the value of COLUMN in the current
//    row of table NAME, HTML-escaped (the value is never read as HTML or as
//    another field). Null is the empty text; numbers are written in digits.
//    The current row of a table is, inside a repeated block of that table,
//    the row being written; otherwise its first row (in its order) for the
//    rows current around it; the empty text when it has none. A report file
//    must hold at least one field.
//
// 3. Repeated blocks: the text between <!-- repetir NAME --> and
//    <!-- fin NAME --> is written once for each row of table NAME, in its
//    order (nothing when it has none). To repeat table rows, put the markers
//    around a <tr>...</tr>. Blocks nest; a table joined to the table of an
//    enclosing block is read again for each of its rows.
//
// 4. Computed columns: the host may give a table a column computed from its
//    row with EstablecerCampoCalculado(NAME, COLUMN, function); the report
//    writes it {NAME.COLUMN} like a stored one (it wins over a stored column
//    of the same name). The program gives the creditor form the IBAN of the
//    account this way ({TBBSCUBA.IBAN}).
//
// 5. The page title (<title>) names the preview window and, unless the host
//    gives a name of its own (EstablecerNombrePdf), the PDF that the
//    preview's Save as PDF proposes.
//
// 6. Limits, so that no report file can exhaust the machine or crash the
//    program: a report file larger than LARGO_MAXIMO_PLANTILLA bytes is not
//    read; it declares at most TABLAS_MAXIMAS tables; blocks nest at most
//    PROFUNDIDAD_MAXIMA deep; and the filling stops as soon as the page would
//    grow beyond TAMANO_MAXIMO_INFORME characters, where every repeated row,
//    every query and every row it reads count COSTE_FILA characters besides
//    what is written (a block that writes little still cannot repeat
//    without end).
//    Each limit, exceeded, is a failure that names the report file and the
//    limit; nothing is shown.
//
// 7. Pictures and style sheets (<img src>, background images, <link
//    rel="stylesheet">) are read only from the report folder (the host's,
//    EstablecerCarpetaRecursos, else the report file's own folder): a name
//    relative to it, or an absolute path or file: URL that lies in it once
//    links are followed; each a regular file of at most
//    TAMANO_MAXIMO_RECURSO bytes, a picture of at most PIXELES_MAXIMOS_IMAGEN
//    pixels, and all of one page together at most MEMORIA_MAXIMA_RECURSOS
//    bytes in memory. A data: URL is taken within the same bounds. Anything
//    else (another folder, "..", a link out of the folder, a device, http:)
//    is not read: the picture is left blank and the report prints all the
//    same.
//
// The preview reached from the keyboard: Print (Ctrl+P) and Save as PDF
// (Ctrl+S) take the focus with Tab and answer their shortcuts, which their
// tips show. Save as PDF proposes its file in the folder where the last PDF
// of this engine was saved (for the rest of the run), at first the user's
// documents folder.

#include <QString>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tarvolib/Valor.h"

class QPrintPreviewDialog;
class QWidget;

// One row of a report table, as a computed column sees it.
class FilaInforme {
public:
    FilaInforme(const std::vector<QString>* columnas, const std::vector<Valor>* valores)
        : columnas_(columnas), valores_(valores)
    {
    }
    // The stored value of a column (found without regard to case); Null when absent.
    Valor Campo(const QString& columna) const;
    // The same as text: Null and absent columns are the empty text.
    QString Texto(const QString& columna) const;

private:
    const std::vector<QString>* columnas_;
    const std::vector<Valor>* valores_;
};

using CampoCalculado = std::function<QString(const FilaInforme& fila)>;

// The print preview's captions, in the user's language.
struct TextosVistaPrevia {
    QString guardarPdf;  // the Save as PDF button, and the title of its file dialog
    QString imprimir;    // the Print button
    QString pagina;      // the name of the page number field
};

// `nombre` made safe as a file name: no folder separators, characters that
// file systems refuse or control characters (each becomes "-"), no blanks or
// dots at its ends, and short enough for any file system; "informe" when
// nothing is left.
QString Nombre_Fichero_Seguro(const QString& nombre);

class Informe {
public:
    enum class Error {
        Ninguno,
        SinFichero,          // no report file given
        FicheroNoEncontrado, // the report file does not exist
        FicheroIlegible,     // it cannot be read
        SinCampos,           // it holds no field to fill
        PlantillaErronea,    // its declarations, fields or blocks are wrong (detalle says where)
        SeleccionErronea,    // the selection names a table the report lacks, or a bad column name
        OrigenNoIndicado,    // a table reads a data source that was not given (detalle: its number)
        OrigenInaccesible,   // a data source cannot be opened (detalle: its number)
        ConsultaFallida,     // a table cannot be read (detalle: its name)
        SinDatos,            // the selection finds nothing to print
        PdfNoEscrito,        // the PDF file cannot be written
        FicheroGrande,       // the report file is larger than LARGO_MAXIMO_PLANTILLA (detalle: the limit)
        DemasiadasTablas,    // more tables declared than TABLAS_MAXIMAS (detalle: the limit)
        AnidamientoExcesivo, // blocks nested deeper than PROFUNDIDAD_MAXIMA (detalle: the limit)
        InformeGrande,       // the filled page would exceed TAMANO_MAXIMO_INFORME (detalle: the limit)
        DatosGrandes         // the same, with the data to blame, not the report file (detalle: the limit)
    };

    // The limits of section 6 above. An entity as large as a user may
    // make one (200 representatives, 100 accounts, 300 activities) fills
    // the installed summary to about a fifth of TAMANO_MAXIMO_INFORME; a
    // page that large already takes the print preview seconds, and one
    // made of a single word of that length most of a minute. The report
    // file is never larger than the page it fills.
    static constexpr qint64 LARGO_MAXIMO_PLANTILLA = 1024 * 1024;
    static constexpr int TABLAS_MAXIMAS = 64;
    static constexpr int PROFUNDIDAD_MAXIMA = 16;
    static constexpr qsizetype TAMANO_MAXIMO_INFORME = 1024 * 1024;
    static constexpr qsizetype COSTE_FILA = 64;
    // The bounds of section 7. A logo or a scanned signature is well under
    // 1 MB; a whole A4 page scanned at 400 dots an inch is 16 million pixels
    // (64 MB in memory), which only the total lets through.
    static constexpr qint64 TAMANO_MAXIMO_RECURSO = 4 * 1024 * 1024;
    static constexpr qint64 PIXELES_MAXIMOS_IMAGEN = 16 * 1024 * 1024;
    static constexpr qint64 MEMORIA_MAXIMA_RECURSOS = 64 * 1024 * 1024;

    struct Fallo {
        Error codigo = Error::Ninguno;
        QString fichero;  // the report file, data source or PDF concerned
        QString detalle;
    };

    Informe() = default;
    Informe(const Informe&) = delete;
    Informe& operator=(const Informe&) = delete;

    void Reset();
    void EstablecerFicheroInforme(const QString& ruta);
    // The folder the report's pictures and style sheets are read from
    // (section 7); empty: the report file's folder.
    void EstablecerCarpetaRecursos(const QString& carpeta);
    void EstablecerOrigenDatos(int numero, const QString& ruta);
    // The engine's password setting: a user name, a line feed and the
    // password; without a line feed the whole text is the password. Kept
    // only in memory, never shown.
    void EstablecerContrasena(const QString& texto);
    void AnadirSeleccion(const QString& tabla, const QString& columna, const Valor& valor);
    void EstablecerCampoCalculado(const QString& tabla, const QString& columna, CampoCalculado calculo);

    // "C" Spanish or "E" Basque: the language of the engine's own texts
    // (messages, and the preview's captions when the host gives none). Not
    // changed by Reset.
    void EstablecerIdioma(const QString& codigo);
    // The preview's captions; empty ones are the engine's own.
    void EstablecerTextosVista(const TextosVistaPrevia& textos);
    // The name (without ".pdf") that Save as PDF proposes, made safe as a
    // file name; empty: the page title. It may hold fields {NAME.COLUMN},
    // filled from the report's rows as its fields are (computed columns
    // too), as plain text; one that cannot be filled is left empty.
    // Forgotten by Reset.
    void EstablecerNombrePdf(const QString& nombre);
    // The name as the last run filled it (empty until one has run).
    QString NombrePdf() const { return nombreRelleno_; }
    // The folder where Save as PDF proposes its file.
    QString CarpetaPdf() const;

    // Fills the report file: the page as HTML. False on failure.
    bool Generar(QString& html);
    // Fills it and shows it in the print preview (modal over `padre`), from
    // which the user prints or saves a PDF. True once the preview has shown.
    bool Ejecutar(QWidget* padre = nullptr);
    // Fills it and writes it to a PDF file (A4), headless. An existing file
    // is replaced only when the new one is complete.
    bool ExportarPdf(const QString& ruta);

    const Fallo& UltimoError() const { return fallo_; }
    // The failure as a sentence for the user, in the engine's language.
    QString TextoError() const;

    // What the last Generar asked the databases, in order, one connection
    // per data source: to measure a fill against the same statements run by
    // the engine alone.
    struct ConsultaHecha {
        int origen;
        std::string base;
        std::string sql;
        std::vector<Valor> valores;
    };
    const std::vector<ConsultaHecha>& ConsultasHechas() const { return consultas_; }

    // The pictures and style sheets the last run's page asked for, in order,
    // each once: whether it was read, and what it takes in memory.
    struct RecursoPedido {
        QString nombre;
        bool cargado = false;
        qint64 bytes = 0;
    };
    const std::vector<RecursoPedido>& RecursosPedidos() const { return recursos_; }

private:
    struct Condicion {
        QString tabla;
        QString columna;
        Valor valor;
    };

    bool Fallar(Error codigo, const QString& fichero = {}, const QString& detalle = {});
    class Documento;  // the filled page, laid out for printing
    bool EscribirPdf(Documento& documento, const QString& ruta);
    QString TextoIdioma(const char* castellano, const char* euskera) const;
    // The caption given by the host, else the engine's own.
    QString TextoVista(const QString& dado, const char* castellano, const char* euskera) const;
    // Print and Save as PDF reached from the keyboard, and Save as PDF added.
    void Preparar_Vista(QPrintPreviewDialog& vista, Documento& documento, const QString& titulo);
    void Guardar_Pdf(QPrintPreviewDialog& vista, Documento& documento, const QString& titulo);
    QString CarpetaRecursos() const;

    QString fichero_;
    std::map<int, QString> origenes_;
    QString contrasena_;
    std::vector<Condicion> seleccion_;
    std::map<std::pair<QString, QString>, CampoCalculado> calculados_;  // (TABLE, COLUMN) in capitals
    Fallo fallo_;
    QString idioma_ = QStringLiteral("C");
    std::vector<ConsultaHecha> consultas_;
    std::vector<RecursoPedido> recursos_;
    QString carpetaRecursos_;
    TextosVistaPrevia textosVista_;
    QString nombrePdf_;
    QString nombreRelleno_;
    QString carpetaPdf_;  // where the last PDF was saved; empty: the documents folder
};
