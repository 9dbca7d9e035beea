/*
 * Test support that builds throwaway databases and installations in temporary folders, reads and
 * writes them, and checks the program's outputs. BasesPrueba and InstalacionPrueba each keep a
 * temporary folder and a password, and every query opens and closes its own connection with that
 * password. Other helpers fill entity rows in one transaction, collect notifier messages, read
 * PDFs through pdftotext and pdfinfo, run external programs and snapshot folders. They also build
 * databases with 1024-byte cipher pages, damage databases on purpose and mount small tmpfs disks
 * to fake a full or read-only disk. Crear_Relleno must run before Danar, because it supplies the
 * page numbers that Danar hits.
 */
#include "Apoyo.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <sqlite3.h>

#include <filesystem>

#include "FuncionesTexto.h"
#include "setup/DatosDemo.h"
#include "setup/Instalacion.h"
#include "tarvolib/clsAdo05.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

// If the temporary folder could not be made, only error_ is set and no database is created;
// otherwise datosDemo chooses demo contents over empty ones.
BasesPrueba::BasesPrueba(bool datosDemo, std::string contrasena) : contrasena_(std::move(contrasena))
{
    if (!dir_.isValid()) {
        error_ = "no temporary folder";
        return;
    }
    valida_ = CrearBasesDatos(dir_.path().toStdString(), contrasena_,
                              datosDemo ? ContenidoBases::Demo : ContenidoBases::Vacias, error_);
}

// The folder ends in a slash, so each path below only appends name, dot and extension.
std::string BasesPrueba::Carpeta() const { return dir_.path().toStdString() + "/"; }
std::string BasesPrueba::Trabajo() const { return Carpeta() + instalacion::BASE_TRABAJO + "." + instalacion::EXTENSION; }
std::string BasesPrueba::Referencia() const
{
    return Carpeta() + instalacion::BASE_REFERENCIA + "." + instalacion::EXTENSION;
}
std::string BasesPrueba::Auxiliar() const { return Carpeta() + instalacion::BASE_AUXILIAR + "." + instalacion::EXTENSION; }

// Each call opens its own connection with the stored password. A failed connection or query
// returns no rows, the same as an empty result. The recordset is released before the connection is
// closed.
std::vector<std::vector<Valor>> BasesPrueba::Leer(const std::string& base, const std::string& sql,
                                                   const std::vector<Valor>& valores) const
{
    clsAdo05 ado;
    ConexionADO conexion;
    RecordsetADO rs;
    std::vector<std::vector<Valor>> filas;
    if (ado.ConectaADO(conexion, base, contrasena_) && ado.RsADO(rs, conexion, sql, valores))
        filas = rs->Filas();
    rs.reset();
    ado.DesConectaADO(conexion);
    return filas;
}

namespace {

// A failed connection returns false silently, while a failed statement also logs the engine's
// error text.
bool EjecutarEn(const std::string& base, const std::string& contrasena, const std::string& sql,
                const std::vector<Valor>& valores)
{
    clsAdo05 ado;
    ConexionADO conexion;
    if (!ado.ConectaADO(conexion, base, contrasena))
        return false;
    const bool ok = conexion->Ejecutar(sql, valores);
    if (!ok)
        qWarning("%s", conexion->UltimoError().Texto().c_str());
    ado.DesConectaADO(conexion);
    return ok;
}

}  // namespace

bool BasesPrueba::Ejecutar(const std::string& base, const std::string& sql, const std::vector<Valor>& valores) const
{
    return EjecutarEn(base, contrasena_, sql, valores);
}

// Always installs without demo data. CrearInstalacion is only tried when the temporary folder
// exists.
InstalacionPrueba::InstalacionPrueba(std::string contrasena) : contrasena_(std::move(contrasena))
{
    OpcionesInstalacion opciones;
    opciones.carpeta = dir_.path().toStdString();
    opciones.contrasena = contrasena_;
    opciones.datosDemo = false;
    std::string error;
    valida_ = dir_.isValid() && CrearInstalacion(opciones, error);
    if (!valida_)
        qWarning("%s", error.c_str());
}

