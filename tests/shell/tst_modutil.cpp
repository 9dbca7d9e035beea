// The keystroke filters as tables of codes, the folder routine on a
// temporary folder, and the removal of the Close command.

#include <QCloseEvent>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "shell/ModUtil.h"

// Each slot is run by QTest in declaration order; a slot with a _data partner runs once per row
// that the partner adds, reading the row's values with QFETCH.
class TstModUtil : public QObject {
    Q_OBJECT

private slots:
    void mayusculas_data();
    void mayusculas();
    void minusculas_data();
    void minusculas();
    void caracterValido_data();
    void caracterValido();
    void invertirCadena();
    void crearDirectorioCreaLaCadena();
    void crearDirectorioConBarraInvertida_data();
    void crearDirectorioConBarraInvertida();
    void crearDirectorioSinSeparador();
    void crearDirectorioExistente();
    void crearDirectorioSinNombre();
    void quitarCerrar();
};

// Each row pairs an input code with the code Mayusculas should return. Lowercase ASCII and the
// listed accented lowercase letters go to their capitals, for example 97 'a' to 65 'A' and 241 'ñ'
// to 209 'Ñ'. The two lone accent marks become a space (32). Everything else comes back unchanged:
// capitals, digits, signs, backspace and letters outside the set.
void TstModUtil::mayusculas_data()
{
    QTest::addColumn<int>("codigo");
    QTest::addColumn<int>("esperado");
    QTest::newRow("a") << 97 << 65;
    QTest::newRow("z") << 122 << 90;
    QTest::newRow("á") << 225 << 193;
    QTest::newRow("ç") << 231 << 199;
    QTest::newRow("é") << 233 << 201;
    QTest::newRow("í") << 237 << 205;
    QTest::newRow("ñ") << 241 << 209;
    QTest::newRow("ó") << 243 << 211;
    QTest::newRow("ú") << 250 << 218;
    QTest::newRow("ü") << 252 << 220;
    // A lone accent mark is not passed through; it is replaced by 32, the space code, so it never
    // reaches a field as typed.
    QTest::newRow("acute accent") << 180 << 32;
    QTest::newRow("diaeresis") << 168 << 32;
    QTest::newRow("A stays") << 65 << 65;
    QTest::newRow("Ñ stays") << 209 << 209;
    QTest::newRow("digit") << 55 << 55;
    QTest::newRow("hyphen") << 45 << 45;
    QTest::newRow("@") << 64 << 64;
    // à (224) and ý (253) are lowercase letters outside the converted set, so they are expected
    // back as they came, not as 192 and 221.
    QTest::newRow("à not known") << 224 << 224;
    QTest::newRow("ý not known") << 253 << 253;
    QTest::newRow("backspace") << 8 << 8;
    // 0x20AC is 8364, which fits in qint16, so the cast leaves it intact and the row checks that a
    // code beyond one byte is left alone.
    QTest::newRow("euro sign") << 0x20AC << 0x20AC;
}

void TstModUtil::mayusculas()
{
    QFETCH(int, codigo);
    QFETCH(int, esperado);
    // The table holds plain ints; both sides are narrowed to qint16, the type Mayusculas takes and
    // returns, so QCOMPARE sees matching types.
    QCOMPARE(Mayusculas(static_cast<qint16>(codigo)), static_cast<qint16>(esperado));
}

// This is the reverse table for Minusculas. Each capital in the set maps to its lowercase form,
// for example 209 'Ñ' to 241 'ñ'. The accent marks again become 32, and a capital outside the set,
// such as À (192), is expected unchanged.
void TstModUtil::minusculas_data()
{
    QTest::addColumn<int>("codigo");
    QTest::addColumn<int>("esperado");
    QTest::newRow("A") << 65 << 97;
    QTest::newRow("Z") << 90 << 122;
    QTest::newRow("Á") << 193 << 225;
    QTest::newRow("Ç") << 199 << 231;
    QTest::newRow("É") << 201 << 233;
    QTest::newRow("Í") << 205 << 237;
    QTest::newRow("Ñ") << 209 << 241;
    QTest::newRow("Ó") << 211 << 243;
    QTest::newRow("Ú") << 218 << 250;
    QTest::newRow("Ü") << 220 << 252;
    QTest::newRow("acute accent") << 180 << 32;
    QTest::newRow("diaeresis") << 168 << 32;
    QTest::newRow("a stays") << 97 << 97;
    QTest::newRow("digit") << 48 << 48;
    QTest::newRow("@") << 64 << 64;
    QTest::newRow("full stop") << 46 << 46;
    QTest::newRow("À not known") << 192 << 192;
}

