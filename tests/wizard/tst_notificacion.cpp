// Step 4 of the data wizard (the notification contact) and the representative
// picker, in the real main window on a demo installation: the two sections,
// the record read and written whole with its key, the DNI and municipality
// checks, the two Recuperar buttons, the unsaved-changes question, the checks
// run again before writing, and texts that must come back as typed.

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "ApoyoAsistente.h"
#include "controls/CaptionBar.h"
#include "controls/MessageDialog.h"
#include "shell/Campos.h"
#include "shell/Catalogo.h"
#include "shell/ModVal.h"
#include "wizard/FrmBuMun.h"
#include "wizard/FrmDat02.h"
#include "wizard/FrmDat04.h"
#include "wizard/FrmDat05.h"
#include "wizard/FrmREPR.h"

namespace {

// The demo company's notification contact.
const QString DNI_CONTACTO = QStringLiteral("16082937");
// The contact's DNI, name and street as loaded from the demo data, and what the table must still
// hold whenever a test writes nothing.
const QString NOMBRE_CONTACTO = QStringLiteral("AITOR URIBARRI LANDAJUELA");
const QString CALLE = QStringLiteral("CALLE ITURRIONDO 7, PABELLÓN 4");

}  // namespace

// Qt runs init and cleanup around every test function and every data row, so each case starts with
// a fresh Iniciar and ends with Terminar on the fixture e_.
class TstNotificacion : public SuiteAsistente {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pantalla_data();
    void pantalla();
    void teclado();
    void filtrosDeTeclado();
    void dni_data();
    void dni();
    void nombreSinComprobacion();
    void municipio_data();
    void municipio();
    void elegirMunicipio();
    void recuperarRepresentante();
    void cancelarRepresentante();
    void representanteSinDni();
    void sinRepresentantes();
    void textosSelector_data();
    void textosSelector();
    void recuperarDomicilio_data();
    void recuperarDomicilio();
    void recuperarDomicilioSinLectura();
    void pregunta_data();
    void pregunta();
    void claveAlGrabar();
    void sinFilaDeContacto();
    void lecturaFallidaNoGraba();
    void revisionAlGrabar_data();
    void revisionAlGrabar();
    void textosQueVuelven();

private:
    // Opens the given demo entity and walks the wizard to step 4, and returns nullptr if the
    // entity will not open, so every caller checks the pointer with QVERIFY.
    FrmDat04* Abrir(int fila = demo::ZUBIALDE);
    // Reads one column of the contact row for a NIF straight from the working database, which is
    // how tests check what a screen really wrote.
    QString Contacto(const char* columna, const char* nif = demo::NIF_ZUBIALDE) const;
};

void TstNotificacion::init() { Iniciar(); }

void TstNotificacion::cleanup() { Terminar(); }

FrmDat04* TstNotificacion::Abrir(int fila)
{
    if (!e_->Abrir(fila))
        return nullptr;
    return e_->Hasta<FrmDat04>(4);
}

QString TstNotificacion::Contacto(const char* columna, const char* nif) const
{
    const QStringList valores = e_->Columna(e_->bases.Trabajo(),
                                            std::string("SELECT ") + columna + " FROM TBBSPECO WHERE PECONIF = ?",
                                            {nif});
    // When the query returns no row the marker "<no row>" comes back instead of an empty string,
    // so a missing row cannot pass as an empty column.
    return valores.value(0, QStringLiteral("<no row>"));
}

void TstNotificacion::pantalla_data()
{
    QTest::addColumn<int>("idioma");
    QTest::newRow("castellano") << 1;
    QTest::newRow("euskera") << 2;
}