QString InstalacionPrueba::Carpeta() const { return dir_.path() + QLatin1Char('/'); }
QString InstalacionPrueba::Programa() const { return Carpeta() + QStringLiteral("TARVO"); }
// Unlike BasesPrueba, the installation keeps its databases in a datos subfolder.
QString InstalacionPrueba::Trabajo() const
{
    return Carpeta() + QStringLiteral("datos/") + QString::fromLatin1(instalacion::BASE_TRABAJO) + QLatin1Char('.')
           + QString::fromLatin1(instalacion::EXTENSION);
}

bool InstalacionPrueba::Ejecutar(const std::string& sql, const std::vector<Valor>& valores) const
{
    return EjecutarEn(Trabajo().toStdString(), contrasena_, sql, valores);
}

// Writes one entity and its dependent rows in a single transaction, with the child-row counts
// taken from the entity. For example, representantes 2 gives DNIs 30000001 and 30000002. Documento
// 1 gets code D01 and documento 10 gets D10, and even-numbered documents are marked delivered.
// Cuenta i gets number 60000000i.
bool Escribir_Entidad(const std::string& base, const std::string& contrasena, const EntidadPrueba& e,
                      std::string& error)
{
    clsAdo05 ado;
    ConexionADO conexion;
    if (!ado.ConectaADO(conexion, base, contrasena)) {
        error = "cannot open " + base;
        return false;
    }
    // Once error holds text, later statements are skipped, so the first failing SQL and its
    // message are what the caller sees.
    auto ejecutar = [&](const std::string& sql, const std::vector<Valor>& valores) {
        if (!error.empty())
            return;
        if (!conexion->Ejecutar(sql, valores))
            error = sql + ": " + conexion->UltimoError().Texto();
    };
    // Cleared first because the lambda treats any text in error as an earlier failure, so stale
    // caller text would skip every statement.
    error.clear();
    ejecutar("BEGIN", {});
    ejecutar("INSERT INTO TBBSDAGE (DAGEFJ, DAGENIF, DAGEDISCRI, DAGERAZSOCIAL, DAGEDEPARTAMENTO, DAGEDOMSOCIAL, "
             "DAGEMUNSOCIAL, DAGECPOSSOCIAL, DAGEDOMFISCAL, DAGEMUNFISCAL, DAGECPOSFISCAL, DAGEDATOSCOR) "
             "VALUES (?, ?, ?, ?, ?, 'CALLE MAYOR 1', '48020', '48001', 'CALLE MAYOR 1', '48020', '48001', 1)",
             {e.fj, e.nif, e.discri, e.razon, e.departamento});
    ejecutar("INSERT INTO TBBSPECO (PECOFJ, PECONIF, PECODISCRI, PECODNI, PECOLETRA, PECONOMBRE, PECODOM, PECOMUN, "
             "PECOCPOS) VALUES (?, ?, ?, '16082937', 'A', 'AITOR URIBARRI', 'CALLE MAYOR 1', '48020', '48001')",
             {e.fj, e.nif, e.discri});
    for (int i = 1; i <= e.representantes; ++i)
        ejecutar("INSERT INTO TBBSREPR (REPRFJ, REPRNIF, REPRDISCRI, REPRDNI, REPRLETRA, REPRNOMBRE, REPRTIRE) "
                 "VALUES (?, ?, ?, ?, 'X', ?, '01')",
                 {e.fj, e.nif, e.discri, std::to_string(30000000 + i), "REPRESENTANTE " + std::to_string(i)});
    for (int i = 1; i <= e.cuentas; ++i)
        ejecutar("INSERT INTO TBBSCUBA (CUBAFJ, CUBANIF, CUBADISCRI, CUBANCU, CUBACEF, CUBACS, CUBADIGC, CUBANCB, "
                 "CUBACGAS, CUBAACT) VALUES (?, ?, ?, ?, '2095', '0214', '12', ?, 0, 1)",
                 {e.fj, e.nif, e.discri, i, std::to_string(600000000 + i)});
    for (int i = 1; i <= e.actividades; ++i)
        ejecutar("INSERT INTO TBBSCNAE (CNAEFJ, CNAENIF, CNAEDISCRI, CNAECOD, CNAEDESC, CNAEREEF) "
                 "VALUES (?, ?, ?, ?, ?, 0)",
                 {e.fj, e.nif, e.discri, std::to_string(280 + i), "ACTIVIDAD " + std::to_string(i)});
    for (int i = 1; i <= e.documentos; ++i)
        ejecutar("INSERT INTO TBBSDOCU (DOCUFJ, DOCUNIF, DOCUDISCRI, DOCUCODDOC, DOCUENTREGADO) VALUES (?, ?, ?, ?, ?)",
                 {e.fj, e.nif, e.discri, (i < 10 ? "D0" : "D") + std::to_string(i), i % 2 == 0});
    // COMMIT goes through the lambda so a failed commit is reported. ROLLBACK is called directly
    // so it cannot overwrite the first error.
    if (error.empty())
        ejecutar("COMMIT", {});
    else
        conexion->Ejecutar("ROLLBACK");
    ado.DesConectaADO(conexion);
    return error.empty();
}

