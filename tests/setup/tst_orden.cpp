// tarvo-setup's command line as an administrator expects it: --help on
// standard output, --version with the library's and SQLCipher's versions,
// a wrong command named and refused before anything is made, and an
// installation already there refused before a password is asked for.

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Apoyo.h"

namespace {

using Salida = SalidaProceso;

Salida TarvoSetup(const QStringList& argumentos) { return Ejecutar_Programa(QStringLiteral(TARVO_SETUP), argumentos, {}, 20000); }

}  // namespace

class TstOrden : public QObject {
    Q_OBJECT

private slots:
    void ayuda_data()
    {
        QTest::addColumn<QString>("opcion");
        QTest::newRow("--help") << "--help";
        QTest::newRow("-h") << "-h";
        QTest::newRow("--help after a folder") << "--help";
    }

    void ayuda()
    {
        QFETCH(QString, opcion);
        QStringList argumentos{opcion};
        if (QString::fromLatin1(QTest::currentDataTag()).contains(QLatin1String("folder")))
            argumentos.prepend(QStringLiteral("/nonexistent/inst"));
        const Salida salida = TarvoSetup(argumentos);
        QCOMPARE(salida.estado, 0);
        QCOMPARE(salida.error, QString());
        QVERIFY2(salida.salida.startsWith(QStringLiteral("usage: tarvo-setup")), qPrintable(salida.salida));
        for (const char* opcionListada : {"--password-file", "--force", "--group", "--cnae", "--recover", "--version"})
            QVERIFY2(salida.salida.contains(QLatin1String(opcionListada)), opcionListada);
        QVERIFY(!QFileInfo::exists(QStringLiteral("/nonexistent/inst")));
    }

