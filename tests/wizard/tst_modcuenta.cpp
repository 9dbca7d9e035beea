// The two check digits of a CCC and its IBAN.

#include <QtTest>

#include "wizard/ModCuenta.h"

namespace {

// ISO 13616 check, written apart from the code under test: the first four
// characters moved to the end, letters as 10..35, the whole number mod 97 is 1.
bool IbanValido(const QString& iban)
{
    // The first four characters move to the end, so "ES91" plus the 20-digit account becomes the
    // account followed by "ES91", as ISO 13616 requires before the mod 97 test.
    const QString girado = iban.mid(4) + iban.left(4);
    int resto = 0;
    for (const QChar c : girado) {
        // A letter becomes its two-digit value, with 'A' as 10, so each letter feeds two digits
        // into the remainder, while a digit feeds one.
        const QString trozo = c.isLetter() ? QString::number(c.toUpper().unicode() - 'A' + 10) : QString(c);
        // Folding one digit at a time keeps resto below 97, so a plain int holds the 24-character
        // number without any big-number arithmetic.
        for (const QChar d : trozo)
            resto = (resto * 10 + d.digitValue()) % 97;
    }
    // The length test limits the check to 24 characters: "ES", two check digits and the 20-digit
    // account.
    return iban.size() == 24 && resto == 1;
}

}  // namespace

class TstModCuenta : public QObject {
    Q_OBJECT

private slots:
    void digitosDeControl_data()
    {
        QTest::addColumn<int>("entidad");
        QTest::addColumn<int>("sucursal");
        QTest::addColumn<double>("cuenta");
        QTest::addColumn<int>("primero");
        QTest::addColumn<int>("segundo");
        // Each row gives entity, branch and account with the two check digits expected from them,
        // and the row names give the weighted sums behind them.
        QTest::newRow("sums 16 and 6") << 1 << 1 << 1.0 << 6 << 5;
        QTest::newRow("largest sums 468 and 495") << 9999 << 9999 << 9999999999.0 << 5 << 0;
        QTest::newRow("bank sum a multiple of 11") << 1234 << 5678 << 1234567890.0 << 0 << 6;
        QTest::newRow("remainder 1 gives 1, not 10") << 0 << 2 << 0.0 << 1 << 0;
        QTest::newRow("all zeros") << 0 << 0 << 0.0 << 0 << 0;
        QTest::newRow("a real account") << 2100 << 418 << 200051332.0 << 4 << 5;
    }

    void digitosDeControl()
    {
        QFETCH(int, entidad);
        QFETCH(int, sucursal);
        QFETCH(double, cuenta);
        QFETCH(int, primero);
        QFETCH(int, segundo);
        // Entity and branch are at most 9999, which fits qint16, so the casts lose nothing for
        // these rows.
        QCOMPARE(int(Digito_Control_Entidad(static_cast<qint16>(entidad), static_cast<qint16>(sucursal))), primero);
        // The account goes in as a double because 9999999999 is beyond int range, and a double
        // holds whole numbers of that size exactly.
        QCOMPARE(int(Digito_Control_Cuenta(cuenta)), segundo);
    }

    void iban_data()
    {
        QTest::addColumn<QString>("ccc");
        QTest::addColumn<QString>("iban");
        QTest::newRow("published example") << "21000418450200051332" << "ES9121000418450200051332";
        QTest::newRow("0001/0001/65") << "00010001650000000001" << "ES8200010001650000000001";
        QTest::newRow("all nines") << "99999999509999999999" << "ES1299999999509999999999";
        QTest::newRow("1234/5678/06") << "12345678061234567890" << "ES6812345678061234567890";
        QTest::newRow("check digits below 10") << "20950214120600183472" << "ES0720950214120600183472";
        // Spaces and hyphens must be dropped before the 20 digits are checked, so the grouped
        // forms give the same IBAN as the plain one.
        QTest::newRow("typed in groups") << "2100 0418 45 0200051332" << "ES9121000418450200051332";
        QTest::newRow("typed with hyphens") << "2100-0418-45-0200051332" << "ES9121000418450200051332";
        // Anything other than exactly 20 digits after separators are dropped must yield an empty
        // string instead of an IBAN.
        QTest::newRow("19 digits") << "2100041845020005133" << "";
        QTest::newRow("21 digits") << "210004184502000513320" << "";
        QTest::newRow("a letter") << "2100041845020005133X" << "";
        QTest::newRow("empty") << "" << "";
    }

    void iban()
    {
        QFETCH(QString, ccc);
        QFETCH(QString, iban);
        const QString calculado = IBAN_Cuenta(ccc);
        QCOMPARE(calculado, iban);
        // Only non-empty results go through the independent check, because an empty string stands
        // for refused input.
        if (!iban.isEmpty())
            QVERIFY(IbanValido(calculado));
    }

    void formasImpresas()
    {
        // The IBAN is printed in groups of four, and the CCC in groups of 4, 4, 2 and 10.
        QCOMPARE(IBAN_Impreso(QStringLiteral("ES9121000418450200051332")), QStringLiteral("ES91 2100 0418 4502 0005 1332"));
        QCOMPARE(CCC_Impreso(QStringLiteral("21000418450200051332")), QStringLiteral("2100 0418 45 0200051332"));
        // A string too short for the CCC grouping is expected back unchanged.
        QCOMPARE(CCC_Impreso(QStringLiteral("2100")), QStringLiteral("2100"));
    }
};

// No QApplication is created, because every function tested here only computes strings and
// numbers.
QTEST_APPLESS_MAIN(TstModCuenta)
#include "tst_modcuenta.moc"
