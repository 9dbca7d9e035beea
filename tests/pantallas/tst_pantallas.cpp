// Every screen of the program, in Spanish and in Basque, shown in the real
// main window on real encrypted databases and held to what every screen must
// be (Comprobar_Pantalla): no clipped caption, nothing cut off or overlapping,
// an accessible name for every control that takes the focus, readable text.
//
// The screens are those of PANTALLAS (ListaPantallas.h), where a screen (or
// one more state of it) is added with one line: its name and how to open it
// from a started main window.

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

#include "ComprobarPantalla.h"
#include "ListaPantallas.h"
#include "controls/DataGrid.h"

class TstPantallas : public QObject {
    Q_OBJECT

private slots:
    // The checks themselves catch what they are for.
    void comprobacion_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("falta");  // part of the one fault expected; empty: none
        QTest::newRow("label that fits") << "label" << "";
        QTest::newRow("clipped label") << "narrow label" << "\"Sozietatearen izena:\" needs";
        QTest::newRow("wrapped label without the height") << "low wrapped label" << "of height";
        QTest::newRow("clipped button") << "narrow button" << "\"Entitatearen datuak\" needs";
        QTest::newRow("clipped tool button") << "narrow tool button" << "\"Entitatearen datuak\" needs";
        QTest::newRow("clipped option") << "narrow option" << "\"Sozietatearen izena:\" needs";
        QTest::newRow("button out of sight") << "button below the window" << "out of sight";
        QTest::newRow("field cut by its frame") << "field in a low frame" << "out of sight";
        QTest::newRow("field with its label") << "buddy" << "";
        QTest::newRow("field without a name") << "nameless field" << "no accessible name";
        QTest::newRow("named field") << "named field" << "";
        QTest::newRow("field out of reach") << "nameless field without focus" << "";
        QTest::newRow("light red on grey") << "pale label" << "contrast 1.8";
        QTest::newRow("pale disabled field") << "pale disabled field" << "contrast";
    }

    void comprobacion()
    {
        QFETCH(QString, caso);
        QFETCH(QString, falta);
        QWidget ventana;
        ventana.setObjectName(QStringLiteral("Ventana"));
        ventana.resize(400, 200);
        const QString largo = QStringLiteral("Sozietatearen izena:");
        auto* etiqueta = new QLabel(largo, &ventana);
        etiqueta->adjustSize();
        if (caso == QLatin1String("narrow label")) {
            etiqueta->resize(etiqueta->width() - 4, etiqueta->height());
        } else if (caso == QLatin1String("low wrapped label")) {
            etiqueta->setWordWrap(true);
            etiqueta->setText(largo + QLatin1Char(' ') + largo + QLatin1Char(' ') + largo);
            etiqueta->setGeometry(0, 0, etiqueta->sizeHint().width() / 2, etiqueta->fontMetrics().height());
        } else if (caso == QLatin1String("narrow button")) {
            auto* boton = new QPushButton(QStringLiteral("Entitatearen datuak"), &ventana);
            boton->setGeometry(0, 40, boton->fontMetrics().horizontalAdvance(boton->text()), 30);
        } else if (caso == QLatin1String("narrow tool button")) {
            auto* boton = new QToolButton(&ventana);
            boton->setText(QStringLiteral("Entitatearen datuak"));
            boton->setGeometry(0, 40, boton->fontMetrics().horizontalAdvance(boton->text()), 30);
        } else if (caso == QLatin1String("narrow option")) {
            auto* opcion = new QRadioButton(largo, &ventana);
            opcion->setGeometry(0, 40, opcion->fontMetrics().horizontalAdvance(largo) + 4, 30);
        } else if (caso == QLatin1String("button below the window")) {
            auto* boton = new QPushButton(QStringLiteral("Aceptar"), &ventana);
            boton->setGeometry(0, 180, 120, 30);
        } else if (caso == QLatin1String("field in a low frame")) {
            auto* marco = new QWidget(&ventana);
            marco->setGeometry(0, 100, 300, 20);
            auto* campo = new QLineEdit(marco);
            campo->setAccessibleName(largo);
            campo->setGeometry(0, 0, 200, 26);
        } else if (caso == QLatin1String("list past the edge")) {
            auto* lista = new QTableView(&ventana);
            lista->setAccessibleName(largo);
            lista->setGeometry(200, 40, 250, 100);
        } else if (caso.startsWith(QLatin1String("buttons")) || caso.startsWith(QLatin1String("hidden button"))) {
            auto* datos = new QPushButton(QStringLiteral("Entitatearen datuak"), &ventana);
            datos->setGeometry(0, 40, datos->sizeHint().width(), 30);
            auto* exportar = new QPushButton(QStringLiteral("Esportatu"), &ventana);
            exportar->setObjectName(QStringLiteral("Esportatu"));
            const int x = caso.endsWith(QLatin1String("side by side")) ? datos->width() : datos->width() - 10;
            exportar->setGeometry(x, 40, exportar->sizeHint().width(), 30);
            exportar->setVisible(!caso.startsWith(QLatin1String("hidden")));
        } else if (caso == QLatin1String("buddy")) {
            etiqueta->setBuddy(new QLineEdit(&ventana));
        } else if (caso.startsWith(QLatin1String("nameless field"))) {
            auto* campo = new QLineEdit(&ventana);
            if (caso.endsWith(QLatin1String("without focus")))
                campo->setFocusPolicy(Qt::NoFocus);
        } else if (caso == QLatin1String("named field")) {
            (new QLineEdit(&ventana))->setAccessibleName(largo);
        } else if (caso == QLatin1String("pale label")) {
            ventana.setAutoFillBackground(true);
            QPalette paleta = ventana.palette();
            paleta.setColor(QPalette::Window, QColor(224, 224, 224));
            paleta.setColor(QPalette::WindowText, QColor(255, 128, 128));
            ventana.setPalette(paleta);
        } else if (caso == QLatin1String("pale disabled field")) {
            auto* campo = new QLineEdit(QStringLiteral("SOCIEDAD DEL REGISTRO SL"), &ventana);
            campo->setAccessibleName(largo);
            QPalette paleta = campo->palette();
            paleta.setColor(QPalette::Disabled, QPalette::Base, QColor(239, 239, 239));
            paleta.setColor(QPalette::Disabled, QPalette::Text, QColor(190, 190, 190));
            campo->setPalette(paleta);
            campo->setEnabled(false);
        }
        // Fields stand under the label.
        for (auto* campo : ventana.findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
            if (campo->pos().isNull())
                campo->move(0, 40);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        const QStringList faltas = Comprobar_Pantalla(&ventana);
        if (falta.isEmpty()) {
            QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
        } else {
            QCOMPARE(faltas.size(), 1);
            QVERIFY2(faltas.first().contains(falta), qPrintable(faltas.first()));
        }
    }

    void pantallas_data() { Filas_Pantallas(); }

    void pantallas()
    {
        Entorno e;
        QWidget* abierta = Abrir_Pantalla_De_La_Fila(e);
        QVERIFY(abierta);
        QVERIFY(abierta->isVisible());
        QVERIFY2(e.mensajes.Llamadas().isEmpty(), qPrintable(e.mensajes.Mensajes().join(QLatin1Char('\n'))));
        const QStringList faltas = Comprobar_Pantalla(abierta);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
    }

    // The lists that number their rows in a column of row headers.
    void cabecerasFila_data()
    {
        QTest::addColumn<QString>("pantalla");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<bool>("cabeceras");
        QTest::newRow("representatives") << "FrmDat01" << "GridRepr" << true;
        QTest::newRow("municipality search") << "FrmBuMun" << "GridMun" << true;
        QTest::newRow("contact's representative") << "FrmREPR" << "GridRE" << true;
        QTest::newRow("accounts") << "FrmDat05" << "GridCuba" << true;
        QTest::newRow("activities") << "FrmDat06" << "GridCNAE" << true;
        QTest::newRow("entity list") << "main window with the list" << "Entidades" << false;
        QTest::newRow("register entities") << "FrmIDen2 picked" << "GridENT" << false;
        QTest::newRow("activity search") << "FrmBuCNAE" << "GridCNAE" << false;
        QTest::newRow("documents") << "FrmDat07" << "" << false;
    }

    void cabecerasFila()
    {
        QFETCH(QString, pantalla);
        QFETCH(QString, lista);
        QFETCH(bool, cabeceras);
        const auto definicion = std::find_if(std::begin(PANTALLAS), std::end(PANTALLAS), [&](const Pantalla& p) {
            return pantalla == QLatin1String(p.nombre);
        });
        QVERIFY(definicion != std::end(PANTALLAS));
        Entorno e;
        QVERIFY(Arrancar_Con_Entidades(e, 1));
        QWidget* abierta = definicion->abrir(e);
        QVERIFY(abierta);
        const QList<DataGrid*> listas = lista.isEmpty() ? abierta->findChildren<DataGrid*>()
                                                        : abierta->findChildren<DataGrid*>(lista);
        QVERIFY(!listas.isEmpty());
        for (DataGrid* grid : listas) {
            QCOMPARE(grid->Vista()->verticalHeader()->isVisible(), cabeceras);
            if (cabeceras && grid->ContarFilas() > 0)
                QCOMPARE(grid->Vista()->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
        }
    }
};

QTEST_MAIN(TstPantallas)
#include "tst_pantallas.moc"