void TstNotificacion::pantalla()
{
    // Every text is compared through Texto, so the same asserts hold in both languages.
    QFETCH(int, idioma);
    Idioma_Programa(idioma);
    FrmDat04* paso = Abrir();
    QVERIFY(paso);
    // The caption bar shows the step out of seven, with a padding space on each side.
    QCOMPARE(paso->BarraPaso()->Titulo(), QStringLiteral(" 4 / 7 "));
    QCOMPARE(paso->BarraPaso()->Subtitulo(), Texto(563));

    // Labels in the order of the fields; the letter has none, the province no field.
    const int claves[10] = {561, 562, 552, 553, 554, 555, 557, 558, 559, 560};
    // Maps each label to the field it is the buddy of: field 1, the letter, has no label, and -1
    // marks the province label, which names no field.
    const int campoDeEtiqueta[10] = {0, 2, 3, 4, 5, -1, 6, 7, 8, 9};
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(paso->Etiqueta(i)->text(), Texto(claves[i]));
        QCOMPARE(paso->Etiqueta(i)->buddy(), campoDeEtiqueta[i] < 0 ? nullptr : paso->Dato(campoDeEtiqueta[i]));
    }
    // The letter has no visible label, so its accessible name carries the text instead.
    QCOMPARE(paso->Dato(FrmDat04::DATO_LETRA)->accessibleName(), Texto(508));
    // Maximum lengths in field order: DNI 8, letter 1, name 50, and so on up to the three
    // phone-type fields of 15.
    const int longitudes[FrmDat04::CAMPOS] = {8, 1, 50, 50, 5, 5, 50, 15, 15, 15};
    // The DNI's marker also stands for its letter.
    const bool marcado[FrmDat04::CAMPOS] = {true, false, true, true, true, true, false, true, false, false};
    for (int i = 0; i < FrmDat04::CAMPOS; ++i) {
        QCOMPARE(paso->Dato(i)->maxLength(), longitudes[i]);
        // Required fields are marked by a child label named Asterisco_Dato_ followed by the field
        // index, and the test checks only that the label exists.
        QCOMPARE(paso->findChild<QLabel*>(QStringLiteral("Asterisco_Dato_%1").arg(i)) != nullptr, marcado[i]);
    }
    // Two sections, each with its hint and its legend.
    QCOMPARE(paso->Etiqueta(10)->text(), Texto(565));
    QCOMPARE(paso->Etiqueta(11)->text(), Texto(566));
    QCOMPARE(paso->Etiqueta(12)->text(), Texto(6007));
    QCOMPARE(paso->Etiqueta(13)->text(), Texto(6007));
    // Seccion_0 holds the person's legend, and Seccion_1 holds the address legend and the last
    // field, so each section holds its own widgets.
    QVERIFY(paso->findChild<QWidget*>(QStringLiteral("Seccion_0"))->isAncestorOf(paso->Etiqueta(12)));
    QVERIFY(paso->findChild<QWidget*>(QStringLiteral("Seccion_1"))->isAncestorOf(paso->Etiqueta(13)));
    QVERIFY(paso->findChild<QWidget*>(QStringLiteral("Seccion_1"))->isAncestorOf(paso->Dato(9)));

    // The buttons: Anterior, Siguiente, the two Recuperar, Pantalla principal.
    QCOMPARE(paso->Botones(), 5);
    // Buttons 2 and 3 are the two Recuperar buttons, which share text 9034 and are told apart only
    // by their place.
    QCOMPARE(paso->Boton(2), paso->RecuperarPersona());
    QCOMPARE(paso->Boton(3), paso->RecuperarDomicilio());
    QCOMPARE(paso->Boton(2)->text(), Texto(9034));
    QCOMPARE(paso->Boton(3)->text(), Texto(9034));
    QCOMPARE(paso->Boton(4)->text(), Texto(9036));

    // What is stored, with the municipality's name and province.
    QCOMPARE(paso->Dato(0)->text(), DNI_CONTACTO);
    QCOMPARE(paso->Dato(1)->text(), QStringLiteral("A"));
    QCOMPARE(paso->Dato(2)->text(), NOMBRE_CONTACTO);
    QCOMPARE(paso->Dato(3)->text(), CALLE);
    QCOMPARE(paso->Dato(5)->text(), QStringLiteral("48902"));
    QCOMPARE(paso->Dato(6)->text(), QStringLiteral("aitor.uribarri@zubialde.example"));
    // The municipality name and province are labels filled by looking up the stored code 48902,
    // and the field itself holds only the code.
    QCOMPARE(paso->Municipio()->LblMUNICIPIO()->text(), QStringLiteral("Erandio"));
    QCOMPARE(paso->Municipio()->LblPROVINCIA()->text(), QStringLiteral("Bizkaia"));
    // On opening, the focus sits in the DNI, nothing counts as changed and no message has been
    // shown.
    QVERIFY(paso->Dato(0)->hasFocus());
    QVERIFY(!paso->Hay_Cambios());
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
}

void TstNotificacion::teclado()
{
    FrmDat04* paso = Abrir();
    QVERIFY(paso);
    // Tab: the person, its Recuperar, the address (the search after the
    // municipality), its Recuperar, then the navigation buttons.
    QList<QWidget*> esperado{paso->Dato(1), paso->Dato(2), paso->RecuperarPersona(), paso->Dato(3), paso->Dato(4),
                             paso->Dato(5), paso->Municipio()->BotonMun()};
    for (int i = 6; i < FrmDat04::CAMPOS; ++i)
        esperado << paso->Dato(i);
    esperado << paso->RecuperarDomicilio() << paso->BotonAnterior() << paso->BotonPantallaPrincipal()
             << paso->BotonSiguiente();
    for (QWidget* siguiente : esperado) {
        // The key goes to whichever widget has the focus at that moment, so the chain is followed
        // the way a user would follow it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), siguiente);
    }
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    // Enter on the focused Siguiente goes on to step 5.
    QTest::keyClick(paso->BotonSiguiente(), Qt::Key_Return);
    QVERIFY(e_->Pantalla<FrmDat05>());
    QCOMPARE(e_->Pantallas(), 1);
}

void TstNotificacion::filtrosDeTeclado()
{
    FrmDat04* paso = Abrir();
    QVERIFY(paso);
    // The name is upper-cased as it is typed.
    Teclear(paso->Dato(2), QStringLiteral("ane etxeberria"));
    QCOMPARE(paso->Dato(2)->text(), QStringLiteral("ANE ETXEBERRIA"));
    // The e-mail is lower-cased.
    Teclear(paso->Dato(6), QStringLiteral("Ane.E@Ejemplo.EUS"));
    QCOMPARE(paso->Dato(6)->text(), QStringLiteral("ane.e@ejemplo.eus"));
    // The phone keeps its symbols and spaces and has its letters upper-cased.
    Teclear(paso->Dato(7), QStringLiteral("+34 944 ext. 2"));
    QCOMPARE(paso->Dato(7)->text(), QStringLiteral("+34 944 EXT. 2"));
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
}

