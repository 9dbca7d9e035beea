// The configuration reader and the password scrambling; whether a user is
// in an installation's group, and the system's language for messages.

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "config/Carpetas.h"
#include "config/IdiomaSistema.h"
#include "config/ModIni.h"

namespace {

// Writes the bytes unchanged to prueba.ini in the given temporary folder and returns the path.
// Binary mode keeps any \r\n as written. The stream is a temporary, so it is flushed and closed at
// the end of that statement, before Leer_Ini opens the file. Every call reuses the same name and
// overwrites the file.
std::string Escribir(const QTemporaryDir& dir, const std::string& bytes)
{
    const std::string ruta = dir.filePath("prueba.ini").toStdString();
    std::ofstream(ruta, std::ios::binary) << bytes;
    return ruta;
}

// Builds a byte string from numeric codes, so that keys and texts can be given as numbers rather
// than escapes. Each code is cast to char, so codes 128 to 255 become single bytes.
std::string Bytes(std::initializer_list<int> codigos)
{
    std::string texto;
    for (int c : codigos)
        texto += static_cast<char>(c);
    return texto;
}

}  // namespace

class TstModIni : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the file's bytes, the section, the key and the value expected. A missing
    // file, section or key comes back as an empty string, the same as an empty value.
    void leerIni_data()
    {
        QTest::addColumn<QByteArray>("fichero");
        QTest::addColumn<QString>("seccion");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("esperado");

        // The lines end in \r\n and UBICA's value has blanks around it; "/datos/" must come back
        // without the CR or the blanks. BASDISK lies under [Disk], so asking for it under
        // [Parametros] gives nothing: a lookup stays inside its own section.
        const QByteArray base = "[Parametros]\r\nUBICA = /datos/ \r\nBASDG=TARVO\r\n[Disk]\r\nBASDISK=DISCO\r\n";
        QTest::newRow("value trimmed") << base << "Parametros" << "UBICA" << "/datos/";
        QTest::newRow("section and key ignore case") << base << "PARAMETROS" << "basdg" << "TARVO";
        QTest::newRow("key of another section") << base << "Parametros" << "BASDISK" << "";
        QTest::newRow("missing section") << base << "Nada" << "UBICA" << "";
        QTest::newRow("missing key") << base << "Parametros" << "BASPWD" << "";
        // The header has a blank before it and blanks inside the brackets, and it still matches
        // "Disk". The blank inside the value is kept; only the outer ones go.
        QTest::newRow("blanks around names") << QByteArray(" [ Disk ]\n  BASDISK  =  X Y  \n") << "Disk" << "BASDISK" << "X Y";
        // When a key repeats, the first one found wins.
        QTest::newRow("first of repeated keys") << QByteArray("[A]\nK=1\nK=2\n") << "A" << "K" << "1";
        // Only the first '=' splits the name from the value, so "a=b" stays whole.
        QTest::newRow("value with =") << QByteArray("[A]\nK=a=b\n") << "A" << "K" << "a=b";
        QTest::newRow("enclosing quotes dropped") << QByteArray("[A]\nK=\"x y\"\n") << "A" << "K" << "x y";
        // The file's bytes are read as single-byte text. The expected value shows 0xC1 and 0x80
        // coming back as the UTF-8 characters Á and €.
        QTest::newRow("single-byte text") << QByteArray("[A]\nK=Araba/\xC1lava \x80\n") << "A" << "K"
                                          << QString::fromUtf8("Araba/Álava €");
        QTest::newRow("empty value") << QByteArray("[A]\nK=\n") << "A" << "K" << "";
        // A line with no '=' does not define K. K2 does not answer for K either, so a name must
        // match whole, not by its start.
        QTest::newRow("line without =") << QByteArray("[A]\nK\nK2=v\n") << "A" << "K" << "";
    }

    // The value comes back as a std::string, and fromStdString reads it as UTF-8. That is why the
    // single-byte row compares equal to a QString holding Á and €.
    void leerIni()
    {
        QFETCH(QByteArray, fichero);
        QFETCH(QString, seccion);
        QFETCH(QString, clave);
        QFETCH(QString, esperado);
        QTemporaryDir dir;
        const std::string ruta = Escribir(dir, fichero.toStdString());
        QCOMPARE(QString::fromStdString(Leer_Ini(seccion.toStdString(), clave.toStdString(), ruta)), esperado);
    }

    // A path that does not exist yields an empty value, not an error.
    void leerIniSinFichero()
    {
        QCOMPARE(Leer_Ini("Parametros", "UBICA", "/no/existe/TARVO.ini"), std::string());
    }

    // A 300-character value comes back cut to its first 254 bytes.
    void leerIniCortaA254()
    {
        QTemporaryDir dir;
        const std::string largo(300, 'x');
        const std::string ruta = Escribir(dir, "[A]\nK=" + largo + "\n");
        QCOMPARE(Leer_Ini("A", "K", ruta), std::string(254, 'x'));
    }

    // The key file and the configuration file, whatever stands in their
    // place: only a regular file is read (the key file not through a link),
    // never more than its bound, and a pipe does not block.
    void ficherosHostiles_data()
    {
        // True tests the key file through Leer_Fichero_Clave and Leer_Clave_Instalacion. False
        // tests the configuration through Comprobar_Ini and Leer_Ini.
        QTest::addColumn<bool>("esClave");
        QTest::addColumn<QString>("forma");     // what stands in the file's place
        QTest::addColumn<QByteArray>("bytes");  // its content, for "fichero" and "enlace"
        // The FalloLectura value is stored as an int so the column can be a plain int, and it is
        // cast back when compared.
        QTest::addColumn<int>("fallo");
        QTest::addColumn<QString>("leido");     // the key, or the configuration's value of [A] K

        const auto fallo = [](FalloLectura f) { return static_cast<int>(f); };
        const int ninguno = fallo(FalloLectura::Ninguno);
        // A key of nine characters followed by a line end is read, and the line end is dropped.
        QTest::newRow("key as tarvo-setup writes it") << true << "fichero" << QByteArray("Ab3$%&()*\n") << ninguno << "Ab3$%&()*";
        QTest::newRow("key with a Windows line end") << true << "fichero" << QByteArray("ABCDEFGHI\r\n") << ninguno << "ABCDEFGHI";
        QTest::newRow("key without a line end") << true << "fichero" << QByteArray("ABCDEFGHI") << ninguno << "ABCDEFGHI";
        // Ten characters are refused as Grande, so nine is the most a key may hold.
        QTest::newRow("key a character too long") << true << "fichero" << QByteArray("ABCDEFGHIJ\n")
                                                  << fallo(FalloLectura::Grande) << "";
        // Anything after the first line end also counts as too large, even a single character.
        QTest::newRow("key and a second line") << true << "fichero" << QByteArray("ABCDEFGHI\nX")
                                               << fallo(FalloLectura::Grande) << "";
        QTest::newRow("key file of a megabyte") << true << "fichero" << QByteArray(1024 * 1024, 'A')
                                                << fallo(FalloLectura::Grande) << "";
        // For the key file, any link is refused as Enlace, whatever it points to. The next row
        // shows this holds even when the target is a well-formed key.
        QTest::newRow("key a link to /dev/zero") << true << "cero" << QByteArray() << fallo(FalloLectura::Enlace) << "";
        QTest::newRow("key a link to a good key") << true << "enlace" << QByteArray("ABCDEFGHI\n")
                                                  << fallo(FalloLectura::Enlace) << "";
        QTest::newRow("key a FIFO") << true << "fifo" << QByteArray() << fallo(FalloLectura::NoRegular) << "";
        QTest::newRow("key a folder") << true << "carpeta" << QByteArray() << fallo(FalloLectura::NoRegular) << "";
        QTest::newRow("no key file") << true << "nada" << QByteArray() << fallo(FalloLectura::NoExiste) << "";

        const QByteArray ini = "[A]\nK=v\n";
        QTest::newRow("configuration") << false << "fichero" << ini << ninguno << "v";
        // The configuration, unlike the key, is read through a link.
        QTest::newRow("configuration through a link") << false << "enlace" << ini << ninguno << "v";
        // For the configuration the link is followed, so its target decides. /dev/zero is a
        // device, so the result is NoRegular, not Enlace.
        QTest::newRow("configuration a link to /dev/zero") << false << "cero" << QByteArray()
                                                           << fallo(FalloLectura::NoRegular) << "";
        QTest::newRow("configuration a FIFO") << false << "fifo" << QByteArray() << fallo(FalloLectura::NoRegular) << "";
        QTest::newRow("configuration a folder") << false << "carpeta" << QByteArray() << fallo(FalloLectura::NoRegular) << "";
        // Its first line holds the value: a file past the bound is refused whole.
        QTest::newRow("configuration a byte too large")
            << false << "fichero" << ini + QByteArray(int(LARGO_MAXIMO_INI) - ini.size() + 1, ';')
            << fallo(FalloLectura::Grande) << "";
        // ini is 8 bytes, so the padding is LARGO_MAXIMO_INI - 8 semicolons and the file is
        // exactly at the bound, which is accepted. The row above adds one byte more and is
        // refused.
        QTest::newRow("configuration as large as allowed")
            << false << "fichero" << ini + QByteArray(int(LARGO_MAXIMO_INI) - ini.size(), ';') << ninguno << "v";
    }

    // Each row runs in a fresh temporary folder. There it puts, under the name TARVO.key or
    // TARVO.ini, whatever forma names. "otro" is the target for "enlace", and "nada" makes
    // nothing. A FIFO that is opened and read would block this test, so the FIFO rows finishing
    // shows a pipe is not waited on.
    void ficherosHostiles()
    {
        QFETCH(bool, esClave);
        QFETCH(QString, forma);
        QFETCH(QByteArray, bytes);
        QFETCH(int, fallo);
        QFETCH(QString, leido);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(esClave ? "TARVO.key" : "TARVO.ini");
        const QString otro = dir.filePath("otro");
        // The lambda fails if the file cannot be opened or if fewer bytes are written than the row
        // holds.
        const auto escribir = [&bytes](const QString& fichero) {
            QFile f(fichero);
            return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
        };
        // The forms are: a regular file; a link to one; a link to /dev/zero; a FIFO made with mode
        // 0600; a folder.
        if (forma == QLatin1String("fichero"))
            QVERIFY(escribir(ruta));
        else if (forma == QLatin1String("enlace"))
            QVERIFY(escribir(otro) && QFile::link(otro, ruta));
        else if (forma == QLatin1String("cero"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), ruta));
        else if (forma == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
        else if (forma == QLatin1String("carpeta"))
            QVERIFY(QDir().mkdir(ruta));

        // The key starts as "sin leer", so a refused file must leave the key empty rather than
        // untouched. The plain reader must agree with the detailed result.
        if (esClave) {
            std::string clave = "sin leer";
            QCOMPARE(static_cast<int>(Leer_Fichero_Clave(ruta.toStdString(), clave).fallo), fallo);
            QCOMPARE(QString::fromStdString(clave), leido);
            QCOMPARE(QString::fromStdString(Leer_Clave_Instalacion(ruta.toStdString())), leido);
        } else {
            // Comprobar_Ini reports why the file is refused. Leer_Ini on the same path must then
            // give an empty value, and "v" whenever the file is accepted.
            QCOMPARE(static_cast<int>(Comprobar_Ini(ruta.toStdString()).fallo), fallo);
            QCOMPARE(QString::fromStdString(Leer_Ini("A", "K", ruta.toStdString())), leido);
        }
    }

    void codificar_data()
    {
        // The key and text are single-byte. modo 1 scrambles and modo 2 unscrambles, as the rows'
        // names say. The result is compared in single-byte form.
        QTest::addColumn<QByteArray>("clave");
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<int>("modo");
        QTest::addColumn<QByteArray>("esperado");

        // Key "dX" uses only its first character (code 100): 10 - 100 wraps to 165.
        QTest::newRow("unscramble wraps by 255") << QByteArray("dX") << QByteArray("\x0A") << 2 << QByteArray("\xA5");
        // Scrambling adds the key's code: 200 + 100 = 300. This wraps by 255 to 45, the code of
        // '-'.
        QTest::newRow("scramble wraps by 255") << QByteArray("dX") << QByteArray("\xC8") << 1 << QByteArray("-");
        // A one-character key adds its code to every character: a, b, c become b, c, d.
        QTest::newRow("one-character key used throughout") << QByteArray("\x01") << QByteArray("abc") << 1
                                                           << QByteArray("bcd");
        // Any mode other than 1 or 2 gives an empty result, and so do an empty text and an empty
        // key.
        QTest::newRow("unknown mode") << QByteArray("CLAVE1234") << QByteArray("abc") << 3 << QByteArray();
        QTest::newRow("mode 0") << QByteArray("CLAVE1234") << QByteArray("abc") << 0 << QByteArray();
        QTest::newRow("empty text") << QByteArray("CLAVE1234") << QByteArray() << 1 << QByteArray();
        QTest::newRow("empty key") << QByteArray() << QByteArray("abc") << 1 << QByteArray();
    }

    // The key and text are turned into UTF-8 before Codificar_Clave, and its result is turned back
    // into single bytes. So Codificar_Clave takes and returns UTF-8, while the byte values the
    // rows expect are single-byte codes.
    void codificar()
    {
        QFETCH(QByteArray, clave);
        QFETCH(QByteArray, texto);
        QFETCH(int, modo);
        QFETCH(QByteArray, esperado);
        std::string bytes;
        Utf8ACp1252(Codificar_Clave(Cp1252AUtf8(clave.toStdString()), Cp1252AUtf8(texto.toStdString()), modo), bytes);
        QCOMPARE(QByteArray::fromStdString(bytes), esperado);
    }

    void codificarCicloDeOchoConClaveDeNueve()
    {
        // Key codes 1..9: characters 1, 9, 17 use the first one; the ninth is never used.
        const std::string clave = Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9});
        // 24 characters run the eight-step cycle three times, so each key code is used three
        // times.
        const std::string texto(24, 'A');
        std::string bytes;
        Utf8ACp1252(Codificar_Clave(Cp1252AUtf8(clave), texto, 1), bytes);
        // Character i gets key code (i % 8) + 1. For example, i = 8 gives 'A' + 1 = 'B', the same
        // as i = 0.
        for (size_t i = 0; i < bytes.size(); ++i)
            QCOMPARE(static_cast<int>(static_cast<unsigned char>(bytes[i])), 'A' + static_cast<int>(i % 8) + 1);
    }

    void codificarIdaYVuelta()
    {
        // The key mixes low and high codes, including 255 and 128. Every key code in the cycle is
        // then shown not to break a round trip.
        const std::string clave = Cp1252AUtf8(Bytes({200, 13, 77, 255, 1, 128, 90, 45, 3}));
        std::string todos;
        // The loop stops at 254, because 255 does not survive the round trip, as shown below.
        for (int c = 0; c <= 254; ++c)
            todos += static_cast<char>(c);
        const std::string texto = Cp1252AUtf8(todos);
        QCOMPARE(Codificar_Clave(clave, Codificar_Clave(clave, texto, 1), 2), texto);

        // Code 255 comes back as code 0.
        std::string vuelta;
        // Arithmetic by 255 makes 255 and 0 the same code, so 255 comes back as 0.
        Utf8ACp1252(Codificar_Clave(clave, Codificar_Clave(clave, Cp1252AUtf8(Bytes({255})), 1), 2), vuelta);
        QCOMPARE(vuelta, Bytes({0}));
    }

    // Text that is not well-formed UTF-8 has no single-byte form: a password
    // typed in Latin-1 is refused rather than scrambled into something else.
    void aUnByte_data()
    {
        // completo is the converter's return value. It is true only when every character had a
        // single-byte code. The output is filled either way.
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<QByteArray>("esperado");
        QTest::addColumn<bool>("completo");

        QTest::newRow("ascii") << QByteArray("abc") << QByteArray("abc") << true;
        QTest::newRow("two bytes") << QByteArray("\xC3\x91") << QByteArray("\xD1") << true;
        QTest::newRow("three bytes, euro") << QByteArray("\xE2\x82\xAC") << QByteArray("\x80") << true;
        // A character with no single-byte code becomes '?', the call returns false, and the
        // conversion carries on past it.
        QTest::newRow("no single-byte code") << QByteArray("a\xE2\x88\x9E") << QByteArray("a?") << false;
        QTest::newRow("latin-1 byte") << QByteArray("caf\xE9") << QByteArray("caf?") << false;
        QTest::newRow("latin-1 byte before ascii") << QByteArray("\xE9t\xE9s") << QByteArray("?t?s") << false;
        // A continuation byte with no lead byte becomes a single '?'.
        QTest::newRow("stray continuation") << QByteArray("a\x91" "b") << QByteArray("a?b") << false;
        QTest::newRow("cut short") << QByteArray("ab\xC3") << QByteArray("ab?") << false;
        // An overlong form gives one '?' for each byte, not one for the whole sequence. The
        // surrogate row shows the same with three.
        QTest::newRow("overlong") << QByteArray("\xC1\x81") << QByteArray("??") << false;
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << QByteArray("???") << false;
    }

    // Both results are checked: the return value, and the output holding '?' where a character
    // could not be converted.
    void aUnByte()
    {
        QFETCH(QByteArray, texto);
        QFETCH(QByteArray, esperado);
        QFETCH(bool, completo);
        std::string bytes;
        QCOMPARE(Utf8ACp1252(texto.toStdString(), bytes), completo);
        QCOMPARE(QByteArray::fromStdString(bytes), esperado);
    }

    // The name depends on who runs the tests, so only a plausible shape is checked: not empty and
    // under 100 bytes.
    void usuario()
    {
        const std::string usuario = Obtener_Usuario();
        QVERIFY(!usuario.empty());
        QVERIFY(usuario.size() < 100);
    }

    // Whether a database folder lies in the installation folder: as written,
    // or once links are followed (an installation reached through a link,
    // its data folder a link elsewhere).
    void dentroDeCarpeta_data()
    {
        // '@' stands for the temporary folder built in dentroDeCarpeta.
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QString>("carpeta");
        QTest::addColumn<bool>("dentro");
        QTest::newRow("its datos/") << "@/inst/datos/" << "@/inst" << true;
        QTest::newRow("the folder itself, with a slash") << "@/inst/" << "@/inst" << true;
        QTest::newRow("given with a slash") << "@/inst/datos/" << "@/inst/" << true;
        QTest::newRow("another installation") << "@/original/datos/" << "@/inst" << false;
        // A shared start of the name is not enough: inst2 is not inside inst.
        QTest::newRow("a name that begins the same") << "@/inst2/datos/" << "@/inst" << false;
        // ".." is resolved before comparing, so this path ends inside inst again.
        QTest::newRow("out and back in by ..") << "@/inst/../inst/datos/" << "@/inst" << true;
        QTest::newRow("out by ..") << "@/inst/../original/datos/" << "@/inst" << false;
        QTest::newRow("the parent") << "@/" << "@/inst" << false;
        // enlace is a link to inst, so the folder is compared once the link is followed.
        QTest::newRow("reached through a link") << "@/inst/datos/" << "@/enlace" << true;
        QTest::newRow("named through a link to the installation") << "@/enlace/datos/" << "@/inst" << true;
        // otro-disco is a link to original/datos. It still counts as inside, because the path as
        // written lies under inst.
        QTest::newRow("a data folder that is a link elsewhere") << "@/inst/otro-disco/" << "@/inst" << true;
        // An empty path is never inside.
        QTest::newRow("empty") << "" << "@/inst" << false;
    }

    // Each row builds its own tree: inst/datos and original/datos, enlace pointing to inst, and
    // inst/otro-disco pointing to original/datos.
    void dentroDeCarpeta()
    {
        QFETCH(QString, ruta);
        QFETCH(QString, carpeta);
        QFETCH(bool, dentro);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("inst/datos") && QDir(dir.path()).mkpath("original/datos"));
        QVERIFY(QFile::link(dir.filePath("inst"), dir.filePath("enlace")));
        QVERIFY(QFile::link(dir.filePath("original/datos"), dir.filePath("inst/otro-disco")));
        ruta.replace('@', dir.path());
        carpeta.replace('@', dir.path());
        QCOMPARE(Dentro_De_Carpeta(ruta.toStdString(), carpeta.toStdString()), dentro);
    }

    // A user refused an installation's files is a member of its group in
    // this session, a member the session does not carry yet (added after
    // logging in), or no member: the groups of the database against the
    // process's.
    void pertenencia_data()
    {
        // The two columns hold the user's groups as listed in the group database and the process's
        // own groups.
        QTest::addColumn<QList<uint>>("enLaBase");
        QTest::addColumn<QList<uint>>("enElProceso");
        QTest::addColumn<int>("pertenencia");
        const int enSesion = static_cast<int>(Pertenencia::EnSesion);
        const int fuera = static_cast<int>(Pertenencia::FueraDeSesion);
        const int ajeno = static_cast<int>(Pertenencia::Ajeno);
        // The group is 1234 in every row.
        QTest::newRow("added, not logged in again") << QList<uint>{100, 1234} << QList<uint>{100} << fuera;
        QTest::newRow("added, logged in again") << QList<uint>{100, 1234} << QList<uint>{100, 1234} << enSesion;
        QTest::newRow("never added") << QList<uint>{100, 200} << QList<uint>{100, 200} << ajeno;
        QTest::newRow("no groups anywhere") << QList<uint>{} << QList<uint>{} << ajeno;
        // The process's groups decide first. If the process holds 1234, the result is EnSesion
        // whatever the database says.
        QTest::newRow("given by newgrp, not in the database") << QList<uint>{100} << QList<uint>{1234} << enSesion;
        QTest::newRow("removed, session still has it") << QList<uint>{100} << QList<uint>{100, 1234} << enSesion;
        QTest::newRow("unknown user, no database groups") << QList<uint>{} << QList<uint>{100} << ajeno;
    }

    // The QList<uint> columns are copied into std::vector<gid_t> for Pertenencia_A_Grupo, with
    // 1234 as the group asked about.
    void pertenencia()
    {
        QFETCH(QList<uint>, enLaBase);
        QFETCH(QList<uint>, enElProceso);
        QFETCH(int, pertenencia);
        const auto grupos = [](const QList<uint>& lista) { return std::vector<gid_t>(lista.begin(), lista.end()); };
        QCOMPARE(static_cast<int>(Pertenencia_A_Grupo(1234, grupos(enLaBase), grupos(enElProceso))), pertenencia);
    }

    // This process's own groups: the one it runs with is in its session.
    void pertenenciaPropia() { QCOMPARE(Pertenencia_A_Grupo(::getegid()), Pertenencia::EnSesion); }

    // The locale for messages, as POSIX orders the variables, and whether it
    // is a given language.
    void localeDeMensajes_data()
    {
        // Empty means the variable is set to an empty value, because qputenv sets it rather than
        // removing it.
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lcMessages");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("locale");
        QTest::newRow("LC_ALL first") << "eu_ES.UTF-8" << "es_ES" << "C" << "eu_ES.UTF-8";
        // An empty LC_ALL is skipped, so LC_MESSAGES decides.
        QTest::newRow("an empty LC_ALL is unset") << "" << "es_ES" << "eu" << "es_ES";
        QTest::newRow("LANG last") << "" << "" << "eu" << "eu";
        // With all three empty, the result is an empty string.
        QTest::newRow("none") << "" << "" << "" << "";
    }

    // The three variables are saved, set to the row's values and read. They are put back before
    // the compare, so a failing row does not leave its values behind for later tests.
    void localeDeMensajes()
    {
        QFETCH(QString, lcAll);
        QFETCH(QString, lcMessages);
        QFETCH(QString, lang);
        QFETCH(QString, locale);
        const QByteArray antes[] = {qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG")};
        const char* variables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
        const QString valores[] = {lcAll, lcMessages, lang};
        for (int i = 0; i < 3; ++i)
            qputenv(variables[i], valores[i].toUtf8());
        const std::string leido = Locale_De_Mensajes();
        for (int i = 0; i < 3; ++i)
            qputenv(variables[i], antes[i]);
        QCOMPARE(QString::fromStdString(leido), locale);
    }

    void localeEs_data()
    {
        // The language is matched as the part before '_', '.' or '@'. "eus" shows the code must
        // match whole.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("euskera");
        QTest::newRow("eu") << "eu" << true;
        QTest::newRow("eu_ES") << "eu_ES" << true;
        QTest::newRow("eu_ES.UTF-8") << "eu_ES.UTF-8" << true;
        QTest::newRow("eu@euro") << "eu@euro" << true;
        QTest::newRow("eu.UTF-8") << "eu.UTF-8" << true;
        QTest::newRow("eus") << "eus" << false;
        QTest::newRow("es_ES") << "es_ES" << false;
        QTest::newRow("C") << "C" << false;
        QTest::newRow("empty") << "" << false;
    }

    // "eu" is the language asked about; the row says whether the locale is that language.
    void localeEs()
    {
        QFETCH(QString, locale);
        QFETCH(bool, euskera);
        QCOMPARE(Locale_Es(locale.toStdString(), "eu"), euskera);
    }
};

// No application object is made; these functions use no event loop.
QTEST_APPLESS_MAIN(TstModIni)
#include "tst_modini.moc"
