// Qt's own windows that the program opens, in the user's language: the print
// preview of an entity's summary (Imprimir on the list), and from it the
// save-as-PDF file dialog, the page set-up and the print dialog, each opened
// headless and read. Opened without any translation they read in English;
// opened by the program in Spanish, and in Basque after Cambiar Idioma, no
// text reads as the English one, and no Basque text as the Spanish one.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

#include "ComprobarPantalla.h"
#include "MensajeGrabado.h"
#include "app/MDITARVO.h"
#include "controls/DataGrid.h"
#include "controls/Informe.h"
#include "register/FrmEntid.h"
#include "setup/Instalacion.h"
#include "shell/Configuracion.h"
#include "shell/FrmIdioma.h"
#include "shell/ModIdioma.h"
#include "shell/ModVar.h"
#include "tarvolib/clsAdo05.h"
#include "wizard/ResumenEntidad.h"

namespace {

// The demo's complete entity, first on the list.
const ClaveEntidad ZUBIALDE{QStringLiteral(" 48917363"), QStringLiteral("01")};

// What reads the same in more than one language: the summary's title,
// which the installation's template writes in both; the paper size; the
// number of pages a sheet takes; the folder the file dialog opens in; and
// "Color", English and Spanish alike.
QStringList Mismo_Texto()
{
    return {QStringLiteral("Resumen de datos de la entidad - Erakundearen datuen laburpena"), QStringLiteral("A4"),
            QStringLiteral("1 (1x1)"), QDir::homePath(), QStringLiteral("Color")};
}

// What each of the windows gave to read.
struct Ventanas {
    TextosPantalla vista;     // the print preview
    TextosPantalla guardar;   // its "Guardar PDF": the file dialog
    TextosPantalla pagina;    // its page set-up
    TextosPantalla imprimir;  // its print button's dialog, options shown
    bool completo = false;
};

QAction* Accion_Vista(QPrintPreviewDialog* vista, const char* texto)
{
    // Qt names them only by their text, in the language in force.
    const QString buscado = QCoreApplication::translate("QPrintPreviewDialog", texto);
    for (QAction* accion : vista->findChildren<QAction*>())
        if (accion->text() == buscado)
            return accion;
    return nullptr;
}

// Runs `abrir`, which shows the print preview modally, and goes through the
// windows as a user opens them one after the other.
Ventanas Recorrer(const std::function<void()>& abrir)
{
    Ventanas leidas;
    QPointer<QPrintPreviewDialog> vista;
    int paso = 0;
    auto pulsar = [](QAction* accion) {
        if (accion)
            QTimer::singleShot(0, accion, &QAction::trigger);
        return accion != nullptr;
    };
    auto leer = [](QWidget* ventana, TextosPantalla& textos) {
        textos.insert(Textos_Pantalla(ventana));
        static_cast<QDialog*>(ventana)->reject();
    };
    QTimer vigilante;
    vigilante.setInterval(20);
    QObject::connect(&vigilante, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool otra = modal && modal != vista;
        switch (paso) {
        case 0:
            vista = qobject_cast<QPrintPreviewDialog*>(modal);
            if (vista && vista->findChild<QPrintPreviewWidget*>()->pageCount() > 0) {
                leidas.vista = Textos_Pantalla(vista);
                paso = pulsar(vista->findChild<QAction*>(QStringLiteral("GuardarPdf"))) ? 1 : 9;
            }
            break;
        case 1:
            if (auto* dialogo = qobject_cast<QFileDialog*>(modal)) {
                leer(dialogo, leidas.guardar);
                paso = 2;
            }
            break;
        case 2:
            if (modal == vista)
                paso = pulsar(Accion_Vista(vista, "Page setup")) ? 3 : 9;
            break;
        case 3:
            if (otra) {
                leer(modal, leidas.pagina);
                paso = 4;
            }
            break;
        case 4:
            if (modal == vista)
                // The preview's Print, put first and named in the program's words.
                paso = pulsar(vista->findChild<QAction*>(QStringLiteral("Imprimir"))) ? 5 : 9;
            break;
        case 5:
            if (otra) {
                const QString opciones = QCoreApplication::translate("QPrintDialog", "&Options >>");
                for (auto* boton : modal->findChildren<QPushButton*>())
                    if (boton->text() == opciones && boton->isVisible())
                        boton->click();
                // Every tab of the options.
                for (auto* pestanas : modal->findChildren<QTabWidget*>())
                    for (int i = 1; i < pestanas->count(); ++i) {
                        pestanas->setCurrentIndex(i);
                        leidas.imprimir.insert(Textos_Pantalla(modal));
                    }
                leer(modal, leidas.imprimir);
                paso = 6;
            }
            break;
        case 6:
            if (modal == vista) {
                leidas.completo = true;
                paso = 9;
            }
            break;
        default:
            if (vista)
                vista->reject();
        }
    });
    vigilante.start();
    abrir();
    vigilante.stop();
    return leidas;
}