void TstNotificacion::dni_data()
{
    QTest::addColumn<QString>("dni");
    QTest::addColumn<QString>("letra");
    QTest::addColumn<QVariant>("otroDni");  // then typed into the DNI again; null: not
    QTest::addColumn<int>("salida");        // the field left with Tab: 0 DNI, 1 letter
    QTest::addColumn<bool>("rechazo");      // message 5019, letter cleared, focus to the DNI
    QTest::addColumn<QString>("letraFinal");
    QTest::addColumn<bool>("cajaReal");     // the message shown in the program's own modal box

    // A wrong letter is refused when the letter field is left with Tab.
    QTest::newRow("letra incorrecta") << "12345678" << "A" << QVariant() << 1 << true << "" << false;
    // A right letter typed in lower case is kept in upper case.
    QTest::newRow("letra correcta") << "12345678" << "z" << QVariant() << 1 << false << "Z" << false;
    // A new DNI typed after a right letter makes that letter wrong, and leaving the DNI refuses
    // it.
    QTest::newRow("otro dni") << "12345678" << "Z" << QVariant(QStringLiteral("12345670")) << 0 << true << "" << false;
    // A foreign document starting with x, in any case, takes its own letter.
    QTest::newRow("extranjero") << "x1234567" << "L" << QVariant() << 1 << false << "L" << false;
    QTest::newRow("extranjero, letra de nacional") << "X1234567" << "R" << QVariant() << 1 << true << "" << false;
    // An empty letter is not checked.
    QTest::newRow("sin letra") << "12345678" << "" << QVariant() << 1 << false << "" << false;
    // Clearing the DNI clears its letter, without a message.
    QTest::newRow("dni vaciado") << "12345678" << "Z" << QVariant(QString()) << 0 << false << "" << false;
    // A DNI of only blanks counts as cleared, just like an empty one.
    QTest::newRow("dni en blanco") << "12345678" << "Z" << QVariant(QStringLiteral("  ")) << 0 << false << ""
                                   << false;
    // A modal box takes the focus away while it shows: it comes back to the DNI.
    QTest::newRow("letra incorrecta, caja") << "12345678" << "A" << QVariant() << 1 << true << "" << true;
    QTest::newRow("otro dni, caja") << "12345678" << "Z" << QVariant(QStringLiteral("12345670")) << 0 << true << ""
                                    << true;
}

void TstNotificacion::dni()
{
    QFETCH(QString, dni);
    QFETCH(QString, letra);
    QFETCH(QVariant, otroDni);
    QFETCH(int, salida);
    QFETCH(bool, rechazo);
    QFETCH(QString, letraFinal);
    QFETCH(bool, cajaReal);

    FrmDat04* paso = Abrir();
    QVERIFY(paso);
    // Switches the message fixture between recording calls and showing them in the program's real
    // modal box.
    e_->mensajes.Cajas_Reales(cajaReal);
    // From a DNI without letter, so that typing the new DNI is not refused.
    Teclear(paso->Dato(1), QString());
    Teclear(paso->Dato(0), dni);
    Teclear(paso->Dato(1), letra);
    if (!otroDni.isNull())
        Teclear(paso->Dato(0), otroDni.toString());
    // Tab from the chosen field triggers the check that runs when that field is left.
    QTest::keyClick(paso->Dato(salida), Qt::Key_Tab);
    if (rechazo) {
        QCOMPARE(e_->mensajes.Mensajes(), QStringList{Texto(5019)});
        QCOMPARE(e_->mensajes.Titulos(), QStringList{Texto(6002)});
        QCOMPARE(e_->mensajes.Llamadas().first().tipo, MessageDialog::AVISO);
        // With a real box, the main window has to become active again before the focus can be
        // checked.
        QVERIFY(QTest::qWaitFor([&] { return e_->ventana->isActiveWindow(); }));
        QVERIFY(paso->Dato(0)->hasFocus());
        // A refused DNI takes back the focus and with it the focus colour.
        QCOMPARE(Color_Campo(paso->Dato(0)), ColorFoco());
    } else {
        QVERIFY(e_->mensajes.Llamadas().isEmpty());
        // Without a refusal, the focus moves on to the field after the one left, and that field
        // drops back to the normal colour.
        QVERIFY(paso->Dato(salida + 1)->hasFocus());
        QCOMPARE(Color_Campo(paso->Dato(salida)), ColorNormal());
    }
    QCOMPARE(paso->Dato(1)->text(), letraFinal);
}

void TstNotificacion::nombreSinComprobacion()
{
    // Leaving the name (or the address) runs no check, whatever it holds.
    FrmDat04* paso = Abrir();
    QVERIFY(paso);
    Teclear(paso->Dato(2), QStringLiteral("1234"));
    // Mouse clicks move the focus out of the name and the address, which would trigger any check
    // that ran when they are left.
    QTest::mouseClick(paso->Dato(3), Qt::LeftButton);
    Teclear(paso->Dato(3), QStringLiteral("99"));
    QTest::mouseClick(paso->Dato(4), Qt::LeftButton);
    QVERIFY(paso->Dato(4)->hasFocus());
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
}

void TstNotificacion::municipio_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("titulo");
    QTest::addColumn<int>("mensaje");  // 0: none
    QTest::addColumn<QString>("municipio");
    QTest::addColumn<QString>("provincia");

    QTest::newRow("existe") << "20069" << 0 << 0 << "Donostia/San Sebastián" << "Gipuzkoa";
    // A four-digit code is refused with message 5022, and the name and province are cleared.
    QTest::newRow("cuatro cifras") << "4890" << 6002 << 5022 << QString() << QString();
    // A code containing a letter gets its own title and message, and the labels keep the
    // municipality they showed before.
    QTest::newRow("con letra") << "4890A" << 6006 << 5021 << "Erandio" << "Bizkaia";
    // A well-formed code that is not in the catalogue clears both labels.
    QTest::newRow("no existe") << "99999" << 6002 << 5020 << QString() << QString();
    // An empty code raises no message and clears both labels.
    QTest::newRow("vacio") << "" << 0 << 0 << QString() << QString();
}

void TstNotificacion::municipio()
{
    QFETCH(QString, codigo);
    QFETCH(int, titulo);
    QFETCH(int, mensaje);
    QFETCH(QString, municipio);
    QFETCH(QString, provincia);

    FrmDat04* paso = Abrir();
    QVERIFY(paso);
    QLineEdit* campo = paso->Dato(FrmDat04::DATO_MUNICIPIO);
    Teclear(campo, codigo);
    // Clicking the e-mail field leaves the municipality and triggers its check.
    QTest::mouseClick(paso->Dato(6), Qt::LeftButton);
    if (mensaje == 0) {
        QVERIFY(e_->mensajes.Llamadas().isEmpty());
        QVERIFY(paso->Dato(6)->hasFocus());
    } else {
        QCOMPARE(e_->mensajes.Titulos(), QStringList{Texto(titulo)});
        QCOMPARE(e_->mensajes.Mensajes(), QStringList{Texto(mensaje)});
        // After any of these messages the focus goes back to the code, which keeps the typed text.
        QVERIFY(campo->hasFocus());
    }
    QCOMPARE(campo->text(), codigo);
    QCOMPARE(paso->Municipio()->LblMUNICIPIO()->text(), municipio);
    QCOMPARE(paso->Municipio()->LblPROVINCIA()->text(), provincia);
}

