// A fresh installation: its files, and the program's way of reading it back.

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <thread>

#include "Apoyo.h"
#include "config/ModIni.h"
#include "setup/Importar.h"
#include "setup/Instalacion.h"
#include "setup/PlantillaFicha.h"
#include "shell/Configuracion.h"
#include "shell/ModVar.h"
#include "tarvolib/clsAdo05.h"

namespace {

// Opens the database at `ruta` with the password and runs a count on sqlite_master. It returns
// true only when both the connection and that query succeed, so a connection that opens without
// reading the schema still counts as a failure. The connection is closed again whenever it was
// made.
bool Abre(const QString& ruta, const QString& contrasena)
{
    clsAdo05 ado;
    ConexionADO conexion;
    if (!ado.ConectaADO(conexion, ruta.toStdString(), contrasena.toStdString()))
        return false;
    RecordsetADO filas;
    const bool ok = ado.RsADO(filas, conexion, "SELECT count(*) FROM sqlite_master");
    ado.DesConectaADO(conexion);
    return ok;
}

// An installation without sample entities in `dir`.
OpcionesInstalacion Opciones(const QTemporaryDir& dir, const QString& contrasena = {})
{
    OpcionesInstalacion opciones;
    opciones.carpeta = dir.path().toStdString();
    opciones.contrasena = contrasena.toStdString();
    opciones.datosDemo = false;
    return opciones;
}

// Truncates any existing file at `ruta`. It returns true only when the file opened and every byte
// of `contenido` was written; a short write gives false.
bool Escribir(const QString& ruta, const QByteArray& contenido)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(contenido) == contenido.size();
}

// tarvo-setup itself: its exit status, and what it printed.
struct Salida {
    // Stays -1 when the process timed out (the empty `return {}`) or did not exit normally, so 0
    // and 2 always come from a real exit code.
    int estado = -1;
    QString error;
};

// Runs the built tarvo-setup, whose path is compiled in as TARVO_SETUP, waiting at most 60 s. Only
// standard error is kept, since the tests check refusals by their message.
Salida TarvoSetup(const QStringList& argumentos)
{
    QProcess proceso;
    proceso.setProgram(QStringLiteral(TARVO_SETUP));
    proceso.setArguments(argumentos);
    // Never a terminal to ask on.
    proceso.setStandardInputFile(QProcess::nullDevice());
    // With standard input from the null device, any prompt for a password reads end of file at
    // once instead of waiting for a user the test does not have.
    proceso.start();
    if (!proceso.waitForFinished(60000))
        return {};
    return {proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1,
            QString::fromUtf8(proceso.readAllStandardError())};
}

// Feeds `entrada` to the shell on standard input and returns its trimmed standard output. Closing
// the write channel gives the shell end of file so it exits after the last statement. Errors go to
// standard error and are not returned, so a failure shows up as output that does not match.
QString Shell(const QString& programa, const QString& fichero, const QByteArray& entrada)
{
    QProcess proceso;
    proceso.start(programa, {fichero});
    proceso.write(entrada);
    proceso.closeWriteChannel();
    proceso.waitForFinished(30000);
    return QString::fromUtf8(proceso.readAllStandardOutput()).trimmed();
}

}  // namespace

// Each test makes its own installation in a temporary folder. All of them share the global
// settings (gsFicheroIni, gsContrasena and the rest) that Leer_Configuracion fills. So a test
// reads its own configuration before it calls RutaBaseDatos, LeerIni or Contar, or it would see
// the previous test's folder.
class TstInstalacion : public QObject {
    Q_OBJECT

private slots:
    // Two rows: a given password with non-ASCII letters and spaces, and an empty one, for which
    // the installer must choose a password itself.
    void laInstalacionSeLeeDeVuelta_data()
    {
        QTest::addColumn<QString>("contrasena");
        QTest::newRow("given password") << QString::fromUtf8("Contraseña con ñ y blancos");
        QTest::newRow("random password") << QString();
    }

