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

// tarvo-setup run with the locale variables given (and no others): its
// language is chosen from them.
Salida TarvoSetupEn(const QMap<QString, QString>& locale, const QStringList& argumentos)
{
    // The test's own environment is kept, except for the four locale variables. These are removed
    // so only the ones given choose the language.
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
        entorno.remove(QString::fromLatin1(variable));
    for (auto it = locale.begin(); it != locale.end(); ++it)
        entorno.insert(it.key(), it.value());
    QProcess proceso;
    proceso.setProcessEnvironment(entorno);
    // Standard input is the null device, so anything the tool reads from it gets end of file at
    // once instead of waiting.
    proceso.setStandardInputFile(QProcess::nullDevice());
    proceso.start(QStringLiteral(TARVO_SETUP), argumentos);
    // A run that lasts over 20 seconds is killed and returns a default-made Salida.
    if (!proceso.waitForFinished(20000)) {
        proceso.kill();
        proceso.waitForFinished();
        return {};
    }
    // A crash is reported as status -1. Both output streams are decoded as UTF-8 for comparison.
    return {proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1,
            QString::fromUtf8(proceso.readAllStandardOutput()), QString::fromUtf8(proceso.readAllStandardError())};
}

// In English, as the tests assert its texts.
Salida TarvoSetup(const QStringList& argumentos)
{
    // LC_ALL=C comes first among the locale variables, so the tool speaks English whatever else is
    // set.
    return TarvoSetupEn({{QStringLiteral("LC_ALL"), QStringLiteral("C")}}, argumentos);
}

}  // namespace