void TstNotificacion::elegirMunicipio()
{
    FrmDat04* paso = Abrir();
    QVERIFY(paso);
    // Con_Dialogo is given the steps to run in the search dialog that BotonMun opens: type a name,
    // search with Boton(2), expect one row and accept it with Boton(0).
    Con_Dialogo<FrmBuMun>([](FrmBuMun* d) {
        Teclear(d->TxtMunicipio(), QStringLiteral("vitoria"));
        Pulsar(d->Boton(2));
        QCOMPARE(d->Lista()->ContarFilas(), 1);
        Pulsar(d->Boton(0));
    });
    Pulsar(paso->Municipio()->BotonMun());
    // The chosen municipality's code is written to field 5, and its name and province to the
    // labels.
    QCOMPARE(paso->Dato(5)->text(), QStringLiteral("01059"));
    QCOMPARE(paso->Municipio()->LblMUNICIPIO()->text(), QStringLiteral("Vitoria-Gasteiz"));
    QCOMPARE(paso->Municipio()->LblPROVINCIA()->text(), QStringLiteral("Araba/Álava"));
    // The focus only returns once the main window is active again, hence activateWindow and QTRY
    // before checking that it sits on the field after the municipality.
    e_->ventana->activateWindow();
    QTRY_VERIFY(paso->Dato(6)->hasFocus());
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
}

void TstNotificacion::recuperarRepresentante()
{
    // A representative whose letter is wrong is copied as it is: no check
    // runs and the focus stays; the address is not touched.
    QVERIFY(e_->Trabajo("INSERT INTO TBBSREPR (REPRFJ, REPRNIF, REPRDISCRI, REPRDNI, REPRLETRA, REPRNOMBRE, REPRTIRE) "
                        "VALUES ('A', ?, '01', '10000000', 'B', 'KOLDO O''CONNOR IBÁÑEZ', '02')",
                        {demo::NIF_ZUBIALDE}));
    FrmDat04* paso = Abrir();
    QVERIFY(paso);
    // Cleared first, so that finding it true proves the dialog set it.
    gbReprElegido = false;
    Con_Dialogo<FrmREPR>([](FrmREPR* d) {
        DataGrid* lista = d->Lista();
        // Loaded on opening, ordered by DNI.
        QTRY_COMPARE(lista->ContarFilas(), 3);
        QVERIFY(lista->Vista()->hasFocus());
        QCOMPARE(QString::fromStdString(lista->ValorColumna(1, FrmREPR::COL_DNI).Texto()), QStringLiteral("10000000"));
        QCOMPARE(QString::fromStdString(lista->ValorColumna(2, FrmREPR::COL_DNI).Texto()), QStringLiteral("30571846"));
        QCOMPARE(QString::fromStdString(lista->ValorColumna(3, FrmREPR::COL_DNI).Texto()), QStringLiteral("72459018"));
        lista->EstablecerFilaActual(1);
        Pulsar(d->Boton(0));
    });
    Pulsar(paso->RecuperarPersona());
    QVERIFY(gbReprElegido);
    QCOMPARE(paso->Dato(0)->text(), QStringLiteral("10000000"));
    QCOMPARE(paso->Dato(1)->text(), QStringLiteral("B"));
    QCOMPARE(paso->Dato(2)->text(), QStringLiteral("KOLDO O'CONNOR IBÁÑEZ"));
    QCOMPARE(paso->Dato(3)->text(), CALLE);
    // Copied data counts as a change, so leaving the step would ask to save.
    QVERIFY(paso->Hay_Cambios());
    e_->ventana->activateWindow();
    // After the copy, the focus goes back to the button that opened the dialog.
    QTRY_VERIFY(paso->RecuperarPersona()->hasFocus());
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
}

void TstNotificacion::cancelarRepresentante()
{
    FrmDat04* paso = Abrir();
    QVERIFY(paso);
    // Set first, so that finding it false proves Cancelar cleared it.
    gbReprElegido = true;
    Con_Dialogo<FrmREPR>([](FrmREPR* d) {
        QTRY_COMPARE(d->Lista()->ContarFilas(), 2);
        // Boton(1) is Cancelar, and nothing is copied.
        Pulsar(d->Boton(1));
    });
    Pulsar(paso->RecuperarPersona());
    QVERIFY(!gbReprElegido);
    QCOMPARE(paso->Dato(0)->text(), DNI_CONTACTO);
    QCOMPARE(paso->Dato(2)->text(), NOMBRE_CONTACTO);
    QVERIFY(!paso->Hay_Cambios());
}

