// Tax identifiers: the control letters, the silent letter of a person's
// identifier, and the full check with its result codes and messages.

#include <QTest>

#include "MensajeGrabado.h"
#include "shell/ModDNI.h"
#include "shell/ModVar.h"

class TstModDNI : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void letras_data();
    void letras();
    void calcularLetra_data();
    void calcularLetra();
    void validar_data();
    void validar();
};

// Runs once before every row, so every message recorded in validar must carry the language "C" set
// here, and letter lookups see the same language.
void TstModDNI::initTestCase()
{
    giIdioma = 1;
    gsIdioma = QStringLiteral("C");
}

// Each table gets rows at its first index, at a middle index and at its last valid index (22 for
// the person table, 9 for the company table), plus indices just outside it, which must give an
// empty string and not a letter.
void TstModDNI::letras_data()
{
    QTest::addColumn<bool>("cif");
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("letra");
    QTest::newRow("DNI 0") << false << 0 << "T";
    QTest::newRow("DNI 14") << false << 14 << "Z";
    QTest::newRow("DNI 22") << false << 22 << "E";
    QTest::newRow("DNI 23 fuera") << false << 23 << "";
    QTest::newRow("DNI -1 fuera") << false << -1 << "";
    QTest::newRow("CIF 0") << true << 0 << "J";
    QTest::newRow("CIF 4") << true << 4 << "D";
    QTest::newRow("CIF 9") << true << 9 << "I";
    QTest::newRow("CIF 10 fuera") << true << 10 << "";
}

void TstModDNI::letras()
{
    QFETCH(bool, cif);
    QFETCH(int, indice);
    QFETCH(QString, letra);
    // The letter lookups take a qint16, and every index in the rows fits in it, including -1.
    const auto i = static_cast<qint16>(indice);
    QCOMPARE(cif ? Letra_CIF(i) : Letra_DNI(i), letra);
}

// The first character of the identifier is a prefix, and only "0" gives a letter. Example:
// "012345678" has the body 12345678, and 12345678 mod 23 is 14, which is "Z" in the person table.
// A leading X, T or W on a foreign identifier, or a K or L on a national one, counts as nothing,
// so "0X1234567" is checked as 1234567, like the 7-digit row.
void TstModDNI::calcularLetra_data()
{
    QTest::addColumn<int>("extranjero");
    QTest::addColumn<QString>("identificador");
    QTest::addColumn<QString>("letra");
    QTest::newRow("DNI") << 0 << "012345678"
                         << "Z";
    QTest::newRow("DNI de 7 cifras") << 0 << "01234567"
                                     << "L";
    QTest::newRow("extranjero X") << -1 << "0X1234567"
                                  << "L";
    QTest::newRow("extranjero t minuscula") << -1 << "0t1234567"
                                            << "L";
    QTest::newRow("extranjero sin X, T, W") << -1 << "012345678"
                                            << "";
    QTest::newRow("nacional con X") << 0 << "0X1234567"
                                    << "";
    QTest::newRow("especial K") << 0 << "0K1234567"
                                << "L";
    QTest::newRow("especial l minuscula") << 0 << "0l1234567"
                                          << "L";
    QTest::newRow("nacional con M") << 0 << "0M1234567"
                                    << "";
    QTest::newRow("otra bandera") << 1 << "012345678"
                                  << "";
    QTest::newRow("prefijo blanco") << 0 << " 12345678"
                                    << "";
    QTest::newRow("vacio") << 0 << ""
                           << "";
    QTest::newRow("solo prefijo") << 0 << "0"
                                  << "";
    // Only the leading digits count: "12AB" is 12.
    QTest::newRow("cifras iniciales") << 0 << "012AB"
                                      << "N";
    // A body longer than any field still gives its true remainder.
    QTest::newRow("cuerpo largo") << 0 << "0123456781234567812345678"
                                  << "Y";
}

void TstModDNI::calcularLetra()
{
    QFETCH(int, extranjero);
    QFETCH(QString, identificador);
    QFETCH(QString, letra);
    // The recorder must be alive before the call so that it captures any message shown during it.
    MensajeGrabado mensajes;
    // This row's result must come back silently: the letter, or an empty string on a rejected
    // shape, and never a message.
    QCOMPARE(Calcular_Letra(static_cast<qint16>(extranjero), QString(), identificador), letra);
    QVERIFY(mensajes.Llamadas().isEmpty());
}

