// Steps 2 and 3 of the data wizard (the registered office and the tax
// address) and the municipality search, in the real main window on a demo
// installation: labels, markers and filters, the municipality check with its
// messages and labels, the search's filters, order and choice, the tax
// address's Recuperar and unsaved-changes question, and texts that must come
// back as typed.

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "ApoyoAsistente.h"
#include "clsTARVOPasos.h"
#include "controls/CaptionBar.h"
#include "controls/MessageDialog.h"
#include "shell/Campos.h"
#include "shell/Catalogo.h"
#include "wizard/FrmBuMun.h"
#include "wizard/FrmDat02.h"
#include "wizard/FrmDat03.h"
#include "wizard/FrmDat04.h"

// A Qt Test suite built on SuiteAsistente. Qt Test runs each private slot once per row of its
// matching _data function, wrapping every run in init and cleanup, so each row starts afresh on
// the demo installation.
class TstDomicilio : public SuiteAsistente {
    Q_OBJECT

private slots:
    // Runs before every test row; Iniciar prepares the state each row starts from, and cleanup
    // undoes it with Terminar.
    void init();
    void cleanup();

    void pantalla_data();
    void pantalla();
    void filtrosDeTeclado();
    void municipio_data();
    void municipio();
    void municipioRechazadoNoSeGuarda_data();
    void municipioRechazadoNoSeGuarda();
    void textosQueVuelven();
    void elegirMunicipio();
    void elegirConLaLista_data();
    void elegirConLaLista();
    void cancelarBusqueda();
    void busqueda_data();
    void busqueda();
    void seleccionarSinFilas_data();
    void seleccionarSinFilas();
    void textosBusqueda_data();
    void textosBusqueda();
    void busquedaComoSeTeclea_data();
    void busquedaComoSeTeclea();
    void busquedaSinOrdenar_data();
    void busquedaSinOrdenar();

    void fiscal_data();
    void fiscal();
    void municipioFiscal();
    void recuperarFiscal();
    void recuperarFiscalSinLectura();
    void preguntaFiscal_data();
    void preguntaFiscal();
    void textosFiscalesQueVuelven();

private:
    // Steps from step 1 to step 2 with a real press of Siguiente, so whatever step 1 does on
    // leaving runs first.
    FrmDat02* Abrir(int fila = demo::ZUBIALDE);
    // Reaches step 3 through Hasta rather than by pressing Siguiente itself.
    FrmDat03* AbrirFiscal(int fila = demo::ZUBIALDE);
    // Reads one column of Zubialde's TBBSDAGE row; the name is pasted into the SQL text, so it
    // must be a literal column name.
    QString Columna(const char* columna) const;
};

void TstDomicilio::init() { Iniciar(); }

void TstDomicilio::cleanup() { Terminar(); }

// Returns null if the record cannot be opened; otherwise whatever Pantalla<FrmDat02> gives after
// the press. Callers check it with QVERIFY.
FrmDat02* TstDomicilio::Abrir(int fila)
{
    if (!e_->Abrir(fila))
        return nullptr;
    Pulsar(Boton_Siguiente());
    return e_->Pantalla<FrmDat02>();
}

// Like Abrir, null when the record does not open; Hasta takes the wizard to step 3.
FrmDat03* TstDomicilio::AbrirFiscal(int fila)
{
    if (!e_->Abrir(fila))
        return nullptr;
    return e_->Hasta<FrmDat03>(3);
}

// The query is built by concatenation and bound only to the NIF. An absent row gives "<no row>"
// instead of an empty string, so a missing row cannot pass for an empty column.
QString TstDomicilio::Columna(const char* columna) const
{
    const QStringList valores = e_->Columna(e_->bases.Trabajo(),
                                            std::string("SELECT ") + columna + " FROM TBBSDAGE WHERE DAGENIF = ?",
                                            {demo::NIF_ZUBIALDE});
    return valores.value(0, QStringLiteral("<no row>"));
}

// Both program languages: 1 is castellano, 2 is euskera.
void TstDomicilio::pantalla_data()
{
    QTest::addColumn<int>("idioma");
    QTest::newRow("castellano") << 1;
    QTest::newRow("euskera") << 2;
}

void TstDomicilio::pantalla()
{
    QFETCH(int, idioma);
    // The language is set before opening, so the step builds its texts in it.
    Idioma_Programa(idioma);
    FrmDat02* paso = Abrir();
    QVERIFY(paso);

    // The labels, in the order of the fields; the province (Etiqueta_3) has none.
    for (int i = 0; i < 9; ++i)
        QCOMPARE(paso->Etiqueta(i)->text(), Texto(552 + i));
    // Maps label index to field index. Label 3, the province, has no field, so every later label
    // points one field back; for example Etiqueta(5) pairs with Dato(4), the e-mail.
    const int campoDeEtiqueta[9] = {0, 1, 2, -1, 3, 4, 5, 6, 7};
    for (int i = 0; i < 9; ++i)
        QCOMPARE(paso->Etiqueta(i)->buddy(), campoDeEtiqueta[i] < 0 ? nullptr : paso->Dato(campoDeEtiqueta[i]));
    // One entry per field index; if FrmDat02::CAMPOS grew, the missing entries would be zero and
    // false, and if it shrank these initialisers would not compile.
    const int longitudes[FrmDat02::CAMPOS] = {50, 5, 5, 50, 50, 15, 15, 15};
    // A field counts as mandatory exactly when a label named "Asterisco_Dato_<index>" exists on
    // the step.
    const bool obligatorio[FrmDat02::CAMPOS] = {true, true, true, false, false, true, false, false};
    for (int i = 0; i < FrmDat02::CAMPOS; ++i) {
        QCOMPARE(paso->Dato(i)->maxLength(), longitudes[i]);
        QCOMPARE(paso->findChild<QLabel*>(QStringLiteral("Asterisco_Dato_%1").arg(i)) != nullptr, obligatorio[i]);
    }
    // The tenth label is looked up by object name, not through Etiqueta, and must show
    // Texto(6007).
    QCOMPARE(paso->findChild<QLabel*>(QStringLiteral("Etiqueta_9"))->text(), Texto(6007));

    // What is stored, with the municipality's name and province beside it.
    QCOMPARE(paso->Dato(0)->text(), QStringLiteral("CALLE ITURRIONDO 7, PABELLÓN 4"));
    QCOMPARE(paso->Dato(2)->text(), QStringLiteral("48902"));
    QCOMPARE(paso->Dato(4)->text(), QStringLiteral("administracion@zubialde.example"));
    QCOMPARE(paso->Municipio()->LblMUNICIPIO()->text(), QStringLiteral("Erandio"));
    QCOMPARE(paso->Municipio()->LblPROVINCIA()->text(), QStringLiteral("Bizkaia"));
    QVERIFY(!paso->Municipio()->BotonMun()->accessibleName().isEmpty());
    // Loading the stored values must not count as a change.
    QVERIFY(!paso->Hay_Cambios());
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
}