void TstNotificacion::representanteSinDni()
{
    // Rows carried over from earlier years may lack the DNI: such a row is
    // refused with its message and the dialog stays for another choice.
    QVERIFY(e_->Trabajo("INSERT INTO TBBSREPR (REPRFJ, REPRNIF, REPRDISCRI, REPRDNI, REPRLETRA, REPRNOMBRE, REPRTIRE) "
                        "VALUES ('A', ?, '01', '', '', 'SIN DOCUMENTO', '02'), ('A', ?, '01', '   ', '', 'EN BLANCO', '02')",
                        {demo::NIF_ZUBIALDE, demo::NIF_ZUBIALDE}));
    FrmDat04* paso = Abrir();
    QVERIFY(paso);
    Con_Dialogo<FrmREPR>([this](FrmREPR* d) {
        DataGrid* lista = d->Lista();
        QTRY_COMPARE(lista->ContarFilas(), 4);
        // Choosing either row must show message 5014 and keep the dialog open for another choice.
        for (int fila : {1, 2}) {
            lista->EstablecerFilaActual(fila);
            Pulsar(d->Boton(0));
            QVERIFY(d->isVisible());
        }
        QCOMPARE(e_->mensajes.Titulos(), QStringList({Texto(6001), Texto(6001)}));
        QCOMPARE(e_->mensajes.Mensajes(), QStringList({Texto(5014), Texto(5014)}));
        QVERIFY(!gbReprElegido);
        // Row 4 is the last of the four rows, a demo representative with a valid DNI, and choosing
        // it closes the dialog with a copy.
        lista->EstablecerFilaActual(4);
        Pulsar(d->Boton(0));
    });
    Pulsar(paso->RecuperarPersona());
    QCOMPARE(paso->Dato(0)->text(), QStringLiteral("72459018"));
    QCOMPARE(paso->Dato(1)->text(), QStringLiteral("W"));
    QCOMPARE(paso->Dato(2)->text(), QStringLiteral("JOSU ANDONEGI BARRENETXEA"));
}

void TstNotificacion::sinRepresentantes()
{
    // The foundation has none: an empty list, and Seleccionar does nothing.
    FrmDat04* paso = Abrir(demo::FUNDACION);
    QVERIFY(paso);
    Con_Dialogo<FrmREPR>([](FrmREPR* d) {
        // There is no row count to wait for, so a short wait gives the list time to load.
        QTest::qWait(20);
        QCOMPARE(d->Lista()->ContarFilas(), 0);
        // Seleccionar on an empty list keeps the dialog open and shows no message, and Cancelar
        // then closes it.
        Pulsar(d->Boton(0));
        QVERIFY(d->isVisible());
        Pulsar(d->Boton(1));
    });
    Pulsar(paso->RecuperarPersona());
    QVERIFY(!gbReprElegido);
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    // The foundation's contact starts empty, and a cancelled pick leaves it that way.
    QCOMPARE(paso->Dato(0)->text(), QString());
}

void TstNotificacion::textosSelector_data()
{
    QTest::addColumn<int>("idioma");
    QTest::addColumn<QStringList>("textos");
    QTest::newRow("castellano") << 1
                                << QStringList{"REPRESENTANTES DE LA ENTIDAD", "RELACIÓN", "Seleccionar", "Cancelar",
                                               "NOMBRE", "D.N.I.", "LETRA"};
    QTest::newRow("euskera") << 2
                             << QStringList{"ERAKUNDEAREN ORDEZKARIAK", "ZERRENDA", "Aukeratu", "Ezeztatu", "IZENA",
                                            "NAN", "LETRA"};
}

void TstNotificacion::textosSelector()
{
    QFETCH(int, idioma);
    QFETCH(QStringList, textos);
    Idioma_Programa(idioma);
    // The dialog is built here without step 4, so the entity it lists is set through these globals
    // first.
    gsNIF = QString::fromLatin1(demo::NIF_ZUBIALDE);
    gsDiscriminante = QStringLiteral("01");
    FrmREPR seleccion(e_->ventana.get());
    // After Buscar, the list is read without QTRY, and two rows are expected from the demo data.
    seleccion.Buscar();
    QStringList vistos{seleccion.findChild<CaptionBar*>(QStringLiteral("BarraTitulo"))->Titulo(),
                       seleccion.findChild<CaptionBar*>(QStringLiteral("BarraResultado"))->Titulo(),
                       seleccion.Boton(0)->text(), seleccion.Boton(1)->text()};
    // Columns 1 to 3 carry the name, DNI and letter headers, read after the two bar titles and the
    // two button texts.
    for (int c = 1; c <= 3; ++c)
        vistos << seleccion.Lista()->Titulo(c);
    QCOMPARE(vistos, textos);
    QCOMPARE(seleccion.windowTitle(), textos.first());
    // Without filters, so without Buscar.
    QVERIFY(!seleccion.findChild<QPushButton*>(QStringLiteral("Boton_2")));
    QCOMPARE(seleccion.Lista()->Ancho(1), 300);
    QCOMPARE(seleccion.Lista()->Ancho(2), 100);
    // The letter column is only required to be at least 46 wide.
    QVERIFY(seleccion.Lista()->Ancho(3) >= 46);
    QCOMPARE(seleccion.Lista()->ContarFilas(), 2);
}

void TstNotificacion::recuperarDomicilio_data()
{
    QTest::addColumn<int>("respuesta");  // to question 5045 on leaving the wizard
    QTest::newRow("si") << int(MessageDialog::SI);
    QTest::newRow("no") << int(MessageDialog::NO);
}