    // Installs, then reads everything back through the program's own start-up path. It checks the
    // settings, that all three databases open with the stored password and refuse an empty one,
    // that the password is not stored in the clear, and that the export template is unencrypted.
    void laInstalacionSeLeeDeVuelta()
    {
        QFETCH(QString, contrasena);
        QTemporaryDir dir;
        OpcionesInstalacion opciones = Opciones(dir, contrasena);
        std::string error;
        QVERIFY2(CrearInstalacion(opciones, error), error.c_str());

        // The program reads it as it starts: configuration beside the program file.
        RegistroAvisos avisos;
        // Takes the program's path without extension and finds the configuration beside it:
        // dir/TARVO gives dir/TARVO.ini.
        Leer_Configuracion(dir.filePath("TARVO"));
        QCOMPARE(gsFicheroIni, dir.filePath("TARVO.ini"));
        QCOMPARE(gsUbicacion, dir.path() + "/datos/");
        QCOMPARE(gsBaseDatos, QStringLiteral("TARVO.db"));
        QCOMPARE(gsBaseReef, QStringLiteral("TARVOREF.db"));
        QCOMPARE(gsBaseAux, QStringLiteral("TARVOAUX.db"));
        QCOMPARE(gsUbicacionInformes, dir.path() + "/informes/");
        // Even when no password was given, one is read back, so the databases are never left
        // without a key.
        QVERIFY(!gsContrasena.isEmpty());
        if (!contrasena.isEmpty())
            QCOMPARE(gsContrasena, contrasena);
        // Each database must refuse an empty password. Every refused open adds one warning to
        // `avisos`, so the three databases account for the three warnings counted below.
        for (const QString& base : {RutaBaseDatos(), RutaBaseReef(), RutaBaseAux()}) {
            QVERIFY2(Abre(base, gsContrasena), qPrintable(base));
            QVERIFY2(!Abre(base, QString()), qPrintable(base));
        }
        // Two failures above (no password), nothing else.
        QCOMPARE(avisos.Avisos().size(), size_t(3));

        // The password is not in the configuration file in the clear.
        QFile ini(gsFicheroIni);
        QVERIFY(ini.open(QIODevice::ReadOnly));
        // The password is searched for as UTF-8 bytes, the form in which a plain-text copy would
        // appear in the file.
        QVERIFY(!ini.readAll().contains(gsContrasena.toUtf8()));

        // LeerIni reads from gsFicheroIni, which Leer_Configuracion set above.
        const QString disco = LeerIni("Disk", "UBIDISK");
        QCOMPARE(disco, dir.path() + "/disco/");
        // The export template has no password: a plain database file.
        QFile plantilla(disco + LeerIni("Disk", "BASDISK") + "." + gsExtension);
        QVERIFY(plantilla.open(QIODevice::ReadOnly));
        // The first 16 bytes of an unencrypted SQLite file are this 15-character text and a zero
        // byte. An encrypted file would not start with them.
        QCOMPARE(plantilla.read(16), QByteArray("SQLite format 3", 16));
    }

    void todasLasClaves()
    {
        QTemporaryDir dir;
        OpcionesInstalacion opciones = Opciones(dir);
        std::string error;
        QVERIFY2(CrearInstalacion(opciones, error), error.c_str());
        // Only gsFicheroIni is set, not the whole configuration, so the test checks the raw keys
        // of the file rather than their interpreted values.
        gsFicheroIni = dir.filePath("TARVO.ini");
        const QStringList parametros{"UBICA", "EXTENBAS", "BASDG", "BASREEF", "BASAX", "BASPWD", "UBIRPT", "FICHA",
                                     "RESUMEN"};
        for (const QString& clave : parametros)
            QVERIFY2(!LeerIni("Parametros", clave).isEmpty(), qPrintable(clave));
        for (const QString& clave : QStringList{"BASDISK", "UBIDISK", "UBIFICH", "UBITMP", "DISQUETE"})
            QVERIFY2(!LeerIni("Disk", clave).isEmpty(), qPrintable(clave));
        // Folder values end in '/' because callers append file names to them directly, as
        // lasPlantillas does with gsUbicacionInformes.
        for (const QString& clave : QStringList{"UBICA", "UBIRPT"})
            QVERIFY(LeerIni("Parametros", clave).endsWith('/'));
        // Each [Disk] folder must be absolute and must already exist after installation.
        for (const QString& clave : QStringList{"UBIDISK", "UBIFICH", "UBITMP", "DISQUETE"}) {
            const QString carpeta = LeerIni("Disk", clave);
            QVERIFY(carpeta.startsWith('/') && carpeta.endsWith('/'));
            QVERIFY2(QFileInfo(carpeta).isDir(), qPrintable(carpeta));
        }
        QVERIFY(QFileInfo(dir.filePath("datos/System.mdw")).isFile());

        // The scrambling key: nine characters, readable by its owner only.
        struct stat info {};
        QCOMPARE(::stat(dir.filePath("TARVO.key").toLocal8Bit().constData(), &info), 0);
        // Masking with 0777 drops the file-type bits, so the comparison demands exactly owner read
        // and write and nothing for group or others.
        QCOMPARE(info.st_mode & 0777, mode_t(0600));
        // The key read back must have exactly LONGITUD_CLAVE_INSTALACION characters.
        QCOMPARE(Leer_Clave_Instalacion(dir.filePath("TARVO.key").toStdString()).size(), size_t(LONGITUD_CLAVE_INSTALACION));
        // The configuration holds the scrambled password and the paths: its
        // owner's alone too.
        QCOMPARE(::stat(dir.filePath("TARVO.ini").toLocal8Bit().constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0600));
    }

    // A second installation into the same folder is refused unless forzar is set. The refusal
    // leaves the first password in place; the forced run replaces it with a database that opens
    // with the new one.
    void noSobrescribeSinForzar()
    {
        QTemporaryDir dir;
        OpcionesInstalacion opciones = Opciones(dir, "primera");
        std::string error;
        QVERIFY(CrearInstalacion(opciones, error));

        opciones.contrasena = "segunda";
        // The refusal must tell the user how to override, by naming --force in `error`.
        QVERIFY(!CrearInstalacion(opciones, error));
        QVERIFY(QString::fromStdString(error).contains("--force"));
        Leer_Configuracion(dir.filePath("TARVO"));
        QCOMPARE(gsContrasena, QStringLiteral("primera"));

        opciones.forzar = true;
        QVERIFY2(CrearInstalacion(opciones, error), error.c_str());
        Leer_Configuracion(dir.filePath("TARVO"));
        QCOMPARE(gsContrasena, QStringLiteral("segunda"));
        QVERIFY(Abre(RutaBaseDatos(), gsContrasena));
    }

