// tarvo-setup --force killed while it replaces an installation: at each of
// its renames (strace kills it there), the program as it next starts, or
// tarvo-setup as it next runs, finds a whole installation, the new one, and
// nothing of the interrupted run is left. A run that is alive, a damaged
// journal and a user who may not finish the replacement are said and
// change nothing.

#include <QApplication>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Apoyo.h"
#include "MensajeGrabado.h"
#include "app/MDITARVO.h"
#include "config/Reemplazo.h"
#include "shell/Configuracion.h"
#include "shell/ModVar.h"
#include "tarvolib/Copias.h"
#include "tarvolib/clsAdo05.h"

namespace {

const QString PRIMERA = QStringLiteral("primera");  // the old installation, with sample entities
const QString SEGUNDA = QStringLiteral("segunda");  // the new one, empty

using Salida = SalidaProceso;

Salida Ejecutar(const QString& programa, const QStringList& argumentos) { return Ejecutar_Programa(programa, argumentos); }

// Turns the journal's direction round: the moves made are to be undone.
bool DarLaVuelta(const QString& diario)
{
    QFile f(diario);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray texto = f.readAll();
    const qsizetype posicion = texto.indexOf('\n') - 1;
    if (posicion < 0 || texto[posicion] != 'A')
        return false;
    return f.seek(posicion) && f.write("D", 1) == 1;
}

}  // namespace

class TstInterrupcion : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void matarEnCadaRenombrado_data();
    void matarEnCadaRenombrado();
    void deshacerLoHecho();
    void unaEjecucionEnCurso();
    void diarioDanado();
    void fuenteQueFalta_data();
    void fuenteQueFalta();
    void sinPermisoParaTerminar();
    void soloSeLimpiaLoAbandonado();
    void restaurarInterrumpida_data();
    void restaurarInterrumpida();
    void copiaInterrumpida();

private:
    QString Instalacion() const { return dir_.filePath(QStringLiteral("inst")); }
    QString Diario() const { return Instalacion() + QLatin1Char('/') + QString::fromLatin1(reemplazo::DIARIO); }
    QStringList Forzar() const
    {
        return {QStringLiteral("--force"), QStringLiteral("--password"), SEGUNDA, QStringLiteral("--empty"), Instalacion()};
    }
    Salida Strace(const QString& inyeccion) const
    {
        return Ejecutar(strace_, QStringList{QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"),
                                             QStringLiteral("/dev/null"), QStringLiteral("-e"), inyeccion,
                                             QStringLiteral(TARVO_SETUP)}
                                     + Forzar());
    }
    // What the interrupted runs left: the journal and work folders.
    QStringList Restos() const
    {
        return QDir(Instalacion()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter(
            QStringLiteral(".tarvo-setup"));
    }
    // "old" or "new" when the installation is whole, else what is wrong.
    QString Entera() const;

    QTemporaryDir dir_;
    QString strace_;
    QMap<QString, QByteArray> original_;
};

void TstInterrupcion::initTestCase()
{
    QVERIFY(dir_.isValid());
    strace_ = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace_.isEmpty())
        QSKIP("strace is not installed (scripts/install-deps installs it)");
    // The old installation, kept to be put back before each run.
    const Salida hecha = Ejecutar(QStringLiteral(TARVO_SETUP), {QStringLiteral("--password"), PRIMERA, Instalacion()});
    QVERIFY2(hecha.estado == 0, qPrintable(hecha.error));
    QVERIFY(Copiar_Carpeta(Instalacion(), dir_.filePath(QStringLiteral("original"))));
    QCOMPARE(Entera(), QStringLiteral("old"));
    original_ = Fotografia(Instalacion());
    // Where strace cannot trace (no ptrace), nothing here can be shown.
    if (Ejecutar(strace_, {QStringLiteral("-qq"), QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("true")}).estado != 0)
        QSKIP("strace cannot trace here");
}