void TstNotificacion::recuperarDomicilio()
{
    QFETCH(int, respuesta);
    // The registered office changed on step 2 and left with Siguiente is
    // what step 4 copies.
    QVERIFY(e_->Abrir(demo::ZUBIALDE));
    auto* paso2 = e_->Hasta<FrmDat02>(2);
    QVERIFY(paso2);
    // Step 2 is changed, and Hasta leaves it with Siguiente, so that is what the copy on step 4
    // will read.
    Teclear(paso2->Dato(0), QStringLiteral("plaza de los fueros 2"));
    Teclear(paso2->Dato(2), QStringLiteral("20069"));
    Teclear(paso2->Dato(4), QStringLiteral("sede@zubialde.example"));
    Teclear(paso2->Dato(6), QStringLiteral("688111222"));
    FrmDat04* paso = e_->Hasta<FrmDat04>(4);
    QVERIFY(paso);
    QVERIFY(e_->mensajes.Llamadas().isEmpty());

    Pulsar(paso->RecuperarDomicilio());
    // The expected copy fills seven consecutive fields from DATO_DOMICILIO on: the typed street
    // upper-cased, the typed values, and the office's other values as they stood.
    const QStringList copiado{"PLAZA DE LOS FUEROS 2", "48950", "20069", "sede@zubialde.example", "944000101",
                              "688111222", "944000102"};
    for (int i = 0; i < copiado.size(); ++i)
        QCOMPARE(paso->Dato(FrmDat04::DATO_DOMICILIO + i)->text(), copiado[i]);
    QCOMPARE(paso->Municipio()->LblMUNICIPIO()->text(), QStringLiteral("Donostia/San Sebastián"));
    QCOMPARE(paso->Municipio()->LblPROVINCIA()->text(), QStringLiteral("Gipuzkoa"));
    // The person is not touched.
    QCOMPARE(paso->Dato(0)->text(), DNI_CONTACTO);
    QCOMPARE(paso->Dato(2)->text(), NOMBRE_CONTACTO);
    QVERIFY(e_->mensajes.Llamadas().isEmpty());

    // The answer is set before Pantalla principal is pressed, so the question 5045 gets it: SI
    // writes the copied address and NO keeps the stored row.
    e_->mensajes.Responder(static_cast<qint16>(respuesta));
    Pulsar(Boton_Principal());
    QCOMPARE(e_->mensajes.Mensajes(), QStringList{Texto(5045)});
    QVERIFY(e_->ListaVisible());
    const bool si = respuesta == MessageDialog::SI;
    QCOMPARE(Contacto("PECODOM"), si ? copiado[0] : CALLE);
    QCOMPARE(Contacto("PECOMUN"), si ? copiado[2] : QStringLiteral("48902"));
    QCOMPARE(Contacto("PECOEMAIL"), si ? copiado[3] : QStringLiteral("aitor.uribarri@zubialde.example"));
    QCOMPARE(Contacto("PECOTFNO2"), si ? copiado[5] : QString());
    // The DNI stays the same with either answer, because the copy touches only the address.
    QCOMPARE(Contacto("PECODNI"), DNI_CONTACTO);
}

void TstNotificacion::recuperarDomicilioSinLectura()
{
    // The registered office cannot be read at the moment of the copy: the
    // library says so and the address keeps what it had.
    FrmDat04* paso = Abrir();
    QVERIFY(paso);
    Teclear(paso->Dato(3), QStringLiteral("CALLE NUEVA 1"));
    {
        // The databases are unreachable only inside this block, which covers just the Recuperar
        // press.
        BasesInalcanzables fuera;
        Pulsar(paso->RecuperarDomicilio());
    }
    // The failed read leaves a warning in the library's warnings, and the address keeps both the
    // typed street and the loaded values.
    QVERIFY(!e_->avisos.Avisos().empty());
    QCOMPARE(paso->Dato(3)->text(), QStringLiteral("CALLE NUEVA 1"));
    QCOMPARE(paso->Dato(5)->text(), QStringLiteral("48902"));
    QCOMPARE(paso->Dato(7)->text(), QStringLiteral("944000104"));
    QCOMPARE(paso->Municipio()->LblMUNICIPIO()->text(), QStringLiteral("Erandio"));
}

void TstNotificacion::pregunta_data()
{
    QTest::addColumn<QString>("tecleado");  // into the name; empty: untouched
    QTest::addColumn<bool>("restaurar");    // then the loaded text typed back
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<bool>("pregunta");
    QTest::addColumn<bool>("sale");
    QTest::addColumn<QString>("final");     // PECONOMBRE afterwards

    const int si = MessageDialog::SI, no = MessageDialog::NO, cancelar = MessageDialog::CANCELADO;
    QTest::newRow("sin cambios") << QString() << false << si << false << true << NOMBRE_CONTACTO;
    // Typing the loaded name back counts as no change, so no question is asked.
    QTest::newRow("texto restaurado") << "ANE" << true << si << false << true << NOMBRE_CONTACTO;
    QTest::newRow("cambio y si") << "ANE" << false << si << true << true << "ANE";
    QTest::newRow("cambio y no") << "ANE" << false << no << true << true << NOMBRE_CONTACTO;
    // Cancelar keeps the wizard on step 4 with the typed name and writes nothing.
    QTest::newRow("cambio y cancelar") << "ANE" << false << cancelar << true << false << NOMBRE_CONTACTO;
}

void TstNotificacion::pregunta()
{
    QFETCH(QString, tecleado);
    QFETCH(bool, restaurar);
    QFETCH(int, respuesta);
    QFETCH(bool, pregunta);
    QFETCH(bool, sale);
    QFETCH(QString, final);

    FrmDat04* paso = Abrir();
    QVERIFY(paso);
    if (!tecleado.isEmpty())
        Teclear(paso->Dato(2), tecleado);
    if (restaurar)
        Teclear(paso->Dato(2), NOMBRE_CONTACTO);
    e_->mensajes.Responder(static_cast<qint16>(respuesta));
    Pulsar(Boton_Principal());
    if (pregunta) {
        QCOMPARE(e_->mensajes.Llamadas().size(), 1);
        QCOMPARE(e_->mensajes.Llamadas().first().titulo, Texto(9036));
        QCOMPARE(e_->mensajes.Llamadas().first().mensaje, Texto(5045));
        // The question offers three buttons, yes, no and cancel, under the title of the Pantalla
        // principal button.
        QCOMPARE(e_->mensajes.Llamadas().first().botones, MessageDialog::SI_NO_CANCELAR);
    } else {
        QVERIFY(e_->mensajes.Llamadas().isEmpty());
    }
    QCOMPARE(e_->ListaVisible(), sale);
    if (!sale) {
        QCOMPARE(e_->Pantalla<FrmDat04>(), paso);
        QCOMPARE(paso->Dato(2)->text(), tecleado);
    }
    QCOMPARE(Contacto("PECONOMBRE"), final);
}

