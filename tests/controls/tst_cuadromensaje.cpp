// The program's message box, driven headless, and the recording fake that
// the screens' suites put in its place.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOption>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "MensajeGrabado.h"
#include "controls/MessageDialog.h"
#include "shell/Campos.h"
#include "shell/ModVar.h"

namespace {

// Runs `accion` on the box as soon as it is up.
void AlMostrarse(const std::function<void(QMessageBox*)>& accion)
{
    // A zero timer runs the check from the event loop; while no visible QMessageBox is the active
    // modal widget it re-arms itself, so the action waits for the box Mostrar puts up; accion is
    // captured by value because it must outlive this call.
    QTimer::singleShot(0, [accion] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (caja && caja->isVisible())
            accion(caja);
        else
            AlMostrarse(accion);
    });
}

}  // namespace

class TstCuadroMensaje : public QObject {
    Q_OBJECT

private slots:
    // As the main window installs it for the program.
    void initTestCase() { Instalar_Teclado_Aplicacion(); }

    // Button sets: 0 shows one acknowledge button, 4 yes/no, 5 yes/no/cancel, and the unknown 7
    // falls back to acknowledge; results are 1 acknowledged, 3 yes, 4 no, 2 cancel.
    void botones_data()
    {
        QTest::addColumn<QString>("idioma");
        QTest::addColumn<int>("botones");
        QTest::addColumn<QString>("pulsar");  // a button's object name, or "Escape"
        QTest::addColumn<QStringList>("rotulos");
        QTest::addColumn<int>("resultado");
        const QStringList aceptarC{"Aceptar"}, aceptarE{"Onartu"};
        const QStringList siNoC{"Sí", "No"}, siNoE{"Bai", "Ez"};
        const QStringList tresC{"Sí", "No", "Cancelar"}, tresE{"Bai", "Ez", "Ezeztatu"};
        QTest::newRow("acknowledge C") << "C" << 0 << "BotonAceptar" << aceptarC << 1;
        QTest::newRow("acknowledge E") << "E" << 0 << "BotonAceptar" << aceptarE << 1;
        QTest::newRow("acknowledge, Escape") << "C" << 0 << "Escape" << aceptarC << 1;
        QTest::newRow("unknown set acknowledges") << "C" << 7 << "BotonAceptar" << aceptarC << 1;
        QTest::newRow("yes C") << "C" << 4 << "BotonSi" << siNoC << 3;
        QTest::newRow("no C") << "C" << 4 << "BotonNo" << siNoC << 4;
        QTest::newRow("yes E") << "E" << 4 << "BotonSi" << siNoE << 3;
        QTest::newRow("yes/no, Escape is no") << "E" << 4 << "Escape" << siNoE << 4;
        QTest::newRow("three, yes C") << "C" << 5 << "BotonSi" << tresC << 3;
        QTest::newRow("three, no E") << "E" << 5 << "BotonNo" << tresE << 4;
        QTest::newRow("three, cancel C") << "C" << 5 << "BotonCancelar" << tresC << 2;
        // Escape gives the safest answer of each set: 1 for acknowledge, 4 for yes/no, 2 for three
        // buttons.
        QTest::newRow("three, Escape is cancel") << "E" << 5 << "Escape" << tresE << 2;
    }

    void botones()
    {
        QFETCH(QString, idioma);
        QFETCH(int, botones);
        QFETCH(QString, pulsar);
        QFETCH(QStringList, rotulos);
        QFETCH(int, resultado);

        // Labels of the buttons actually shown, gathered inside the box before any button is
        // pressed.
        QStringList vistos;
        AlMostrarse([&](QMessageBox* caja) {
            for (QAbstractButton* boton : caja->buttons())
                vistos << boton->text();
            if (pulsar == "Escape") {
                QTest::keyClick(caja, Qt::Key_Escape);
            } else if (auto* boton = caja->findChild<QPushButton*>(pulsar)) {
                boton->click();
            } else {
                // No button by that name: closing with 0 keeps the test from hanging, and the
                // result comparison then fails.
                caja->done(0);
            }
        });
        CuadroMensaje cuadro;
        QString titulo = "Borrar entidad.", mensaje = "¿Desea continuar?", lengua = idioma;
        // Mostrar is given named variables, and the check after the call ensures the language
        // comes back unchanged.
        qint16 tipo = MessageDialog::PREGUNTA, juego = qint16(botones);
        QCOMPARE(int(cuadro.Mostrar(titulo, mensaje, tipo, juego, lengua)), resultado);
        QCOMPARE(lengua, idioma);
        // Both lists are sorted, so only the set of labels is compared, not the order buttons()
        // gives.
        vistos.sort();
        rotulos.sort();
        QCOMPARE(vistos, rotulos);
    }