void TstInterrupcion::init()
{
    QCOMPARE(Ejecutar(QStringLiteral("rm"), {QStringLiteral("-rf"), Instalacion()}).estado, 0);
    QVERIFY(Copiar_Carpeta(dir_.filePath(QStringLiteral("original")), Instalacion()));
}

QString TstInterrupcion::Entera() const
{
    if (QFileInfo::exists(Diario()))
        return QStringLiteral("a journal left");
    RegistroAvisos avisos;
    Leer_Configuracion(Instalacion() + QStringLiteral("/TARVO"));
    const QString cual = gsContrasena == PRIMERA ? QStringLiteral("old")
                         : gsContrasena == SEGUNDA ? QStringLiteral("new")
                                                   : QStringLiteral("a password of neither");
    if (cual.startsWith(QLatin1String("a ")))
        return cual;
    for (const QString& base : {RutaBaseDatos(), RutaBaseReef(), RutaBaseAux()})
        if (Contar(base, gsContrasena, "SELECT count(*) FROM sqlite_master") <= 0)
            return QStringLiteral("the %1 password does not open %2").arg(cual, base);
    // The old installation has sample entities and a register, the new one neither.
    const bool vieja = cual == QLatin1String("old");
    if ((Contar(RutaBaseDatos(), gsContrasena, "SELECT count(*) FROM TBBSDAGE") > 0) != vieja
        || (Contar(RutaBaseReef(), gsContrasena, "SELECT count(*) FROM TBBSREEF") > 0) != vieja)
        return QStringLiteral("the %1 configuration with the other's entities").arg(cual);
    for (const char* fichero : {"informes/ficha_acreedor.html", "informes/resumen_entidad.html", "disco/TARVODISK.db",
                                "datos/System.mdw"})
        if (!QFileInfo(Instalacion() + QLatin1Char('/') + QString::fromLatin1(fichero)).isFile())
            return QStringLiteral("%1 is missing").arg(QString::fromLatin1(fichero));
    return cual;
}

void TstInterrupcion::matarEnCadaRenombrado_data()
{
    QTest::addColumn<QString>("llamada");
    QTest::addColumn<int>("vez");
    QTest::addColumn<bool>("programa");
    QTest::addColumn<QString>("queda");
    if (strace_.isEmpty())
        return;
    // How many renames a whole replacement makes.
    init();
    const QString registro = dir_.filePath(QStringLiteral("renombrados"));
    const Salida cuenta = Ejecutar(strace_, QStringList{QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"), registro,
                                                        QStringLiteral("-e"), QStringLiteral("trace=rename"),
                                                        QStringLiteral(TARVO_SETUP)}
                                                + Forzar());
    QVERIFY2(cuenta.estado == 0, qPrintable(cuenta.error));
    QFile f(registro);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const int renombrados = int(f.readAll().count("rename("));
    // Every file aside, every new one into place: eighteen and more.
    QVERIFY2(renombrados >= 18, qPrintable(QString::number(renombrados)));
    for (int vez = 1; vez <= renombrados; ++vez)
        for (bool programa : {true, false})
            QTest::addRow("rename %d, then %s", vez, programa ? "the program" : "tarvo-setup")
                << QStringLiteral("rename") << vez << programa << QStringLiteral("new");
    // Before the first move (the journal being put in place) the old one
    // stays; after the last (its work folder being removed) the new one.
    for (bool programa : {true, false}) {
        QTest::addRow("the journal written, then %s", programa ? "the program" : "tarvo-setup")
            << QStringLiteral("link") << 1 << programa << QStringLiteral("old");
        QTest::addRow("the work folder removed, then %s", programa ? "the program" : "tarvo-setup")
            << QStringLiteral("rmdir") << 1 << programa << QStringLiteral("new");
    }
}