// Installs a notifier that records each warning and keeps the previous one, which the destructor
// puts back. Nested registers therefore restore correctly only when destroyed in reverse order of
// creation.
RegistroAvisos::RegistroAvisos()
{
    anterior_ = EstablecerNotificador([this](const std::string& titulo, const std::string& mensaje, TipoAviso tipo) {
        avisos_.push_back({titulo, mensaje, tipo});
    });
}

RegistroAvisos::~RegistroAvisos() { EstablecerNotificador(anterior_); }

// Only the message texts, in the order they arrived.
std::vector<std::string> RegistroAvisos::Mensajes() const
{
    std::vector<std::string> mensajes;
    for (const auto& aviso : avisos_)
        mensajes.push_back(aviso.mensaje);
    return mensajes;
}

namespace {

// What pdftotext writes for these arguments; empty when it cannot be run.
QString SalidaPdftotext(const QStringList& argumentos)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), argumentos);
    // Waits up to 10 seconds to start and 30 to finish. A non-zero exit also gives empty text.
    if (!pdftotext.waitForStarted(10000)) {
        qWarning("pdftotext cannot be run: install poppler-utils (scripts/install-deps)");
        return {};
    }
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return {};
    // Typographic ligatures ("ﬁ") back to their letters.
    QString texto = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // Covers U+FB00 to U+FB06; NFKC turns each into plain letters, for example U+FB01 into "fi".
    for (char16_t ligadura = 0xFB00; ligadura <= 0xFB06; ++ligadura)
        texto.replace(QChar(ligadura), QString(QChar(ligadura)).normalized(QString::NormalizationForm_KC));
    return texto;
}

}  // namespace

// A positive page limits output to that page with -f and -l, so page 3 gives "-f 3 -l 3". Zero or
// less extracts the whole document. Simplified collapses whitespace runs so tests compare
// single-spaced text.
QString TextoPdf(const QString& ruta, int pagina)
{
    QStringList argumentos{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (pagina > 0)
        argumentos << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l") << QString::number(pagina);
    argumentos << ruta << QStringLiteral("-");
    return SalidaPdftotext(argumentos).simplified();
}

// Parses the -bbox output. Each page element starts a new PaginaPdf with its size, and each word
// element adds its text and box to the latest page. Words before any page are dropped, and word
// text is kept as written, without decoding entities.
std::vector<PaginaPdf> PalabrasPdf(const QString& ruta)
{
    const QString salida = SalidaPdftotext({QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), ruta,
                                            QStringLiteral("-")});
    static const QRegularExpression elemento(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\"|<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                       "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<PaginaPdf> paginas;
    for (const QRegularExpressionMatch& hallado : elemento.globalMatch(salida)) {
        if (hallado.capturedLength(1) > 0) {
            paginas.push_back({QSizeF(hallado.captured(1).toDouble(), hallado.captured(2).toDouble()), {}});
        } else if (!paginas.empty()) {
            const QPointF arriba(hallado.captured(3).toDouble(), hallado.captured(4).toDouble());
            const QPointF abajo(hallado.captured(5).toDouble(), hallado.captured(6).toDouble());
            paginas.back().palabras.push_back({hallado.captured(7), QRectF(arriba, abajo)});
        }
    }
    return paginas;
}

// Reads the "Pages:" line; 0 when pdfinfo fails or prints no such line.
int PaginasPdf(const QString& ruta)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {ruta});
    if (!pdfinfo.waitForFinished(30000) || pdfinfo.exitCode() != 0)
        return 0;
    static const QRegularExpression paginas(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    return paginas.match(QString::fromUtf8(pdfinfo.readAllStandardOutput())).captured(1).toInt();
}