void TstDomicilio::filtrosDeTeclado()
{
    // Each Teclear is followed by a check of what the field kept, so each field's own filter is
    // tested.
    FrmDat02* paso = Abrir();
    QVERIFY(paso);
    // Lower case typed into the street comes out in capitals.
    Teclear(paso->Dato(0), QStringLiteral("calle mayor"));
    QCOMPARE(paso->Dato(0)->text(), QStringLiteral("CALLE MAYOR"));
    // A web address keeps the case typed (its path may need it).
    Teclear(paso->Dato(3), QStringLiteral("www.Ejemplo.eus/Inicio"));
    QCOMPARE(paso->Dato(3)->text(), QStringLiteral("www.Ejemplo.eus/Inicio"));
    // The e-mail goes the other way: all lower case.
    Teclear(paso->Dato(4), QStringLiteral("Info@Ejemplo.EUS"));
    QCOMPARE(paso->Dato(4)->text(), QStringLiteral("info@ejemplo.eus"));
    // Postal code and telephones take any character.
    Teclear(paso->Dato(1), QStringLiteral("a-1 b"));
    // The postal code is capitalised but keeps the hyphen and the space.
    QCOMPARE(paso->Dato(1)->text(), QStringLiteral("A-1 B"));
    Teclear(paso->Dato(5), QStringLiteral("+34 944-00 ext1"));
    QCOMPARE(paso->Dato(5)->text(), QStringLiteral("+34 944-00 EXT1"));
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
}

// The five cases are made twice, leaving the field by click and by Tab, plus one click-only row:
// eleven rows. A title or message of 0 means no message is expected.
void TstDomicilio::municipio_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("porTabulador");  // else a click on the next field
    QTest::addColumn<int>("titulo");
    QTest::addColumn<int>("mensaje");         // 0: none
    QTest::addColumn<QString>("municipio");
    QTest::addColumn<QString>("provincia");

    const QString erandio = QStringLiteral("Erandio"), bizkaia = QStringLiteral("Bizkaia");
    for (bool tab : {false, true}) {
        const char* como = tab ? "tabulador" : "clic";
        // A known code fills both labels and raises no message.
        QTest::addRow("existe, %s", como) << "48020" << tab << 0 << 0 << "Bilbao" << bizkaia;
        // A four-digit code is refused with title 6002 and message 5022, and both labels are
        // cleared.
        QTest::addRow("cuatro cifras, %s", como) << "4890" << tab << 6002 << 5022 << QString() << QString();
        // Not a number: the labels keep what they showed.
        QTest::addRow("con letra, %s", como) << "4890A" << tab << 6006 << 5021 << erandio << bizkaia;
        // A well-formed code that is not in the table gets message 5020 and also clears the
        // labels.
        QTest::addRow("no existe, %s", como) << "99999" << tab << 6002 << 5020 << QString() << QString();
        // An empty code is accepted without a message and empties both labels.
        QTest::addRow("vacio, %s", como) << "" << tab << 0 << 0 << QString() << QString();
    }
    // A code from another province changes the province label too.
    QTest::newRow("otra provincia") << "01059" << false << 0 << 0 << "Vitoria-Gasteiz" << "Araba/Álava";
}

void TstDomicilio::municipio()
{
    QFETCH(QString, codigo);
    QFETCH(bool, porTabulador);
    QFETCH(int, titulo);
    QFETCH(int, mensaje);
    QFETCH(QString, municipio);
    QFETCH(QString, provincia);

    FrmDat02* paso = Abrir();
    QVERIFY(paso);
    // The municipality code is field 2, the field that shows 48902 in pantalla.
    QLineEdit* campo = paso->Dato(FrmDat02::DATO_MUNICIPIO);
    Teclear(campo, codigo);
    // By Tab the focus first lands on the search button, and a second Tab takes it to Dato(3), the
    // web address.
    if (porTabulador) {
        // Through the search button, which the check lets pass, to the web.
        QTest::keyClick(campo, Qt::Key_Tab);
        QVERIFY(paso->Municipio()->BotonMun()->hasFocus());
        QTest::keyClick(paso->Municipio()->BotonMun(), Qt::Key_Tab);
    } else {
        // Otherwise a click on the web address field.
        QTest::mouseClick(paso->Dato(3), Qt::LeftButton);
    }
    // Accepted: no message, the focus reached the web address field, and the code field keeps its
    // normal colour.
    if (mensaje == 0) {
        QVERIFY(e_->mensajes.Llamadas().isEmpty());
        QVERIFY(paso->Dato(3)->hasFocus());
        QCOMPARE(Color_Campo(campo), ColorNormal());
    } else {
        QCOMPARE(e_->mensajes.Titulos(), QStringList{Texto(titulo)});
        QCOMPARE(e_->mensajes.Mensajes(), QStringList{Texto(mensaje)});
        QCOMPARE(e_->mensajes.Llamadas().first().tipo, MessageDialog::AVISO);
        QVERIFY(campo->hasFocus());
    }
    // The code stays as typed in every case.
    QCOMPARE(campo->text(), codigo);
    // For "con letra" the labels still show Erandio and Bizkaia; every other refused or empty case
    // expects them empty.
    QCOMPARE(paso->Municipio()->LblMUNICIPIO()->text(), municipio);
    QCOMPARE(paso->Municipio()->LblPROVINCIA()->text(), provincia);
}