    // Output that cannot be written is a failure: --help, --version and an
    // installation's summary sent to a full device end with status 1 and say
    // why on standard error.
    void salidaLlena_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::newRow("--help") << QStringList{"--help"};
        QTest::newRow("--version") << QStringList{"--version"};
        QTest::newRow("an installation's summary") << QStringList{"--empty", "--password", "clave", "@"};
    }

    void salidaLlena()
    {
        QFETCH(QStringList, argumentos);
        QTemporaryDir temporal;
        QVERIFY(temporal.isValid());
        argumentos.replaceInStrings(QStringLiteral("@"), temporal.filePath(QStringLiteral("inst")));
        QProcess proceso;
        proceso.setStandardOutputFile(QStringLiteral("/dev/full"));
        proceso.start(QStringLiteral(TARVO_SETUP), argumentos);
        QVERIFY(proceso.waitForFinished(60000));
        const QString error = QString::fromUtf8(proceso.readAllStandardError());
        QCOMPARE(proceso.exitCode(), 1);
        QVERIFY2(error.contains(QLatin1String("cannot write to the standard output")), qPrintable(error));
    }

    // The versions as they are at run time: SQLCipher's as the stock shell,
    // linked with the same library, gives them.
    void version()
    {
        const Salida salida = TarvoSetup({QStringLiteral("--version")});
        QCOMPARE(salida.estado, 0);
        QCOMPARE(salida.error, QString());
        const QStringList lineas = salida.salida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lineas.size(), 3);
        QCOMPARE(lineas[0], QStringLiteral("tarvo-setup " TARVO_VERSION));
        QCOMPARE(lineas[1], QStringLiteral("TARVOLIB " TARVO_VERSION));
        const QString sqlcipher = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
        if (sqlcipher.isEmpty())
            QSKIP("the stock sqlcipher shell is not installed");
        const Salida shell = Ejecutar_Programa(sqlcipher, {QStringLiteral(":memory:")},
                                               "PRAGMA cipher_version;\nSELECT sqlite_version();\n");
        const QStringList versiones = shell.salida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(versiones.size(), 2);
        QCOMPARE(lineas[2], QStringLiteral("SQLCipher %1 (SQLite %2)").arg(versiones[0], versiones[1]));
    }

    // A command that cannot be understood: what is wrong named, the usage
    // beside it, status 2, nothing made.
    void ordenIncorrecta_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("error");
        QTest::newRow("misspelt option") << QStringList{"--forse", "@"} << "tarvo-setup: unknown option --forse";
        QTest::newRow("single-dash option") << QStringList{"-f", "@"} << "tarvo-setup: unknown option -f";
        QTest::newRow("value missing") << QStringList{"@", "--password"} << "tarvo-setup: option --password needs a value";
        QTest::newRow("value to a flag") << QStringList{"--force=yes", "@"} << "tarvo-setup: option --force takes no value";
        QTest::newRow("two folders") << QStringList{"@", "otra"} << "tarvo-setup: one installation folder only (@ and otra given)";
        QTest::newRow("no folder") << QStringList{"--empty"} << "tarvo-setup: no installation folder given";
        QTest::newRow("two lists") << QStringList{"--cnae", "a.tsv", "--municipios", "b.tsv", "@"}
                                   << "tarvo-setup: give one of --cnae and --municipios, not both";
        QTest::newRow("an option of making, with a list") << QStringList{"--cnae", "a.tsv", "--empty", "@"}
                                                          << "tarvo-setup: --empty is for making an installation, not for --cnae";
        QTest::newRow("empty group") << QStringList{"--group", "", "@"}
                                     << "tarvo-setup: --group needs the name or the number of a group";
        QTest::newRow("empty group, joined") << QStringList{"--group=", "@"}
                                             << "tarvo-setup: --group needs the name or the number of a group";
    }

    void ordenIncorrecta()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString carpeta = dir.filePath(QStringLiteral("inst"));
        for (QString& argumento : argumentos)
            argumento.replace(QLatin1Char('@'), carpeta);
        error.replace(QLatin1Char('@'), carpeta);
        const Salida salida = TarvoSetup(argumentos);
        QCOMPARE(salida.estado, 2);
        QCOMPARE(salida.salida, QString());
        QVERIFY2(salida.error.startsWith(error + QLatin1Char('\n')), qPrintable(salida.error));
        QVERIFY2(salida.error.contains(QStringLiteral("usage: tarvo-setup")), qPrintable(salida.error));
        QVERIFY(!QFileInfo::exists(carpeta));
    }

    // An installation already there is refused before the password is
    // read: nothing is asked on the terminal, and a password file (here a
    // pipe nobody writes to) is never opened.
    void instalacionExistenteAntesDeLaContrasena_data()
    {
        QTest::addColumn<QString>("fuente");
        QTest::newRow("asked on the terminal") << "--ask-password";
        QTest::newRow("from a pipe nobody writes to") << "--password-file";
    }

    void instalacionExistenteAntesDeLaContrasena()
    {
        QFETCH(QString, fuente);
        QTemporaryDir dir;
        const QString carpeta = dir.filePath(QStringLiteral("inst"));
        QCOMPARE(TarvoSetup({QStringLiteral("--empty"), carpeta}).estado, 0);

        QStringList argumentos{fuente};
        if (fuente == QLatin1String("--password-file")) {
            const QString tuberia = dir.filePath(QStringLiteral("tuberia"));
            QCOMPARE(::mkfifo(QFile::encodeName(tuberia).constData(), 0600), 0);
            argumentos << tuberia;
        }
        argumentos << QStringLiteral("--empty") << carpeta;

        // The tool gets a terminal of its own as its controlling terminal.
        const int maestro = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (maestro < 0)
            QSKIP("no pseudo-terminal");
        QVERIFY(::grantpt(maestro) == 0 && ::unlockpt(maestro) == 0);
        const QByteArray esclavo = ::ptsname(maestro);
        QProcess proceso;
        proceso.setChildProcessModifier([esclavo] {
            ::setsid();
            const int terminal = ::open(esclavo.constData(), O_RDWR);
            if (terminal >= 0)
                ::close(terminal);
        });
        proceso.start(QStringLiteral(TARVO_SETUP), argumentos);
        const bool terminado = proceso.waitForFinished(10000);
        QByteArray pantalla;
        for (pollfd p{maestro, POLLIN, 0}; ::poll(&p, 1, 200) > 0;) {
            char trozo[256];
            const ssize_t n = ::read(maestro, trozo, sizeof trozo);
            if (n <= 0)
                break;
            pantalla.append(trozo, n);
        }
        if (!terminado) {
            proceso.kill();
            proceso.waitForFinished();
        }
        ::close(maestro);
        QVERIFY2(terminado, "tarvo-setup waits for a password");
        QCOMPARE(proceso.exitCode(), 2);
        QCOMPARE(QString::fromUtf8(proceso.readAllStandardError()),
                 QStringLiteral("tarvo-setup: %1 holds an installation already; use --force to replace it\n").arg(carpeta));
        QVERIFY2(!pantalla.contains("assword"), pantalla.constData());
    }
};

QTEST_GUILESS_MAIN(TstOrden)
#include "tst_orden.moc"
