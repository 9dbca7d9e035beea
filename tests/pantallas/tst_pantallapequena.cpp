// The program on a screen smaller than its window: 1280 x 900 pixels at a
// scale factor of 2 (640 x 450 for the program). The main window and its
// dialogs lie inside the screen, and every control of every screen can be
// brought into sight by scrolling.

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QPushButton>
#include <QAbstractButton>
#include <QScrollArea>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include "ListaPantallas.h"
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

// Why the control cannot be reached on the screen, or empty: scrolled into
// sight, it lies inside every widget around it (the viewports of the scroll
// areas it is in among them) and inside the screen; one larger than the room
// it has need only show a good part of itself (it scrolls on its own).
QString Inalcanzable(QWidget* control)
{
    std::vector<QScrollArea*> areas;
    for (QWidget* w = control->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w))
            areas.push_back(area);
    for (QScrollArea* area : areas)
        area->ensureWidgetVisible(control, 0, 0);
    QApplication::processEvents();
    const QRect sitio(control->mapToGlobal(QPoint(0, 0)), control->size());
    QRect visible = sitio & control->screen()->availableGeometry();
    QSize sitioDado = control->screen()->availableGeometry().size();
    for (QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
        visible &= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
        if (auto* area = qobject_cast<QScrollArea*>(w); area && sitioDado == control->screen()->availableGeometry().size())
            sitioDado = area->viewport()->size();
        if (w->isWindow())
            break;
    }
    const QString nombre = control->accessibleName().isEmpty() ? control->objectName() : control->accessibleName();
    const QString donde = QStringLiteral("%1 (%2) at %3,%4 %5x%6: %7x%8 in sight")
                              .arg(nombre, QString::fromLatin1(control->metaObject()->className()))
                              .arg(sitio.x()).arg(sitio.y()).arg(sitio.width()).arg(sitio.height())
                              .arg(visible.width()).arg(visible.height());
    const bool cabe = control->width() <= sitioDado.width() && control->height() <= sitioDado.height();
    if (cabe ? visible != sitio : (visible.width() < std::min(sitio.width(), 40) || visible.height() < std::min(sitio.height(), 40)))
        return donde;
    return {};
}

// The controls of the window (its buttons and whatever takes the focus)
// that cannot be reached on the screen.
QStringList Fuera_De_Alcance(QWidget* ventana)
{
    QStringList faltas;
    for (QWidget* control : ventana->findChildren<QWidget*>()) {
        if (!control->isVisible() || control->window() != ventana || qobject_cast<QScrollArea*>(control))
            continue;
        if (!qobject_cast<QAbstractButton*>(control) && !(control->focusPolicy() & Qt::TabFocus))
            continue;
        // The parts of a list (its headers, bars and viewport) come with it.
        bool parte = false;
        for (QWidget* w = control->parentWidget(); w && w != ventana; w = w->parentWidget())
            parte = parte || (qobject_cast<QAbstractScrollArea*>(w) && !qobject_cast<QScrollArea*>(w));
        if (parte)
            continue;
        if (const QString falta = Inalcanzable(control); !falta.isEmpty())
            faltas << falta;
    }
    return faltas;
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

    void pantallas_data() { Filas_Pantallas(); }

    // Every screen: its window on the screen, and each control of it (each
    // button and whatever takes the focus) in reach there.
    void pantallas()
    {
        Entorno e;
        QWidget* abierta = Abrir_Pantalla_De_La_Fila(e);
        QVERIFY(abierta);
        QWidget* ventana = abierta->window();
        QVERIFY2(QTest::qWaitFor([ventana] { return Fuera(ventana).isEmpty(); }), qPrintable(Fuera(ventana)));
        const QStringList faltas = Fuera_De_Alcance(ventana);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
    }

    // The dialogs: the program's own, and one bigger than the screen.
    void dialogos_data()
    {
        QTest::addColumn<QString>("dialogo");
        QTest::newRow("export") << "FrmTiEnv";
        QTest::newRow("language") << "FrmIdioma";
        QTest::newRow("larger than the screen") << "grande";
        QTest::newRow("of a fixed size larger than the screen") << "fijo";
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
            // Buttons at its four corners, to be reached.
            auto* rejilla = new QGridLayout(abierto);
            for (int esquina = 0; esquina < 4; ++esquina) {
                auto* boton = new QPushButton(QStringLiteral("Botón %1").arg(esquina), abierto);
                boton->setObjectName(boton->text());
                rejilla->addWidget(boton, esquina / 2, esquina % 2, (esquina / 2 ? Qt::AlignBottom : Qt::AlignTop)
                                                                        | (esquina % 2 ? Qt::AlignRight : Qt::AlignLeft));
            }
            if (dialogo == QLatin1String("fijo"))
                abierto->setFixedSize(1000, 800);
            else
                abierto->resize(1000, 800);
            abierto->move(-100, -100);
        }
        abierto->setAttribute(Qt::WA_DeleteOnClose);
        abierto->show();
        QVERIFY(QTest::qWaitForWindowExposed(abierto));
        QVERIFY2(QTest::qWaitFor([abierto] { return Fuera(abierto).isEmpty(); }), qPrintable(Fuera(abierto)));
        const QStringList faltas = Fuera_De_Alcance(abierto);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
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