// Steps 2, 3 and 4 times three codes times three buttons gives 27 rows; four more repeat some of
// them with the real modal box, 31 in all.
void TstDomicilio::municipioRechazadoNoSeGuarda_data()
{
    QTest::addColumn<int>("paso");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("mensaje");
    QTest::addColumn<int>("boton");  // 0 Anterior, 1 Siguiente, 2 Pantalla principal (answered yes)
    QTest::addColumn<bool>("cajaReal");  // the messages shown in the program's own modal box

    // Each refused code with its message: four digits 5022, unknown 5020, a letter 5021, as in
    // municipio_data.
    const struct {
        const char* codigo;
        int mensaje;
    } CODIGOS[] = {{"4802", 5022}, {"99999", 5020}, {"48A02", 5021}};
    // Used only to name the rows, indexed by the button number.
    const char* const BOTONES[] = {"anterior", "siguiente", "pantalla principal"};
    for (int paso : {2, 3, 4})
        for (const auto& c : CODIGOS)
            for (int boton = 0; boton < 3; ++boton)
                QTest::addRow("paso %d, %s, %s", paso, c.codigo, BOTONES[boton])
                    << paso << c.codigo << c.mensaje << boton << false;
    // A modal box takes the focus away while it shows, and gives it back.
    for (int boton = 0; boton < 3; ++boton)
        QTest::addRow("paso 2, 99999, %s, caja", BOTONES[boton]) << 2 << "99999" << 5020 << boton << true;
    // The one step-4 row with the real box uses Siguiente.
    QTest::addRow("paso 4, 4802, siguiente, caja") << 4 << "4802" << 5022 << 1 << true;
}

void TstDomicilio::municipioRechazadoNoSeGuarda()
{
    // Whichever button saves the step, the municipality code is checked
    // again: a code refused is never stored, however often it is tried.
    QFETCH(int, paso);
    QFETCH(QString, codigo);
    QFETCH(int, mensaje);
    QFETCH(int, boton);
    QFETCH(bool, cajaReal);

    // Opened through the common form type, since the concrete step class depends on the row.
    QVERIFY(e_->AbrirPaso<PantallaFormulario>(demo::ZUBIALDE, paso));
    // With real boxes, the program's own modal dialog shows, so focus and window activation behave
    // as for a user.
    e_->mensajes.Cajas_Reales(cajaReal);
    // Each step has its own form class and its own DATO_MUNICIPIO index, so the field is picked
    // per step.
    QLineEdit* campo = paso == 2   ? e_->Pantalla<FrmDat02>()->Dato(FrmDat02::DATO_MUNICIPIO)
                       : paso == 3 ? e_->Pantalla<FrmDat03>()->Dato(FrmDat03::DATO_MUNICIPIO)
                                   : e_->Pantalla<FrmDat04>()->Dato(FrmDat04::DATO_MUNICIPIO);
    // The column each step writes: the TBBSPECO row for step 4, and the registered-office or tax
    // column of TBBSDAGE for steps 2 and 3.
    const std::string consulta = paso == 4 ? "SELECT PECOMUN FROM TBBSPECO WHERE PECONIF = ?"
                                 : paso == 2 ? "SELECT DAGEMUNSOCIAL FROM TBBSDAGE WHERE DAGENIF = ?"
                                             : "SELECT DAGEMUNFISCAL FROM TBBSDAGE WHERE DAGENIF = ?";
    // The stored value before anything is typed; every attempt must leave it exactly as it was.
    const QStringList antes = e_->Columna(e_->bases.Trabajo(), consulta, {demo::NIF_ZUBIALDE});
    // Exactly one row, so comparing whole lists later really compares the stored code.
    QCOMPARE(antes.size(), 1);

    Teclear(campo, codigo);
    // Two attempts: the message count must reach 1 and then 2, proving that the second press is
    // checked again and not let through.
    for (int vez = 1; vez <= 2; ++vez) {
        // Pantalla principal asks first; the answer is set before the press, and a yes is what
        // leads on to saving.
        if (boton == 2)
            e_->mensajes.Responder(MessageDialog::SI);
        Pulsar(boton == 0 ? Boton_Anterior() : boton == 1 ? Boton_Siguiente() : Boton_Principal());
        QCOMPARE(e_->mensajes.Mensajes().count(Texto(mensaje)), vez);
        // The wizard stays on the same step after the refusal.
        QVERIFY(Pantalla_Asistente());
        QCOMPARE(Pantalla_Asistente()->Numero_Paso(), paso);
        QCOMPARE(e_->Columna(e_->bases.Trabajo(), consulta, {demo::NIF_ZUBIALDE}), antes);
        QCOMPARE(campo->text(), codigo);
        // A real modal box deactivates the main window while it shows; the check waits up to the
        // default timeout for it to be active again before testing the focus.
        QVERIFY(QTest::qWaitFor([&] { return e_->ventana->isActiveWindow(); }));
        QVERIFY(campo->hasFocus());
    }
}

void TstDomicilio::textosQueVuelven()
{
    // Apostrophe, double quotes, º and accented capitals, all of which must reach the database and
    // come back unchanged.
    const QString calle = QStringLiteral("CALLE O'DONNELL, 3º ÁTICO \"B\"");
    const QString correo = QStringLiteral("o'brien@ejemplo.eus");
    FrmDat02* paso = Abrir();
    QVERIFY(paso);
    // Typed in lower case; the expected stored form is the capitalised one, Á included.
    Teclear(paso->Dato(0), QStringLiteral("calle o'donnell, 3º ático \"b\""));
    Teclear(paso->Dato(4), QStringLiteral("O'Brien@ejemplo.eus"));
    QCOMPARE(paso->Dato(0)->text(), calle);
    // Siguiente stores step 2 and shows step 3; Pantalla principal then leaves the wizard for the
    // list.
    Pulsar(Boton_Siguiente());
    QVERIFY(e_->Pantalla<FrmDat03>());
    Pulsar(Boton_Principal());
    QVERIFY(e_->ListaVisible());
    QCOMPARE(Columna("DAGEDOMSOCIAL"), calle);
    QCOMPARE(Columna("DAGEEMAILSOCIAL"), correo);

    // Reopened from the database: the texts come back as stored and are not flagged as changed.
    paso = Abrir();
    QVERIFY(paso);
    QCOMPARE(paso->Dato(0)->text(), calle);
    QCOMPARE(paso->Dato(4)->text(), correo);
    QVERIFY(!paso->Hay_Cambios());
}