void TstNotificacion::claveAlGrabar()
{
    // The row's key columns come from the current entity, not from what the
    // row held; the columns the screen leaves alone keep what they hold.
    QVERIFY(e_->Trabajo("UPDATE TBBSPECO SET PECOFJ = '' WHERE PECONIF = ?", {demo::NIF_ZUBIALDE}));
    FrmDat04* paso = Abrir();
    QVERIFY(paso);
    Teclear(paso->Dato(8), QStringLiteral("688000999"));
    // Anterior writes the step before going back to step 3.
    Pulsar(Boton_Anterior());
    QVERIFY(e_->Pantalla<PantallaAsistente>());
    QCOMPARE(Pantalla_Asistente()->Numero_Paso(), 3);
    // PECOFJ comes back as 'A' from the entity even though the row held it blank.
    QCOMPARE(Contacto("PECOFJ"), QStringLiteral("A"));
    QCOMPARE(Contacto("PECODISCRI"), QStringLiteral("01"));
    QCOMPARE(Contacto("PECOTFNO2"), QStringLiteral("688000999"));
    QCOMPARE(Contacto("PECODNI"), DNI_CONTACTO);
    // The fax, which this step does not show, keeps its stored value.
    QCOMPARE(Contacto("PECOFAX"), QStringLiteral("944000102"));
    // Still exactly one row for the NIF, so the write updated the row and added none.
    QCOMPARE(e_->Columna(e_->bases.Trabajo(), "SELECT count(*) FROM TBBSPECO WHERE PECONIF = ?", {demo::NIF_ZUBIALDE}),
             QStringList{"1"});
}

void TstNotificacion::sinFilaDeContacto()
{
    // An entity whose contact row is missing starts empty, without a
    // message, and saving adds the row under the entity's key.
    QVERIFY(e_->Trabajo("DELETE FROM TBBSPECO WHERE PECONIF = ?", {demo::NIF_FUNDACION}));
    FrmDat04* paso = Abrir(demo::FUNDACION);
    QVERIFY(paso);
    // A missing row is not a failed read: Lectura_Correcta stays true and no warning is recorded.
    QVERIFY(paso->Lectura_Correcta());
    QVERIFY(e_->avisos.Avisos().empty());
    QCOMPARE(paso->Dato(0)->text(), QString());
    Teclear(paso->Dato(2), QStringLiteral("IRATI GOÑI"));
    Pulsar(Boton_Siguiente());
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    QVERIFY(e_->Pantalla<FrmDat05>());
    QCOMPARE(Contacto("PECONOMBRE", demo::NIF_FUNDACION), QStringLiteral("IRATI GOÑI"));
    // The new row's key columns come from the foundation, G and ZA.
    QCOMPARE(Contacto("PECOFJ", demo::NIF_FUNDACION), QStringLiteral("G"));
    QCOMPARE(Contacto("PECODISCRI", demo::NIF_FUNDACION), QStringLiteral("ZA"));
}

void TstNotificacion::lecturaFallidaNoGraba()
{
    // The row cannot be read while the screen opens: nothing is written
    // (that record would blank the row), the typed text stays, and leaving
    // without saving is still possible.
    QVERIFY(e_->Abrir(demo::ZUBIALDE));
    QVERIFY(e_->Hasta<PantallaAsistente>(3));
    FrmDat04* paso = nullptr;
    {
        // Only the opening of step 4 runs with the databases unreachable, and the writes later in
        // the test can reach them.
        BasesInalcanzables fuera;
        Pulsar(Boton_Siguiente());
        paso = e_->Pantalla<FrmDat04>();
    }
    QVERIFY(paso);
    QVERIFY(!paso->Lectura_Correcta());
    QVERIFY(!e_->avisos.Avisos().empty());
    QCOMPARE(paso->Dato(0)->text(), QString());
    Teclear(paso->Dato(2), QStringLiteral("ANE"));
    Pulsar(Boton_Siguiente());
    // Siguiente refuses to write a record read badly with message 7001, and the step stays with
    // the typed name.
    QCOMPARE(e_->mensajes.Mensajes(), QStringList{Texto(7001)});
    QCOMPARE(e_->Pantalla<FrmDat04>(), paso);
    QCOMPARE(paso->Dato(2)->text(), QStringLiteral("ANE"));
    QCOMPARE(Contacto("PECONOMBRE"), NOMBRE_CONTACTO);
    QCOMPARE(Contacto("PECODNI"), DNI_CONTACTO);

    // Answering NO to the leaving question lets the wizard close without writing.
    e_->mensajes.Responder(MessageDialog::NO);
    Pulsar(Boton_Principal());
    QVERIFY(e_->ListaVisible());
    QCOMPARE(Contacto("PECONOMBRE"), NOMBRE_CONTACTO);
}

void TstNotificacion::revisionAlGrabar_data()
{
    QTest::addColumn<QString>("dni");
    QTest::addColumn<QString>("letra");
    QTest::addColumn<bool>("copiado");     // from a representative, not typed
    QTest::addColumn<QString>("boton");    // how the step is left
    QTest::addColumn<bool>("rechazo");     // 5019 and the step stays, letter cleared
    QTest::addColumn<QString>("dniFinal");
    QTest::addColumn<QString>("letraFinal");
    QTest::addColumn<bool>("completa");    // the entity afterwards

    // Anterior checks no field on leaving it: the write checks instead.
    QTest::newRow("anterior, letra incorrecta") << "12345678" << "A" << false << "anterior" << true << "12345678" << "" << false;
    QTest::newRow("anterior, letra correcta") << "12345678" << "Z" << false << "anterior" << false << "12345678" << "Z" << true;
    // A representative is copied unchecked.
    QTest::newRow("copiado, letra incorrecta") << "10000000" << "B" << true << "siguiente" << true << "10000000" << "" << false;
    QTest::newRow("copiado, principal y si") << "10000000" << "B" << true << "principal" << true << "10000000" << "" << false;
    // Blanks are no letter and no DNI: written empty, and so incomplete.
    QTest::newRow("letra en blanco") << "1" << " " << false << "anterior" << false << "1" << "" << false;
    QTest::newRow("dni en blanco") << "   " << "" << false << "anterior" << false << "" << "" << false;
}