QStringList Sin_Traducir(const Ventanas& una, const Ventanas& otra)
{
    const QStringList iguales = Mismo_Texto();
    return Textos_Sin_Traducir(una.vista, otra.vista, iguales) + Textos_Sin_Traducir(una.guardar, otra.guardar, iguales)
           + Textos_Sin_Traducir(una.pagina, otra.pagina, iguales)
           + Textos_Sin_Traducir(una.imprimir, otra.imprimir, iguales);
}

}  // namespace

class TstVentanasQt : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    clsAdo05 ado_;

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        OpcionesInstalacion opciones;
        opciones.carpeta = dir_.path().toStdString();
        opciones.contrasena = "contraseña de las ventanas";
        std::string error;
        QVERIFY2(CrearInstalacion(opciones, error), error.c_str());
        Leer_Configuracion(dir_.filePath(QStringLiteral("TARVO")));
        gsUsuario = QStringLiteral("PRUEBA");
        goAdo = &ado_;
    }

    void cleanupTestCase() { goAdo = nullptr; }

    void enElIdiomaDelUsuario()
    {
        // Before the program puts a language in force, Qt speaks English;
        // the program's own texts, in the other language each time, do not
        // count as left untranslated.
        Ventanas ingles[2];
        for (int i : {0, 1}) {
            gsIdioma = i == 0 ? QStringLiteral("C") : QStringLiteral("E");
            giIdioma = static_cast<qint16>(i + 1);
            Informe informe;
            ingles[i] = Recorrer([&] { Imprimir_Resumen_Entidad(informe, ZUBIALDE); });
            QVERIFY(ingles[i].completo);
        }
        QCOMPARE(ingles[0].guardar.value(QStringLiteral("QFileDialog/fileTypeLabel:text")), QStringLiteral("Files of type:"));

        MensajeGrabado mensajes;
        MDITARVO ventana;
        QVERIFY(ventana.Cargar_Con_Estado());
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        QCOMPARE(giIdioma, qint16(1));
        auto imprimir = [&ventana] {
            ventana.Lista()->Entidades()->EstablecerFilaActual(1);
            ventana.Lista()->Boton(5)->click();
        };
        const Ventanas castellano = Recorrer(imprimir);
        QVERIFY(castellano.completo);
        QCOMPARE(castellano.guardar.value(QStringLiteral("QFileDialog/fileTypeLabel:text")),
                 QStringLiteral("Ficheros de tipo:"));

        // Cambiar Idioma: Basque.
        {
            FrmIdioma dialogo(&ventana);
            dialogo.Idioma(1)->setChecked(true);
            dialogo.Boton(0)->click();
        }
        QCOMPARE(giIdioma, qint16(2));
        const Ventanas euskera = Recorrer(imprimir);
        QVERIFY(euskera.completo);
        QCOMPARE(euskera.guardar.value(QStringLiteral("QFileDialog/fileTypeLabel:text")),
                 QStringLiteral("Fitxategi mota:"));
        QVERIFY(mensajes.Llamadas().isEmpty());

        QStringList faltas = Sin_Traducir(ingles[1], castellano) + Sin_Traducir(ingles[0], euskera)
                             + Sin_Traducir(castellano, euskera);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));

        // And back: Spanish again, not Basque left over.
        {
            FrmIdioma dialogo(&ventana);
            dialogo.Idioma(0)->setChecked(true);
            dialogo.Boton(0)->click();
        }
        const Ventanas otraVez = Recorrer(imprimir);
        QCOMPARE(otraVez.vista, castellano.vista);
        QCOMPARE(otraVez.guardar, castellano.guardar);
    }

    void localeDelIdioma_data()
    {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("diciembre");
        QTest::newRow("Spanish") << 1 << "es_ES" << "diciembre";
        QTest::newRow("Basque") << 2 << "eu_ES" << "abendua";
    }

    // Qt's windows write dates and file types in the language in force
    // whatever the system's locale.
    void localeDelIdioma()
    {
        QFETCH(int, idioma);
        QFETCH(QString, nombre);
        QFETCH(QString, diciembre);
        const QLocale sistema = QLocale();
        QLocale::setDefault(QLocale::c());
        Establecer_Idioma(idioma);
        const QLocale local;
        QCOMPARE(local.name(), nombre);
        QCOMPARE(local.standaloneMonthName(12, QLocale::LongFormat), diciembre);
        QCOMPARE(QFileDialog().locale().name(), nombre);
        QLocale::setDefault(sistema);
    }
};

QTEST_MAIN(TstVentanasQt)
#include "tst_ventanasqt.moc"
