// An installation made before 4 KB cipher pages, brought up to date by
// tarvo-setup --actualizar: every row kept, the old files whole whenever the
// tool is stopped, and a program that had an old file open refused instead
// of writing where nobody reads. And a whole installation of the previous
// release brought forward by --actualizar alone, its reports then printed
// by the program's own report code.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include "Apoyo.h"
#include "MensajeGrabado.h"
#include "config/ModIni.h"
#include "controls/Informe.h"
#include "setup/Actualizar.h"
#include "setup/Instalacion.h"
#include "setup/PlantillaFicha.h"
#include "shell/Configuracion.h"
#include "shell/ModVar.h"
#include "tarvolib/Esquema.h"
#include "tarvolib/Migracion.h"
#include "tarvolib/clsAdo05.h"
#include "wizard/FichaAcreedor.h"
#include "wizard/ResumenEntidad.h"

namespace {

const std::string CONTRASENA = "contraseña de antes";
const char* const BASES[] = {"datos/TARVO.db", "datos/TARVOREF.db", "datos/TARVOAUX.db"};

// A demo installation whose databases were made the old way.
bool InstalacionAntigua(const QTemporaryDir& dir)
{
    OpcionesInstalacion opciones;
    opciones.carpeta = dir.path().toStdString();
    opciones.contrasena = CONTRASENA;
    std::string error;
    const bool hecha = CrearInstalacion(opciones, error)
                       && BasesAntiguas(dir.filePath(QStringLiteral("datos")).toStdString(), CONTRASENA, true, error);
    if (!hecha)
        qWarning("%s", error.c_str());
    return hecha;
}

// Everything a database holds, read through the library: its schema and the
// rows of every table in their order, each value with its kind.
QMap<QString, QStringList> Contenido(const QString& ruta)
{
    QMap<QString, QStringList> contenido;
    clsAdo05 ado;
    ConexionADO conexion;
    if (!ado.ConectaADO(conexion, ruta.toStdString(), CONTRASENA))
        return contenido;
    const auto leer = [&](const std::string& sql) {
        QStringList filas;
        RecordsetADO rs;
        if (!ado.RsADO(rs, conexion, sql)) {
            filas << QStringLiteral("<cannot read>");
            return filas;
        }
        for (const auto& fila : rs->Filas()) {
            QString texto;
            for (const Valor& valor : fila)
                texto += QString::number(static_cast<int>(valor.tipo())) + QLatin1Char(':')
                         + QString::fromStdString(valor.Texto()) + QLatin1Char('|');
            filas << texto;
        }
        return filas;
    };
    contenido.insert(QStringLiteral("sqlite_master"),
                     leer("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"));
    contenido.insert(QStringLiteral("user_version"), leer("PRAGMA user_version"));
    for (const QString& tabla : leer("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        const QString nombre = tabla.section(QLatin1Char(':'), 1).chopped(1);
        contenido.insert(nombre, leer("SELECT * FROM \"" + nombre.toStdString() + "\" ORDER BY rowid"));
    }
    ado.DesConectaADO(conexion);
    return contenido;
}

QMap<QString, QMap<QString, QStringList>> Contenidos(const QTemporaryDir& dir)
{
    QMap<QString, QMap<QString, QStringList>> todo;
    for (const char* base : BASES)
        todo.insert(QLatin1String(base), Contenido(dir.filePath(QLatin1String(base))));
    return todo;
}

QList<int> Paginas(const QTemporaryDir& dir)
{
    QList<int> paginas;
    for (const char* base : BASES)
        paginas << PaginaCifradaDe(dir.filePath(QLatin1String(base)).toStdString(), CONTRASENA);
    return paginas;
}

struct Salida {
    bool normal = false;
    int estado = -1;
    QString salida, error;
};

// A program run to its end, with nothing to read on its input.
Salida Ejecutar(const QString& programa, const QStringList& argumentos)
{
    QProcess proceso;
    proceso.setStandardInputFile(QProcess::nullDevice());
    proceso.start(programa, argumentos);
    if (!proceso.waitForFinished(120000))
        return {};
    return {proceso.exitStatus() == QProcess::NormalExit, proceso.exitCode(),
            QString::fromUtf8(proceso.readAllStandardOutput()), QString::fromUtf8(proceso.readAllStandardError())};
}

QByteArray LeerFichero(const QString& ruta)
{
    QFile fichero(ruta);
    return fichero.open(QIODevice::ReadOnly) ? fichero.readAll() : QByteArray("<cannot read>");
}

bool EscribirFichero(const QString& ruta, const QByteArray& contenido)
{
    QFile fichero(ruta);
    return fichero.open(QIODevice::WriteOnly | QIODevice::Truncate) && fichero.write(contenido) == contenido.size();
}

// A template of the previous release (tests/setup/datos).
QByteArray PlantillaAnterior(const char* nombre)
{
    return LeerFichero(QStringLiteral(TARVO_DATOS_PRUEBA "/") + QLatin1String(nombre));
}

struct Modo {
    int permisos = -1;
    gid_t grupo = 0;
};

Modo ModoDe(const QString& ruta)
{
    struct stat st {};
    if (::stat(QFile::encodeName(ruta).constData(), &st) != 0)
        return {};
    return {static_cast<int>(st.st_mode & 07777), st.st_gid};
}

Salida Actualizar(const QTemporaryDir& dir) { return Ejecutar(QStringLiteral(TARVO_SETUP), {QStringLiteral("--actualizar"), dir.path()}); }

// What an interrupted rewrite may leave beside the databases.
QStringList Restos(const QTemporaryDir& dir)
{
    return QDir(dir.filePath(QStringLiteral("datos"))).entryList({QStringLiteral("*.nueva*")}, QDir::Files | QDir::Hidden);
}

}  // namespace

class TstActualizar : public QObject {
    Q_OBJECT

private slots:
    void conservaCadaFila()
    {
        QTemporaryDir dir;
        QVERIFY(InstalacionAntigua(dir));
        QCOMPARE(Paginas(dir), (QList<int>{1024, 1024, 1024}));
        // Each file keeps its own mode.
        const mode_t modos[] = {0660, 0640, 0604};
        for (size_t i = 0; i < std::size(BASES); ++i)
            QCOMPARE(::chmod(QFile::encodeName(dir.filePath(QLatin1String(BASES[i]))).constData(), modos[i]), 0);
        const auto antes = Contenidos(dir);
        QVERIFY(antes.value(QStringLiteral("datos/TARVO.db")).value(QStringLiteral("TBBSDAGE")).size() > 0);
        QVERIFY(antes.value(QStringLiteral("datos/TARVOAUX.db")).value(QStringLiteral("TBBSMUNI")).size() > 0);

        const Salida salida = Actualizar(dir);
        QVERIFY2(salida.normal && salida.estado == 0, qPrintable(salida.error));
        QCOMPARE(salida.salida.count(QStringLiteral("rewritten in 4096-byte pages")), 3);
        QCOMPARE(Paginas(dir), (QList<int>{4096, 4096, 4096}));
        QCOMPARE(Contenidos(dir), antes);
        QVERIFY(Restos(dir).isEmpty());
        for (size_t i = 0; i < std::size(BASES); ++i) {
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(dir.filePath(QLatin1String(BASES[i]))).constData(), &st), 0);
            QCOMPARE(st.st_mode & 07777, modos[i]);
        }
        // Each old file kept beside its database, a file of its own with its
        // old pages, rows and mode: what the earlier release can open again.
        const auto guardadas = [&dir](const char* base) {
            return QDir(dir.filePath(QStringLiteral("datos")))
                .entryList({QFileInfo(QLatin1String(base)).fileName() + QStringLiteral(".antes-actualizar-*")},
                           QDir::Files | QDir::Hidden);
        };
        for (size_t i = 0; i < std::size(BASES); ++i) {
            const QStringList guardada = guardadas(BASES[i]);
            QCOMPARE(guardada.size(), 1);
            const QString ruta = dir.filePath(QStringLiteral("datos/") + guardada.first());
            QVERIFY2(salida.salida.contains(ruta), qPrintable(salida.salida));
            QCOMPARE(PaginaCifradaDe(ruta.toStdString(), CONTRASENA), 1024);
            QCOMPARE(Contenido(ruta), antes.value(QLatin1String(BASES[i])));
            struct stat vieja {}, nueva {};
            QCOMPARE(::stat(QFile::encodeName(ruta).constData(), &vieja), 0);
            QCOMPARE(::stat(QFile::encodeName(dir.filePath(QLatin1String(BASES[i]))).constData(), &nueva), 0);
            QCOMPARE(vieja.st_mode & 07777, modos[i]);
            QVERIFY(vieja.st_ino != nueva.st_ino);
        }