void TstDomicilio::elegirMunicipio()
{
    FrmDat02* paso = Abrir();
    QVERIFY(paso);
    // Set to true first, so that the dialog clearing it on opening can be seen inside the handler.
    gbMunElegido = true;
    // The handler is given before the press at the BotonMun line that opens the dialog, and runs
    // on the FrmBuMun shown.
    Con_Dialogo<FrmBuMun>([](FrmBuMun* d) {
        QVERIFY(!gbMunElegido);
        // The result list stays empty until a search is made, and the municipality field holds the
        // focus.
        QCOMPARE(d->Lista()->ContarFilas(), 0);
        QVERIFY(d->TxtMunicipio()->hasFocus());
        Teclear(d->TxtMunicipio(), QStringLiteral("donostia"));
        // Boton(2) is Buscar and Boton(0) Seleccionar, in the order that textosBusqueda checks.
        Pulsar(d->Boton(2));
        QCOMPARE(d->Lista()->ContarFilas(), 1);
        Pulsar(d->Boton(0));
    });
    Pulsar(paso->Municipio()->BotonMun());
    // The choice comes back through the globals gbMunElegido and gsMunCodigo, and the code is
    // written into field 2.
    QVERIFY(gbMunElegido);
    QCOMPARE(gsMunCodigo, QStringLiteral("20069"));
    QCOMPARE(paso->Dato(2)->text(), QStringLiteral("20069"));
    QCOMPARE(paso->Municipio()->LblMUNICIPIO()->text(), QStringLiteral("Donostia/San Sebastián"));
    QCOMPARE(paso->Municipio()->LblPROVINCIA()->text(), QStringLiteral("Gipuzkoa"));
    // The main window active again, as the window system makes it.
    e_->ventana->activateWindow();
    // QTRY_VERIFY polls, because the focus moves only once the window is active again.
    QTRY_VERIFY(paso->Dato(3)->hasFocus());
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    // Anterior stores step 2, so the chosen code reaches DAGEMUNSOCIAL.
    Pulsar(Boton_Anterior());
    QCOMPARE(Columna("DAGEMUNSOCIAL"), QStringLiteral("20069"));
}

void TstDomicilio::elegirConLaLista_data()
{
    QTest::addColumn<bool>("dobleClic");  // else Enter on the row
    QTest::newRow("Enter") << false;
    QTest::newRow("double click") << true;
}

// A row of the results is chosen as the user of any list expects: Enter on
// it, or a double click.
void TstDomicilio::elegirConLaLista()
{
    QFETCH(bool, dobleClic);
    FrmDat02* paso = Abrir();
    QVERIFY(paso);
    // dobleClic is captured by value, since the handler runs later, while the dialog is open.
    Con_Dialogo<FrmBuMun>([dobleClic](FrmBuMun* d) {
        Teclear(d->TxtMunicipio(), QStringLiteral("donostia"));
        Pulsar(d->Boton(2));
        QCOMPARE(d->Lista()->ContarFilas(), 1);
        QTableView* vista = d->Lista()->Vista();
        // The view takes the focus so that the Return key goes to the list rather than to a field.
        vista->setFocus();
        // After the search one row is current; without it there would be nothing to choose.
        const QModelIndex fila = vista->currentIndex();
        QVERIFY(fila.isValid());
        if (dobleClic) {
            const QPoint punto = vista->visualRect(fila).center();
            // A plain click comes before the double click, as with a real mouse.
            QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, punto);
            QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, punto);
        } else {
            QTest::keyClick(vista, Qt::Key_Return);
        }
        // Either way of choosing must close the dialog; polled because closing may come through
        // the event loop.
        QTRY_VERIFY(!d->isVisible());
    });
    Pulsar(paso->Municipio()->BotonMun());
    QCOMPARE(paso->Dato(2)->text(), QStringLiteral("20069"));
    QCOMPARE(paso->Municipio()->LblMUNICIPIO()->text(), QStringLiteral("Donostia/San Sebastián"));
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
}

void TstDomicilio::cancelarBusqueda()
{
    // The search also mends a code the check refuses, without the check
    // getting in the way.
    FrmDat02* paso = Abrir();
    QVERIFY(paso);
    // "123" would be refused by the check, yet pressing the search button raises no message.
    Teclear(paso->Dato(2), QStringLiteral("123"));
    Con_Dialogo<FrmBuMun>([](FrmBuMun* d) {
        // A search with both filters empty lists rows; Boton(1) then cancels.
        Pulsar(d->Boton(2));
        QVERIFY(d->Lista()->ContarFilas() > 0);
        Pulsar(d->Boton(1));
    });
    Pulsar(paso->Municipio()->BotonMun());
    // Cancelling leaves gbMunElegido false, the typed "123" untouched and the old label, Erandio,
    // in place.
    QVERIFY(!gbMunElegido);
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    QCOMPARE(paso->Dato(2)->text(), QStringLiteral("123"));
    QCOMPARE(paso->Municipio()->LblMUNICIPIO()->text(), QStringLiteral("Erandio"));
}

void TstDomicilio::busqueda_data()
{
    QTest::addColumn<QString>("municipio");
    QTest::addColumn<QString>("provincia");
    // Municipality codes, read from column 3 of the list, rows counted from 1.
    QTest::addColumn<QStringList>("primeros");  // codes of the first rows
    QTest::addColumn<int>("filas");

    // With both filters empty all 43 demo rows are listed, starting with the four codes given.
    QTest::newRow("todo") << "" << "" << QStringList{"01051", "01001", "01002", "01010"} << 43;
    // Filters of blanks only act like empty ones.
    QTest::newRow("solo blancos") << "  " << " " << QStringList{"01051"} << 43;
    QTest::newRow("por nombre") << "bil" << "" << QStringList{"48020"} << 1;
    QTest::newRow("en medio del nombre") << "TER" << "" << QStringList{"20067"} << 1;
    QTest::newRow("por provincia") << "" << "gipuz" << QStringList{"20009", "20055"} << 16;
    // Both filters apply together: "ur" in the name and "A" in the province leave five rows.
    QTest::newRow("ambos") << "ur" << "A" << QStringList{"01051", "01002", "48015", "48027", "48082"} << 5;
    // Case and accents do not count ("ÓN" finds "on" too); the Ñ is no N
    // and sorts after it.
    QTest::newRow("acento") << "ÓN" << "" << QStringList{"01043", "20055", "20069", "20036"} << 4;
    QTest::newRow("eñe") << "ñ" << "" << QStringList{"01901", "20059"} << 2;
    // The database's pattern characters keep their meaning; quotes are text.
    QTest::newRow("comodin") << "a_a" << "" << QStringList{"01010", "01028", "48013"} << 11;
    QTest::newRow("porcentaje") << "%" << "" << QStringList{"01051"} << 43;
    // An apostrophe is searched as text: no rows and no failure in the SQL.
    QTest::newRow("apostrofo") << "'" << "" << QStringList{} << 0;
    QTest::newRow("sin resultado") << "zzz" << "" << QStringList{} << 0;
}