void TstInterrupcion::matarEnCadaRenombrado()
{
    QFETCH(QString, llamada);
    QFETCH(int, vez);
    QFETCH(bool, programa);
    QFETCH(QString, queda);
    const Salida muerta = Strace(QStringLiteral("inject=%1:signal=SIGKILL:when=%2").arg(llamada).arg(vez));
    QVERIFY2(muerta.estado == -1, qPrintable(QStringLiteral("not killed: %1 %2").arg(muerta.estado).arg(muerta.error)));

    if (programa) {
        MensajeGrabado mensaje;
        {
            MDITARVO ventana;
            QVERIFY(ventana.Cargar(Instalacion() + QStringLiteral("/TARVO"), &mensaje));
            QVERIFY(ventana.Lista());
        }
        QVERIFY2(mensaje.Llamadas().isEmpty(), qPrintable(mensaje.Mensajes().join(QLatin1Char('\n'))));
        QCOMPARE(Entera(), queda);
    }
    // tarvo-setup puts right what is left (after the program, the work
    // folders of runs killed before their journal).
    const Salida recuperada = Ejecutar(QStringLiteral(TARVO_SETUP), {QStringLiteral("--recover"), Instalacion()});
    QVERIFY2(recuperada.estado == 0, qPrintable(recuperada.error));
    QCOMPARE(Entera(), queda);
    QCOMPARE(Restos(), QStringList());
    // The program may have written its user's language meanwhile.
    if (queda == QLatin1String("old") && !programa)
        QCOMPARE(Fotografia(Instalacion()), original_);
    // And the installation takes a replacement again.
    const Salida otra = Ejecutar(QStringLiteral(TARVO_SETUP), Forzar());
    QVERIFY2(otra.estado == 0, qPrintable(otra.error));
    QCOMPARE(Entera(), QStringLiteral("new"));
}

// A journal turned to undoing: the files moved go back, the old
// installation is there as it was.
void TstInterrupcion::deshacerLoHecho()
{
    if (strace_.isEmpty())
        QSKIP("no strace");
    QCOMPARE(Strace(QStringLiteral("inject=rename:signal=SIGKILL:when=9")).estado, -1);
    QVERIFY(DarLaVuelta(Diario()));
    const Salida recuperada = Ejecutar(QStringLiteral(TARVO_SETUP), {QStringLiteral("--recover"), Instalacion()});
    QVERIFY2(recuperada.estado == 0, qPrintable(recuperada.error));
    QVERIFY2(recuperada.salida.contains(QStringLiteral("put back the installation in ") + Instalacion()),
             qPrintable(recuperada.salida));
    QCOMPARE(Entera(), QStringLiteral("old"));
    QCOMPARE(Restos(), QStringList());
    QCOMPARE(Fotografia(Instalacion()), original_);
}

// A run held at its ninth rename is alive: the program does not start on
// the half-made installation, tarvo-setup refuses to touch it, and when the
// run goes on the new installation is whole.
void TstInterrupcion::unaEjecucionEnCurso()
{
    if (strace_.isEmpty())
        QSKIP("no strace");
    QProcess lenta;
    lenta.setStandardInputFile(QProcess::nullDevice());
    lenta.start(strace_, QStringList{QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                     QStringLiteral("-e"), QStringLiteral("inject=rename:delay_enter=25000000:when=9"),
                                     QStringLiteral(TARVO_SETUP)}
                             + Forzar());
    QVERIFY(lenta.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(Diario()), 60000);

    MensajeGrabado mensaje;
    {
        MDITARVO ventana;
        QVERIFY(!ventana.Cargar(Instalacion() + QStringLiteral("/TARVO"), &mensaje));
    }
    QCOMPARE(mensaje.Mensajes(),
             QStringList{QStringLiteral("tarvo-setup está cambiando la instalación en este momento:\n%1\n\nVuelva a "
                                        "abrir el programa cuando termine.")
                             .arg(Instalacion())});
    const Salida otra = Ejecutar(QStringLiteral(TARVO_SETUP), {QStringLiteral("--recover"), Instalacion()});
    QCOMPARE(otra.estado, 2);
    QVERIFY2(otra.error.contains(QStringLiteral("is replacing the installation in %1 right now").arg(Instalacion())),
             qPrintable(otra.error));
    QVERIFY(QFileInfo::exists(Diario()));

    QVERIFY(lenta.waitForFinished(60000));
    QCOMPARE(lenta.exitCode(), 0);
    QCOMPARE(Entera(), QStringLiteral("new"));
    QCOMPARE(Restos(), QStringList());
}