// Finds the key only at a line start after a newline, so a key on the first line is not found. The
// match must be followed by a CRLF. For example, with text "\r\nA=1\r\n", key A and value 2, the
// replacement starts after the newline, covers "A=1" and leaves "A=2" with its line end.
bool CambiarClaveIni(const QString& ini, const QByteArray& clave, const QByteArray& valor)
{
    QFile fichero(ini);
    if (!fichero.open(QIODevice::ReadOnly))
        return false;
    QByteArray texto = fichero.readAll();
    fichero.close();
    const QByteArray linea = "\n" + clave + "=";
    const qsizetype inicio = texto.indexOf(linea);
    const qsizetype fin = texto.indexOf("\r\n", inicio);
    if (inicio < 0 || fin < 0)
        return false;
    texto.replace(inicio + 1, fin - inicio - 1, clave + "=" + valor);
    return fichero.open(QIODevice::WriteOnly | QIODevice::Truncate) && fichero.write(texto) == texto.size();
}

// The first column of the first row as an integer; -1 when connecting or querying fails.
long long Contar(const QString& base, const QString& contrasena, const std::string& sql)
{
    clsAdo05 ado;
    ConexionADO conexion;
    RecordsetADO filas;
    if (!ado.ConectaADO(conexion, base.toStdString(), contrasena.toStdString()) || !ado.RsADO(filas, conexion, sql))
        return -1;
    const long long n = filas->Campo(0).Entero();
    ado.DesConectaADO(conexion);
    return n;
}

// With no input, stdin is the null device so the program sees end of input at once instead of
// waiting. Otherwise the input is written and the channel closed to signal its end. On timeout the
// process is killed and a default-constructed result returned. A crash gives state -1.
SalidaProceso Ejecutar_Programa(const QString& programa, const QStringList& argumentos, const QByteArray& entrada,
                                int esperaMs)
{
    QProcess proceso;
    if (entrada.isEmpty())
        proceso.setStandardInputFile(QProcess::nullDevice());
    proceso.start(programa, argumentos);
    if (!entrada.isEmpty()) {
        proceso.write(entrada);
        proceso.closeWriteChannel();
    }
    if (!proceso.waitForFinished(esperaMs)) {
        proceso.kill();
        proceso.waitForFinished();
        return {};
    }
    return {proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1,
            QString::fromUtf8(proceso.readAllStandardOutput()), QString::fromUtf8(proceso.readAllStandardError())};
}

// cp -a keeps modes, links and timestamps; success is an exit code of 0.
bool Copiar_Carpeta(const QString& desde, const QString& hasta)
{
    return Ejecutar_Programa(QStringLiteral("cp"), {QStringLiteral("-a"), desde, hasta}).estado == 0;
}

// Maps each entry, hidden ones included, by its path after carpeta: "/tmp/x/a" under "/tmp/x"
// becomes "/a". The value is the octal mode and a space, then the link target or the file
// contents; directories get only the mode. lstat reports a link's own mode, not its target's, so
// comparing two snapshots shows changes in contents, permissions or links.
QMap<QString, QByteArray> Fotografia(const QString& carpeta)
{
    QMap<QString, QByteArray> foto;
    QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        const QFileInfo info(ruta);
        struct stat st {};
        ::lstat(ruta.toLocal8Bit().constData(), &st);
        QByteArray estado = QByteArray::number(st.st_mode, 8) + ' ';
        if (info.isSymLink()) {
            estado += "link " + info.symLinkTarget().toUtf8();
        } else if (info.isFile()) {
            QFile f(ruta);
            f.open(QIODevice::ReadOnly);
            estado += f.readAll();
        }
        foto.insert(ruta.mid(carpeta.size()), estado);
    }
    return foto;
}