void TstDomicilio::busqueda()
{
    QFETCH(QString, municipio);
    QFETCH(QString, provincia);
    QFETCH(QStringList, primeros);
    QFETCH(int, filas);

    // The dialog is built and searched without being shown; Buscar is called directly.
    FrmBuMun busqueda(e_->ventana.get());
    busqueda.TxtMunicipio()->setText(municipio);
    busqueda.TxtProvincia()->setText(provincia);
    busqueda.Buscar();
    DataGrid* lista = busqueda.Lista();
    QCOMPARE(lista->ContarFilas(), filas);
    for (int i = 0; i < primeros.size(); ++i)
        QCOMPARE(QString::fromStdString(lista->ValorColumna(i + 1, 3).Texto()), primeros[i]);
    // Ordered by province, then name.
    for (int fila = 2; fila <= filas; ++fila) {
        const QString anterior = QString::fromStdString(lista->ValorColumna(fila - 1, 2).Texto());
        const QString esta = QString::fromStdString(lista->ValorColumna(fila, 2).Texto());
        QVERIFY2(anterior <= esta, qPrintable(anterior + " > " + esta));
    }
    // The search must not log any warning.
    QVERIFY(e_->avisos.Avisos().empty());
}

void TstDomicilio::seleccionarSinFilas_data()
{
    QTest::addColumn<int>("idioma");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("texto");
    // Literal texts rather than Texto keys, so the translations themselves are checked.
    QTest::newRow("castellano") << 1 << "Datos incompletos." << "Debe seleccionar un municipio.";
    QTest::newRow("euskera") << 2 << "Datuak ez daude osorik." << "Udalerri bat hautatu behar duzu.";
}

void TstDomicilio::seleccionarSinFilas()
{
    QFETCH(int, idioma);
    QFETCH(QString, titulo);
    QFETCH(QString, texto);
    Idioma_Programa(idioma);
    // Cleared first so that a choice made by Seleccionar would show.
    gbMunElegido = false;
    FrmBuMun busqueda(e_->ventana.get());
    // Seleccionar with an empty list shows one message, chooses nothing, and leaves result() at 0.
    busqueda.Seleccionar();
    QCOMPARE(e_->mensajes.Titulos(), QStringList{titulo});
    QCOMPARE(e_->mensajes.Mensajes(), QStringList{texto});
    QVERIFY(!gbMunElegido);
    QCOMPARE(busqueda.result(), 0);
}

void TstDomicilio::textosBusqueda_data()
{
    QTest::addColumn<int>("idioma");
    QTest::addColumn<QStringList>("textos");
    QTest::newRow("castellano") << 1
                                << QStringList{"Búsqueda de Municipio", "Resultado de la búsqueda", "Municipio",
                                               "Provincia", "Seleccionar", "Cancelar", "Buscar", "MUNICIPIO",
                                               "PROVINCIA", "CÓDIGO"};
    QTest::newRow("euskera") << 2
                             << QStringList{"Udalerriaren bilaketa", "Bilaketaren emaitza", "Udalerria", "Probintzia",
                                            "Aukeratu", "Ezeztatu", "Bilatu", "UDALERRIA", "PROBINTZIA", "KODEA"};
}

void TstDomicilio::textosBusqueda()
{
    QFETCH(int, idioma);
    QFETCH(QStringList, textos);
    Idioma_Programa(idioma);
    FrmBuMun busqueda(e_->ventana.get());
    // The search runs first; the column titles of the list are then read along with the other
    // texts.
    busqueda.Buscar();
    // Two caption bars, two labels and three buttons, then the three column titles added below:
    // ten texts, in the order of the expected list.
    QStringList vistos{busqueda.findChild<CaptionBar*>(QStringLiteral("BarraTitulo"))->Titulo(),
                       busqueda.findChild<CaptionBar*>(QStringLiteral("BarraResultado"))->Titulo(),
                       busqueda.Etiqueta(0)->text(),
                       busqueda.Etiqueta(1)->text(),
                       busqueda.Boton(0)->text(),
                       busqueda.Boton(1)->text(),
                       busqueda.Boton(2)->text()};
    for (int c = 1; c <= 3; ++c)
        vistos << busqueda.Lista()->Titulo(c);
    QCOMPARE(vistos, textos);
    // The name and province columns have fixed widths; the code column is at least 66 wide.
    QCOMPARE(busqueda.Lista()->Ancho(1), 300);
    QCOMPARE(busqueda.Lista()->Ancho(2), 200);
    QVERIFY(busqueda.Lista()->Ancho(3) >= 66);
    QCOMPARE(busqueda.TxtMunicipio()->maxLength(), 50);
    QCOMPARE(busqueda.Etiqueta(0)->buddy(), busqueda.TxtMunicipio());
}

// What people type: Enter in a field searches, accents and case do not
// count, and nothing found is said inside the list.
void TstDomicilio::busquedaComoSeTeclea_data()
{
    QTest::addColumn<int>("idioma");
    QTest::addColumn<QString>("municipio");
    QTest::addColumn<QString>("provincia");
    QTest::addColumn<QStringList>("primeros");  // codes of the first rows
    QTest::addColumn<int>("filas");
    QTest::addColumn<QString>("vacia");  // what the empty list says

    // The last column is empty where rows are found, since the empty-list text is then hidden.
    QTest::newRow("sebastian") << 1 << "sebastian" << "" << QStringList{"20069"} << 1 << "";
    QTest::newRow("sebastian, euskera") << 2 << "sebastian" << "" << QStringList{"20069"} << 1 << "";
    // "alava", typed without the accent, finds the ten Araba/Álava rows.
    QTest::newRow("alava") << 1 << "" << "alava" << QStringList{"01051", "01001", "01002", "01010"} << 10 << "";
    QTest::newRow("MONDRAGON, euskera") << 2 << "MONDRAGON" << "GIPUZKOA" << QStringList{"20055"} << 1 << "";
    QTest::newRow("nada") << 1 << "sebastian" << "bizkaia" << QStringList{} << 0
                          << "No se ha encontrado ningún resultado.";
    QTest::newRow("nada, euskera") << 2 << "zzz" << "" << QStringList{} << 0 << "Ez da emaitzarik aurkitu.";
}