// A journal that is not one written whole: the program says so once and
// does not start, tarvo-setup refuses every command on the folder, and
// nothing of the installation is touched.
void TstInterrupcion::diarioDanado()
{
    if (strace_.isEmpty())
        QSKIP("no strace");
    QCOMPARE(Strace(QStringLiteral("inject=rename:signal=SIGKILL:when=5")).estado, -1);
    QFile diario(Diario());
    QVERIFY(diario.open(QIODevice::ReadWrite));
    QByteArray texto = diario.readAll();
    texto.replace("colocar\t", "colocar\t../../");
    QVERIFY(diario.resize(0) && diario.write(texto) == texto.size());
    diario.close();
    const auto antes = Fotografia(Instalacion());

    MensajeGrabado mensaje;
    {
        MDITARVO ventana;
        QVERIFY(!ventana.Cargar(Instalacion() + QStringLiteral("/TARVO"), &mensaje));
    }
    QCOMPARE(mensaje.Llamadas().size(), 1);
    QVERIFY2(mensaje.Mensajes().first().contains(QStringLiteral("/tarvo-setup --recover %1").arg(Instalacion())),
             qPrintable(mensaje.Mensajes().first()));
    for (const QStringList& argumentos :
         {QStringList{QStringLiteral("--recover"), Instalacion()},
          QStringList{QStringLiteral("--cnae"), QStringLiteral("/dev/null"), Instalacion()}, Forzar()}) {
        const Salida salida = Ejecutar(QStringLiteral(TARVO_SETUP), argumentos);
        QCOMPARE(salida.estado, 1);
        QVERIFY2(salida.error.contains(QStringLiteral("is damaged")), qPrintable(salida.error));
    }
    QCOMPARE(Fotografia(Instalacion()), antes);
}

// A move whose source is gone is made only when its destination is the very
// file the journal recorded. Killed after the configuration file went into
// place: that file in place lets recovery finish; the same bytes in another
// file there (a copy), or a new database gone from the work folder while the
// old one still stands where it was to go, stop it with nothing changed.
void TstInterrupcion::fuenteQueFalta_data()
{
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<QString>("nombrado");  // the file the refusal names; empty: recovery finishes
    QTest::newRow("the recorded file in place") << QString() << QString();
    QTest::newRow("another file in its place") << QStringLiteral("TARVO.ini") << QStringLiteral("TARVO.ini");
    QTest::newRow("a new file gone, the old one where it goes")
        << QStringLiteral("nueva/datos/TARVO.db") << QStringLiteral("datos/TARVO.db");
}