namespace {

// A handle on `ruta` keyed with the password and given the page size; null
// when it does not read.
sqlite3* AbrirConPagina(const std::string& ruta, const std::string& contrasena, int pagina, int banderas)
{
    sqlite3* db = nullptr;
    const std::string sql = "PRAGMA cipher_page_size = " + std::to_string(pagina);
    if (sqlite3_open_v2(ruta.c_str(), &db, banderas, nullptr) != SQLITE_OK
        || sqlite3_key(db, contrasena.data(), static_cast<int>(contrasena.size())) != SQLITE_OK
        || sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

}  // namespace

// Uses 1024-byte cipher pages and runs the whole schema in one transaction, after the text
// functions are registered on the handle.
bool CrearBaseAntigua(TipoBase tipo, const std::string& ruta, const std::string& contrasena, std::string& error)
{
    sqlite3* db = AbrirConPagina(ruta, contrasena, 1024, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const std::string sql = "BEGIN;\n" + EsquemaSQL(tipo) + "COMMIT;\n";
    const bool ok = db && textos::RegistrarFunciones(db) && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        error = "cannot make " + ruta + ": " + (db ? sqlite3_errmsg(db) : "cannot open");
    sqlite3_close_v2(db);
    return ok;
}

// Each file is removed first, with errors ignored so a missing file is not a failure, and then
// made afresh. Auxiliary tables are loaded next and demo data only on request; the first failure
// stops the chain.
bool BasesAntiguas(const std::string& carpetaDatos, const std::string& contrasena, bool datosDemo, std::string& error)
{
    const std::pair<TipoBase, const char*> bases[] = {{TipoBase::Trabajo, instalacion::BASE_TRABAJO},
                                                      {TipoBase::Referencia, instalacion::BASE_REFERENCIA},
                                                      {TipoBase::Auxiliar, instalacion::BASE_AUXILIAR}};
    for (const auto& [tipo, nombre] : bases) {
        const std::string ruta = (std::filesystem::path(carpetaDatos) / nombre).string() + "." + instalacion::EXTENSION;
        std::error_code ec;
        std::filesystem::remove(ruta, ec);
        if (!CrearBaseAntigua(tipo, ruta, contrasena, error))
            return false;
    }
    return CargarTablasAuxiliares(carpetaDatos, contrasena, error)
           && (!datosDemo || CargarDatosDemo(carpetaDatos, contrasena, error));
}

// Tries 4096 and then 1024; reading sqlite_master only succeeds when both password and page size
// match. A file made by CrearBaseAntigua fails at 4096 and reads at 1024, giving 1024. Returns 0
// when neither reads.
int PaginaCifradaDe(const std::string& ruta, const std::string& contrasena)
{
    for (int pagina : {4096, 1024}) {
        sqlite3* db = AbrirConPagina(ruta, contrasena, pagina, SQLITE_OPEN_READONLY);
        const bool lee = db && sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close_v2(db);
        if (lee)
            return pagina;
    }
    return 0;
}

namespace {

long Paginas(ConexionADO& conexion)
{
    sqlite3_stmt* st = nullptr;
    long n = -1;
    if (sqlite3_prepare_v2(conexion->Manejador(), "PRAGMA page_count", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        n = static_cast<long>(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    return n;
}

}  // namespace

// Adds 3000 rows of two 200-hex-character texts, then an index, counting pages before, after the
// table and after the index. The results are a page among the table's, one among the index's and
// the last page: counts 10, 400 and 600 give 205, 500 and 600. Succeeds only if each step added
// more than 10 pages.
bool Crear_Relleno(const QString& base, const std::string& contrasena, PaginasRelleno& paginas)
{
    clsAdo05 ado;
    ConexionADO conexion;
    if (!ado.ConectaADO(conexion, base.toStdString(), contrasena))
        return false;
    const long antes = Paginas(conexion);
    bool ok = conexion->Ejecutar("CREATE TABLE RELLENO (ID INTEGER PRIMARY KEY, A TEXT, B TEXT)")
              && conexion->Ejecutar("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                    "INSERT INTO RELLENO (A, B) SELECT hex(randomblob(100)), hex(randomblob(100)) FROM n");
    const long tabla = Paginas(conexion);
    ok = ok && conexion->Ejecutar("CREATE INDEX RELLENO_B ON RELLENO (B)");
    const long indice = Paginas(conexion);
    ado.DesConectaADO(conexion);
    paginas = {(antes + tabla) / 2, (tabla + indice) / 2, indice};
    return ok && antes > 0 && tabla > antes + 10 && indice > tabla + 10;
}

// Pages count from 1. Sixty-four fill bytes are written at mid-page, so page 5 with size 4096 is
// written at offset 4*4096+2048 = 18432.
bool Danar_Pagina(const QString& ruta, long pagina, int tamano)
{
    QFile f(ruta);
    const QByteArray basura(64, '\x55');
    return f.open(QIODevice::ReadWrite) && f.seek(qint64(pagina - 1) * tamano + tamano / 2)
           && f.write(basura) == basura.size();
}

// Rewrites the stored definition of RELLENO_B to column A while its entries stay ordered by B, so
// the index no longer matches the table. Schema writing is switched off again afterwards.
bool Descuadrar_Indice(const QString& base, const std::string& contrasena)
{
    clsAdo05 ado;
    ConexionADO conexion;
    if (!ado.ConectaADO(conexion, base.toStdString(), contrasena))
        return false;
    const bool ok = conexion->Ejecutar("PRAGMA writable_schema = ON")
                    && conexion->Ejecutar("UPDATE sqlite_master SET sql = 'CREATE INDEX RELLENO_B ON RELLENO (A)' "
                                          "WHERE name = 'RELLENO_B'")
                    && conexion->Ejecutar("PRAGMA writable_schema = OFF");
    ado.DesConectaADO(conexion);
    return ok;
}

// "descuadre" mismatches the index definition; "tabla" and "indice" damage their page; any other
// text damages the last page.
bool Danar(const QString& base, const std::string& contrasena, const QString& dano, const PaginasRelleno& paginas)
{
    if (dano == QLatin1String("descuadre"))
        return Descuadrar_Indice(base, contrasena);
    return Danar_Pagina(base, dano == QLatin1String("tabla")    ? paginas.tabla
                              : dano == QLatin1String("indice") ? paginas.indice
                                                                : paginas.ultima);
}

// Mounts only for root and when the folder can be made. A size of 512 gives "size=512k,mode=0755".
// montado_ records success, and the other members do nothing without it.
DiscoPequeno::DiscoPequeno(const QString& carpeta, qint64 kilobytes) : carpeta_(QFile::encodeName(carpeta))
{
    if (::geteuid() != 0 || !QDir().mkpath(carpeta))
        return;
    const std::string opciones = "size=" + std::to_string(kilobytes) + "k,mode=0755";
    montado_ = ::mount("tmpfs", carpeta_.constData(), "tmpfs", MS_NOSUID | MS_NODEV, opciones.c_str()) == 0;
}

// A detached unmount so open files do not block it.
DiscoPequeno::~DiscoPequeno()
{
    if (montado_)
        ::umount2(carpeta_.constData(), MNT_DETACH);
}

// O_EXCL makes a second call fail once .relleno exists.
bool DiscoPequeno::Llenar()
{
    if (!montado_)
        return false;
    const QByteArray ruta = carpeta_ + "/.relleno";
    const int fd = ::open(ruta.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray bloque(4096, 'x');
    // Whole pages while they fit, then byte by byte what is left.
    for (qsizetype trozo : {qsizetype(4096), qsizetype(1)})
        while (::write(fd, bloque.constData(), static_cast<size_t>(trozo)) == trozo) {
        }
    // Read right after the last short write. The result is true only when filling stopped because
    // the disk was full.
    const bool lleno = errno == ENOSPC;
    ::close(fd);
    return lleno;
}

// Remounts the same tmpfs read-only, keeping nosuid and nodev.
bool DiscoPequeno::SoloLectura()
{
    return montado_
           && ::mount("tmpfs", carpeta_.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr)
                  == 0;
}

// Fixed phrases plus the engine's texts for codes 1 through SQLITE_WARNING. Codes the engine
// reports as "unknown error" are skipped, so a test can look for engine wording in a message.
QStringList TextosDelMotor()
{
    QStringList textos{QStringLiteral("no such table"), QStringLiteral("no such column"),
                       QStringLiteral("unable to open"), QStringLiteral("workgroup information file")};
    for (int codigo = 1; codigo <= SQLITE_WARNING; ++codigo)
        if (const char* texto = sqlite3_errstr(codigo); texto && QString::fromUtf8(texto) != "unknown error")
            textos << QString::fromUtf8(texto);
    return textos;
}