class TstOrden : public QObject {
    Q_OBJECT

private slots:
    // The third row repeats --help. Its tag holds "folder", so ayuda puts a folder that does not
    // exist before the option.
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
        // The row is chosen by its tag, because the data column holds only the option.
        if (QString::fromLatin1(QTest::currentDataTag()).contains(QLatin1String("folder")))
            argumentos.prepend(QStringLiteral("/nonexistent/inst"));
        const Salida salida = TarvoSetup(argumentos);
        QCOMPARE(salida.estado, 0);
        QCOMPARE(salida.error, QString());
        // Help goes to standard output with status 0 and nothing on standard error.
        QVERIFY2(salida.salida.startsWith(QStringLiteral("usage: tarvo-setup")), qPrintable(salida.salida));
        for (const char* opcionListada : {"--password-file", "--force", "--group", "--cnae", "--recover", "--version"})
            QVERIFY2(salida.salida.contains(QLatin1String(opcionListada)), opcionListada);
        // Even with a folder given before --help, nothing is made there.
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
        // '@' becomes a folder inside the temporary one. --empty makes an installation whose
        // summary is printed on standard output.
        QTest::newRow("an installation's summary") << QStringList{"--empty", "--password", "clave", "@"};
    }

    void salidaLlena()
    {
        QFETCH(QStringList, argumentos);
        QTemporaryDir temporal;
        QVERIFY(temporal.isValid());
        argumentos.replaceInStrings(QStringLiteral("@"), temporal.filePath(QStringLiteral("inst")));
        QProcess proceso;
        // Every write to /dev/full fails, while standard error is still read through the pipe.
        proceso.setStandardOutputFile(QStringLiteral("/dev/full"));
        proceso.start(QStringLiteral(TARVO_SETUP), argumentos);
        QVERIFY(proceso.waitForFinished(60000));
        const QString error = QString::fromUtf8(proceso.readAllStandardError());
        // Status 1 marks failed output, apart from the 2 the tool gives a command it refuses.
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
        // Empty parts are dropped, so a trailing newline does not count as a fourth line.
        const QStringList lineas = salida.salida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lineas.size(), 3);
        // TARVO_VERSION is a string literal defined at build time, joined here to the text before
        // it.
        QCOMPARE(lineas[0], QStringLiteral("tarvo-setup " TARVO_VERSION));
        QCOMPARE(lineas[1], QStringLiteral("TARVOLIB " TARVO_VERSION));
        const QString sqlcipher = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
        // Without the shell, only the SQLCipher line is left unchecked; the two lines above it
        // were already compared.
        if (sqlcipher.isEmpty())
            QSKIP("the stock sqlcipher shell is not installed");
        // The two statements go to the shell on standard input. It answers with two lines: the
        // cipher version, then SQLite's.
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
        // '@' in the arguments and in the message stands for a folder that ordenIncorrecta never
        // makes.
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("error");
        QTest::newRow("misspelt option") << QStringList{"--forse", "@"} << "tarvo-setup: unknown option --forse";
        QTest::newRow("single-dash option") << QStringList{"-f", "@"} << "tarvo-setup: unknown option -f";
        QTest::newRow("value missing") << QStringList{"@", "--password"} << "tarvo-setup: option --password needs a value";
        QTest::newRow("value to a flag") << QStringList{"--force=yes", "@"} << "tarvo-setup: option --force takes no value";
        // The message names both folders, in the order given.
        QTest::newRow("two folders") << QStringList{"@", "otra"} << "tarvo-setup: one installation folder only (@ and otra given)";
        QTest::newRow("no folder") << QStringList{"--empty"} << "tarvo-setup: no installation folder given";
        QTest::newRow("two lists") << QStringList{"--cnae", "a.tsv", "--municipios", "b.tsv", "@"}
                                   << "tarvo-setup: give one of --cnae and --municipios, not both";
        // An option that only makes an installation is refused beside a list to load, and the
        // message names both.
        QTest::newRow("an option of making, with a list") << QStringList{"--cnae", "a.tsv", "--empty", "@"}
                                                          << "tarvo-setup: --empty is for making an installation, not for --cnae";
        QTest::newRow("empty group") << QStringList{"--group", "", "@"}
                                     << "tarvo-setup: --group needs the name or the number of a group";
        QTest::newRow("empty group, joined") << QStringList{"--group=", "@"}
                                             << "tarvo-setup: --group needs the name or the number of a group";
        // A Spanish word is no option unless the tool defines it as an earlier name.
        QTest::newRow("an option in Spanish that never was one") << QStringList{"--ayuda"}
                                                                 << "tarvo-setup: unknown option --ayuda";
        // An earlier name is echoed as given, not as the name it stands for.
        QTest::newRow("an earlier name and another action") << QStringList{"--bancos", "a.tsv", "--update", "@"}
                                                             << "tarvo-setup: give one of --bancos and --update, not both";
        QTest::newRow("an earlier name with an option of making") << QStringList{"--actualizar", "--force", "@"}
                                                                  << "tarvo-setup: --force is for making an installation, not for --actualizar";
        QTest::newRow("an earlier name without its value") << QStringList{"@", "--restaurar"}
                                                           << "tarvo-setup: option --restaurar needs a value";
        QTest::newRow("an empty list, earlier name") << QStringList{"--municipios=", "@"}
                                                     << "tarvo-setup: --municipios needs the name of a file";
        QTest::newRow("an empty copy") << QStringList{"--restore", "", "@"}
                                       << "tarvo-setup: --restore needs the name of a copy";
    }

    // The refusal must be the first line of standard error, with the usage after it. Standard
    // output must be empty and the folder must not have been made.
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

    // Each earlier name of an option does what its name does: the same
    // output (the option's name as given apart) and the same status, on one
    // installation that none of them changes.
    void alias_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QStringList>("resto");  // @ the installation, ! a file that is not there
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("dice");  // what only that action says
        // --update on an installation already there succeeds, and its output names TARVO.db.
        QTest::newRow("--update") << "--update" << "--actualizar" << QStringList{"@"} << 0 << "TARVO.db";
        // A copy that is not there gives status 2 and says nothing was changed.
        QTest::newRow("--restore") << "--restore" << "--restaurar" << QStringList{"!", "@"} << 2 << "nothing was changed";
        QTest::newRow("--municipalities") << "--municipalities" << "--municipios" << QStringList{"!", "@"} << 2
                                          << "Loading the municipalities of";
        QTest::newRow("--banks") << "--banks" << "--bancos" << QStringList{"!", "@"} << 2 << "Loading the banks of";
        // Giving --update alongside its earlier name is one action, not two, so it is not refused.
        QTest::newRow("both names at once") << "--update" << "--actualizar" << QStringList{"--update", "@"} << 0
                                            << "TARVO.db";
    }

    // The installation is made on the first row and kept in instalacion_ for the rest. A row whose
    // --update changed it would change what later rows compare.
    void alias()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, alias);
        QFETCH(QStringList, resto);
        QFETCH(int, estado);
        QFETCH(QString, dice);
        QVERIFY(instalacion_.isValid());
        const QString carpeta = instalacion_.filePath(QStringLiteral("inst"));
        // The installation is made with a password here, and only once.
        if (!QFileInfo::exists(carpeta))
            QCOMPARE(TarvoSetup({QStringLiteral("--empty"), QStringLiteral("--password"), QStringLiteral("clave"), carpeta}).estado, 0);
        resto.replaceInStrings(QStringLiteral("@"), carpeta);
        resto.replaceInStrings(QStringLiteral("!"), instalacion_.filePath(QStringLiteral("no-existe.tsv")));
        // Each run replaces its option's spelling with OPCION in both streams, so messages that
        // echo the option compare equal.
        const auto ejecutar = [&](const QString& opcion) {
            Salida salida = TarvoSetup(QStringList{opcion} + resto);
            salida.salida.replace(opcion, QStringLiteral("OPCION"));
            salida.error.replace(opcion, QStringLiteral("OPCION"));
            return salida;
        };
        const Salida conNombre = ejecutar(nombre);
        const Salida conAlias = ejecutar(alias);
        QCOMPARE(conNombre.estado, estado);
        QVERIFY2((conNombre.salida + conNombre.error).contains(dice), qPrintable(conNombre.salida + conNombre.error));
        // Status, standard output and standard error must all match between the two names.
        QCOMPARE(conAlias.estado, conNombre.estado);
        QCOMPARE(conAlias.salida, conNombre.salida);
        QCOMPARE(conAlias.error, conNombre.error);
    }

    // The language is the locale's: LC_ALL, else LC_MESSAGES, else LANG;
    // es Spanish, eu Basque, anything else English. Here a wrong option
    // (the usage beside it) and the help.
    void idioma_data()
    {
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lcMessages");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("ayuda");  // how --help starts
        // Each expected text is the refusal's line followed by the start of the usage, in that
        // language.
        const QString ingles = QStringLiteral("tarvo-setup: unknown option --forse\nusage: tarvo-setup ");
        const QString espanol = QStringLiteral("tarvo-setup: opción desconocida --forse\nuso: tarvo-setup ");
        const QString euskera = QStringLiteral("tarvo-setup: aukera ezezaguna: --forse\nerabilera: tarvo-setup ");
        QTest::newRow("C") << "C" << "" << "" << ingles << "usage: tarvo-setup";
        QTest::newRow("POSIX") << "POSIX" << "" << "" << ingles << "usage: tarvo-setup";
        QTest::newRow("none") << "" << "" << "" << ingles << "usage: tarvo-setup";
        QTest::newRow("French") << "fr_FR.UTF-8" << "" << "" << ingles << "usage: tarvo-setup";
        QTest::newRow("Spanish") << "es_ES.UTF-8" << "" << "" << espanol << "uso: tarvo-setup";
        QTest::newRow("Spanish, bare") << "es" << "" << "" << espanol << "uso: tarvo-setup";
        QTest::newRow("Basque") << "eu_ES.UTF-8" << "" << "" << euskera << "erabilera: tarvo-setup";
        QTest::newRow("Basque by LANG") << "" << "" << "eu_ES.UTF-8" << euskera << "erabilera: tarvo-setup";
        QTest::newRow("LC_MESSAGES before LANG") << "" << "eu_ES.UTF-8" << "es_ES.UTF-8" << euskera
                                                 << "erabilera: tarvo-setup";
        QTest::newRow("LC_ALL before both") << "es_ES.UTF-8" << "eu_ES.UTF-8" << "C" << espanol << "uso: tarvo-setup";
        // est_EE only starts with "es", and it falls back to English: the language code must match
        // whole.
        QTest::newRow("a language that only starts with es") << "est_EE.UTF-8" << "" << "" << ingles
                                                             << "usage: tarvo-setup";
    }

    // Only non-empty values are set. TarvoSetupEn removed the rest, so here an empty column means
    // the variable is unset.
    void idioma()
    {
        QFETCH(QString, lcAll);
        QFETCH(QString, lcMessages);
        QFETCH(QString, lang);
        QFETCH(QString, error);
        QFETCH(QString, ayuda);
        QMap<QString, QString> locale;
        if (!lcAll.isEmpty())
            locale.insert(QStringLiteral("LC_ALL"), lcAll);
        if (!lcMessages.isEmpty())
            locale.insert(QStringLiteral("LC_MESSAGES"), lcMessages);
        if (!lang.isEmpty())
            locale.insert(QStringLiteral("LANG"), lang);
        // The folder does not exist, and the misspelt option is refused before it is looked at.
        const Salida salida = TarvoSetupEn(locale, {QStringLiteral("--forse"), QStringLiteral("/nonexistent/inst")});
        QCOMPARE(salida.estado, 2);
        QVERIFY2(salida.error.startsWith(error), qPrintable(salida.error));
        const Salida textoAyuda = TarvoSetupEn(locale, {QStringLiteral("--help")});
        QCOMPARE(textoAyuda.estado, 0);
        QVERIFY2(textoAyuda.salida.startsWith(ayuda), qPrintable(textoAyuda.salida));
        // The options are named alike in every language, the earlier names too.
        for (const char* opcion : {"--municipalities", "--banks", "--update", "--restore", "--recover", "--municipios",
                                   "--bancos", "--actualizar", "--restaurar"})
            QVERIFY2(textoAyuda.salida.contains(QLatin1String(opcion)), opcion);
    }

    // What is said after a run, in each language: a whole installation made.
    void idiomaDelResumen_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("dice");  // %1 the folder
        // %1 is replaced by the folder; the whole of standard output must be this one line.
        QTest::newRow("English") << "C" << "TARVO installed in %1\n";
        QTest::newRow("Spanish") << "es_ES.UTF-8" << "TARVO instalado en %1\n";
        QTest::newRow("Basque") << "eu_ES.UTF-8" << "TARVO %1 karpetan instalatu da\n";
    }

    void idiomaDelResumen()
    {
        QFETCH(QString, locale);
        QFETCH(QString, dice);
        QTemporaryDir dir;
        const QString carpeta = dir.filePath(QStringLiteral("inst"));
        // Only LC_ALL is given, and it is the first variable the tool reads.
        const Salida salida = TarvoSetupEn({{QStringLiteral("LC_ALL"), locale}}, {QStringLiteral("--empty"), carpeta});
        QCOMPARE(salida.estado, 0);
        QCOMPARE(salida.salida, dice.arg(carpeta));
    }

    // What is refused, in each language (@ the folder, holding an
    // installation in the rows that say so).
    void rechazoEnSuIdioma_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("instalada");
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("error");
        // The rows that say an installation is there first make one in English with --empty.
        QTest::newRow("an installation there, English") << "C" << true << QStringList{"--empty", "@"}
                                                        << "tarvo-setup: @ holds an installation already; use --force to replace it\n";
        QTest::newRow("an installation there, Spanish") << "es_ES.UTF-8" << true << QStringList{"--empty", "@"}
                                                        << "tarvo-setup: @ ya tiene una instalación; use --force para reemplazarla\n";
        QTest::newRow("an installation there, Basque") << "eu_ES.UTF-8" << true << QStringList{"--empty", "@"}
                                                       << "tarvo-setup: @ karpetak badu instalazio bat; erabili --force hura ordezteko\n";
        QTest::newRow("no installation, Spanish") << "es_ES.UTF-8" << false << QStringList{"--update", "@"}
                                                  << "tarvo-setup: no hay ninguna instalación en @ (falta TARVO.ini)\n";
        QTest::newRow("no installation, Basque") << "eu_ES.UTF-8" << false << QStringList{"--update", "@"}
                                                 << "tarvo-setup: ez dago instalaziorik @ karpetan (TARVO.ini falta da)\n";
        // The group name given is not a group, so it is refused before anything is made.
        QTest::newRow("no such group, Basque")
            << "eu_ES.UTF-8" << false << QStringList{"--group", "ez-dago-talde-hau", "@"}
            << "tarvo-setup: ez dago «ez-dago-talde-hau» izeneko talderik (eman dagoen talde baten izena edo zenbakia)\n";
        // An empty password given on the command line is refused.
        QTest::newRow("an empty password, Spanish") << "es_ES.UTF-8" << false << QStringList{"--password", "", "@"}
                                                    << "tarvo-setup: la contraseña está vacía\n";
    }

    // Fotografia records the temporary folder before and after the run. Equal records show the
    // refusal wrote nothing, not even in an installation already there.
    void rechazoEnSuIdioma()
    {
        QFETCH(QString, locale);
        QFETCH(bool, instalada);
        QFETCH(QStringList, argumentos);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString carpeta = dir.filePath(QStringLiteral("inst"));
        if (instalada)
            QCOMPARE(TarvoSetup({QStringLiteral("--empty"), carpeta}).estado, 0);
        const auto antes = Fotografia(dir.path());
        argumentos.replaceInStrings(QStringLiteral("@"), carpeta);
        const Salida salida = TarvoSetupEn({{QStringLiteral("LC_ALL"), locale}}, argumentos);
        QCOMPARE(salida.estado, 2);
        QCOMPARE(salida.salida, QString());
        // Standard error must be exactly the one line, with '@' replaced by the folder.
        QCOMPARE(salida.error, QString(error).replace(QLatin1Char('@'), carpeta));
        QCOMPARE(Fotografia(dir.path()), antes);
    }

    // What --update reports, in each language: on an installation that
    // lacks its entity-summary template (@ the template's path), the line
    // that says this release's was written.
    void actualizacionEnSuIdioma_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("linea");
        QTest::newRow("English") << "C" << "@: this release's template written (there was none)\n";
        QTest::newRow("Spanish") << "es_ES.UTF-8" << "@: escrita la plantilla de esta versión (no había ninguna)\n";
        QTest::newRow("Basque") << "eu_ES.UTF-8" << "@: bertsio honen txantiloia idatzi da (ez zegoen txantiloirik)\n";
    }

    void actualizacionEnSuIdioma()
    {
        QFETCH(QString, locale);
        QFETCH(QString, linea);
        QTemporaryDir dir;
        const QString carpeta = dir.filePath(QStringLiteral("inst"));
        // A fresh installation comes with its template, so it is removed to make --update write it
        // again.
        QCOMPARE(TarvoSetup({QStringLiteral("--empty"), carpeta}).estado, 0);
        const QString plantilla = carpeta + QStringLiteral("/informes/resumen_entidad.html");
        QVERIFY(QFile::remove(plantilla));
        const Salida salida = TarvoSetupEn({{QStringLiteral("LC_ALL"), locale}}, {QStringLiteral("--update"), carpeta});
        QCOMPARE(salida.estado, 0);
        QCOMPARE(salida.error, QString());
        // '@' in the expected line is the template's full path.
        QVERIFY2(salida.salida.contains(QString(linea).replace(QLatin1Char('@'), plantilla)), qPrintable(salida.salida));
    }

    // What an import reports, in each language (@ the list): a refused row
    // and the summary of a list that changed nothing.
    void importacionEnSuIdioma_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("dice");
        QTest::newRow("English") << "C"
                                 << "@:3: the code 99001 is in no province (01 to 52)\n"
                                    "@: 2 rows read, 0 loaded, 1 refused; nothing was changed\n";
        QTest::newRow("Spanish") << "es_ES.UTF-8"
                                 << "@:3: el código 99001 no es de ninguna provincia (01 a 52)\n"
                                    "@: filas leídas: 2; cargadas: 0; rechazadas: 1; no se ha cambiado nada\n";
        QTest::newRow("Basque") << "eu_ES.UTF-8"
                                << "@:3: 99001 kodea ez da inongo probintziatakoa (01etik 52ra)\n"
                                   "@: irakurritako errenkadak: 2; kargatuak: 0; baztertuak: 1; ez da ezer aldatu\n";
    }

    void importacionEnSuIdioma()
    {
        QFETCH(QString, locale);
        QFETCH(QString, dice);
        QTemporaryDir dir;
        const QString carpeta = dir.filePath(QStringLiteral("inst"));
        QCOMPARE(TarvoSetup({QStringLiteral("--empty"), carpeta}).estado, 0);
        const QString lista = dir.filePath(QStringLiteral("municipios.tsv"));
        QFile fichero(lista);
        QVERIFY(fichero.open(QIODevice::WriteOnly));
        fichero.write("municipio_id\tnombre\tprovincia_nombre\n01001\tAlegr\xC3\xAD" "a-Dulantzi\tAraba\n"
                      "99001\tNinguno\tNinguna\n");
        fichero.close();
        const Salida salida =
            TarvoSetupEn({{QStringLiteral("LC_ALL"), locale}}, {QStringLiteral("--municipalities"), lista, carpeta});
        // One refused row leaves 0 loaded of 2 read. Status 2 and a standard error of exactly the
        // two lines are expected.
        QCOMPARE(salida.estado, 2);
        QCOMPARE(salida.error, dice.replace(QLatin1Char('@'), lista));
    }

    // An installation already there is refused before the password is
    // read: nothing is asked on the terminal, and a password file (here a
    // pipe nobody writes to) is never opened.
    void instalacionExistenteAntesDeLaContrasena_data()
    {
        QTest::addColumn<QString>("fuente");
        // The first row asks on the terminal. The second gives a FIFO, and opening a FIFO for
        // reading blocks until a writer opens it.
        QTest::newRow("asked on the terminal") << "--ask-password";
        QTest::newRow("from a pipe nobody writes to") << "--password-file";
    }

    void instalacionExistenteAntesDeLaContrasena()
    {
        QFETCH(QString, fuente);
        QTemporaryDir dir;
        const QString carpeta = dir.filePath(QStringLiteral("inst"));
        // The installation is made first, so the second run finds it.
        QCOMPARE(TarvoSetup({QStringLiteral("--empty"), carpeta}).estado, 0);

        QStringList argumentos{fuente};
        if (fuente == QLatin1String("--password-file")) {
            const QString tuberia = dir.filePath(QStringLiteral("tuberia"));
            QCOMPARE(::mkfifo(QFile::encodeName(tuberia).constData(), 0600), 0);
            argumentos << tuberia;
        }
        // Neither run gives --force, so the installation must be refused.
        argumentos << QStringLiteral("--empty") << carpeta;

        // The tool gets a terminal of its own as its controlling terminal.
        const int maestro = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (maestro < 0)
            QSKIP("no pseudo-terminal");
        QVERIFY(::grantpt(maestro) == 0 && ::unlockpt(maestro) == 0);
        const QByteArray esclavo = ::ptsname(maestro);
        QProcess proceso;
        // In the child, before the tool starts: setsid leaves it with no controlling terminal. On
        // Linux, the session leader then opening the slave makes that terminal its controlling
        // one. It stays so after the descriptor is closed, and anything written to /dev/tty
        // reaches the master.
        proceso.setChildProcessModifier([esclavo] {
            ::setsid();
            const int terminal = ::open(esclavo.constData(), O_RDWR);
            if (terminal >= 0)
                ::close(terminal);
        });
        proceso.start(QStringLiteral(TARVO_SETUP), argumentos);
        // A wait longer than 10 seconds means the tool was waiting for a password.
        const bool terminado = proceso.waitForFinished(10000);
        QByteArray pantalla;
        // Everything the tool wrote on the terminal is collected. Each poll waits up to 200 ms,
        // and the loop stops when nothing more arrives or the read fails.
        for (pollfd p{maestro, POLLIN, 0}; ::poll(&p, 1, 200) > 0;) {
            char trozo[256];
            const ssize_t n = ::read(maestro, trozo, sizeof trozo);
            if (n <= 0)
                break;
            pantalla.append(trozo, n);
        }
        // The kill comes after the terminal is read, so a prompt left by a hung run is still
        // captured for the message below.
        if (!terminado) {
            proceso.kill();
            proceso.waitForFinished();
        }
        ::close(maestro);
        QVERIFY2(terminado, "tarvo-setup waits for a password");
        QCOMPARE(proceso.exitCode(), 2);
        QCOMPARE(QString::fromUtf8(proceso.readAllStandardError()),
                 QStringLiteral("tarvo-setup: %1 holds an installation already; use --force to replace it\n").arg(carpeta));
        // "assword" matches both "Password" and "password" in any prompt.
        QVERIFY2(!pantalla.contains("assword"), pantalla.constData());
    }

private:
    // Made when the test object is made, and shared by every alias row.
    QTemporaryDir instalacion_;  // the one the earlier names are tried on
};

// A core application is made but no GUI one.
QTEST_GUILESS_MAIN(TstOrden)
#include "tst_orden.moc"
