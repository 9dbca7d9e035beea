/*
 * Implements the shared floors. Each reproduces a piece of the program's work with SQLite calls,
 * POSIX file calls and Qt alone, and it aborts through Abortar instead of returning an error.
 * SueloExportacion builds its per-table copy statements once in the constructor, so each Exportar
 * call repeats only the file and database work. RellenarSuelo replays recorded report queries,
 * RenderizarSuelo lays out HTML and prints it to a PDF, and CompletitudSuelo asks the completeness
 * questions in one statement. SeccionDisco, Copiar and Sincronizar are local helpers used by the
 * export.
 */
#include "Suelos.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <filesystem>
#include <fstream>

#include "ApoyoBench.h"
#include "FuncionesTexto.h"
#include "tarvolib/Esquema.h"

namespace fs = std::filesystem;

namespace bench {

namespace {

// The values of section "Disk" of a configuration file, read in one go.
std::map<std::string, std::string> SeccionDisco(const std::string& ini)
{
    // The file is read in binary mode and a trailing '\r' is stripped, so files with CRLF line
    // ends parse the same way. A missing file gives an empty map.
    std::ifstream fichero(ini, std::ios::binary);
    std::map<std::string, std::string> valores;
    std::string linea;
    bool enDisco = false;
    while (std::getline(fichero, linea)) {
        if (!linea.empty() && linea.back() == '\r')
            linea.pop_back();
        // A header line switches sections, and `enDisco` stays true only under exactly "[Disk]". A
        // key ends at the first '=', so "UBITMP=/a=b" gives the key "UBITMP" and the value "/a=b".
        // Nothing is trimmed, and a repeated key keeps its last value.
        if (!linea.empty() && linea.front() == '[')
            enDisco = linea == "[Disk]";
        else if (const size_t igual = linea.find('='); enDisco && igual != std::string::npos)
            valores[linea.substr(0, igual)] = linea.substr(igual + 1);
    }
    return valores;
}

// Copies in 64 KiB blocks until read returns 0, and a short write aborts. The caller still owns
// `salida` and must close it.
void Copiar(const std::string& origen, int salida)
{
    const int entrada = ::open(origen.c_str(), O_RDONLY | O_CLOEXEC);
    char bloque[1 << 16];
    ssize_t leidos;
    while (entrada >= 0 && (leidos = ::read(entrada, bloque, sizeof bloque)) > 0)
        if (::write(salida, bloque, static_cast<size_t>(leidos)) != leidos)
            Abortar("the floor cannot copy " + origen);
    // This check comes after the loop because the loop condition already skips an unopened file.
    if (entrada < 0)
        Abortar("the floor cannot read " + origen);
    ::close(entrada);
}

// The extra flags let a folder be opened (O_DIRECTORY), so that its fsync makes a finished rename
// durable.
void Sincronizar(const std::string& ruta, int banderas)
{
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | banderas);
    if (fd < 0 || ::fsync(fd) != 0)
        Abortar("the floor cannot flush " + ruta);
    ::close(fd);
}

}  // namespace

// Aborts instead of returning null, so callers use the handle directly.
sqlite3* AbrirConTextos(const std::string& ruta, const std::string& claveBruta)
{
    sqlite3* db = AbrirSuelo(ruta, claveBruta);
    if (!db || !textos::RegistrarFunciones(db))
        Abortar("the floor cannot open " + ruta);
    return db;
}

