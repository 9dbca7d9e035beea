// The contrast measure of text on its background, and the readable shades
// and palette built on it.

#include <QtTest>

#include "controls/Contraste.h"

class TstContraste : public QObject {
    Q_OBJECT

private slots:
    // Expected contrast ratios run from 1 for identical colours to 21 for black on white, given to
    // two decimals.
    void contraste_data()
    {
        QTest::addColumn<QColor>("texto");
        QTest::addColumn<QColor>("fondo");
        QTest::addColumn<double>("esperado");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("the same") << QColor(120, 30, 200) << QColor(120, 30, 200) << 1.0;
        // Swapping text and background gives the same ratio.
        QTest::newRow("order does not matter") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        // The old selected row of an incomplete entity.
        QTest::newRow("light red on grey") << QColor(255, 128, 128) << QColor(224, 224, 224) << 1.84;
        QTest::newRow("dark red on white") << QColor(192, 0, 0) << QColor(Qt::white) << 6.48;
        QTest::newRow("mid grey on white") << QColor(118, 118, 118) << QColor(Qt::white) << 4.54;
    }

    void contraste()
    {
        QFETCH(QColor, texto);
        QFETCH(QColor, fondo);
        QFETCH(double, esperado);
        // The 0.01 tolerance matches the two-decimal expected values; on failure the computed
        // ratio is printed.
        QVERIFY2(qAbs(Contraste(texto, fondo) - esperado) < 0.01, qPrintable(QString::number(Contraste(texto, fondo))));
    }

    void tonoLegible_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QColor>("fondo");
        // A background made by Tinte from the same colour, so only the lightness can separate
        // them.
        QTest::newRow("light red on its tint") << QColor(255, 128, 128) << Tinte(QColor(255, 128, 128), 0.22);
        QTest::newRow("green on grey") << QColor(48, 152, 64) << QColor(224, 224, 224);
        QTest::newRow("light grey on grey") << QColor(190, 190, 190) << QColor(239, 239, 239);
        QTest::newRow("navy on navy") << QColor(0, 0, 160) << QColor(0, 51, 102);
        // Already readable, so Tono_Legible must return it unchanged.
        QTest::newRow("already readable") << QColor(192, 0, 0) << QColor(Qt::white);
    }

    void tonoLegible()
    {
        QFETCH(QColor, color);
        QFETCH(QColor, fondo);
        const QColor tono = Tono_Legible(color, fondo);
        // Whatever shade comes back must reach CONTRASTE_MINIMO on that background; its name is
        // printed on failure.
        QVERIFY2(Contraste(tono, fondo) >= CONTRASTE_MINIMO, qPrintable(tono.name()));
        // The same hue; unchanged when it read already.
        QCOMPARE(tono.hslHue(), color.hslHue());
        if (Contraste(color, fondo) >= CONTRASTE_MINIMO)
            QCOMPARE(tono, color);
        // No further from the colour than needed.
        const QColor hsl = tono.toHsl();
        // paso points back toward the original lightness: if the shade came out darker, its
        // neighbour is one step lighter, and the reverse.
        const int paso = hsl.lightness() < color.toHsl().lightness() ? 1 : -1;
        const QColor vecino = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), hsl.lightness() + paso);
        // That one-step-closer neighbour must fall short of the minimum, proving the shade moved
        // no further than needed, unless the colour was readable from the start.
        QVERIFY(Contraste(vecino, fondo) < CONTRASTE_MINIMO || Contraste(color, fondo) >= CONTRASTE_MINIMO);
    }

    void paletaLegible()
    {
        QPalette paleta;
        // The Disabled group gets light grey text on near-white, which fails the minimum; one
        // Active colour is set so it can be checked as untouched.
        paleta.setColor(QPalette::Disabled, QPalette::Window, QColor(239, 239, 239));
        paleta.setColor(QPalette::Disabled, QPalette::WindowText, QColor(190, 190, 190));
        paleta.setColor(QPalette::Disabled, QPalette::Base, QColor(239, 239, 239));
        paleta.setColor(QPalette::Disabled, QPalette::Text, QColor(190, 190, 190));
        paleta.setColor(QPalette::Disabled, QPalette::Button, QColor(239, 239, 239));
        paleta.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(190, 190, 190));
        paleta.setColor(QPalette::Active, QPalette::WindowText, QColor(10, 20, 30));
        const QPalette legible = Paleta_Legible(paleta);
        // Each text role is checked against its own background within the Disabled group.
        for (auto [texto, fondo] : {std::pair{QPalette::WindowText, QPalette::Window}, std::pair{QPalette::Text, QPalette::Base},
                                    std::pair{QPalette::ButtonText, QPalette::Button}})
            QVERIFY(Contraste(legible.color(QPalette::Disabled, texto), legible.color(QPalette::Disabled, fondo))
                    >= CONTRASTE_MINIMO);
        // Still told apart from the enabled text; the enabled colours untouched.
        QVERIFY(legible.color(QPalette::Disabled, QPalette::WindowText) != QColor(Qt::black));
        // The Active group must come back exactly as given.
        QCOMPARE(legible.color(QPalette::Active, QPalette::WindowText), QColor(10, 20, 30));
    }
};

QTEST_MAIN(TstContraste)
#include "tst_contraste.moc"