void TstDomicilio::busquedaComoSeTeclea()
{
    QFETCH(int, idioma);
    QFETCH(QString, municipio);
    QFETCH(QString, provincia);
    QFETCH(QStringList, primeros);
    QFETCH(int, filas);
    QFETCH(QString, vacia);
    Idioma_Programa(idioma);
    FrmBuMun busqueda(e_->ventana.get());
    // Shown and exposed, so key presses and focus act as they would for a user.
    busqueda.show();
    QVERIFY(QTest::qWaitForWindowExposed(&busqueda));
    // Enter in either field: the one typed last.
    QLineEdit* campo = provincia.isEmpty() ? busqueda.TxtMunicipio() : busqueda.TxtProvincia();
    QLineEdit* otro = campo == busqueda.TxtMunicipio() ? busqueda.TxtProvincia() : busqueda.TxtMunicipio();
    Teclear(otro, otro == busqueda.TxtMunicipio() ? municipio : provincia);
    Teclear(campo, campo == busqueda.TxtMunicipio() ? municipio : provincia);
    // Typing alone does not search; only the Enter below fills the list.
    QCOMPARE(busqueda.Lista()->ContarFilas(), 0);
    // Enter searches without closing the dialog and leaves the focus in the field.
    QTest::keyClick(campo, Qt::Key_Enter);
    QVERIFY(busqueda.isVisible());
    QVERIFY(campo->hasFocus());
    DataGrid* lista = busqueda.Lista();
    QCOMPARE(lista->ContarFilas(), filas);
    for (int i = 0; i < primeros.size(); ++i)
        QCOMPARE(QString::fromStdString(lista->ValorColumna(i + 1, 3).Texto()), primeros[i]);
    // The "nothing found" label is visible exactly when the list is empty, and it sits inside the
    // list widget.
    QCOMPARE(busqueda.SinResultados()->isVisible(), filas == 0);
    if (filas == 0) {
        QCOMPARE(busqueda.SinResultados()->text(), vacia);
        QVERIFY(lista->isAncestorOf(busqueda.SinResultados()));
        // Found again, the list no longer says so.
        Teclear(busqueda.TxtMunicipio(), QStringLiteral("bil"));
        Teclear(busqueda.TxtProvincia(), QString());
        QTest::keyClick(busqueda.TxtProvincia(), Qt::Key_Return);
        QCOMPARE(lista->ContarFilas(), 1);
        QVERIFY(!busqueda.SinResultados()->isVisible());
    }
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
}

void TstDomicilio::busquedaSinOrdenar_data()
{
    QTest::addColumn<QString>("municipio");
    QTest::addColumn<QString>("provincia");
    QTest::newRow("todo") << "" << "";
    QTest::newRow("por nombre") << "san" << "";
    QTest::newRow("ambos") << "ur" << "a";
}

void TstDomicilio::busquedaSinOrdenar()
{
    // The municipalities are read in the order of the list from their index,
    // never sorted after the reading (the whole country's list is thousands).
    QFETCH(QString, municipio);
    QFETCH(QString, provincia);
    std::vector<Valor> valores;
    // Builds the municipality query and fills valores with the parameters to bind to it.
    const std::string sql = tarvo::ConsultaMunicipios(municipio.toStdString(), provincia.toStdString(), valores);
    // Run on the auxiliary base with SQLite's EXPLAIN QUERY PLAN; the last column of each plan row
    // holds its text.
    const auto plan = e_->Leer(e_->bases.Auxiliar(), "EXPLAIN QUERY PLAN " + sql, valores);
    QVERIFY(!plan.empty());
    QString pasos;
    for (const auto& fila : plan)
        pasos += QString::fromStdString(fila.back().Texto()) + QLatin1Char('\n');
    // The rows must be read through the TBBSMUNI_ORDEN index.
    QVERIFY2(pasos.contains(QStringLiteral("TBBSMUNI_ORDEN")), qPrintable(pasos));
    // SQLite shows "TEMP B-TREE" in the plan when it must sort rows after reading them; its
    // absence means there is no such sort.
    QVERIFY2(!pasos.contains(QStringLiteral("TEMP B-TREE")), qPrintable(pasos));
}

// --- Step 3: the tax address -----------------------------------------------

void TstDomicilio::fiscal_data()
{
    QTest::addColumn<int>("idioma");
    QTest::newRow("castellano") << 1;
    QTest::newRow("euskera") << 2;
}