// ?1 and ?2 are reused in every subquery, and ?3 is the stored flag's expected value. "IS NOT"
// treats Null as different, so a Null flag counts as differing. A SELECT with no FROM yields
// exactly one row, and that is the count checked below.
void CompletitudSuelo(const std::string& trabajo, const std::string& claveBruta, const std::string& nif,
                      const std::string& discriminante)
{
    // Each question looks at the entity's rows of one table: whether there
    // is one, or one with a required column empty (Null or the empty text).
    static const std::string PREGUNTAS =
        "SELECT EXISTS (SELECT 1 FROM TBBSCNAE WHERE CNAENIF = ?1 AND CNAEDISCRI = ?2), "
        "EXISTS (SELECT 1 FROM TBBSCNAE WHERE CNAENIF = ?1 AND CNAEDISCRI = ?2 AND ifnull(CNAEDESC, '') = ''), "
        "EXISTS (SELECT 1 FROM TBBSDAGE WHERE DAGENIF = ?1 AND DAGEDISCRI = ?2 AND (ifnull(DAGEDOMSOCIAL, '') = '' "
        "OR ifnull(DAGEMUNSOCIAL, '') = '' OR ifnull(DAGECPOSSOCIAL, '') = '' OR ifnull(DAGETFNOSOCIAL, '') = '')), "
        "EXISTS (SELECT 1 FROM TBBSDAGE WHERE DAGENIF = ?1 AND DAGEDISCRI = ?2 AND (ifnull(DAGEDOMFISCAL, '') = '' "
        "OR ifnull(DAGEMUNFISCAL, '') = '' OR ifnull(DAGECPOSFISCAL, '') = '' OR ifnull(DAGETFNOFISCAL, '') = '')), "
        "EXISTS (SELECT 1 FROM TBBSCUBA WHERE CUBANIF = ?1 AND CUBADISCRI = ?2), "
        "EXISTS (SELECT 1 FROM TBBSPECO WHERE PECONIF = ?1 AND PECODISCRI = ?2 AND (ifnull(PECODNI, '') = '' "
        "OR ifnull(PECOLETRA, '') = '' OR ifnull(PECONOMBRE, '') = '' OR ifnull(PECODOM, '') = '' "
        "OR ifnull(PECOMUN, '') = '' OR ifnull(PECOCPOS, '') = '' OR ifnull(PECOTFNO, '') = '')), "
        "EXISTS (SELECT 1 FROM TBBSREPR WHERE REPRNIF = ?1 AND REPRDISCRI = ?2), "
        "EXISTS (SELECT 1 FROM TBBSREPR WHERE REPRNIF = ?1 AND REPRDISCRI = ?2 AND (ifnull(REPRLETRA, '') = '' "
        "OR ifnull(REPRNOMBRE, '') = '' OR ifnull(REPRTIRE, '') = '')), "
        "EXISTS (SELECT 1 FROM TBBSDAGE WHERE DAGENIF = ?1 AND DAGEDISCRI = ?2 AND DAGEDATOSCOR IS NOT ?3)";
    sqlite3* db = AbrirConTextos(trabajo, claveBruta);
    if (LeerTodoValores(db, PREGUNTAS, {nif, discriminante, true}) != 1)
        Abortar("the floor cannot ask the check's questions");
    sqlite3_close(db);
}

void Ejecutar(sqlite3* db, const std::string& sql, const std::vector<std::string>& valores)
{
    if (LeerTodo(db, sql, valores) < 0)
        Abortar(std::string("the floor failed: ") + sqlite3_errmsg(db));
}

// Each export table gets an INSERT … SELECT that copies the entity's rows from main into the
// attached copy. The column prefix is the table name after its first four characters, so
// "TBBSDAGE" filters on "DAGENIF = ? AND DAGEDISCRI = ?". A name shorter than four characters
// would make substr throw.
SueloExportacion::SueloExportacion(std::string ini, std::string trabajo, std::string claveBruta, std::string nif,
                                   std::string discriminante, std::string destino)
    : ini_(std::move(ini)), trabajo_(std::move(trabajo)), claveBruta_(std::move(claveBruta)), nif_(std::move(nif)),
      discriminante_(std::move(discriminante)), destino_(std::move(destino))
{
    for (const DefTabla& tabla : TablasDe(TipoBase::Exportacion)) {
        const std::string nombre = tabla.nombre;
        const std::string codigo = nombre.substr(4);
        std::string columnas;
        for (const DefColumna& columna : tabla.columnas)
            columnas += (columnas.empty() ? "" : ", ") + std::string(columna.nombre);
        sentencias_.push_back("INSERT INTO exportacion." + nombre + " (" + columnas + ") SELECT " + columnas
                              + " FROM main." + nombre + " WHERE " + codigo + "NIF = ? AND " + codigo + "DISCRI = ?");
    }
}

// Overwrites the raw key's bytes with zeros before the string's memory is released.
SueloExportacion::~SueloExportacion() { std::fill(claveBruta_.begin(), claveBruta_.end(), '\0'); }