    // A refused --force leaves the installation as it was, byte for byte.
    void forzarRechazadoNoTocaNada_data()
    {
        // Each row plants one problem before a forced reinstall, together with a fragment the
        // error must contain.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("enError");
        QTest::newRow("password with ÿ") << "ÿ" << QString::fromUtf8("ÿ");
        // A password of 300 characters is over the limit; the error names 254, the longest one
        // accepted (see contrasenaMasLarga).
        QTest::newRow("password too long") << "largo" << "254";
        QTest::newRow("empty password given") << "vacia" << "empty";
        QTest::newRow("folder the configuration cannot hold") << "carpeta" << "configuration file";
        QTest::newRow("link in place of TARVO.key") << "enlace TARVO.key" << "link";
        QTest::newRow("link in place of TARVO.ini") << "enlace TARVO.ini" << "link";
        QTest::newRow("link in place of System.mdw") << "enlace datos/System.mdw" << "link";
        QTest::newRow("link in place of the database") << "enlace datos/TARVO.db" << "link";
        QTest::newRow("link in place of the creditor form") << "enlace informes/ficha_acreedor.html" << "link";
        QTest::newRow("link in place of the entity summary") << "enlace informes/resumen_entidad.html" << "link";
    }

    // The test makes a working installation, writes a victim file beside it and then plants one
    // problem. It snapshots the whole root and runs a forced install that must fail. The snapshot
    // afterwards must be identical, which covers the installation and the victim a planted link
    // points at.
    void forzarRechazadoNoTocaNada()
    {
        QFETCH(QString, caso);
        QFETCH(QString, enError);
        QTemporaryDir raiz;
        // The installation lives in a subfolder so that the root snapshot also takes in the victim
        // file and, in the folder row, the renamed folder.
        QString carpeta = raiz.filePath("inst");
        OpcionesInstalacion opciones;
        opciones.carpeta = carpeta.toStdString();
        opciones.contrasena = "primera";
        opciones.datosDemo = false;
        std::string error;
        QVERIFY2(CrearInstalacion(opciones, error), error.c_str());
        // Some work of the user, and the file a planted link points at.
        Leer_Configuracion(carpeta + "/TARVO");
        QVERIFY(Abre(RutaBaseDatos(), gsContrasena));
        const QString victima = raiz.filePath("victima");
        QVERIFY(Escribir(victima, "not to be touched\n"));

        opciones.forzar = true;
        // The password is marked as given, so the cleared password of the empty-password row is
        // judged as an empty password and must be refused.
        opciones.contrasenaDada = true;
        opciones.contrasena = "segunda";
        if (caso == "ÿ")
            opciones.contrasena = "ÿ";
        else if (caso == "largo")
            opciones.contrasena = std::string(300, 'a');
        else if (caso == "vacia")
            opciones.contrasena.clear();
        else if (caso == "carpeta") {
            // The folder is renamed to a name with CJK characters, and the error must mention the
            // configuration file.
            const QString otra = raiz.filePath(QString::fromUtf8("inst-日本"));
            QVERIFY(QDir().rename(carpeta, otra));
            carpeta = otra;
            opciones.carpeta = carpeta.toStdString();
        } else if (caso.startsWith("enlace ")) {
            // mid(7) strips the 7 characters of "enlace ": "enlace datos/TARVO.db" becomes
            // "datos/TARVO.db" under the installation folder.
            const QString ruta = carpeta + "/" + caso.mid(7);
            QVERIFY(QFile::remove(ruta));
            // The real file is replaced by a symbolic link to the victim, so writing through it
            // would change the victim and show in the snapshot.
            QVERIFY(QFile::link(victima, ruta));
        }
        // The snapshot is taken after the problem is planted, so only CrearInstalacion's own
        // changes are measured.
        const auto antes = Fotografia(raiz.path());
        QVERIFY(!CrearInstalacion(opciones, error));
        QVERIFY2(QString::fromStdString(error).contains(enError), error.c_str());
        QCOMPARE(Fotografia(raiz.path()), antes);
    }

    // A link planted in a fresh folder is refused too: nothing is written through it.
    void enlaceEnCarpetaNueva_data()
    {
        // The last row reuses TARVO.key under the tag "dangling link". The test checks that tag
        // and skips writing the victim, so the link points at nothing.
        QTest::addColumn<QString>("nombre");
        QTest::newRow("TARVO.key") << "TARVO.key";
        QTest::newRow("TARVO.ini") << "TARVO.ini";
        QTest::newRow("System.mdw") << "datos/System.mdw";
        QTest::newRow("dangling link") << "TARVO.key";
    }