void TstDomicilio::fiscal()
{
    QFETCH(int, idioma);
    Idioma_Programa(idioma);
    FrmDat03* paso = AbrirFiscal();
    QVERIFY(paso);
    // Step 3 of seven, in its caption bar.
    QCOMPARE(paso->BarraPaso()->Titulo(), QStringLiteral(" 3 / 7 "));
    QCOMPARE(paso->BarraPaso()->Subtitulo(), Texto(567));

    // The registered office's labels without the web address.
    const int claves[8] = {552, 553, 554, 555, 557, 558, 559, 560};
    // Same shape as in step 2: the province label has no field, and later labels point one field
    // back.
    const int campoDeEtiqueta[8] = {0, 1, 2, -1, 3, 4, 5, 6};
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(paso->Etiqueta(i)->text(), Texto(claves[i]));
        QCOMPARE(paso->Etiqueta(i)->buddy(), campoDeEtiqueta[i] < 0 ? nullptr : paso->Dato(campoDeEtiqueta[i]));
    }
    // A tenth text, 564, shown as a bold, centred label.
    QCOMPARE(paso->Etiqueta(8)->text(), Texto(564));
    QVERIFY(paso->Etiqueta(8)->font().bold());
    QCOMPARE(paso->Etiqueta(8)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    QCOMPARE(paso->Etiqueta(9)->text(), Texto(6007));
    // Seven fields: the e-mail is now field 3, and the first telephone, field 4, is mandatory.
    const int longitudes[FrmDat03::CAMPOS] = {50, 5, 5, 50, 15, 15, 15};
    const bool obligatorio[FrmDat03::CAMPOS] = {true, true, true, false, true, false, false};
    for (int i = 0; i < FrmDat03::CAMPOS; ++i) {
        QCOMPARE(paso->Dato(i)->maxLength(), longitudes[i]);
        QCOMPARE(paso->findChild<QLabel*>(QStringLiteral("Asterisco_Dato_%1").arg(i)) != nullptr, obligatorio[i]);
    }
    // Anterior, Siguiente, Recuperar, Pantalla principal.
    QCOMPARE(paso->Botones(), 4);
    // Recuperar is the third button and is enabled when the record was read.
    QCOMPARE(paso->Boton(2), paso->BotonRecuperar());
    QCOMPARE(paso->Boton(2)->text(), Texto(9034));
    QCOMPARE(paso->Boton(3)->text(), Texto(9036));
    QVERIFY(paso->BotonRecuperar()->isEnabled());

    QCOMPARE(paso->Dato(0)->text(), QStringLiteral("CALLE ITURRIONDO 7, PABELLÓN 4"));
    QCOMPARE(paso->Dato(3)->text(), QStringLiteral("facturas@zubialde.example"));
    // The stored tax address has no second telephone.
    QCOMPARE(paso->Dato(5)->text(), QString());
    QCOMPARE(paso->Municipio()->LblMUNICIPIO()->text(), QStringLiteral("Erandio"));
    // The street field holds the focus on opening.
    QVERIFY(paso->Dato(0)->hasFocus());
    QVERIFY(!paso->Hay_Cambios());
    QVERIFY(e_->mensajes.Llamadas().isEmpty());

    // Typed letters: capitals, but in the e-mail.
    Teclear(paso->Dato(0), QStringLiteral("calle mayor"));
    QCOMPARE(paso->Dato(0)->text(), QStringLiteral("CALLE MAYOR"));
    Teclear(paso->Dato(3), QStringLiteral("Fiscal@Ejemplo.EUS"));
    QCOMPARE(paso->Dato(3)->text(), QStringLiteral("fiscal@ejemplo.eus"));
}

void TstDomicilio::municipioFiscal()
{
    FrmDat03* paso = AbrirFiscal();
    QVERIFY(paso);
    QLineEdit* campo = paso->Dato(FrmDat03::DATO_MUNICIPIO);
    // A four-digit code is refused on leaving the field, and the municipality label is cleared.
    Teclear(campo, QStringLiteral("4890"));
    QTest::mouseClick(paso->Dato(3), Qt::LeftButton);
    QCOMPARE(e_->mensajes.Mensajes(), QStringList{Texto(5022)});
    QVERIFY(campo->hasFocus());
    QCOMPARE(paso->Municipio()->LblMUNICIPIO()->text(), QString());

    // The search mends it; the focus goes on to the e-mail.
    Con_Dialogo<FrmBuMun>([](FrmBuMun* d) {
        // The province is typed before the municipality; together they leave one row.
        Teclear(d->TxtProvincia(), QStringLiteral("araba"));
        Teclear(d->TxtMunicipio(), QStringLiteral("gasteiz"));
        Pulsar(d->Boton(2));
        QCOMPARE(d->Lista()->ContarFilas(), 1);
        Pulsar(d->Boton(0));
    });
    Pulsar(paso->Municipio()->BotonMun());
    // The chosen code replaces the refused one, and the province label is filled.
    QCOMPARE(campo->text(), QStringLiteral("01059"));
    QCOMPARE(paso->Municipio()->LblPROVINCIA()->text(), QStringLiteral("Araba/Álava"));
    e_->ventana->activateWindow();
    QTRY_VERIFY(paso->Dato(3)->hasFocus());
    // Still only the one message from the refusal; the search added none.
    QCOMPARE(e_->mensajes.Llamadas().size(), 1);
    // Siguiente stores step 3, and the chosen code reaches DAGEMUNFISCAL.
    Pulsar(Boton_Siguiente());
    QCOMPARE(Columna("DAGEMUNFISCAL"), QStringLiteral("01059"));
}

void TstDomicilio::recuperarFiscal()
{
    // What step 2 wrote on Siguiente is what step 3 copies, web address
    // aside, even over a refused municipality code.
    FrmDat02* social = Abrir();
    QVERIFY(social);
    // Three step-2 fields changed, then stored when Hasta moves on to step 3.
    Teclear(social->Dato(0), QStringLiteral("plaza de los fueros 2"));
    Teclear(social->Dato(2), QStringLiteral("20069"));
    Teclear(social->Dato(6), QStringLiteral("688111222"));
    auto* paso = e_->Hasta<FrmDat03>(3);
    QVERIFY(paso);
    // A refused code is typed, but Recuperar overwrites it without a message.
    Teclear(paso->Dato(FrmDat03::DATO_MUNICIPIO), QStringLiteral("4890A"));
    Pulsar(paso->BotonRecuperar());
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    // Step 3's seven fields in order: the typed street in capitals, step 2's postal code 48950 as
    // stored (not made to match 20069), the typed code, the registered-office e-mail and the
    // telephones, with 688111222 typed into step 2's field 6.
    const QStringList copiado{"PLAZA DE LOS FUEROS 2", "48950", "20069", "administracion@zubialde.example",
                              "944000101", "688111222", "944000102"};
    for (int i = 0; i < FrmDat03::CAMPOS; ++i)
        QCOMPARE(paso->Dato(i)->text(), copiado[i]);
    QCOMPARE(paso->Municipio()->LblMUNICIPIO()->text(), QStringLiteral("Donostia/San Sebastián"));
    QCOMPARE(paso->Municipio()->LblPROVINCIA()->text(), QStringLiteral("Gipuzkoa"));
    // A copy made by Recuperar counts as a change.
    QVERIFY(paso->Hay_Cambios());

    // Stored on moving on.
    Pulsar(Boton_Siguiente());
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    // The tax columns in the order of the step's fields, so index i pairs with Dato(i).
    const char* columnas[FrmDat03::CAMPOS] = {"DAGEDOMFISCAL",  "DAGECPOSFISCAL",  "DAGEMUNFISCAL", "DAGEEMAILFISCAL",
                                             "DAGETFNOFISCAL", "DAGETFNOFISCAL2", "DAGEFAXFISCAL"};
    for (int i = 0; i < FrmDat03::CAMPOS; ++i)
        QCOMPARE(Columna(columnas[i]), copiado[i]);
    // The web address stays on the registered office; it is never copied.
    QCOMPARE(Columna("DAGEWEBSOCIAL"), QStringLiteral("WWW.ZUBIALDE.EXAMPLE"));
}