void SueloExportacion::Exportar()
{
    // at() throws when a key is missing. The values are concatenated as they stand, so each must
    // carry its own trailing separator. DISQUETE is only checked for presence.
    const auto disco = SeccionDisco(ini_);
    const std::string plantilla = disco.at("UBIDISK") + disco.at("BASDISK") + ".db";
    const std::string temporal = disco.at("UBITMP");
    const std::string carpeta = disco.at("UBIFICH") + destino_ + "/";
    const std::string fichero = "TARVO_SUELO.db";
    if (disco.count("DISQUETE") == 0)
        Abortar("the floor finds no removable-medium folder");

    // The scratch folder emptied of its files, the template copied into it.
    std::error_code ec;
    // Only regular files are removed and subfolders stay. Iteration errors go into `ec`, so a
    // missing scratch folder simply yields no entries.
    for (const auto& entrada : fs::directory_iterator(temporal, ec))
        if (entrada.is_regular_file(ec) && ::unlink(entrada.path().c_str()) != 0)
            Abortar("the floor cannot empty " + temporal);
    // O_NOFOLLOW refuses a symbolic link at the final component, and O_TRUNC discards any earlier
    // contents.
    const int borrador = ::open((temporal + fichero).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (borrador < 0)
        Abortar("the floor cannot write in " + temporal);
    Copiar(plantilla, borrador);
    ::close(borrador);

    // The entity's rows appended.
    sqlite3* db = AbrirSuelo(trabajo_, claveBruta_);
    if (!db)
        Abortar("the floor cannot open " + trabajo_);
    // The scratch copy of the template is attached under the schema name that every statement in
    // `sentencias_` writes to.
    Ejecutar(db, "ATTACH DATABASE ? AS exportacion KEY ''", {temporal + fichero});
    // Only the attached file skips syncing, because the final copy is flushed explicitly further
    // on.
    Ejecutar(db, "PRAGMA exportacion.synchronous = OFF");
    Ejecutar(db, "BEGIN");
    for (const std::string& sentencia : sentencias_)
        Ejecutar(db, sentencia, {nif_, discriminante_});
    Ejecutar(db, "COMMIT");
    Ejecutar(db, "DETACH DATABASE exportacion");
    sqlite3_close(db);

    // Copied beside its destination, flushed, renamed into place.
    fs::create_directories(carpeta, ec);
    const std::string final = carpeta + fichero;
    const std::string nuevo = final + ".parcial";
    // O_EXCL makes a ".parcial" file left behind by an earlier run fail the open and abort.
    const int salida = ::open(nuevo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (salida < 0)
        Abortar("the floor cannot write " + nuevo);
    Copiar(temporal + fichero, salida);
    // The copy is flushed before the rename, so the name never points at unwritten data. Renaming
    // within one file system replaces any existing file in one step.
    if (::fsync(salida) != 0 || ::close(salida) != 0 || ::rename(nuevo.c_str(), final.c_str()) != 0)
        Abortar("the floor cannot put " + final + " in place");
    // Flushing the folder records the rename itself.
    Sincronizar(carpeta, O_DIRECTORY);
}

// Connections are keyed by `origen` and opened lazily from `base`. The reference into the map
// means the assignment stores the new connection. claves.at throws when a path has no key, and two
// origins sharing one file get separate connections.
void RellenarSuelo(const std::vector<Informe::ConsultaHecha>& consultas, const std::map<std::string, std::string>& claves)
{
    std::map<int, sqlite3*> conexiones;
    for (const Informe::ConsultaHecha& consulta : consultas) {
        sqlite3*& db = conexiones[consulta.origen];
        if (!db && !(db = AbrirSuelo(consulta.base, claves.at(consulta.base))))
            Abortar("the floor cannot open " + consulta.base);
        if (LeerTodoValores(db, consulta.sql, consulta.valores) < 0)
            Abortar("the floor cannot run " + consulta.sql);
    }
    for (const auto& [origen, db] : conexiones)
        sqlite3_close(db);
}

void RenderizarSuelo(const QString& html, const QString& pdf)
{
    const QPageLayout pagina(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 12, 15, 12),
                             QPageLayout::Millimeter);
    QImage referencia(1, 1, QImage::Format_RGB32);
    // 96 / 0.0254 ≈ 3779.5, rounded to 3780 dots per metre, which the image reports back as 96 dpi
    // for layout.
    const int puntosPorMetro = qRound(96 / 0.0254);
    referencia.setDotsPerMeterX(puntosPorMetro);
    referencia.setDotsPerMeterY(puntosPorMetro);
    QTextDocument documento;
    documento.documentLayout()->setPaintDevice(&referencia);
    const QRectF area = pagina.paintRect(QPageLayout::Inch);
    // The A4 page minus margins leaves 180 × 273 mm, about 7.09 × 10.75 in, so the text page is
    // about 680 × 1032 points at 96 dpi.
    documento.setPageSize(QSizeF(area.width() * referencia.logicalDpiX(), area.height() * referencia.logicalDpiY()));
    documento.setHtml(html);

    // QSaveFile writes to a temporary file, and the PDF path is replaced only when commit
    // succeeds.
    QSaveFile fichero(pdf);
    if (!fichero.open(QIODevice::WriteOnly))
        Abortar("the floor cannot write " + pdf.toStdString());
    {
        // The inner scope destroys the writer before commit, so it can no longer write to the file
        // once the file is committed.
        QPdfWriter escritor(&fichero);
        escritor.setPageLayout(pagina);
        escritor.setTitle(documento.metaInformation(QTextDocument::DocumentTitle));
        escritor.setCreator(QStringLiteral("TARVO"));
        documento.print(&escritor);
    }
    if (!fichero.commit())
        Abortar("the floor cannot write " + pdf.toStdString());
}

}  // namespace bench