void TstNotificacion::revisionAlGrabar()
{
    QFETCH(QString, dni);
    QFETCH(QString, letra);
    QFETCH(bool, copiado);
    QFETCH(QString, boton);
    QFETCH(bool, rechazo);
    QFETCH(QString, dniFinal);
    QFETCH(QString, letraFinal);
    QFETCH(bool, completa);

    // The entity is checked as complete first, so the final check shows what the write changed.
    QVERIFY(e_->Completa(demo::NIF_ZUBIALDE, "01"));
    if (copiado)
        QVERIFY(e_->Trabajo("INSERT INTO TBBSREPR (REPRFJ, REPRNIF, REPRDISCRI, REPRDNI, REPRLETRA, REPRNOMBRE, "
                            "REPRTIRE) VALUES ('A', ?, '01', ?, ?, 'KOLDO', '02')",
                            {demo::NIF_ZUBIALDE, dni.toStdString(), letra.toStdString()}));
    FrmDat04* paso = Abrir();
    QVERIFY(paso);
    if (copiado) {
        Con_Dialogo<FrmREPR>([](FrmREPR* d) {
            // The new representative's DNI sorts before the two demo ones, so it is row 1.
            QTRY_COMPARE(d->Lista()->ContarFilas(), 3);
            d->Lista()->EstablecerFilaActual(1);
            Pulsar(d->Boton(0));
        });
        Pulsar(paso->RecuperarPersona());
        e_->ventana->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e_->ventana.get()));
    } else {
        // Typed into the letter, then straight to the button.
        paso->Dato(0)->setFocus();
        paso->Dato(0)->setText(dni);
        paso->Dato(1)->setText(letra);
    }
    QCOMPARE(paso->Dato(0)->text(), dni);
    QPushButton* salida = boton == QLatin1String("anterior")
                              ? Boton_Anterior()
                              : (boton == QLatin1String("siguiente") ? Boton_Siguiente() : Boton_Principal());
    // SI answers the question that Pantalla principal asks, and the other buttons ask none.
    e_->mensajes.Responder(MessageDialog::SI);
    Pulsar(salida);
    if (rechazo) {
        QVERIFY(e_->mensajes.Mensajes().contains(Texto(5019)));
        QCOMPARE(e_->Pantalla<FrmDat04>(), paso);
        QCOMPARE(paso->Dato(1)->text(), QString());
        QVERIFY(paso->Dato(0)->hasFocus());
        // The refused write leaves the stored DNI unchanged.
        QCOMPARE(Contacto("PECODNI"), DNI_CONTACTO);
        // Pressed again, the step goes on without the letter.
        e_->mensajes.Limpiar();
        e_->mensajes.Responder(MessageDialog::SI);
        Pulsar(salida);
        QVERIFY(!e_->mensajes.Mensajes().contains(Texto(5019)));
    } else {
        QVERIFY(!e_->mensajes.Mensajes().contains(Texto(5019)));
    }
    // Either way the step is left in the end, and the stored DNI and letter are then compared with
    // the expected ones.
    QVERIFY(!e_->Pantalla<FrmDat04>());
    QCOMPARE(Contacto("PECODNI"), dniFinal);
    QCOMPARE(Contacto("PECOLETRA"), letraFinal);
    // Comprobar_Persona_Contacto reports whether the entity's contact now counts as complete, and
    // it fails when a letter was dropped or a DNI was blank.
    QCOMPARE(Comprobar_Persona_Contacto({QString::fromLatin1(demo::NIF_ZUBIALDE), QStringLiteral("01")}), completa);
}

void TstNotificacion::textosQueVuelven()
{
    // Expected forms after the keyboard filters, with apostrophes, a double quote, accents and ñ,
    // which must be written and read back as they are.
    const QString nombre = QStringLiteral("IÑAKI O'CONNOR ÁLVAREZ");
    const QString calle = QStringLiteral("CALLE O'DONNELL, 3º ÁTICO \"B\"");
    const QString correo = QStringLiteral("o'brien.ñ@ejemplo.eus");
    FrmDat04* paso = Abrir();
    QVERIFY(paso);
    Teclear(paso->Dato(2), QStringLiteral("iñaki o'connor álvarez"));
    Teclear(paso->Dato(3), QStringLiteral("calle o'donnell, 3º ático \"b\""));
    Teclear(paso->Dato(6), QStringLiteral("O'Brien.Ñ@ejemplo.eus"));
    // The name's filter has already upper-cased the accented letters and the ñ before anything is
    // written.
    QCOMPARE(paso->Dato(2)->text(), nombre);
    Pulsar(Boton_Siguiente());
    QVERIFY(e_->Pantalla<FrmDat05>());
    QCOMPARE(Contacto("PECONOMBRE"), nombre);
    QCOMPARE(Contacto("PECODOM"), calle);
    QCOMPARE(Contacto("PECOEMAIL"), correo);

    // Opening the step again reads the row back from the database.
    paso = Abrir();
    QVERIFY(paso);
    QCOMPARE(paso->Dato(2)->text(), nombre);
    QCOMPARE(paso->Dato(3)->text(), calle);
    QCOMPARE(paso->Dato(6)->text(), correo);
    // The loaded texts match what was written, so nothing counts as changed.
    QVERIFY(!paso->Hay_Cambios());
}

// QTEST_MAIN creates the QApplication that the main window and its widgets need.
QTEST_MAIN(TstNotificacion)
#include "tst_notificacion.moc"