        // Once more: nothing left to do, nothing touched.
        QFile trabajo(dir.filePath(QLatin1String(BASES[0])));
        QVERIFY(trabajo.open(QIODevice::ReadOnly));
        const QByteArray bytes = trabajo.readAll();
        trabajo.close();
        const Salida otra = Actualizar(dir);
        QVERIFY2(otra.normal && otra.estado == 0, qPrintable(otra.error));
        QCOMPARE(otra.salida.count(QStringLiteral("already in 4096-byte pages")), 3);
        QVERIFY(trabajo.open(QIODevice::ReadOnly));
        QCOMPARE(trabajo.readAll(), bytes);
        for (const char* base : BASES)
            QCOMPARE(guardadas(base).size(), 1);
    }

    // Killed by the system at a step of the rewrite (strace stops it at the
    // n-th call of the system function): every file still opens with all
    // its rows, and the next run finishes the work.
    void matadoAMitad_data()
    {
        QTest::addColumn<QString>("llamada");
        QTest::addColumn<int>("vez");
        QTest::addColumn<int>("reescritas");  // the files in place before it was killed
        QTest::newRow("writing the first copy") << QStringLiteral("pwrite64") << 5 << 0;
        QTest::newRow("flushing the first copy") << QStringLiteral("fsync") << 1 << 0;
        QTest::newRow("putting the first copy in place") << QStringLiteral("rename") << 1 << 0;
        QTest::newRow("putting the second copy in place") << QStringLiteral("rename") << 2 << 1;
    }

    void matadoAMitad()
    {
        QFETCH(QString, llamada);
        QFETCH(int, vez);
        QFETCH(int, reescritas);
        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        if (strace.isEmpty())
            QSKIP("strace is not installed (scripts/install-deps installs it)");
        QTemporaryDir dir;
        QVERIFY(InstalacionAntigua(dir));
        const auto antes = Contenidos(dir);

        const Salida matado = Ejecutar(strace, {QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-e"),
                                                QStringLiteral("inject=%1:signal=SIGKILL:when=%2").arg(llamada).arg(vez),
                                                QStringLiteral(TARVO_SETUP), QStringLiteral("--actualizar"), dir.path()});
        QVERIFY2(!matado.normal || matado.estado != 0, qPrintable(matado.salida + matado.error));
        QList<int> esperadas{1024, 1024, 1024};
        for (int i = 0; i < reescritas; ++i)
            esperadas[i] = 4096;
        QCOMPARE(Paginas(dir), esperadas);
        QCOMPARE(Contenidos(dir), antes);

        const Salida salida = Actualizar(dir);
        QVERIFY2(salida.normal && salida.estado == 0, qPrintable(salida.error));
        QCOMPARE(Paginas(dir), (QList<int>{4096, 4096, 4096}));
        QCOMPARE(Contenidos(dir), antes);
        QVERIFY(Restos(dir).isEmpty());
    }

    // A connection opened on the old file before it was replaced (another
    // program's, a moment earlier) may read it but no longer change it: its
    // change would go to a file nobody reads.
    void unaConexionAnteriorNoEscribeEnElViejo()
    {
        QTemporaryDir dir;
        QVERIFY(InstalacionAntigua(dir));
        const std::string ruta = dir.filePath(QLatin1String(BASES[0])).toStdString();
        RegistroAvisos avisos;
        clsAdo05 ado;
        ConexionADO anterior;
        QVERIFY(ado.ConectaADO(anterior, ruta, CONTRASENA));
        QCOMPARE(anterior->PaginaCifrada(), 1024);

        const ResultadoMigracion resultado = MigrarPaginas(ruta, CONTRASENA);
        QCOMPARE(resultado.estado, ResultadoMigracion::Migrada);
        QVERIFY(resultado.filas > 0);
        QVERIFY(avisos.Avisos().empty());

        QVERIFY(!anterior->Ejecutar("INSERT INTO CONFIGURA (USUARIO, IDIOMA, NEGRITA) VALUES ('tarde', 'C', 1)"));
        QVERIFY2(anterior->UltimoError().descripcion.find("replaced") != std::string::npos,
                 anterior->UltimoError().Texto().c_str());
        RecordsetADO filas;
        QVERIFY(ado.RsADO(filas, anterior, "SELECT count(*) FROM TBBSDAGE"));
        QVERIFY(filas->Campo(0).Entero() > 0);
        filas.reset();
        ado.DesConectaADO(anterior);

        // Opened again, the connection is on the new file, which takes changes.
        ConexionADO nueva;
        QVERIFY(ado.ConectaADO(nueva, ruta, CONTRASENA));
        QCOMPARE(nueva->PaginaCifrada(), 4096);
        QVERIFY(nueva->Ejecutar("INSERT INTO CONFIGURA (USUARIO, IDIOMA, NEGRITA) VALUES ('tarde', 'C', 1)"));
        ado.DesConectaADO(nueva);
    }

    // An installation made before the table of banks gets it, filled from
    // the register tarvo-setup carries, as a new one has it; one that has the
    // table keeps its rows (a newer register loaded with --bancos, say).
    void anadeLaTablaDeBancos_data()
    {
        QTest::addColumn<bool>("sinTabla");
        QTest::newRow("without the table") << true;
        QTest::newRow("with a table of its own") << false;
    }

    void anadeLaTablaDeBancos()
    {
        QFETCH(bool, sinTabla);
        QTemporaryDir dir;
        QVERIFY(InstalacionAntigua(dir));
        const QString auxiliar = dir.filePath(QLatin1String(BASES[2]));
        {
            clsAdo05 ado;
            ConexionADO conexion;
            QVERIFY(ado.ConectaADO(conexion, auxiliar.toStdString(), CONTRASENA));
            const bool hecho = sinTabla ? conexion->Ejecutar("DROP TABLE TBBSBANCOS")
                                        : conexion->Ejecutar("DELETE FROM TBBSBANCOS WHERE COD_BANCO <> '2095'");
            ado.DesConectaADO(conexion);
            QVERIFY(hecho);
        }
        const auto antes = Contenido(auxiliar);
        const Salida salida = Actualizar(dir);
        QVERIFY2(salida.normal && salida.estado == 0, qPrintable(salida.error));
        const auto despues = Contenido(auxiliar);
        QCOMPARE(salida.salida.contains(QLatin1String("the table of banks (TBBSBANCOS) added, 724 banks")), sinTabla);
        if (sinTabla) {
            QCOMPARE(despues.value(QStringLiteral("TBBSBANCOS")).size(), 724);
            // Nothing else changed.
            auto resto = despues;
            resto.remove(QStringLiteral("TBBSBANCOS"));
            resto.remove(QStringLiteral("sqlite_master"));
            auto antesSinEsquema = antes;
            antesSinEsquema.remove(QStringLiteral("sqlite_master"));
            QCOMPARE(resto, antesSinEsquema);
        } else {
            QCOMPARE(despues, antes);
        }
        // A second run finds nothing to add.
        const Salida otra = Actualizar(dir);
        QVERIFY2(otra.normal && otra.estado == 0, qPrintable(otra.error));
        QVERIFY(!otra.salida.contains(QLatin1String("TBBSBANCOS")));
        QCOMPARE(Contenido(auxiliar), despues);
    }

    // A working database made before a column of this release gets it, its
    // rows kept; a second run adds nothing.
    void anadeLasColumnasQueFaltan()
    {
        QTemporaryDir dir;
        QVERIFY(InstalacionAntigua(dir));
        const QString trabajo = dir.filePath(QLatin1String(BASES[0]));
        {
            clsAdo05 ado;
            ConexionADO conexion;
            QVERIFY(ado.ConectaADO(conexion, trabajo.toStdString(), CONTRASENA));
            const bool hecho =
                conexion->Ejecutar("DROP TABLE TBBSREPR")
                && conexion->Ejecutar("CREATE TABLE TBBSREPR (REPRFJ, REPRNIF, REPRDISCRI, REPRDNI, REPRLETRA, "
                                      "REPRNOMBRE, PRIMARY KEY (REPRNIF, REPRDISCRI, REPRDNI))")
                && conexion->Ejecutar("INSERT INTO TBBSREPR VALUES ('A', ' A1234567', 'ZA', '11111111', 'Z', 'ANA')");
            ado.DesConectaADO(conexion);
            QVERIFY(hecho);
        }
        QCOMPARE(FaltaEnEsquema(TipoBase::Trabajo, trabajo.toStdString(), CONTRASENA), std::optional<bool>(true));
        const Salida salida = Actualizar(dir);
        QVERIFY2(salida.normal && salida.estado == 0, qPrintable(salida.error));
        QVERIFY2(salida.salida.contains(trabajo + QStringLiteral(": added what this release has and it lacked: "
                                                                 "TBBSREPR.REPRTIRE")),
                 qPrintable(salida.salida));
        QCOMPARE(FaltaEnEsquema(TipoBase::Trabajo, trabajo.toStdString(), CONTRASENA), std::optional<bool>(false));
        const auto filas = Contenido(trabajo).value(QStringLiteral("TBBSREPR"));
        QCOMPARE(filas.size(), 1);
        const Salida otra = Actualizar(dir);
        QVERIFY2(otra.normal && otra.estado == 0, qPrintable(otra.error));
        QVERIFY(!otra.salida.contains(QLatin1String("added what this release has")));
    }

    // An installation made by an earlier version gets the modes a new one
    // has: a private one's configuration file its owner's alone, a shared
    // one's lookup tables read-only for the group. What is already right is
    // left as it is.
    void modosDeUnaInstalacionAnterior_data()
    {
        QTest::addColumn<bool>("compartida");
        QTest::addColumn<QString>("fichero");
        QTest::addColumn<int>("antes");
        QTest::addColumn<int>("despues");
        QTest::newRow("private, TARVO.ini 0644") << false << "TARVO.ini" << 0644 << 0600;
        QTest::newRow("private, TARVO.ini 0600") << false << "TARVO.ini" << 0600 << 0600;
        QTest::newRow("shared, TARVOAUX.db 0660") << true << "datos/TARVOAUX.db" << 0660 << 0640;
        QTest::newRow("shared, TARVOAUX.db 0640") << true << "datos/TARVOAUX.db" << 0640 << 0640;
    }

    void modosDeUnaInstalacionAnterior()
    {
        QFETCH(bool, compartida);
        QFETCH(QString, fichero);
        QFETCH(int, antes);
        QFETCH(int, despues);
        QTemporaryDir dir;
        QVERIFY(InstalacionAntigua(dir));
        // Shared as --group shares it, with this user's group: the key readable
        // by the group, the data folder the group's.
        if (compartida)
            for (const auto& [nombre, modo] : {std::pair{"TARVO.key", 0640}, std::pair{"datos", 02770}})
                QCOMPARE(::chmod(QFile::encodeName(dir.filePath(QLatin1String(nombre))).constData(),
                                 static_cast<mode_t>(modo)),
                         0);
        const QByteArray ruta = QFile::encodeName(dir.filePath(fichero));
        QCOMPARE(::chmod(ruta.constData(), static_cast<mode_t>(antes)), 0);
        const Salida salida = Actualizar(dir);
        QVERIFY2(salida.normal && salida.estado == 0, qPrintable(salida.error));
        struct stat st {};
        QCOMPARE(::stat(ruta.constData(), &st), 0);
        QCOMPARE(QString::number(st.st_mode & 07777, 8), QString::number(despues, 8));
        QCOMPARE(salida.salida.contains(QLatin1String(ruta + ": mode")), antes != despues);
    }

    // An installation of the previous release, shared by a group, as its
    // administrator finds it on installing this one: its databases in 1 KB
    // pages, no table of banks, TARVOAUX.db writable by the group (0660),
    // the previous release's templates (or none for the summary, and no
    // RESUMEN key, as before the summary existed). tarvo-setup --actualizar
    // alone brings it forward: every row kept, the table there, the modes
    // right, the templates offered (the installation's kept, this release's
    // beside them or written where missing), the key added; and the program
    // prints the summary and the creditor form of an entity, with the
    // installation's templates and then with this release's in their place.
    void instalacionDeLaVersionAnterior_data()
    {
        QTest::addColumn<bool>("conResumen");
        QTest::newRow("with the summary's template") << true;
        QTest::newRow("from before the summary") << false;
    }

    void instalacionDeLaVersionAnterior()
    {
        QFETCH(bool, conResumen);
        QTemporaryDir dir;
        const gid_t grupo = ::getegid();
        {
            OpcionesInstalacion opciones;
            opciones.carpeta = dir.path().toStdString();
            opciones.contrasena = CONTRASENA;
            opciones.grupo = std::to_string(grupo);
            std::string error;
            QVERIFY2(CrearInstalacion(opciones, error)
                         && BasesAntiguas(dir.filePath(QStringLiteral("datos")).toStdString(), CONTRASENA, true, error),
                     error.c_str());
        }
        const QString auxiliar = dir.filePath(QLatin1String(BASES[2]));
        {
            clsAdo05 ado;
            ConexionADO conexion;
            QVERIFY(ado.ConectaADO(conexion, auxiliar.toStdString(), CONTRASENA));
            const bool quitada = conexion->Ejecutar("DROP TABLE TBBSBANCOS");
            ado.DesConectaADO(conexion);
            QVERIFY(quitada);
        }
        // The previous release's modes (the databases made again the old way
        // keep the data folder's group).
        for (const char* base : BASES)
            QCOMPARE(::chmod(QFile::encodeName(dir.filePath(QLatin1String(base))).constData(), 0660), 0);
        const QString informes = dir.filePath(QStringLiteral("informes/"));
        const QString ficha = informes + QLatin1String(instalacion::FICHA);
        const QString resumen = informes + QLatin1String(instalacion::RESUMEN);
        const QByteArray fichaAnterior = PlantillaAnterior("ficha_acreedor-1.0.html");
        const QByteArray resumenAnterior = PlantillaAnterior("resumen_entidad-1.0.html");
        QVERIFY(fichaAnterior.contains("TABLAS") && !fichaAnterior.contains("TBBSBANCOS"));
        QVERIFY(resumenAnterior.contains("TABLAS") && !resumenAnterior.contains("<thead>"));
        QVERIFY(EscribirFichero(ficha, fichaAnterior));
        const QString ini = dir.filePath(QLatin1String(instalacion::FICHERO_INI));
        if (conResumen) {
            QVERIFY(EscribirFichero(resumen, resumenAnterior));
        } else {
            QVERIFY(QFile::remove(resumen));
            QByteArray texto = LeerFichero(ini);
            QVERIFY(texto.contains("RESUMEN=resumen_entidad.html\r\n"));
            texto.replace("RESUMEN=resumen_entidad.html\r\n", "");
            QVERIFY(EscribirFichero(ini, texto));
        }
        const Modo modoIni = ModoDe(ini);
        QCOMPARE(modoIni.permisos, 0640);
        auto antes = Contenidos(dir);
        QCOMPARE(Paginas(dir), (QList<int>{1024, 1024, 1024}));
        QVERIFY(!antes.value(QLatin1String(BASES[2])).contains(QStringLiteral("TBBSBANCOS")));

        const Salida salida = Actualizar(dir);
        QVERIFY2(salida.normal && salida.estado == 0, qPrintable(salida.error));
        const QString dicho = salida.salida;

        // Every row kept, in the new pages; the table of banks added, nothing else.
        QCOMPARE(Paginas(dir), (QList<int>{4096, 4096, 4096}));
        auto despues = Contenidos(dir);
        QCOMPARE(despues.value(QLatin1String(BASES[2])).value(QStringLiteral("TBBSBANCOS")).size(), 724);
        QVERIFY(dicho.contains(QLatin1String("the table of banks (TBBSBANCOS) added, 724 banks")));
        for (auto* contenido : {&antes, &despues}) {
            (*contenido)[QLatin1String(BASES[2])].remove(QStringLiteral("TBBSBANCOS"));
            (*contenido)[QLatin1String(BASES[2])].remove(QStringLiteral("sqlite_master"));
        }
        QCOMPARE(despues, antes);
        // The modes of a new shared installation, the group kept.
        const int modos[] = {0660, 0660, 0640};
        for (size_t i = 0; i < std::size(BASES); ++i) {
            const Modo modo = ModoDe(dir.filePath(QLatin1String(BASES[i])));
            QCOMPARE(QString::number(modo.permisos, 8), QString::number(modos[i], 8));
            QCOMPARE(modo.grupo, grupo);
        }
        QVERIFY(dicho.contains(auxiliar + QStringLiteral(": mode 0640")));
        // TARVO.ini, rewritten or not, as it was for its readers.
        const Modo modoIniDespues = ModoDe(ini);
        QCOMPARE(modoIniDespues.permisos, modoIni.permisos);
        QCOMPARE(modoIniDespues.grupo, modoIni.grupo);
        QCOMPARE(QString::fromStdString(Leer_Ini("Parametros", "RESUMEN", ini.toStdString())),
                 QLatin1String(instalacion::RESUMEN));
        QCOMPARE(dicho.contains(QLatin1String("the key RESUMEN=resumen_entidad.html")), !conResumen);

        // The templates: the installation's kept, this release's beside them or written where missing.
        const QByteArray fichaNueva(PLANTILLA_FICHA_ACREEDOR);
        const QByteArray resumenNuevo(PLANTILLA_RESUMEN_ENTIDAD);
        QCOMPARE(LeerFichero(ficha), fichaAnterior);
        QCOMPARE(LeerFichero(ficha + QLatin1String(SUFIJO_PLANTILLA_NUEVA)), fichaNueva);
        QVERIFY2(dicho.contains(ficha + QStringLiteral(": differs from this release's template")), qPrintable(dicho));
        QVERIFY(dicho.contains(ficha + QLatin1String(SUFIJO_PLANTILLA_NUEVA)));
        if (conResumen) {
            QCOMPARE(LeerFichero(resumen), resumenAnterior);
            QCOMPARE(LeerFichero(resumen + QLatin1String(SUFIJO_PLANTILLA_NUEVA)), resumenNuevo);
        } else {
            QCOMPARE(LeerFichero(resumen), resumenNuevo);
            QVERIFY(!QFile::exists(resumen + QLatin1String(SUFIJO_PLANTILLA_NUEVA)));
            QVERIFY(dicho.contains(resumen + QStringLiteral(": this release's template written")));
        }
        for (const QString& escrita : {ficha + QLatin1String(SUFIJO_PLANTILLA_NUEVA),
                                       conResumen ? resumen + QLatin1String(SUFIJO_PLANTILLA_NUEVA) : resumen}) {
            const Modo modo = ModoDe(escrita);
            QCOMPARE(QString::number(modo.permisos, 8), QStringLiteral("640"));
            QCOMPARE(modo.grupo, grupo);
        }
        QVERIFY(Restos(dir).isEmpty());
        QVERIFY(QDir(informes).entryList({QStringLiteral("*tarvo-setup*")}, QDir::Files | QDir::Hidden).isEmpty());

        // The program prints both reports of the demo's complete entity: with
        // the installation's templates, then with this release's in their place.
        Leer_Configuracion(dir.filePath(QStringLiteral("TARVO")));
        clsAdo05 ado;
        goAdo = &ado;
        gsUsuario = QStringLiteral("PRUEBA");
        gsIdioma = QStringLiteral("C");
        giIdioma = 1;
        gsNIF = QStringLiteral(" 48917363");
        gsDiscriminante = QStringLiteral("01");
        const ClaveEntidad entidad{gsNIF, gsDiscriminante};
        for (const bool nuevas : {false, true}) {
            if (nuevas)
                for (const QString& plantilla : {ficha, resumen})
                    if (QFile::exists(plantilla + QLatin1String(SUFIJO_PLANTILLA_NUEVA))) {
                        QVERIFY(QFile::remove(plantilla));
                        QVERIFY(QFile::rename(plantilla + QLatin1String(SUFIJO_PLANTILLA_NUEVA), plantilla));
                    }
            MensajeGrabado mensajes;
            RegistroAvisos avisos;
            const QString pdfResumen = dir.filePath(QStringLiteral("resumen-%1.pdf").arg(nuevas));
            const QString pdfFicha = dir.filePath(QStringLiteral("ficha-%1.pdf").arg(nuevas));
            Informe informeResumen, informeFicha;
            QVERIFY2(Imprimir_Resumen_Entidad(informeResumen, entidad, nullptr, pdfResumen),
                     qPrintable(informeResumen.TextoError()));
            QVERIFY2(Imprimir_Ficha_Acreedor(informeFicha, 3, nullptr, pdfFicha), qPrintable(informeFicha.TextoError()));
            QVERIFY(mensajes.Llamadas().isEmpty());
            QVERIFY(avisos.Avisos().empty());
            const QString textoResumen = TextoPdf(pdfResumen);
            for (const char* esperado : {"MECANIZADOS ZUBIALDE", "MIREN ITZIAR OLABARRIETA GANDARIAS",
                                         "ES07 2095 0214 1206 0018 3472", "Escritura de constitución"})
                QVERIFY2(textoResumen.contains(QString::fromUtf8(esperado)), qPrintable(textoResumen));
            const QString textoFicha = TextoPdf(pdfFicha);
            QVERIFY2(textoFicha.contains(QStringLiteral("ES76 0081 0368 6300 0127 4563")), qPrintable(textoFicha));
            // This release's templates name each account's bank, from the table now there.
            QCOMPARE(textoResumen.contains(QStringLiteral("KUTXABANK, S.A")), nuevas || !conResumen);
            QCOMPARE(textoFicha.contains(QStringLiteral("BANCO DE SABADELL, S.A.")), nuevas);
        }
        goAdo = nullptr;
    }

    // The key RESUMEN of an older TARVO.ini: added at the end of section
    // "Parametros" when missing, every other line kept; left alone when it
    // names a file of the installation's choice, and when it is there but
    // empty (one added after it would never be read), which is said.
    void claveResumen_data()
    {
        QTest::addColumn<QByteArray>("linea");  // RESUMEN's line in the installation's file; empty: none
        QTest::addColumn<QByteArray>("esperada");
        QTest::addColumn<QString>("dicho");
        QTest::newRow("missing") << QByteArray() << QByteArray("RESUMEN=resumen_entidad.html\r\n")
                                 << "the key RESUMEN=resumen_entidad.html (the entity summary) added";
        QTest::newRow("its own") << QByteArray("RESUMEN=mio.html\r\n") << QByteArray("RESUMEN=mio.html\r\n") << "";
        QTest::newRow("empty") << QByteArray("resumen = \r\n") << QByteArray("resumen = \r\n")
                               << "the key RESUMEN is empty; set it to resumen_entidad.html";
    }

    void claveResumen()
    {
        QFETCH(QByteArray, linea);
        QFETCH(QByteArray, esperada);
        QFETCH(QString, dicho);
        QTemporaryDir dir;
        OpcionesInstalacion opciones;
        opciones.carpeta = dir.path().toStdString();
        opciones.contrasena = CONTRASENA;
        opciones.datosDemo = false;
        std::string error;
        QVERIFY2(CrearInstalacion(opciones, error), error.c_str());
        const QString ini = dir.filePath(QLatin1String(instalacion::FICHERO_INI));
        QByteArray texto = LeerFichero(ini);
        QVERIFY(texto.contains("RESUMEN=resumen_entidad.html\r\n\r\n[Disk]"));
        texto.replace("RESUMEN=resumen_entidad.html\r\n", linea);
        QVERIFY(EscribirFichero(ini, texto));
        QByteArray esperado = texto;
        esperado.replace("\r\n\r\n[Disk]", "\r\n" + (linea.isEmpty() ? esperada : QByteArray()) + "\r\n[Disk]");

        const Salida salida = Actualizar(dir);
        QVERIFY2(salida.normal && salida.estado == 0, qPrintable(salida.error));
        QCOMPARE(LeerFichero(ini), esperado);
        QVERIFY(esperado.contains(esperada));
        QCOMPARE(salida.salida.contains(QStringLiteral("RESUMEN")), !dicho.isEmpty());
        if (!dicho.isEmpty())
            QVERIFY2(salida.salida.contains(ini + QStringLiteral(": ") + dicho), qPrintable(salida.salida));
    }

    void rechazos_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<bool>("instalada");
        QTest::newRow("no installation") << QStringList{QStringLiteral("--actualizar")} << false;
        QTest::newRow("with a password") << QStringList{QStringLiteral("--actualizar"), QStringLiteral("--password"),
                                                        QStringLiteral("x")}
                                         << true;
        QTest::newRow("with --force") << QStringList{QStringLiteral("--force"), QStringLiteral("--actualizar")} << true;
    }

    void rechazos()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(bool, instalada);
        QTemporaryDir dir;
        if (instalada)
            QVERIFY(InstalacionAntigua(dir));
        const auto antes = instalada ? Contenidos(dir) : QMap<QString, QMap<QString, QStringList>>();
        const Salida salida = Ejecutar(QStringLiteral(TARVO_SETUP), argumentos << dir.path());
        QVERIFY(salida.normal);
        QCOMPARE(salida.estado, 2);
        QVERIFY(!salida.error.isEmpty());
        if (instalada) {
            QCOMPARE(Paginas(dir), (QList<int>{1024, 1024, 1024}));
            QCOMPARE(Contenidos(dir), antes);
        }
    }
};

QTEST_MAIN(TstActualizar)
#include "tst_actualizar.moc"