void TstInterrupcion::fuenteQueFalta()
{
    QFETCH(QString, cambio);
    QFETCH(QString, nombrado);
    if (strace_.isEmpty())
        QSKIP("no strace");
    // Killed at the third rename: the second put the new TARVO.ini in place.
    QCOMPARE(Strace(QStringLiteral("inject=rename:signal=SIGKILL:when=3")).estado, -1);
    const QStringList trabajo = Restos().filter(QStringLiteral(".tarvo-setup-"));
    QCOMPARE(trabajo.size(), 1);
    const QString nueva = Instalacion() + QLatin1Char('/') + trabajo.first() + QStringLiteral("/nueva/");
    QVERIFY(!QFileInfo::exists(nueva + QStringLiteral("TARVO.ini")));
    if (cambio == QLatin1String("TARVO.ini")) {
        const QString ini = Instalacion() + QStringLiteral("/TARVO.ini");
        QVERIFY(QFile::copy(ini, ini + QStringLiteral(".copia")));
        QVERIFY(QFile::remove(ini) && QFile::rename(ini + QStringLiteral(".copia"), ini));
    } else if (!cambio.isEmpty()) {
        QVERIFY(QFile::remove(Instalacion() + QLatin1Char('/') + trabajo.first() + QLatin1Char('/') + cambio));
    }
    const auto antes = Fotografia(Instalacion());

    const Salida recuperada = Ejecutar(QStringLiteral(TARVO_SETUP), {QStringLiteral("--recover"), Instalacion()});
    if (nombrado.isEmpty()) {
        QVERIFY2(recuperada.estado == 0, qPrintable(recuperada.error));
        QCOMPARE(Entera(), QStringLiteral("new"));
        QCOMPARE(Restos(), QStringList());
        return;
    }
    QCOMPARE(recuperada.estado, 1);
    QVERIFY2(recuperada.error.contains(Instalacion() + QLatin1Char('/') + nombrado + QStringLiteral(" is not the file "
                                                                                                  "the journal recorded"))
                 && recuperada.error.contains(QStringLiteral("Nothing was changed")),
             qPrintable(recuperada.error));
    QCOMPARE(Fotografia(Instalacion()), antes);
    // The program does not start on it either.
    MensajeGrabado mensaje;
    {
        MDITARVO ventana;
        QVERIFY(!ventana.Cargar(Instalacion() + QStringLiteral("/TARVO"), &mensaje));
    }
    QCOMPARE(mensaje.Llamadas().size(), 1);
    QCOMPARE(Fotografia(Instalacion()), antes);
}