    // Enter presses the button that has the focus, whichever is the default.
    void enter_data()
    {
        QTest::addColumn<int>("botones");
        QTest::addColumn<QString>("enfocado");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("resultado");
        QTest::newRow("acknowledge") << 0 << "BotonAceptar" << int(Qt::Key_Return) << 1;
        QTest::newRow("yes/no, yes") << 4 << "BotonSi" << int(Qt::Key_Return) << 3;
        QTest::newRow("yes/no, no") << 4 << "BotonNo" << int(Qt::Key_Return) << 4;
        QTest::newRow("yes/no, no, keypad Enter") << 4 << "BotonNo" << int(Qt::Key_Enter) << 4;
        QTest::newRow("three, cancel") << 5 << "BotonCancelar" << int(Qt::Key_Return) << 2;
    }

    void enter()
    {
        QFETCH(int, botones);
        QFETCH(QString, enfocado);
        QFETCH(int, tecla);
        QFETCH(int, resultado);
        AlMostrarse([&](QMessageBox* caja) {
            auto* boton = caja->findChild<QPushButton*>(enfocado);
            QVERIFY(boton);
            // Focus is moved first so the key goes to this button rather than the default one.
            boton->setFocus();
            QTest::keyClick(boton, Qt::Key(tecla));
        });
        CuadroMensaje cuadro;
        QString titulo = "Borrar entidad.", mensaje = "¿Desea continuar?", idioma = "C";
        qint16 tipo = MessageDialog::PREGUNTA, juego = qint16(botones);
        QCOMPARE(int(cuadro.Mostrar(titulo, mensaje, tipo, juego, idioma)), resultado);
    }

    // The default button, which has the focus as the box opens and so
    // answers Enter: the first one, or No when asked for.
    void defecto_data()
    {
        QTest::addColumn<int>("botones");
        QTest::addColumn<QString>("defecto");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<int>("cuantos");  // buttons shown
        QTest::newRow("acknowledge") << 0 << "BotonAceptar" << 1 << 1;
        QTest::newRow("yes/no") << 4 << "BotonSi" << 3 << 2;
        // DEFECTO_NO is OR-ed into the button set and moves the default to No.
        QTest::newRow("yes/no, default no") << (4 | MessageDialog::DEFECTO_NO) << "BotonNo" << 4 << 2;
        QTest::newRow("three") << 5 << "BotonSi" << 3 << 3;
        QTest::newRow("three, default no") << (5 | MessageDialog::DEFECTO_NO) << "BotonNo" << 4 << 3;
    }

    void defecto()
    {
        QFETCH(int, botones);
        QFETCH(QString, defecto);
        QFETCH(int, resultado);
        QFETCH(int, cuantos);
        QStringList vistos;
        QString porDefecto, enfocado;
        AlMostrarse([&](QMessageBox* caja) {
            for (QAbstractButton* boton : caja->buttons())
                vistos << boton->objectName();
            // defaultButton() may be null, which leaves porDefecto empty and fails the check.
            if (caja->defaultButton())
                porDefecto = caja->defaultButton()->objectName();
            // The focus the box gives as it opens, which Enter presses.
            QWidget* foco = caja->focusWidget();
            if (foco) {
                enfocado = foco->objectName();
                QTest::keyClick(foco, Qt::Key_Return);
            } else {
                // Nothing has focus: closing with 0 ends the box so the comparisons can report it.
                caja->done(0);
            }
        });
        CuadroMensaje cuadro;
        QString titulo = "Borrar entidad.", mensaje = "¿Desea continuar?", idioma = "C";
        qint16 tipo = MessageDialog::PREGUNTA, juego = qint16(botones);
        QCOMPARE(int(cuadro.Mostrar(titulo, mensaje, tipo, juego, idioma)), resultado);
        QCOMPARE(porDefecto, defecto);
        QCOMPARE(enfocado, defecto);
        // The flag chooses the default only, never another set of buttons.
        QCOMPARE(vistos.size(), cuantos);
        // Respuesta_Por_Defecto must agree with what Enter on the default button returns.
        QCOMPARE(int(MessageDialog::Respuesta_Por_Defecto(qint16(botones))), resultado);
    }