// The code is 0 when the identifier is accepted; each rejection has its own code and exactly one
// message. The flag is in-out: a national flag (0) meeting an X or W becomes -1 (foreign), and
// that foreign case then returns code 3 instead of 6 for a wrong letter.
void TstModDNI::validar_data()
{
    QTest::addColumn<int>("extranjero");
    QTest::addColumn<QString>("forma");
    QTest::addColumn<QString>("identificador");
    QTest::addColumn<QString>("letra");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<int>("extranjeroDespues");
    QTest::addColumn<QString>("mensaje");

    const QString erroneo = QStringLiteral("DNI erróneo, su dígito de control está mal.");
    const QString incorrecto = QStringLiteral("DNI incorrecto.");
    const QString sinXTW = QStringLiteral("Los DNI extranjeros deben comenzar por la letra X, T o W.");
    const QString sinKLW = QStringLiteral("Los DNI nacionales especiales deben tener la letra K, L o W.");

    QTest::newRow("DNI valido") << 0 << "" << "012345678" << "Z" << 0 << 0 << "";
    QTest::newRow("DNI letra minuscula") << 0 << "" << "012345678" << "z" << 0 << 0 << "";
    QTest::newRow("DNI letra mal") << 0 << "" << "012345678" << "T" << 6 << 0 << erroneo;
    QTest::newRow("DNI sin letra") << 0 << "" << "012345678" << "" << 6 << 0 << erroneo;
    QTest::newRow("extranjero valido") << -1 << "" << "0X1234567" << "L" << 0 << -1 << "";
    QTest::newRow("bandera nacional con X") << 0 << "" << "0X1234567" << "L" << 0 << -1 << "";
    QTest::newRow("bandera nacional con W, letra mal") << 0 << "" << "0W1234567" << "A" << 3 << -1 << erroneo;
    QTest::newRow("extranjero sin X, T, W") << -1 << "" << "012345678" << "Z" << 2 << -1 << sinXTW;
    QTest::newRow("especial K valido") << 0 << "" << "0K1234567" << "L" << 0 << 0 << "";
    QTest::newRow("especial L letra mal") << 0 << "" << "0L1234567" << "A" << 5 << 0 << erroneo;
    QTest::newRow("nacional con M") << 0 << "" << "0M1234567" << "L" << 4 << 0 << sinKLW;
    QTest::newRow("nacional vacio") << 0 << "" << "0" << "" << 4 << 0 << sinKLW;
    // A company identifier's control comes from its seven digits. For 1234567, the odd positions
    // doubled give 2, 6, 10→1 and 14→5, which sum to 14; the even positions give 2+4+6=12. The
    // total is 26, so the control is 10-6=4, which is digit 4 here and letter "D" in the company
    // table for the P row.
    QTest::newRow("CIF A valido") << 0 << "A" << " 12345674" << "" << 0 << 0 << "";
    QTest::newRow("CIF A digito mal") << 0 << "A" << " 12345675" << "" << 9 << 0 << incorrecto;
    QTest::newRow("CIF A de 7 cifras") << 0 << "A" << " 1234563" << "" << 0 << 0 << "";
    // Forms P, S and N must end in the letter, while A and G must end in the digit; each other
    // kind of control gives code 8 or 9 respectively.
    QTest::newRow("CIF P valido") << 0 << "P" << " 1234567D" << "" << 0 << 0 << "";
    QTest::newRow("CIF p minusculas") << 0 << "p" << " 1234567d" << "" << 0 << 0 << "";
    QTest::newRow("CIF P con cifra") << 0 << "P" << " 12345674" << "" << 8 << 0 << incorrecto;
    QTest::newRow("CIF S letra mal") << 0 << "S" << " 1234567E" << "" << 8 << 0 << incorrecto;
    QTest::newRow("CIF N valido") << 0 << "N" << " 1234567D" << "" << 0 << 0 << "";
    QTest::newRow("CIF G con letra") << 0 << "G" << " 1234567D" << "" << 9 << 0 << incorrecto;
    // Doubled digits above 9 add their two digits: 9 gives 18, that is 9.
    QTest::newRow("CIF B nueves") << 0 << "B" << " 99999997" << "" << 0 << 0 << "";
    // A sum of 0 gives control 0, not 10.
    QTest::newRow("CIF B suma multiplo de 10") << 0 << "B" << " 00000000" << "" << 0 << 0 << "";
    // A prefix other than a blank or "0" is accepted with no check and no message.
    QTest::newRow("otro prefijo") << 0 << "" << "X12345678" << "" << 0 << 0 << "";
    // Any other flag value skips every check and is left as it was.
    QTest::newRow("otra bandera") << 1 << "" << "012345678" << "A" << 0 << 1 << "";
}

void TstModDNI::validar()
{
    QFETCH(int, extranjero);
    QFETCH(QString, forma);
    QFETCH(QString, identificador);
    QFETCH(QString, letra);
    QFETCH(int, codigo);
    QFETCH(int, extranjeroDespues);
    QFETCH(QString, mensaje);

    MensajeGrabado mensajes;
    // The flag is passed as a named variable because Validar_Identificador may rewrite it; the
    // next check reads it back.
    auto bandera = static_cast<qint16>(extranjero);
    QCOMPARE(int(Validar_Identificador(bandera, forma, identificador, letra)), codigo);
    QCOMPARE(int(bandera), extranjeroDespues);
    // An empty expected message means that no message of any kind may have been shown.
    if (mensaje.isEmpty()) {
        QVERIFY(mensajes.Llamadas().isEmpty());
        return;
    }
    // Exactly one message box is expected, with the fixed title, type 1 and buttons 0. Its
    // language must be the one set in initTestCase.
    QCOMPARE(mensajes.Llamadas().size(), 1);
    const MensajeGrabado::Llamada& llamada = mensajes.Llamadas().first();
    QCOMPARE(llamada.titulo, QStringLiteral("Datos incorrectos."));
    QCOMPARE(llamada.mensaje, mensaje);
    QCOMPARE(llamada.tipo, qint16(1));
    QCOMPARE(llamada.botones, qint16(0));
    QCOMPARE(llamada.idioma, QStringLiteral("C"));
}

QTEST_MAIN(TstModDNI)
#include "tst_moddni.moc"