// A user who may not write the installation (a member of a shared one, say)
// is told to ask for tarvo-setup --recover; root then finishes it.
void TstInterrupcion::sinPermisoParaTerminar()
{
    if (strace_.isEmpty())
        QSKIP("no strace");
    if (::geteuid() != 0)
        QSKIP("another user is needed (the tests run as root in CI)");
    const passwd* nadie = ::getpwnam("nobody");
    if (!nadie)
        QSKIP("there is no user nobody");
    QCOMPARE(Strace(QStringLiteral("inject=rename:signal=SIGKILL:when=7")).estado, -1);
    for (const QString& carpeta : {dir_.path(), Instalacion()})
        QVERIFY(QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                   | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    const auto antes = Fotografia(Instalacion());
    MensajeGrabado mensaje;
    {
        QVERIFY(::setegid(nadie->pw_gid) == 0 && ::seteuid(nadie->pw_uid) == 0);
        MDITARVO ventana;
        const bool cargada = ventana.Cargar(Instalacion() + QStringLiteral("/TARVO"), &mensaje);
        QVERIFY(::seteuid(0) == 0 && ::setegid(0) == 0);
        QVERIFY(!cargada);
    }
    QCOMPARE(mensaje.Mensajes(),
             QStringList{QStringLiteral("La instalación quedó a medio cambiar:\n%1\n\ntarvo-setup se interrumpió mientras "
                                        "la reemplazaba, y el usuario %2 no tiene permiso para terminar el cambio. Pida al "
                                        "administrador que ejecute:\n%1/tarvo-setup --recover %1")
                             .arg(Instalacion(), QString::fromLocal8Bit(nadie->pw_name))});
    QCOMPARE(Fotografia(Instalacion()), antes);
    const Salida recuperada = Ejecutar(QStringLiteral(TARVO_SETUP), {QStringLiteral("--recover"), Instalacion()});
    QVERIFY2(recuperada.estado == 0, qPrintable(recuperada.error));
    QCOMPARE(Entera(), QStringLiteral("new"));
}

// The work folder of a live run (its lock held) is left alone; an
// abandoned one goes, with what it holds.
void TstInterrupcion::soloSeLimpiaLoAbandonado()
{
    const QString abandonada = Instalacion() + QStringLiteral("/.tarvo-setup-AbCd12");
    const QString viva = Instalacion() + QStringLiteral("/.tarvo-setup-EfGh34");
    QVERIFY(QDir().mkpath(abandonada + QStringLiteral("/nueva/datos")) && QDir().mkpath(viva + QStringLiteral("/nueva")));
    QFile resto(abandonada + QStringLiteral("/nueva/datos/TARVO.db"));
    QVERIFY(resto.open(QIODevice::WriteOnly) && resto.write("x") == 1);
    resto.close();
    const int cerrojo = ::open(QFile::encodeName(viva).constData(), O_RDONLY | O_DIRECTORY);
    QVERIFY(cerrojo >= 0 && ::flock(cerrojo, LOCK_EX) == 0);
    const Salida salida = Ejecutar(QStringLiteral(TARVO_SETUP), {QStringLiteral("--recover"), Instalacion()});
    ::close(cerrojo);
    QCOMPARE(salida.estado, 0);
    QCOMPARE(salida.salida, QStringLiteral("tarvo-setup: removed %1, left by an interrupted run\n").arg(abandonada));
    QCOMPARE(Restos(), QStringList{QStringLiteral(".tarvo-setup-EfGh34")});
    QCOMPARE(Entera(), QStringLiteral("old"));
}

namespace {

struct stat Estado_Fichero(const QString& ruta)
{
    struct stat st {};
    ::lstat(QFile::encodeName(ruta).constData(), &st);
    return st;
}

bool Ejecutar_Sql(const QString& base, const QString& contrasena, const std::string& sql)
{
    clsAdo05 ado;
    ConexionADO conexion;
    const bool ok = ado.ConectaADO(conexion, base.toStdString(), contrasena.toStdString()) && conexion->Ejecutar(sql);
    ado.DesConectaADO(conexion);
    return ok;
}

}  // namespace

// tarvo-setup --restaurar killed as it names the file it keeps, or as it
// renames the restored file into place: the working database is the one
// it was and the only name of its file, any kept TARVO.db.antes-* is a file
// of its own, and the next run of tarvo-setup removes the full-size
// restored file and the partial kept file the run left.
void TstInterrupcion::restaurarInterrumpida_data()
{
    QTest::addColumn<QString>("llamada");
    QTest::newRow("killed as it names the kept file") << "link,linkat";
    QTest::newRow("killed as it renames the restored file into place") << "rename";
}

void TstInterrupcion::restaurarInterrumpida()
{
    QFETCH(QString, llamada);
    const QString datos = Instalacion() + QStringLiteral("/datos");
    const QString base = datos + QStringLiteral("/TARVO.db");
    const ResultadoCopia copia = CopiaDiaria(QFile::encodeName(base).toStdString(), PRIMERA.toStdString(), "20261201");
    QVERIFY2(copia.estado == ResultadoCopia::Hecha, copia.error.c_str());
    const long long representantes = Contar(base, PRIMERA, "SELECT count(*) FROM TBBSREPR");
    QVERIFY(representantes > 0);
    QVERIFY(Ejecutar_Sql(base, PRIMERA, "DELETE FROM TBBSREPR"));
    const QStringList argumentos{QStringLiteral("--restaurar"), QString::fromStdString(copia.ruta), Instalacion()};
    const Salida muerta = Ejecutar(strace_, QStringList{QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"),
                                                        QStringLiteral("/dev/null"), QStringLiteral("-e"),
                                                        QStringLiteral("inject=%1:signal=SIGKILL:when=1").arg(llamada),
                                                        QStringLiteral(TARVO_SETUP)}
                                                + argumentos);
    QVERIFY2(muerta.estado == -1, qPrintable(QStringLiteral("not killed: %1 %2").arg(muerta.estado).arg(muerta.error)));
    const QStringList restos = QDir(datos).entryList(QDir::Files | QDir::Hidden);
    QVERIFY2(restos.contains(QStringLiteral("TARVO.db.restaurada")), qPrintable(restos.join(QLatin1Char(' '))));

    // The working database is the one it was, and the only name of its file.
    const struct stat trabajo = Estado_Fichero(base);
    QCOMPARE(trabajo.st_nlink, nlink_t(1));
    QCOMPARE(Contar(base, PRIMERA, "SELECT count(*) FROM TBBSREPR"), 0LL);
    const QStringList apartadas = QDir(datos).entryList({QStringLiteral("TARVO.db.antes-*")}, QDir::Files);
    for (const QString& apartada : apartadas) {
        QVERIFY(Estado_Fichero(datos + QLatin1Char('/') + apartada).st_ino != trabajo.st_ino);
        QCOMPARE(Contar(datos + QLatin1Char('/') + apartada, PRIMERA, "SELECT count(*) FROM TBBSREPR"), 0LL);
    }

    const Salida siguiente = Ejecutar(QStringLiteral(TARVO_SETUP), {QStringLiteral("--recover"), Instalacion()});
    QVERIFY2(siguiente.estado == 0, qPrintable(siguiente.error));
    QVERIFY2(siguiente.salida.contains(QStringLiteral("TARVO.db.restaurada")), qPrintable(siguiente.salida));
    QStringList quedan = QDir(datos).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(quedan.filter(QStringLiteral(".restaurada")), QStringList());
    QCOMPARE(quedan.filter(QStringLiteral(".parcial-")), QStringList());
    QCOMPARE(QDir(datos).entryList({QStringLiteral("TARVO.db.antes-*")}, QDir::Files), apartadas);
    // And the restore goes through.
    const Salida restaurada = Ejecutar(QStringLiteral(TARVO_SETUP), argumentos);
    QVERIFY2(restaurada.estado == 0, qPrintable(restaurada.error));
    QCOMPARE(Contar(base, PRIMERA, "SELECT count(*) FROM TBBSREPR"), representantes);
}

// The program killed as it names its day's copy, twice: what the first run
// left is gone by the time the second is killed (one full-size partial
// file, never more), and the next start removes that one even when another
// user has made today's copy meanwhile.
void TstInterrupcion::copiaInterrumpida()
{
    // The program and its library (which it finds beside itself).
    const QString programa = Instalacion() + QStringLiteral("/TARVO");
    QVERIFY(QFile::copy(QStringLiteral(TARVO_PROGRAMA), programa));
    QVERIFY(QFile::copy(QStringLiteral(TARVO_LIB), Instalacion() + QStringLiteral("/" TARVO_LIB_SONAME)));
    QVERIFY(QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString carpeta = Instalacion() + QStringLiteral("/datos/copias");
    const auto parciales = [&carpeta] {
        return QDir(carpeta).entryInfoList({QStringLiteral(".TARVO-*.parcial-*")}, QDir::Files | QDir::Hidden);
    };
    for (int vez = 1; vez <= 2; ++vez) {
        const Salida muerta = Ejecutar_Programa(strace_,
                                                {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"),
                                                 QStringLiteral("/dev/null"), QStringLiteral("-e"),
                                                 QStringLiteral("inject=linkat:signal=SIGKILL:when=1"), programa},
                                                {}, 60000);
        QVERIFY2(muerta.estado == -1, qPrintable(muerta.error));
        const QFileInfoList quedan = parciales();
        QCOMPARE(quedan.size(), 1);
        QCOMPARE(quedan.first().size(), QFileInfo(Instalacion() + QStringLiteral("/datos/TARVO.db")).size());
    }
    const QString hoy = carpeta + QStringLiteral("/TARVO-") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                        + QStringLiteral(".db");
    QVERIFY(QFile::copy(parciales().first().filePath(), hoy));
    MensajeGrabado mensaje;
    {
        MDITARVO ventana;
        QVERIFY(ventana.Cargar(programa, &mensaje));
        ventana.Esperar_Copia();
    }
    QVERIFY2(mensaje.Llamadas().isEmpty(), qPrintable(mensaje.Mensajes().join(QLatin1Char('\n'))));
    QCOMPARE(parciales().size(), 0);
    QVERIFY(QFileInfo(hoy).isFile());
}

int main(int argc, char** argv)
{
    QApplication aplicacion(argc, argv);
    aplicacion.setAttribute(Qt::AA_Use96Dpi, true);
    TstInterrupcion prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_interrupcion.moc"
