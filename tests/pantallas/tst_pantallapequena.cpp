// The program on a screen smaller than its window: 1280 x 900 pixels at a
// scale factor of 2 (640 x 450 for the program). The main window and its
// dialogs lie inside the screen, and every button of a screen can be
// brought into sight by scrolling the main area.

#include <QApplication>
#include <QDialog>
#include <QAbstractButton>
#include <QScrollArea>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include "ApoyoIdentificacion.h"
#include "controls/EnPantalla.h"
#include "export/FrmTiEnv.h"
#include "shell/FrmIdioma.h"

namespace {

// Where the window and that widget lie on the screen, or why not.
QString Fuera(const QWidget* w)
{
    const QRect zona = w->screen()->availableGeometry();
    const QRect marco = w->window()->frameGeometry();
    if (!zona.contains(marco))
        return QStringLiteral("window %1,%2 %3x%4 outside %5x%6")
            .arg(marco.x()).arg(marco.y()).arg(marco.width()).arg(marco.height()).arg(zona.width()).arg(zona.height());
    const QRect sitio(w->mapToGlobal(QPoint(0, 0)), w->size());
    if (!zona.contains(sitio))
        return QStringLiteral("%1 at %2,%3 outside the screen").arg(w->objectName()).arg(sitio.x()).arg(sitio.y());
    return {};
}

}  // namespace

class TstPantallaPequena : public QObject {
    Q_OBJECT

private slots:
    void pantallaPequena() { QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(640, 450)); }

    // The entity list: the window on the screen, its toolbar in reach, and
    // each button of the list in sight once the main area scrolls to it.
    void ventanaPrincipal()
    {
        EntornoIdentificacion e;
        QVERIFY(e.bases.Valida() && e.Auxiliares() && e.Idioma(2));
        QVERIFY(e.Arrancar());
        QVERIFY(QTest::qWaitFor([&] { return Fuera(e.ventana.get()).isEmpty(); }));
        auto* salir = e.ventana->Barra()->widgetForAction(e.ventana->Barra()->actions().first());
        QVERIFY(salir);
        QVERIFY2(Fuera(salir).isEmpty(), qPrintable(Fuera(salir)));
        auto* desplazamiento = e.ventana->findChild<QScrollArea*>(QStringLiteral("Desplazamiento"));
        QVERIFY(desplazamiento);
        const QList<QAbstractButton*> botones = e.ventana->Lista()->findChildren<QAbstractButton*>();
        QVERIFY(!botones.isEmpty());
        for (QAbstractButton* boton : botones) {
            if (!boton->isVisible())
                continue;
            desplazamiento->ensureWidgetVisible(boton, 0, 0);
            const QRect vista(desplazamiento->viewport()->mapToGlobal(QPoint(0, 0)), desplazamiento->viewport()->size());
            const QRect sitio(boton->mapToGlobal(QPoint(0, 0)), boton->size());
            QVERIFY2(vista.contains(sitio), qPrintable(boton->text()));
            QVERIFY2(Fuera(boton).isEmpty(), qPrintable(Fuera(boton)));
        }
        // A press reaches the button so shown.
        desplazamiento->ensureWidgetVisible(e.ventana->Lista()->Boton(0), 0, 0);
        Pulsar(e.ventana->Lista()->Boton(0));
        QVERIFY(e.Pantalla<FrmIDen1>());
    }

    // The dialogs: the program's own, and one bigger than the screen.
    void dialogos_data()
    {
        QTest::addColumn<QString>("dialogo");
        QTest::newRow("export") << "FrmTiEnv";
        QTest::newRow("language") << "FrmIdioma";
        QTest::newRow("larger than the screen") << "grande";
    }

    void dialogos()
    {
        QFETCH(QString, dialogo);
        EntornoIdentificacion e;
        QVERIFY(e.bases.Valida() && e.Auxiliares() && e.Idioma(2));
        QVERIFY(e.Arrancar());
        QDialog* abierto = nullptr;
        if (dialogo == QLatin1String("FrmTiEnv")) {
            abierto = new FrmTiEnv(e.ventana.get());
        } else if (dialogo == QLatin1String("FrmIdioma")) {
            abierto = new FrmIdioma(e.ventana.get());
        } else {
            abierto = new QDialog(e.ventana.get());
            abierto->resize(1000, 800);
            abierto->move(-100, -100);
        }
        abierto->setAttribute(Qt::WA_DeleteOnClose);
        abierto->show();
        QVERIFY(QTest::qWaitForWindowExposed(abierto));
        QVERIFY2(QTest::qWaitFor([abierto] { return Fuera(abierto).isEmpty(); }), qPrintable(Fuera(abierto)));
        abierto->close();
    }
};

int main(int argc, char** argv)
{
    // A screen of 1280 x 900 pixels for the offscreen platform, at twice the scale.
    QTemporaryDir carpeta;
    const QString configuracion = carpeta.filePath(QStringLiteral("pantalla.json"));
    QFile fichero(configuracion);
    if (!carpeta.isValid() || !fichero.open(QIODevice::WriteOnly))
        return 1;
    fichero.write(R"({"screens": [{"name": "Pequena", "x": 0, "y": 0, "width": 1280, "height": 900,
                      "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    fichero.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(configuracion));
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication aplicacion(argc, argv);
    TstPantallaPequena prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "tst_pantallapequena.moc"