    // The folder holds only an empty datos folder and one link, with no installation yet. The
    // plain install must still refuse with an error mentioning "link" and change nothing.
    void enlaceEnCarpetaNueva()
    {
        QFETCH(QString, nombre);
        QTemporaryDir raiz;
        QVERIFY(QDir().mkpath(raiz.filePath("inst/datos")));
        const QString victima = raiz.filePath("victima");
        if (QString::fromLatin1(QTest::currentDataTag()) != "dangling link")
            QVERIFY(Escribir(victima, "not to be touched\n"));
        // For System.mdw the link goes into datos, which mkpath made above.
        QVERIFY(QFile::link(victima, raiz.filePath("inst/" + nombre)));
        const auto antes = Fotografia(raiz.path());
        OpcionesInstalacion opciones;
        opciones.carpeta = raiz.filePath("inst").toStdString();
        opciones.datosDemo = false;
        std::string error;
        QVERIFY(!CrearInstalacion(opciones, error));
        QVERIFY2(QString::fromStdString(error).contains("link"), error.c_str());
        QCOMPARE(Fotografia(raiz.path()), antes);
    }

    // --force replaces the databases together with what the engine keeps
    // beside them: an old journal must not be played into a new file.
    void forzarApartaElDiarioViejo()
    {
        // A forced reinstall must remove a leftover rollback journal beside TARVO.db, and the new
        // database must still open.
        QTemporaryDir dir;
        OpcionesInstalacion opciones = Opciones(dir, "primera");
        std::string error;
        QVERIFY(CrearInstalacion(opciones, error));
        // 512 bytes of 'x' stand in the place where the engine looks for a journal of TARVO.db.
        QVERIFY(Escribir(dir.filePath("datos/TARVO.db-journal"), QByteArray(512, 'x')));
        opciones.forzar = true;
        QVERIFY2(CrearInstalacion(opciones, error), error.c_str());
        // After the forced install the journal is gone. The next check, with filter keeping names
        // that contain "tarvo-setup", requires no such entry, hidden ones included, to remain in
        // the folder.
        QVERIFY(!QFile::exists(dir.filePath("datos/TARVO.db-journal")));
        // Nothing of the work left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Hidden | QDir::NoDotAndDotDot | QDir::AllEntries).filter("tarvo-setup"),
                 QStringList());
        Leer_Configuracion(dir.filePath("TARVO"));
        // Opening with the new password shows the new file was not spoiled by the old journal.
        QVERIFY(Abre(RutaBaseDatos(), gsContrasena));
    }

    // tarvo-setup refuses a password the program could not read back, with
    // exit status 2, before it makes anything.
    void contrasenaRechazada_data()
    {
        // Each row holds the arguments that give a password and a fragment expected on standard
        // error.
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("enError");
        QTest::newRow("300 characters") << QStringList{"--password", QString(300, 'a')} << "254";
        // 255 characters is one over the 254 that contrasenaMasLarga shows to be accepted.
        QTest::newRow("254 characters and one") << QStringList{"--password", QString(255, 'b')} << "254";
        QTest::newRow("empty") << QStringList{"--password", ""} << "empty";
        QTest::newRow("ÿ") << QStringList{"--password", QString::fromUtf8("abcÿ")} << QString::fromUtf8("ÿ");
        // The CJK text has no representation in the Windows-1252 code page, and the error names
        // that code page.
        QTest::newRow("not in the code page") << QStringList{"--password", QString::fromUtf8("日本")}
                                              << "Windows-1252";
        QTest::newRow("missing password file") << QStringList{"--password-file", "/nonexistent/pw"} << "/nonexistent/pw";
        // /dev/null reads as an empty file, so the password it yields is empty.
        QTest::newRow("empty password file") << QStringList{"--password-file", "/dev/null"} << "empty";
        // Giving both --password and --password-file is refused, with an error containing "one".
        QTest::newRow("two sources") << QStringList{"--password", "a", "--password-file", "/dev/null"} << "one";
        // Only a few KB of a password file are read.
        QTest::newRow("endless password file") << QStringList{"--password-file", "/dev/zero"}
                                               << "has no line end in its first 4096 bytes";
        // A folder given as password file is named in the error as a folder.
        QTest::newRow("a folder as password file") << QStringList{"--password-file", "/"}
                                                   << "the password file / is a folder";
    }

    // `argumentos << ...` appends to the fetched copy, adding --empty and a target folder. Exit
    // status 2 and a missing TARVO.ini show the refusal came before anything was made.
    void contrasenaRechazada()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, enError);
        QTemporaryDir dir;
        const Salida salida = TarvoSetup(argumentos << "--empty" << dir.filePath("inst"));
        QCOMPARE(salida.estado, 2);
        QVERIFY2(salida.error.contains(enError), qPrintable(salida.error));
        QVERIFY2(!QFile::exists(dir.filePath("inst/TARVO.ini")), qPrintable(salida.error));
    }

    // The longest password the configuration keeps whole still opens the files.
    void contrasenaMasLarga()
    {
        QTemporaryDir dir;
        // 254 characters, exactly the limit that the 255-character row exceeds by one.
        const QString contrasena = QString(254, QLatin1Char('c'));
        const Salida salida = TarvoSetup({"--password", contrasena, "--empty", dir.path()});
        QVERIFY2(salida.estado == 0, qPrintable(salida.error));
        Leer_Configuracion(dir.filePath("TARVO"));
        QCOMPARE(gsContrasena, contrasena);
        QVERIFY(Abre(RutaBaseDatos(), gsContrasena));
    }

    // The password from the first line of a file: nothing in the process list.
    void contrasenaDeFichero()
    {
        QTemporaryDir dir;
        // Only the first line is the password, with its "\r\n" dropped: "Contraseña secreta\r\n"
        // gives "Contraseña secreta", and "second line" is ignored.
        QVERIFY(Escribir(dir.filePath("pw"), QString::fromUtf8("Contraseña secreta\r\nsecond line\n").toUtf8()));
        const Salida salida = TarvoSetup({"--password-file", dir.filePath("pw"), "--empty", dir.filePath("inst")});
        QVERIFY2(salida.estado == 0, qPrintable(salida.error));
        Leer_Configuracion(dir.filePath("inst/TARVO"));
        QCOMPARE(gsContrasena, QString::fromUtf8("Contraseña secreta"));
        QVERIFY(Abre(RutaBaseDatos(), gsContrasena));
    }

    // A move that fails half-way puts back what it had done already.
    void moverAlSitioDeshaceUnFallo()
    {
        // MoverAlSitio moves each file of `nueva` into `carpeta` and puts the files it replaces
        // into `anterior`. As the checks below show, a.db's journal is put aside with it.
        QTemporaryDir dir;
        // The work folder lies in the installation folder.
        const QString carpeta = dir.filePath("inst"), nueva = carpeta + "/.trabajo/nueva",
                      anterior = carpeta + "/.trabajo/anterior";
        // The new tree has a.db, b/c and z/d. The old one has a.db with a journal, and b/c.
        QVERIFY(QDir().mkpath(nueva + "/b") && QDir().mkpath(nueva + "/z") && QDir().mkpath(carpeta + "/b"));
        QVERIFY(Escribir(nueva + "/a.db", "new a") && Escribir(nueva + "/b/c", "new c") && Escribir(nueva + "/z/d", "new d"));
        QVERIFY(Escribir(carpeta + "/a.db", "old a") && Escribir(carpeta + "/a.db-journal", "old journal")
                && Escribir(carpeta + "/b/c", "old c"));
        // The old b/c cannot be put aside: the second file fails, after the
        // folder z has been made and a.db replaced.
        QVERIFY(QDir().mkpath(anterior) && Escribir(anterior + "/b", "in the way"));
        // The work folder lies inside `carpeta`, so this snapshot also covers .trabajo. A rollback
        // must restore both the installation and the work folder.
        const auto antes = Fotografia(carpeta);
        std::string error;
        // The failure must name the file it could not put aside.
        QVERIFY(!MoverAlSitio(nueva.toStdString(), carpeta.toStdString(), anterior.toStdString(), error));
        QVERIFY2(error.find("/b/c") != std::string::npos, error.c_str());
        QCOMPARE(Fotografia(carpeta), antes);

        // Without the obstacle everything moves, the old files aside.
        QVERIFY(QFile::remove(anterior + "/b"));
        // With the blocking file removed, the same call succeeds.
        QVERIFY2(MoverAlSitio(nueva.toStdString(), carpeta.toStdString(), anterior.toStdString(), error), error.c_str());
        // The snapshot values here read as an octal mode followed by the content: "100644" is a
        // regular file with mode 0644.
        QCOMPARE(Fotografia(carpeta).value("/a.db"), QByteArray("100644 new a"));
        QVERIFY(!QFile::exists(carpeta + "/a.db-journal"));
        // The old a.db's journal and the old b/c end up in `anterior`, not deleted.
        QCOMPARE(Fotografia(anterior).value("/a.db-journal"), QByteArray("100644 old journal"));
        QCOMPARE(Fotografia(anterior).value("/b/c"), QByteArray("100644 old c"));
        QCOMPARE(Fotografia(carpeta).value("/z/d"), QByteArray("100644 new d"));
    }

    // --ask-password: asked twice on the terminal, never echoed.
    void preguntarContrasena_data()
    {
        // Each row gives the two lines typed at the prompts and whether they should be accepted.
        QTest::addColumn<QByteArray>("primera");
        QTest::addColumn<QByteArray>("segunda");
        QTest::addColumn<bool>("aceptada");
        QTest::newRow("the same twice") << QByteArray("Secreto 1\n") << QByteArray("Secreto 1\n") << true;
        QTest::newRow("two different") << QByteArray("Secreto 1\n") << QByteArray("Secreto 2\n") << false;
    }

    void preguntarContrasena()
    {
        QFETCH(QByteArray, primera);
        QFETCH(QByteArray, segunda);
        QFETCH(bool, aceptada);
        // The test opens a pseudo-terminal pair. O_NOCTTY keeps either end from becoming the test
        // process's controlling terminal.
        const int maestro = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (maestro < 0)
            QSKIP("no pseudo-terminal to ask on");
        // grantpt and unlockpt must succeed before the slave side named by ptsname can be opened.
        QVERIFY(::grantpt(maestro) == 0 && ::unlockpt(maestro) == 0);
        const int esclavo = ::open(::ptsname(maestro), O_RDWR | O_NOCTTY);
        QVERIFY(esclavo >= 0);

        // Collects everything written to the terminal, so the test can later check that the
        // password never appeared.
        QByteArray pantalla;  // all the terminal showed
        // Polls the master for up to `vueltas` rounds of 100 ms (10 s by default), appending what
        // the terminal shows. It stops early once `texto` has appeared.
        const auto esperar = [&](const QByteArray& texto, int vueltas = 100) {
            for (int i = 0; i < vueltas && !pantalla.contains(texto); ++i) {
                pollfd p{maestro, POLLIN, 0};
                if (::poll(&p, 1, 100) > 0) {
                    char trozo[256];
                    const ssize_t n = ::read(maestro, trozo, sizeof trozo);
                    if (n > 0)
                        pantalla.append(trozo, n);
                }
            }
            return pantalla.contains(texto);
        };
        std::string contrasena, error;
        bool ok = false;
        // PreguntarContrasena blocks reading the slave, so it runs on its own thread while this
        // thread plays the user at the master end.
        std::thread pregunta([&] { ok = PreguntarContrasena(esclavo, contrasena, error); });
        // Each answer is written only after its prompt has appeared, so it cannot arrive before
        // echo has been turned off.
        const bool primeraPregunta = esperar("password: ");
        if (primeraPregunta)
            QCOMPARE(::write(maestro, primera.constData(), primera.size()), ssize_t(primera.size()));
        const bool segundaPregunta = esperar("again: ");
        if (segundaPregunta)
            QCOMPARE(::write(maestro, segunda.constData(), segunda.size()), ssize_t(segunda.size()));
        // The join comes before any QVERIFY or QCOMPARE that could return early. Leaving the
        // function with a joinable std::thread would call std::terminate.
        pregunta.join();
        // The text never appears; three rounds (about 300 ms) just gather any output still
        // pending.
        esperar("(whatever came last)", 3);
        QVERIFY(primeraPregunta && segundaPregunta);
        QCOMPARE(ok, aceptada);
        if (aceptada)
            QCOMPARE(QByteArray::fromStdString(contrasena), primera.trimmed());
        else
            QVERIFY2(error.find("differ") != std::string::npos, error.c_str());
        QVERIFY2(!pantalla.contains("Secreto"), pantalla.constData());
        // The echo is back.
        termios ajustes{};
        // After the question, ECHO is set again on the terminal.
        QCOMPARE(::tcgetattr(esclavo, &ajustes), 0);
        QVERIFY(ajustes.c_lflag & ECHO);
        ::close(esclavo);
        ::close(maestro);
    }

    // A plain file sits where a parent folder is needed, so the folder cannot be made and the
    // error must contain "cannot".
    void carpetaQueNoSePuedeEscribir()
    {
        QTemporaryDir dir;
        QFile fichero(dir.filePath("fichero"));
        QVERIFY(fichero.open(QIODevice::WriteOnly));
        fichero.close();
        OpcionesInstalacion opciones;
        opciones.carpeta = dir.filePath("fichero/instalacion").toStdString();
        std::string error;
        QVERIFY(!CrearInstalacion(opciones, error));
        QVERIFY2(QString::fromStdString(error).contains("cannot"), error.c_str());
    }

    // Without sample data, the reference tables are filled (CONFORJUR with exactly 12 rows) and
    // DOCUMENTOS has rows, but the entity tables TBBSDAGE and TBBSREEF are empty.
    void sinDatosDeMuestraLlevaLasTablasAuxiliares()
    {
        QTemporaryDir dir;
        OpcionesInstalacion opciones = Opciones(dir);
        std::string error;
        QVERIFY2(CrearInstalacion(opciones, error), error.c_str());
        Leer_Configuracion(dir.filePath("TARVO"));
        QCOMPARE(Contar(RutaBaseAux(), gsContrasena, "SELECT count(*) FROM CONFORJUR"), 12LL);
        QVERIFY(Contar(RutaBaseAux(), gsContrasena, "SELECT count(*) FROM TBBSMUNI") > 0);
        QVERIFY(Contar(RutaBaseAux(), gsContrasena, "SELECT count(*) FROM TBBSCNAE93") > 0);
        QVERIFY(Contar(RutaBaseAux(), gsContrasena, "SELECT count(*) FROM CONDOCU") > 0);
        QVERIFY(Contar(RutaBaseDatos(), gsContrasena, "SELECT count(*) FROM DOCUMENTOS") > 0);
        QCOMPARE(Contar(RutaBaseDatos(), gsContrasena, "SELECT count(*) FROM TBBSDAGE"), 0LL);
        QCOMPARE(Contar(RutaBaseReef(), gsContrasena, "SELECT count(*) FROM TBBSREEF"), 0LL);
    }

    // Importing municipalities works on an installation that lacks the search index. A bad line
    // rejects the whole file, a good file replaces the table and rebuilds the index, and a folder
    // without an installation is refused.
    void importarMunicipios()
    {
        QTemporaryDir dir;
        OpcionesInstalacion opciones = Opciones(dir);
        std::string error;
        QVERIFY2(CrearInstalacion(opciones, error), error.c_str());
        Leer_Configuracion(dir.filePath("TARVO"));
        const long long antes = Contar(RutaBaseAux(), gsContrasena, "SELECT count(*) FROM TBBSMUNI");
        // As an installation made before the search's index.
        const std::string indice = "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = 'TBBSMUNI_ORDEN'";
        // A fresh installation has the index; it is dropped below to make the database like an
        // older one.
        QCOMPARE(Contar(RutaBaseAux(), gsContrasena, indice), 1LL);
        {
            clsAdo05 ado;
            ConexionADO conexion;
            QVERIFY(ado.ConectaADO(conexion, RutaBaseAux().toStdString(), gsContrasena.toStdString()));
            QVERIFY(conexion->Ejecutar("DROP INDEX TBBSMUNI_ORDEN"));
            ado.DesConectaADO(conexion);
        }

        // Rewrites the same municipios.tsv each time and returns its path.
        auto escribir = [&dir](const QByteArray& contenido) {
            QFile f(dir.filePath("municipios.tsv"));
            f.open(QIODevice::WriteOnly);
            f.write(contenido);
            return dir.filePath("municipios.tsv").toStdString();
        };
        // Six tab-separated columns; the municipio_id and provincia_nombre values are found again
        // in MUNICINE and MUNIPROV below.
        const QByteArray cabecera = "municipio_id\tprovincia_id\tcmun\tdc\tnombre\tprovincia_nombre\n";
        ResumenImportacion resumen;
        // A bad line loads nothing and names the line.
        QCOMPARE(ImportarMunicipios(opciones.carpeta, escribir(cabecera + "01059\t01\t059\t0\tVitoria-Gasteiz\tAraba/Álava\n1\t\n"),
                                    resumen),
                 ResultadoImportacion::Rechazada);
        // The rejected line is the third of the file, counting the header as the first: header,
        // the Vitoria row, then the short "1\t" row.
        QCOMPARE(resumen.rechazos.size(), size_t(1));
        QCOMPARE(resumen.rechazos[0].linea, 3L);
        // The table keeps its count, so the good line before the bad one was not loaded either.
        QCOMPARE(Contar(RutaBaseAux(), gsContrasena, "SELECT count(*) FROM TBBSMUNI"), antes);

        QCOMPARE(ImportarMunicipios(opciones.carpeta,
                                    escribir(cabecera + "01059\t01\t059\t0\tVitoria-Gasteiz\tAraba/Álava\n"
                                                        "28079\t28\t079\t6\tMadrid\tMadrid\n"),
                                    resumen),
                 ResultadoImportacion::Hecha);
        QCOMPARE(resumen.cargadas, 2L);
        // Exactly 2 rows, though the table held `antes` rows from installation: a good import
        // replaces the table's contents.
        QCOMPARE(Contar(RutaBaseAux(), gsContrasena, "SELECT count(*) FROM TBBSMUNI"), 2LL);
        // The import rebuilds the index that was dropped.
        QCOMPARE(Contar(RutaBaseAux(), gsContrasena, indice), 1LL);
        QCOMPARE(Contar(RutaBaseAux(), gsContrasena, "SELECT count(*) FROM TBBSMUNI WHERE MUNICINE = '28079' AND MUNIPROV = 'Madrid'"), 1LL);

        // A folder with no installation is refused.
        QCOMPARE(ImportarMunicipios(dir.filePath("no-installation").toStdString(), escribir(cabecera + "28079\t28\t079\t6\tMadrid\tMadrid\n"),
                                    resumen),
                 ResultadoImportacion::Rechazada);
    }

    // The key file as a link to /dev/zero, a FIFO or too long: tarvo-setup
    // says so in one line, at once (a FIFO does not block it), and changes
    // nothing.
    void claveHostil_data()
    {
        // Each row gives a shape for the key file and the reason tarvo-setup must state.
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QString>("razon");
        QTest::newRow("a link to /dev/zero") << "cero" << "TARVO.key: it is a symbolic link, which is not followed here";
        QTest::newRow("a FIFO") << "fifo" << "TARVO.key: it is a folder, a device or a pipe, not a regular file";
        QTest::newRow("too long") << "larga"
                                  << "TARVO.key holds more than its 9 characters and a line end: it is not the file "
                                     "tarvo-setup wrote";
        QTest::newRow("a megabyte") << "mega" << "TARVO.key holds more than its 9 characters and a line end";
    }

    // The test installs, replaces TARVO.key with a hostile file and runs a municipalities import.
    // It must fail with exit status 2 and one message with the tarvo-setup prefix, and the
    // auxiliary database must be unchanged byte for byte.
    void claveHostil()
    {
        QFETCH(QString, forma);
        QFETCH(QString, razon);
        QTemporaryDir dir;
        OpcionesInstalacion opciones = Opciones(dir);
        std::string error;
        QVERIFY2(CrearInstalacion(opciones, error), error.c_str());
        const QString clave = dir.filePath("TARVO.key");
        // The real key is removed first, since the link, FIFO and file below need its name free.
        QVERIFY(QFile::remove(clave));
        if (forma == QLatin1String("cero"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), clave));
        else if (forma == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(clave).constData(), 0600), 0);
        else
            QVERIFY(Escribir(clave, forma == QLatin1String("larga") ? QByteArray("ABCDEFGHIJ\n") : QByteArray(1 << 20, 'A')));
        const QString lista = dir.filePath("municipios.tsv");
        QVERIFY(Escribir(lista, "municipio_id\tnombre\tprovincia_nombre\n28079\tMadrid\tMadrid\n"));
        // The auxiliary database as it was, or an empty array if it could not be read.
        const QByteArray antes = [&] {
            QFile f(dir.filePath("datos/TARVOAUX.db"));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        const Salida salida = TarvoSetup({QStringLiteral("--municipios"), lista, dir.path()});
        QCOMPARE(salida.estado, 2);
        QVERIFY2(salida.error.startsWith(QStringLiteral("tarvo-setup: ")), qPrintable(salida.error));
        QVERIFY2(salida.error.contains(razon), qPrintable(salida.error));
        QFile despues(dir.filePath("datos/TARVOAUX.db"));
        QVERIFY(despues.open(QIODevice::ReadOnly));
        QCOMPARE(despues.readAll(), antes);
    }

    // The report templates, where the configuration says, as compiled in.
    void lasPlantillas_data()
    {
        // Each row gives the configuration key, the file name compiled in, the compiled content
        // and one field name the template must contain.
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QByteArray>("compilada");
        QTest::addColumn<QByteArray>("campo");
        QTest::newRow("creditor form") << "FICHA" << QString::fromLatin1(instalacion::FICHA)
                                       << QByteArray(PLANTILLA_FICHA_ACREEDOR) << QByteArray("{TBBSCUBA.IBAN}");
        QTest::newRow("entity summary") << "RESUMEN" << QString::fromLatin1(instalacion::RESUMEN)
                                        << QByteArray(PLANTILLA_RESUMEN_ENTIDAD) << QByteArray("{TBBSREPR.TIPO_C}");
    }

    // The template lies at gsUbicacionInformes plus the name the configuration holds. Its bytes
    // must equal the compiled template; group and others must not be able to write it, and others
    // must be able to read it.
    void lasPlantillas()
    {
        QFETCH(QString, clave);
        QFETCH(QString, nombre);
        QFETCH(QByteArray, compilada);
        QFETCH(QByteArray, campo);
        QTemporaryDir dir;
        OpcionesInstalacion opciones = Opciones(dir);
        std::string error;
        QVERIFY2(CrearInstalacion(opciones, error), error.c_str());
        Leer_Configuracion(dir.filePath("TARVO"));
        const QString ruta = gsUbicacionInformes + LeerIni("Parametros", clave);
        QCOMPARE(ruta, dir.filePath("informes/") + nombre);
        QFile plantilla(ruta);
        QVERIFY(plantilla.open(QIODevice::ReadOnly));
        const QByteArray texto = plantilla.readAll();
        QCOMPARE(texto, compilada);
        QVERIFY(texto.contains("{TBBSDAGE.DAGERAZSOCIAL}") && texto.contains(campo));
        QCOMPARE(plantilla.permissions() & (QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());
        QVERIFY(plantilla.permissions() & QFile::ReadOther);
    }

    // The stock shell opens the databases with the password, given their
    // cipher page size (4 KB, which its default of 1 KB is not).
    void abrenLosShellsDeSerie()
    {
        // Both shells must be found on PATH; otherwise the test is skipped.
        const QString sqlcipher = QStandardPaths::findExecutable("sqlcipher");
        const QString sqlite3 = QStandardPaths::findExecutable("sqlite3");
        if (sqlcipher.isEmpty() || sqlite3.isEmpty())
            QSKIP("the stock shells are not installed");
        QTemporaryDir dir;
        OpcionesInstalacion opciones = Opciones(dir, "clave de serie");
        std::string error;
        QVERIFY(CrearInstalacion(opciones, error));
        QCOMPARE(Shell(sqlcipher, dir.filePath("datos/TARVO.db"),
                       "PRAGMA key='clave de serie';\nPRAGMA cipher_page_size = 4096;\nSELECT count(*) FROM TBBSDAGE;\n"),
                 QStringLiteral("0"));
        // The municipalities' index compares texts as the program does: a
        // stock shell still reads the table.
        QCOMPARE(Shell(sqlcipher, dir.filePath("datos/TARVOAUX.db"),
                       "PRAGMA key='clave de serie';\nPRAGMA cipher_page_size = 4096;\n"
                       "SELECT count(*) > 0 FROM TBBSMUNI WHERE MUNIPROV LIKE 'Gipuzkoa';\n"),
                 QStringLiteral("1"));
        // The export template opens in plain sqlite3 with no key and holds 6 tables.
        QCOMPARE(Shell(sqlite3, dir.filePath("disco/TARVODISK.db"), "SELECT count(*) FROM sqlite_master WHERE type='table';\n"),
                 QStringLiteral("6"));
    }
};

// Runs the tests with a QCoreApplication and no GUI. The class is declared in this .cpp, so its
// moc output is included at the end.
QTEST_GUILESS_MAIN(TstInstalacion)
#include "tst_instalacion.moc"