    void aspecto_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("icono");
        QTest::newRow("notice") << 0 << int(QMessageBox::Warning);
        QTest::newRow("tax identifier") << 1 << int(QMessageBox::Critical);
        QTest::newRow("completion") << 2 << int(QMessageBox::Information);
        QTest::newRow("question") << 3 << int(QMessageBox::Question);
    }

    // Modal over the window in front, with the texts as given (never markup).
    void aspecto()
    {
        QFETCH(int, tipo);
        QFETCH(int, icono);
        // A shown, active window, so the check can see the box parented over it.
        QWidget ventana;
        ventana.resize(400, 300);
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        QVERIFY(QTest::qWaitForWindowActive(&ventana));

        int visto = -1;
        bool modal = false, sobreVentana = false;
        QString tituloVisto, textoVisto;
        Qt::TextFormat formato = Qt::AutoText;
        AlMostrarse([&](QMessageBox* caja) {
            // Everything is read while the box is up; the first button then closes it.
            visto = caja->icon();
            modal = caja->isModal();
            sobreVentana = caja->parentWidget() == &ventana;
            tituloVisto = caja->windowTitle();
            textoVisto = caja->text();
            formato = caja->textFormat();
            caja->buttons().first()->click();
        });
        CuadroMensaje cuadro;
        // Markup and a bare '<' must appear literally, with the text format set to plain.
        QString titulo = "Exportar", mensaje = "<b>1 < 2</b>", idioma = "C";
        // Types 0 to 3 pick the warning, critical, information and question icons in turn.
        qint16 t = qint16(tipo), botones = MessageDialog::ACEPTAR;
        cuadro.Mostrar(titulo, mensaje, t, botones, idioma);
        QCOMPARE(visto, icono);
        QVERIFY(modal);
        QVERIFY(sobreVentana);
        QCOMPARE(tituloVisto, QString("Exportar"));
        QCOMPARE(textoVisto, QString("<b>1 < 2</b>"));
        QCOMPARE(formato, Qt::PlainText);
    }

    // The box is as wide as its title needs: a title bar of its width, as
    // the style draws one, shows the whole title in bold.
    void anchoTitulo_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("long title, short text") << "Datuak ez daude osorik. Datos incorrectos." << "Ez.";
        QTest::newRow("short title") << "Grabar" << "Debe introducir el dato.";
    }

    void anchoTitulo()
    {
        QFETCH(QString, titulo);
        QFETCH(QString, mensaje);
        int rotulo = 0, necesario = 0;
        AlMostrarse([&](QMessageBox* caja) {
            // Builds the title-bar option as a style would, at the box's frame width and a
            // 24-pixel height, and asks for the width of its label area.
            QStyleOptionTitleBar barra;
            barra.initFrom(caja);
            barra.titleBarFlags = caja->windowFlags();
            barra.subControls = QStyle::SC_All;
            barra.rect = QRect(0, 0, caja->frameGeometry().width(), 24);
            rotulo = caja->style()->subControlRect(QStyle::CC_TitleBar, &barra, QStyle::SC_TitleBarLabel, caja).width();
            // The room the title needs, measured in the bold MDI title-bar font.
            QFont negrita = QApplication::font("QMdiSubWindowTitleBar");
            negrita.setBold(true);
            necesario = QFontMetrics(negrita).horizontalAdvance(caja->windowTitle());
            caja->buttons().first()->click();
        });
        CuadroMensaje cuadro;
        QString idioma = "C";
        qint16 tipo = MessageDialog::AVISO, botones = MessageDialog::ACEPTAR;
        cuadro.Mostrar(titulo, mensaje, tipo, botones, idioma);
        // A zero width would make the next check pass trivially.
        QVERIFY(necesario > 0);
        QVERIFY2(rotulo >= necesario, qPrintable(QStringLiteral("%1 of %2 pixels").arg(rotulo).arg(necesario)));
    }

    void grabado()
    {
        // Constructing MensajeGrabado makes goMensaje point at it, and leaving the block restores
        // the previous one, as the last check shows.
        MessageDialog* antes = goMensaje;
        {
            MensajeGrabado grabado;
            QCOMPARE(goMensaje, static_cast<MessageDialog*>(&grabado));
            // Answers are queued in order; once they run out the third call returns ENTERADO.
            grabado.Responder({MessageDialog::SI, MessageDialog::NO});
            QString titulo = "T", mensaje = "M", idioma = "E";
            qint16 tipo = 3, botones = 4;
            QCOMPARE(goMensaje->Mostrar(titulo, mensaje, tipo, botones, idioma), MessageDialog::SI);
            QCOMPARE(goMensaje->Mostrar(titulo, mensaje, tipo, botones, idioma), MessageDialog::NO);
            QCOMPARE(goMensaje->Mostrar(titulo, mensaje, tipo, botones, idioma), MessageDialog::ENTERADO);
            QCOMPARE(grabado.Llamadas().size(), 3);
            QCOMPARE(grabado.Llamadas()[0].idioma, QString("E"));
            QCOMPARE(grabado.Llamadas()[0].botones, qint16(4));
            // Each call records the default answer it implies: SI for set 4, and NO once
            // DEFECTO_NO is added.
            QCOMPARE(grabado.Llamadas()[0].defecto, MessageDialog::SI);
            qint16 defectoNo = MessageDialog::SI_NO | MessageDialog::DEFECTO_NO;
            goMensaje->Mostrar(titulo, mensaje, tipo, defectoNo, idioma);
            QCOMPARE(grabado.Llamadas()[3].defecto, MessageDialog::NO);
            // The message text of all four calls is recorded, the DEFECTO_NO one included.
            QCOMPARE(grabado.Mensajes(), QStringList({"M", "M", "M", "M"}));
            QCOMPARE(idioma, QString("E"));
        }
        QCOMPARE(goMensaje, antes);
    }
};

QTEST_MAIN(TstCuadroMensaje)
#include "tst_cuadromensaje.moc"