void TstModUtil::minusculas()
{
    QFETCH(int, codigo);
    QFETCH(int, esperado);
    QCOMPARE(Minusculas(static_cast<qint16>(codigo)), static_cast<qint16>(esperado));
}

// These rows define the accepted keystrokes: ASCII letters, digits, nine signs, and fourteen
// accented letters (á é í ñ ó ú ü and their capitals). ç and Ç are refused here even though
// Mayusculas and Minusculas convert them.
void TstModUtil::caracterValido_data()
{
    QTest::addColumn<int>("codigo");
    QTest::addColumn<bool>("valido");
    for (char c = 'a'; c <= 'z'; ++c)
        QTest::addRow("%c", c) << int(c) << true;
    for (char c = 'A'; c <= 'Z'; ++c)
        QTest::addRow("%c", c) << int(c) << true;
    for (char c = '0'; c <= '9'; ++c)
        QTest::addRow("%c", c) << int(c) << true;
    for (char c : {',', '.', ';', ':', '-', '(', ')', ' ', '&'})
        QTest::addRow("sign %c", c) << int(c) << true;
    // The first seven codes are the lowercase accented letters (225 to 252); the last seven are
    // their capitals (193 to 220).
    for (int c : {225, 233, 237, 241, 243, 250, 252, 193, 201, 205, 209, 211, 218, 220})
        QTest::addRow("accented %d", c) << c << true;
    QTest::newRow("ç") << 231 << false;
    QTest::newRow("Ç") << 199 << false;
    QTest::newRow("acute accent") << 180 << false;
    QTest::newRow("à") << 224 << false;
    QTest::newRow("@") << 64 << false;
    QTest::newRow("slash") << 47 << false;
    QTest::newRow("apostrophe") << 39 << false;
    QTest::newRow("underscore") << 95 << false;
    QTest::newRow("backspace") << 8 << false;
    QTest::newRow("nul") << 0 << false;
    QTest::newRow("euro sign") << 0x20AC << false;
    // 0xFF21 is 65313, which does not fit in qint16. The cast in caracterValido turns it into
    // 65313 − 65536 = −223, so this row checks that a negative code is refused.
    QTest::newRow("code above 32767") << 0xFF21 << false;
}

void TstModUtil::caracterValido()
{
    QFETCH(int, codigo);
    QFETCH(bool, valido);
    QCOMPARE(Caracter_Valido(static_cast<qint16>(codigo)), valido);
}

// The string is reversed code unit by code unit. "Año" checks that ñ, a single unit, stays whole.
// A null QString comes back as an empty string, which compares equal.
void TstModUtil::invertirCadena()
{
    QCOMPARE(Invertir_Cadena(QStringLiteral("/tmp/A/B/")), QStringLiteral("/B/A/pmt/"));
    QCOMPARE(Invertir_Cadena(QStringLiteral("Año")), QStringLiteral("oñA"));
    QCOMPARE(Invertir_Cadena(QString()), QString());
}

// Crear_Directorio(carpeta, nombre) must build carpeta + nombre, making every missing level on the
// way (A and B here as well as C), and return true.
void TstModUtil::crearDirectorioCreaLaCadena()
{
    // QTemporaryDir deletes its folder and everything in it when it goes out of scope, so each
    // test starts from an empty root.
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString raiz = tmp.path() + QStringLiteral("/");
    QVERIFY(Crear_Directorio(raiz + QStringLiteral("A/B/"), QStringLiteral("C/")));
    QVERIFY(QDir(raiz + QStringLiteral("A/B/C")).exists());
    // Without trailing separators too.
    QVERIFY(Crear_Directorio(raiz + QStringLiteral("X/Y"), QStringLiteral("/Z")));
    QVERIFY(QDir(raiz + QStringLiteral("X/Y/Z")).exists());
}