void TstDomicilio::recuperarFiscalSinLectura()
{
    // The row could not be read on opening: the record holds no registered
    // office, so Recuperar copies nothing (and is offered disabled), and
    // nothing is written.
    QVERIFY(e_->Abrir(demo::ZUBIALDE));
    QVERIFY(e_->Hasta<FrmDat02>(2));
    FrmDat03* paso = nullptr;
    {
        // The bases are unreachable for the life of fuera, which covers only the press that opens
        // step 3.
        BasesInalcanzables fuera;
        Pulsar(Boton_Siguiente());
        paso = e_->Pantalla<FrmDat03>();
    }
    QVERIFY(paso);
    // The failed read is recorded on the step, and Recuperar is disabled.
    QVERIFY(!paso->Lectura_Correcta());
    QVERIFY(!paso->BotonRecuperar()->isEnabled());
    Teclear(paso->Dato(0), QStringLiteral("PLAZA NUEVA 1"));
    Teclear(paso->Dato(4), QStringLiteral("944"));
    // Called directly because the disabled button cannot be pressed: typed texts stay, and empty
    // fields stay empty.
    paso->Recuperar_Domicilio_Social();
    QCOMPARE(paso->Dato(0)->text(), QStringLiteral("PLAZA NUEVA 1"));
    QCOMPARE(paso->Dato(4)->text(), QStringLiteral("944"));
    QCOMPARE(paso->Dato(1)->text(), QString());

    // Leaving shows message 7001 and keeps step 3 open; the stored row, including fields step 3
    // does not show, is untouched.
    Pulsar(Boton_Anterior());
    QCOMPARE(e_->mensajes.Mensajes(), QStringList{Texto(7001)});
    QCOMPARE(e_->Pantalla<FrmDat03>(), paso);
    QCOMPARE(Columna("DAGEDOMFISCAL"), QStringLiteral("CALLE ITURRIONDO 7, PABELLÓN 4"));
    QCOMPARE(Columna("DAGERAZSOCIAL"), QStringLiteral("MECANIZADOS ZUBIALDE, S.A."));
}

void TstDomicilio::preguntaFiscal_data()
{
    // The change is either made by Recuperar or a typed e-mail.
    QTest::addColumn<bool>("recuperar");  // else the telephone typed
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<bool>("sale");
    QTest::addColumn<QString>("final");   // DAGEEMAILFISCAL afterwards

    const QString antes = QStringLiteral("facturas@zubialde.example");
    const QString social = QStringLiteral("administracion@zubialde.example");
    // Yes stores the recovered e-mail and leaves; No leaves without storing; Cancel stays on the
    // step without storing.
    QTest::newRow("recuperar y si") << true << int(MessageDialog::SI) << true << social;
    QTest::newRow("recuperar y no") << true << int(MessageDialog::NO) << true << antes;
    QTest::newRow("recuperar y cancelar") << true << int(MessageDialog::CANCELADO) << false << antes;
    QTest::newRow("tecleado y si") << false << int(MessageDialog::SI) << true << "f@x.eus";
}

void TstDomicilio::preguntaFiscal()
{
    QFETCH(bool, recuperar);
    QFETCH(int, respuesta);
    QFETCH(bool, sale);
    QFETCH(QString, final);

    FrmDat03* paso = AbrirFiscal();
    QVERIFY(paso);
    if (recuperar)
        Pulsar(paso->BotonRecuperar());
    else
        Teclear(paso->Dato(3), QStringLiteral("f@x.eus"));
    // What the field shows before leaving, to check that Cancel keeps it.
    const QString mostrado = paso->Dato(3)->text();
    // The answer is set before the press so that the question receives it.
    e_->mensajes.Responder(static_cast<qint16>(respuesta));
    Pulsar(Boton_Principal());
    // One question only, message 5045 with title 9036.
    QCOMPARE(e_->mensajes.Mensajes(), QStringList{Texto(5045)});
    QCOMPARE(e_->mensajes.Titulos(), QStringList{Texto(9036)});
    // The list shows exactly when the answer lets the user leave.
    QCOMPARE(e_->ListaVisible(), sale);
    if (!sale) {
        QCOMPARE(e_->Pantalla<FrmDat03>(), paso);
        QCOMPARE(paso->Dato(3)->text(), mostrado);
    }
    QCOMPARE(Columna("DAGEEMAILFISCAL"), final);
}

void TstDomicilio::textosFiscalesQueVuelven()
{
    // Apostrophe, double quotes, º, Í and Ñ.
    const QString calle = QStringLiteral("TRAVESÍA D'ARTAGNAN, 5º \"Ñ\"");
    const QString correo = QStringLiteral("d'artagnan@ejemplo.eus");
    FrmDat03* paso = AbrirFiscal();
    QVERIFY(paso);
    Teclear(paso->Dato(0), QStringLiteral("travesía d'artagnan, 5º \"ñ\""));
    Teclear(paso->Dato(3), QStringLiteral("D'Artagnan@ejemplo.eus"));
    QCOMPARE(paso->Dato(0)->text(), calle);
    // Anterior writes without asking and shows step 2.
    Pulsar(Boton_Anterior());
    QVERIFY(e_->Pantalla<FrmDat02>());
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    QCOMPARE(Columna("DAGEDOMFISCAL"), calle);
    QCOMPARE(Columna("DAGEEMAILFISCAL"), correo);

    // Back to step 3: shown from the database, not flagged as changed.
    paso = e_->Hasta<FrmDat03>(3);
    QVERIFY(paso);
    QCOMPARE(paso->Dato(0)->text(), calle);
    QCOMPARE(paso->Dato(3)->text(), correo);
    QVERIFY(!paso->Hay_Cambios());
}

// Generates main, which runs every slot of the suite.
QTEST_MAIN(TstDomicilio)
#include "tst_domicilio.moc"