// carpeta may use backslashes alone or mixed with slashes. A trailing backslash on nombre is
// dropped. The "creada" column is the folder that must exist, written with forward slashes.
void TstModUtil::crearDirectorioConBarraInvertida_data()
{
    QTest::addColumn<QString>("carpeta");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("creada");
    QTest::newRow("backslashes") << "A\\B\\" << "C\\" << "A/B/C";
    QTest::newRow("mixed") << "M/N\\" << "O" << "M/N/O";
    QTest::newRow("name with a backslash") << "P\\" << "Q\\" << "P/Q";
}

void TstModUtil::crearDirectorioConBarraInvertida()
{
    QFETCH(QString, carpeta);
    QFETCH(QString, nombre);
    QFETCH(QString, creada);
    QTemporaryDir tmp;
    const QString raiz = tmp.path() + QStringLiteral("/");
    // The result is only asserted after the scan, so an entry wrongly named with a backslash is
    // still reported when the call also fails.
    const bool hecha = Crear_Directorio(raiz + carpeta, nombre);
    // No entry named with a backslash: it is a separator.
    QDirIterator todo(raiz, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (todo.hasNext())
        QVERIFY2(!todo.next().contains(QLatin1Char('\\')), qPrintable(todo.filePath()));
    QVERIFY(hecha);
    QVERIFY(QDir(raiz + creada).exists());
}

// A bare relative name with no separator is refused. Setting the current folder to the temporary
// one means that, if a folder were created anyway, it would land where the following check looks
// for it.
void TstModUtil::crearDirectorioSinSeparador()
{
    QTemporaryDir tmp;
    QVERIFY(QDir::setCurrent(tmp.path()));
    QVERIFY(!Crear_Directorio(QStringLiteral("NoExiste"), QStringLiteral("C")));
    QVERIFY(!QDir(tmp.path() + QStringLiteral("/NoExiste")).exists());
    // An empty carpeta is also refused rather than resolved against the current folder.
    QVERIFY(!Crear_Directorio(QString(), QStringLiteral("C")));
}

// An existing target is refused whether it is a folder or a plain file, so the call returns true
// only when it has actually made the folder.
void TstModUtil::crearDirectorioExistente()
{
    QTemporaryDir tmp;
    const QString raiz = tmp.path() + QStringLiteral("/");
    QVERIFY(QDir().mkpath(raiz + QStringLiteral("Ya")));
    QVERIFY(!Crear_Directorio(raiz, QStringLiteral("Ya")));
    // A file where the folder should go.
    QFile fichero(raiz + QStringLiteral("Fichero"));
    QVERIFY(fichero.open(QIODevice::WriteOnly));
    fichero.close();
    QVERIFY(!Crear_Directorio(raiz, QStringLiteral("Fichero")));
}

// An empty nombre counts as success. Nothing is added inside raiz when raiz already exists, as the
// zero entry count shows.
void TstModUtil::crearDirectorioSinNombre()
{
    QTemporaryDir tmp;
    const QString raiz = tmp.path() + QStringLiteral("/");
    QVERIFY(Crear_Directorio(raiz, QString()));
    QCOMPARE(QDir(raiz).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 0);
    // An empty name still makes the missing folders.
    QVERIFY(Crear_Directorio(raiz + QStringLiteral("P/Q/"), QString()));
    QVERIFY(QDir(raiz + QStringLiteral("P/Q")).exists());
}

// Quitar_Cerrar must remove the close button and also refuse any close request, while leaving the
// window shown.
void TstModUtil::quitarCerrar()
{
    QWidget ventana;
    ventana.show();
    Quitar_Cerrar(&ventana);
    // In Qt, changing a widget's window flags hides it, so this checks that the window is still
    // shown after the call.
    QVERIFY(ventana.isVisible());
    QVERIFY(!(ventana.windowFlags() & Qt::WindowCloseButtonHint));
    // A newly built QCloseEvent starts out accepted, so an unaccepted event after sendEvent proves
    // the widget's handler ignored it.
    QCloseEvent cierre;
    QCoreApplication::sendEvent(&ventana, &cierre);
    QVERIFY(!cierre.isAccepted());
    QVERIFY(!ventana.close());
    QVERIFY(ventana.isVisible());
}

// QTEST_MAIN builds the QApplication that the widget tests need; the moc include is required
// because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TstModUtil)
#include "tst_modutil.moc"
