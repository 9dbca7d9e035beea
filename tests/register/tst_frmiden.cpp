// The new-entity wizard inside the real main window, on real encrypted
// databases: the types of step 1, the layout and the three modes of step 2,
// the department step, and what each way of finishing writes.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "ApoyoIdentificacion.h"
#include "controls/CaptionBar.h"
#include "controls/DataGrid.h"
#include "register/FrmIDen1.h"
#include "register/FrmIDen2.h"
#include "register/FrmIDen3.h"
#include "shell/Campos.h"

// Drives the three-step new-entity wizard through the real main window and checks what each step
// shows and what each way out writes to the working and register databases. Each test function
// gets a new EntornoIdentificacion from init, which cleanup deletes. That environment supplies the
// databases, the window, the recorded message calls and the library warnings. The Paso helpers
// return whichever wizard screen is current, or null, so a test tells which step is shown by which
// helper answers. Tests reach step 2 through HastaPaso2 or DeclararNueva, type with Teclear, leave
// fields with Salir and press buttons with Pulsar, then read the stored rows back with SQL. Much
// of the wizard's state lives in globals such as gsNIF, gsDiscriminante, gbEntidadNueva and
// giIdioma, which tests both set and assert.
class TstFrmIDen : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before and cleanup after every test function, once per data row in the
    // data-driven ones, so each run starts from a newly built environment.
    void init();
    void cleanup();

    // Each name_data slot fills a table whose rows QtTest feeds one at a time, through QFETCH, to
    // the slot of the same name; a failing row is reported under its newRow name.
    void tipos_data();
    void tipos();
    void tiposIlegibles();
    void tipoSinElegir();
    void cambioDeTipo();
    void disposicion_data();
    void disposicion();
    void pasoDosIlegible();
    void validarDatos_data();
    void validarDatos();
    void entidadNuevaZAyZB();
    void cuerpoCorto_data();
    void cuerpoCorto();
    void autonomoLetra();
    void numeroCambiado();
    void letraIncorrectaAlAceptar();
    void cifRechazadoAlAceptar();
    void salirSinComprobar_data();
    void salirSinComprobar();
    void enterEnBotones_data();
    void enterEnBotones();
    void focoAlAbrir();
    void identificadorRechazado();
    void entidadDelRegistro();
    void entidadExistente();
    void modos();
    void eleccionSuperada_data();
    void eleccionSuperada();
    void baseDeTrabajoIlegible_data();
    void baseDeTrabajoIlegible();
    void departamentosDelRegistro();
    void departamentoNuevo();
    void departamentoDeEntidadNueva();
    void anteriorDesdeDepartamento();
    void cancelar();
    void altaSeleccionadaYComprobada_data();
    void altaSeleccionadaYComprobada();

private:
    // Each helper returns the wizard screen of that type currently shown, or null. Tests compare
    // the result with null, or with a pointer taken earlier, to tell whether the wizard moved on,
    // went back or stayed on the same screen.
    FrmIDen1* Paso1() const { return e_->Pantalla<FrmIDen1>(); }
    FrmIDen2* Paso2() const { return e_->Pantalla<FrmIDen2>(); }
    FrmIDen3* Paso3() const { return e_->Pantalla<FrmIDen3>(); }
    // From the entity list to step 2 with the type of that legal form.
    FrmIDen2* HastaPaso2(const QString& fj);
    // Step 2 of a new entity with the identifier and corporate name.
    FrmIDen2* DeclararNueva(const QString& fj, const QString& cuerpo, const QString& razon,
                            const QString& letra = {});
    // Rows come back as "discriminant|corporate name|department" for one NIF in its stored form,
    // such as " 87654323", ordered by discriminant so that ZA comes before ZB.
    QStringList Entidades(const char* nif) const;

    // Created in init, or again with true in altaSeleccionadaYComprobada, and deleted in cleanup;
    // it is null between tests.
    EntornoIdentificacion* e_ = nullptr;
};

void TstFrmIDen::init()
{
    // Reset before every test because tipos switches gsIdioma and giIdioma to run its rows in the
    // other language, while the expected texts in the other tests are the "C" ones.
    giIdioma = 1;
    gsIdioma = QStringLiteral("C");
    e_ = new EntornoIdentificacion;
    // Stops the test at once if the environment's databases are not valid, before any step depends
    // on them.
    QVERIFY(e_->bases.Valida());
}

void TstFrmIDen::cleanup()
{
    // The next test gets a new EntornoIdentificacion from init, never this one.
    delete e_;
    e_ = nullptr;
}

FrmIDen2* TstFrmIDen::HastaPaso2(const QString& fj) { return e_->HastaPaso2(fj); }

FrmIDen2* TstFrmIDen::DeclararNueva(const QString& fj, const QString& cuerpo, const QString& razon,
                                    const QString& letra)
{
    // Null means step 2 could not be reached, as pasoDosIlegible provokes, so every caller
    // QVERIFYs the result.
    FrmIDen2* paso2 = HastaPaso2(fj);
    if (!paso2)
        return nullptr;
    // For a form with a letter, typing the body and leaving the field runs the search that enables
    // Boton(5). Without Salir, the declare-new button would keep the disabled state that
    // disposicion shows step 2 starting with.
    Teclear(paso2->Dato(1), cuerpo);
    Salir(paso2->Dato(1));
    // An empty legal form means the self-employed option, whose identifier needs its check letter
    // in Dato(2) before the search will enable anything; the other forms hide that field.
    if (fj.isEmpty()) {
        Teclear(paso2->Dato(2), letra);
        Salir(paso2->Dato(2));
    }
    // Boton(5) declares the entity new, which enables and focuses the corporate-name field Dato(3)
    // typed next, as modos checks.
    Pulsar(paso2->Boton(5));
    // The name is typed but the field is not left; each caller finishes with Aceptar, Siguiente or
    // Cancelar.
    Teclear(paso2->Dato(3), razon);
    return paso2;
}

QStringList TstFrmIDen::Entidades(const char* nif) const
{
    // The department is concatenated too. In standard SQL a NULL operand makes the whole row NULL,
    // so expected strings such as "ZA|NUEVA SL|" also check that an entity without a department is
    // stored with an empty string.
    return e_->Columna(e_->bases.Trabajo(),
                       "SELECT DAGEDISCRI || '|' || DAGERAZSOCIAL || '|' || DAGEDEPARTAMENTO FROM TBBSDAGE "
                       "WHERE DAGENIF = ? ORDER BY DAGEDISCRI",
                       {nif});
}

// --- Back on the list ---------------------------------------------------------

void TstFrmIDen::altaSeleccionadaYComprobada_data()
{
    QTest::addColumn<QString>("fj");
    QTest::addColumn<QString>("cuerpo");
    QTest::addColumn<QString>("departamento");  // of the register's public body
    QTest::addColumn<bool>("nueva");            // declared new, not taken over
    QTest::addColumn<QString>("discri");        // what it is stored under
    QTest::addColumn<bool>("completa");

    // The demo register: a cooperative and two departments declared in full
    // in earlier years, another department without representative or
    // account, a company whose older representative has no type.
    QTest::newRow("cooperativa completa") << "F" << "20582037" << "" << false << "01" << true;
    QTest::newRow("departamento completo") << "P" << "4803971C" << "SERVICIOS SOCIALES" << false << "01" << true;
    QTest::newRow("departamento incompleto") << "P" << "4803971C" << "MEDIO AMBIENTE" << false << "03" << false;
    QTest::newRow("representante sin tipo") << "B" << "20764189" << "" << false << "01" << false;
    // The new row takes ZA, the first discriminant a new entity gets (see entidadNuevaZAyZB), and
    // is expected incomplete.
    QTest::newRow("nueva") << "B" << "12345674" << "" << true << "ZA" << false;
}

void TstFrmIDen::altaSeleccionadaYComprobada()
{
    // Aceptar writes the entity and goes back to the list, which selects
    // it (not row 1), in the colour its data deserve: one taken over
    // complete is complete at once.
    QFETCH(QString, fj);
    QFETCH(QString, cuerpo);
    QFETCH(QString, departamento);
    QFETCH(bool, nueva);
    QFETCH(QString, discri);
    QFETCH(bool, completa);

    // Replaces init's environment with one built with true, which the rows' comment describes as
    // the demo register; cleanup deletes this one as usual.
    delete e_;
    e_ = new EntornoIdentificacion(true);
    QVERIFY(e_->bases.Valida());
    // New rows go through DeclararNueva with a fixed name; the other rows reach step 2 bare and
    // take the register row below.
    FrmIDen2* paso2 = nueva ? DeclararNueva(fj, cuerpo, QStringLiteral("NUEVA PRUEBA, S.L.")) : HastaPaso2(fj);
    QVERIFY(paso2);
    // Exactly one register row must match the identifier, so Boton(4) takes that row without any
    // choice being made.
    if (!nueva) {
        Teclear(paso2->Dato(1), cuerpo);
        Salir(paso2->Dato(1));
        QCOMPARE(paso2->GridENT()->ContarFilas(), 1);
        Pulsar(paso2->Boton(4));
    }
    // Without a department, Aceptar (Boton(3)) writes from step 2. With one, Boton(2) leads to
    // step 3, where the department is picked and Boton(2) writes.
    if (departamento.isEmpty()) {
        Pulsar(paso2->Boton(3));
    } else {
        Pulsar(paso2->Boton(2));
        FrmIDen3* paso3 = Paso3();
        QVERIFY(paso3);
        DataGrid* departamentos = paso3->GridENT();
        const int columna = departamentos->ColumnaPorNombre(QStringLiteral("DEPARTAMENTO"));
        // Rows are numbered from 1. Every row whose DEPARTAMENTO matches becomes current, so with
        // duplicates the last one wins; with no match, the check on Dato(4) below fails.
        for (int fila = 1; fila <= departamentos->ContarFilas(); ++fila)
            if (QString::fromStdString(departamentos->ValorColumna(fila, columna).Texto()) == departamento)
                departamentos->EstablecerFilaActual(fila);
        // Boton(3) of step 3 takes the current row into Dato(4), which must then show the
        // department looked for.
        Pulsar(paso3->Boton(3));
        QCOMPARE(paso3->Dato(4)->text(), departamento);
        Pulsar(paso3->Boton(2));
    }
    // Whichever way it finished, the wizard must be gone, with no message call recorded.
    QVERIFY(e_->ListaVisible());
    QVERIFY(e_->mensajes.Llamadas().isEmpty());

    // The value from NIF_Almacenado is used as the DAGENIF key. The query must return exactly one
    // DAGEDATOSCOR, read as text: "1" when complete, "0" otherwise.
    const std::string nif = NIF_Almacenado(fj, cuerpo).toStdString();
    const QStringList marca = e_->Columna(e_->bases.Trabajo(),
                                          "SELECT DAGEDATOSCOR FROM TBBSDAGE WHERE DAGENIF = ? AND DAGEDISCRI = ?",
                                          {nif, discri.toStdString()});
    QCOMPARE(marca, QStringList{completa ? QStringLiteral("1") : QStringLiteral("0")});
    // The list has it selected, green and exportable or red.
    FrmEntid* lista = e_->ventana->Lista();
    DataGrid* entidades = lista->Entidades();
    // With more than three rows listed, the checks below cannot pass merely because the list holds
    // a single row.
    QVERIFY(entidades->ContarFilas() > 3);
    QCOMPARE(QString::fromStdString(entidades->ValorColumna(FrmEntid::COL_NIF).Texto()), cuerpo);
    QCOMPARE(QString::fromStdString(entidades->ValorColumna(FrmEntid::COL_DISCRIMINANTE).Texto()), discri);
    // Entidad_Elegida must agree with the entity of the highlighted row, so the list's chosen
    // entity is the one it shows selected.
    QVERIFY(lista->Entidad_Elegida() == lista->Entidad_De_La_Fila());
    // The selection is green for complete and red for incomplete. Boton(4) of the list and an
    // empty subtitle on the selection bar follow the same flag.
    QCOMPARE(entidades->ColorSeleccion(), completa ? QColor(48, 152, 64) : QColor(255, 128, 128));
    QCOMPARE(lista->Boton(4)->isEnabled(), completa);
    QCOMPARE(lista->BarraSeleccion()->Subtitulo().isEmpty(), completa);
}

// --- Step 1 ------------------------------------------------------------------

void TstFrmIDen::tipos_data()
{
    QTest::addColumn<int>("filas");
    QTest::addColumn<QString>("idioma");
    QTest::addColumn<QString>("primera");
    QTest::addColumn<QString>("septima");
    QTest::addColumn<QString>("ultima");
    // text() returns the raw label, in which "&&" stands for the single ampersand a Qt button
    // shows. The table-based rows carry it, while the built-in texts say "y" or "eta".
    QTest::newRow("12 filas") << 12 << "C" << QStringLiteral("A.- Sociedades anónimas")
                              << QStringLiteral("G.- Asociaciones && otros tipos") << QStringLiteral("Autónomos");
    QTest::newRow("12 filas en euskera") << 12 << "E" << QStringLiteral("A.- Sozietate anonimoak")
                                         << QStringLiteral("G.- Elkarteak eta beste mota batzuk")
                                         << QStringLiteral("Autonomoak");
    // With a 13th row in the table, option 12 shows that row's text; with 12 rows, or none, it
    // shows the fixed self-employed label.
    QTest::newRow("13 filas") << 13 << "C" << QStringLiteral("A.- Sociedades anónimas")
                              << QStringLiteral("G.- Asociaciones && otros tipos")
                              << QStringLiteral("Z.- Autónomos de la tabla");
    // With no rows, the options fall back to texts in another style, "A. " rather than "A.- ", in
    // both languages.
    QTest::newRow("tabla vacia") << 0 << "C" << QStringLiteral("A. Sociedades Anónimas")
                                 << QStringLiteral("G. Asociaciones y otros tipos no definidos")
                                 << QStringLiteral("Autónomos");
    QTest::newRow("tabla vacia en euskera") << 0 << "E" << QStringLiteral("A. Sozietate anonimoak")
                                            << QStringLiteral("G. Elkarteak eta zehaztu gabeko beste mota batzuk")
                                            << QStringLiteral("Autonomoak");
}

void TstFrmIDen::tipos()
{
    QFETCH(int, filas);
    QFETCH(QString, idioma);
    QFETCH(QString, primera);
    QFETCH(QString, septima);
    QFETCH(QString, ultima);
    // The row count of each case is handed to Auxiliares before startup.
    QVERIFY(e_->Auxiliares(filas));
    QVERIFY(e_->Arrancar());
    // The language globals change after Arrancar but before Nueva, so the expectations rely on
    // step 1 reading them when it opens. giIdioma is 1 for "C" and 2 for "E".
    gsIdioma = idioma;
    giIdioma = idioma == QLatin1String("C") ? 1 : 2;
    Pulsar(e_->ventana->Lista()->Boton(0));
    FrmIDen1* paso1 = Paso1();
    QVERIFY(paso1);
    // While the wizard shows, the list is hidden and the bar disabled; other tests check that both
    // come back on each way out.
    QVERIFY(!e_->ListaVisible());
    QVERIFY(!e_->BarraHabilitada());
    QCOMPARE(paso1->TIPENT(0)->text(), primera);
    QCOMPARE(paso1->TIPENT(6)->text(), septima);
    QCOMPARE(paso1->TIPENT(12)->text(), ultima);
    QCOMPARE(paso1->Boton(1)->text(), idioma == QLatin1String("C") ? QStringLiteral("SIGUIENTE")
                                                                    : QStringLiteral("HURRENGOA"));
    // Nueva has emptied the choice.
    for (int i = 0; i < FrmIDen1::OPCIONES; ++i)
        QVERIFY(!paso1->TIPENT(i)->isChecked());

    // The self-employed option gives no legal-form letter, whatever it shows.
    Elegir(paso1->TIPENT(12));
    Pulsar(paso1->Boton(1));
    QVERIFY(Paso2());
    // giTipoEntidad keeps the option's index, 12, even in the 13-row case whose label starts with
    // a letter.
    QCOMPARE(gsFJ, QString());
    QCOMPARE(giTipoEntidad, qint16(12));
}

void TstFrmIDen::tiposIlegibles()
{
    // With CONFORJUR dropped from the auxiliary base, Nueva must not open step 1 at all.
    QVERIFY(e_->bases.Ejecutar(e_->bases.Auxiliar(), "DROP TABLE CONFORJUR"));
    QVERIFY(e_->Arrancar());
    Pulsar(e_->ventana->Lista()->Boton(0));
    // Straight back, with the library's message only.
    QVERIFY(!Paso1());
    QVERIFY(e_->ListaVisible());
    QVERIFY(e_->BarraHabilitada());
    // mensajes, the wizard's own message calls, stays empty; the failure shows only as a warning
    // in avisos.
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    QVERIFY(!e_->avisos.Avisos().empty());
}

void TstFrmIDen::tipoSinElegir()
{
    QVERIFY(e_->Auxiliares());
    QVERIFY(e_->Arrancar());
    Pulsar(e_->ventana->Lista()->Boton(0));
    FrmIDen1* paso1 = Paso1();
    QVERIFY(paso1);
    Pulsar(paso1->Boton(1));
    // Siguiente with no option checked gives one message of type 0 and keeps the very same step-1
    // screen, not a new one.
    QCOMPARE(e_->mensajes.Mensajes(), QStringList{QStringLiteral("Debe seleccionar una opción.")});
    QCOMPARE(e_->mensajes.Titulos(), QStringList{QStringLiteral("Datos incompletos.")});
    QCOMPARE(e_->mensajes.Llamadas().first().tipo, qint16(0));
    QCOMPARE(Paso1(), paso1);

    // Boton(0) on step 1 is Cancelar: the wizard closes, and the list and bar come back.
    Pulsar(paso1->Boton(0));
    QVERIFY(!Paso1());
    QVERIFY(e_->ListaVisible());
    QVERIFY(e_->BarraHabilitada());
}

void TstFrmIDen::cambioDeTipo()
{
    QVERIFY(e_->Auxiliares());
    // The register row makes the identifier findable, so the search run on return has exactly one
    // row to show.
    QVERIFY(e_->EntidadRegistro("B", " 12345674", "01", "REGISTRO SL"));
    FrmIDen2* paso2 = HastaPaso2(QStringLiteral("B"));
    QVERIFY(paso2);
    // Step 2 stores nothing when going back: the state shows again.
    gsNIF = QStringLiteral("12345674");
    gsRazonSocial = QStringLiteral("REGISTRO SL");
    gsDiscriminante = QStringLiteral("01");
    gsDepartamento = QStringLiteral("X");
    // The globals set above are what step 2 shows when it is reached again. The identifier typed
    // here is never stored, so 12345674 comes back rather than 87654323.
    Teclear(paso2->Dato(1), QStringLiteral("87654323"));
    // Boton(0) of step 2 is Anterior; back on step 1, type B is still checked as TIPENT(1).
    Pulsar(paso2->Boton(0));
    FrmIDen1* paso1 = Paso1();
    QVERIFY(paso1);
    QVERIFY(paso1->TIPENT(1)->isChecked());
    Pulsar(paso1->Boton(1));
    paso2 = Paso2();
    QVERIFY(paso2);
    QCOMPARE(paso2->Dato(1)->text(), QStringLiteral("12345674"));
    // The identifier shown has been searched for at once.
    QCOMPARE(paso2->GridENT()->ContarFilas(), 1);
    QVERIFY(paso2->Boton(5)->isEnabled());

    // Another type empties the identification.
    Pulsar(paso2->Boton(0));
    paso1 = Paso1();
    QVERIFY(paso1);
    // Choosing TIPENT(0) gives form A and index 0. Because the type differs from before, gsNIF,
    // gsDiscriminante, gsRazonSocial and gsDepartamento are all cleared, including the X set
    // earlier.
    Elegir(paso1->TIPENT(0));
    Pulsar(paso1->Boton(1));
    QCOMPARE(gsFJ, QStringLiteral("A"));
    QCOMPARE(giTipoEntidad, qint16(0));
    for (const QString* valor : {&gsNIF, &gsDiscriminante, &gsRazonSocial, &gsDepartamento})
        QVERIFY(valor->isEmpty());
    QVERIFY(Paso2());
    QVERIFY(Paso2()->Dato(1)->text().isEmpty());
}

// --- Step 2: layout -----------------------------------------------------------

void TstFrmIDen::disposicion_data()
{
    // forma: Dato(0) and its label shown. letra: letter field shown. clasificacion: ClaEnt and its
    // label shown. entradas: combo entries. siguiente: Boton(2) shown instead of Boton(3).
    QTest::addColumn<QString>("fj");
    QTest::addColumn<bool>("forma");
    QTest::addColumn<bool>("letra");
    QTest::addColumn<bool>("clasificacion");
    QTest::addColumn<int>("entradas");
    QTest::addColumn<bool>("siguiente");
    QTest::newRow("autonomo") << "" << false << true << false << 0 << false;
    QTest::newRow("B") << "B" << true << false << false << 0 << false;
    QTest::newRow("G") << "G" << true << false << true << 2 << false;
    // P, Q and S go on to step 3; G, Q and S carry classifications, with 2, 2 and 1 entries. Only
    // the self-employed row shows the letter instead of the form.
    QTest::newRow("P") << "P" << true << false << false << 0 << true;
    QTest::newRow("Q") << "Q" << true << false << true << 2 << true;
    QTest::newRow("S") << "S" << true << false << true << 1 << true;
}

void TstFrmIDen::disposicion()
{
    QFETCH(QString, fj);
    QFETCH(bool, forma);
    QFETCH(bool, letra);
    QFETCH(bool, clasificacion);
    QFETCH(int, entradas);
    QFETCH(bool, siguiente);
    QVERIFY(e_->Auxiliares());
    FrmIDen2* paso2 = HastaPaso2(fj);
    QVERIFY(paso2);

    QCOMPARE(paso2->Dato(0)->isVisible(), forma);
    QCOMPARE(paso2->Etiqueta(0)->isVisible(), forma);
    // Even when hidden, Dato(0) holds the form letter, empty for the self-employed row, and it is
    // always locked.
    QCOMPARE(paso2->Dato(0)->text(), fj);
    QVERIFY(Campo_Bloqueado(paso2->Dato(0)));
    QCOMPARE(paso2->Dato(2)->isVisible(), letra);
    QCOMPARE(paso2->ClaEnt()->isVisible(), clasificacion);
    QCOMPARE(paso2->Etiqueta(2)->isVisible(), clasificacion);
    // An empty combo is disabled, and a filled one starts with no entry chosen (-1), which
    // validarDatos shows Aceptar refusing.
    QCOMPARE(paso2->ClaEnt()->count(), entradas);
    QCOMPARE(paso2->ClaEnt()->isEnabled(), entradas > 0);
    QCOMPARE(paso2->ClaEnt()->currentIndex(), -1);
    // Exactly one of Boton(2) and Boton(3) shows: forms that continue to step 3 offer Boton(2),
    // and the rest finish with Aceptar.
    QCOMPARE(paso2->Boton(2)->isVisible(), siguiente);
    QCOMPARE(paso2->Boton(3)->isVisible(), !siguiente);
    // Until a search runs, taking a register row (Boton(4)) and declaring new (Boton(5)) are off.
    // Boton(6) is hidden, the name field is disabled and the discriminant field Dato(5) is hidden.
    QVERIFY(!paso2->Boton(4)->isEnabled());
    QVERIFY(!paso2->Boton(5)->isEnabled());
    QVERIFY(!paso2->Boton(6)->isVisible());
    QVERIFY(!paso2->Dato(3)->isEnabled());
    QVERIFY(!paso2->Dato(5)->isVisible());
    // Searching: the identifier has the focus, in yellow.
    QVERIFY(paso2->Dato(1)->hasFocus());
    QCOMPARE(Color_Campo(paso2->Dato(1)), ColorFoco());
    if (letra) {
        // The letter sits right after the identifier, which moves left.
        QCOMPARE(paso2->Etiqueta(1)->x(), 120 / 15);
        // Integer division gives 8 pixels for the label and 128 for the identifier. The letter
        // then starts one pixel past the identifier's right edge, on the same line, and takes Tab
        // focus, so Tab from the identifier reaches it.
        QCOMPARE(paso2->Dato(1)->x(), 1920 / 15);
        QCOMPARE(paso2->Dato(2)->x(), paso2->Dato(1)->x() + paso2->Dato(1)->width() + 1);
        QCOMPARE(paso2->Dato(2)->y(), paso2->Dato(1)->y());
        QVERIFY(paso2->Dato(2)->focusPolicy() & Qt::TabFocus);
    }
    // Only the "1.-" prefix is checked, because itemText(0).mid(3) drops three characters:
    // "1.-Asociaciones" rebuilds itself, while "A.-Asociaciones" would become "1.-Asociaciones"
    // and fail.
    if (entradas > 0)
        QCOMPARE(paso2->ClaEnt()->itemText(0), QStringLiteral("1.-") + paso2->ClaEnt()->itemText(0).mid(3));
    // For G the entries are numbered from 1, and the row of the form itself is left out.
    if (fj == QLatin1String("G")) {
        // In COD_FJ order, without the row of the form itself.
        QCOMPARE(paso2->ClaEnt()->itemText(0), QStringLiteral("1.-Asociaciones"));
        QCOMPARE(paso2->ClaEnt()->itemText(1), QStringLiteral("2.-Fundaciones"));
    }
}

void TstFrmIDen::pasoDosIlegible()
{
    QVERIFY(e_->Auxiliares());
    // Auxiliares first builds the auxiliary tables; TBBSFJES is then dropped, so step 1 works
    // while step 2 fails to load.
    QVERIFY(e_->bases.Ejecutar(e_->bases.Auxiliar(), "DROP TABLE TBBSFJES"));
    QVERIFY(!HastaPaso2(QStringLiteral("B")));
    QCOMPARE(e_->mensajes.Mensajes(), QStringList{QStringLiteral("No se puede cargar la pantalla.")});
    QCOMPARE(e_->mensajes.Titulos(), QStringList{QStringLiteral("Identificación de la entidad.")});
    // On that failure the whole wizard closes, step 1 included, after a single message.
    QVERIFY(!Paso1());
    QVERIFY(e_->ListaVisible());
    QVERIFY(e_->BarraHabilitada());
}

// --- Step 2: checks before writing --------------------------------------------

void TstFrmIDen::validarDatos_data()
{
    QTest::addColumn<QString>("fj");
    QTest::addColumn<QString>("cuerpo");
    QTest::addColumn<QString>("letra");
    QTest::addColumn<int>("clasificacion");
    QTest::addColumn<QString>("razon");
    QTest::addColumn<QString>("mensaje");
    // foco is the objectName of the widget expected to hold the focus after the refusal, for
    // example "Dato_1" or "ClaEnt".
    QTest::addColumn<QString>("foco");
    // Each row is valid up to the check that refuses it, and every later check would refuse too.
    QTest::newRow("sin NIF") << "G" << "   " << "" << -1 << "" << "Debe indicar el NIF de la entidad."
                             << "Dato_1";
    // Rows with an empty fj are self-employed and need the letter; 12345678 with T then fails the
    // letter check.
    QTest::newRow("sin letra") << "" << "12345678" << "" << -1 << "" << "Debe indicar la letra del NIF."
                               << "Dato_2";
    QTest::newRow("NIF incorrecto") << "G" << "12345675" << "" << -1 << "" << "El NIF es incorrecto."
                                    << "Dato_1";
    QTest::newRow("letra incorrecta") << "" << "12345678" << "T" << -1 << "" << "El NIF es incorrecto."
                                      << "Dato_1";
    // 12345674 passes for G, so the missing classification (-1) is what stops it. The next row
    // chooses entry 0 and fails only on the blank name.
    QTest::newRow("sin clasificacion") << "G" << "12345674" << "" << -1 << ""
                                       << "Debe indicar la clasificación de la entidad."
                                       << "ClaEnt";
    QTest::newRow("sin razon social") << "G" << "12345674" << "" << 0 << "  "
                                      << "Debe indicar la razón social."
                                      << "Dato_3";
}

void TstFrmIDen::validarDatos()
{
    QFETCH(QString, fj);
    QFETCH(QString, cuerpo);
    QFETCH(QString, letra);
    QFETCH(int, clasificacion);
    QFETCH(QString, razon);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    QVERIFY(e_->Auxiliares());
    FrmIDen2* paso2 = HastaPaso2(fj);
    QVERIFY(paso2);
    // Aceptar's own checks: set as the program would show them, with the
    // focus away from the fields, so that no field is left on the way.
    paso2->Boton(3)->setFocus();
    paso2->Dato(1)->setText(cuerpo);
    paso2->Dato(2)->setText(letra);
    paso2->ClaEnt()->setCurrentIndex(clasificacion);
    // "  " is not empty, so the blank-name row takes this branch: it declares the entity new and
    // types two spaces that Aceptar must then refuse.
    if (!razon.isEmpty()) {
        // The corporate name of a new entity.
        Salir(paso2->Dato(1));
        Pulsar(paso2->Boton(5));
        Teclear(paso2->Dato(3), razon);
        paso2->Boton(3)->setFocus();
    }
    // Leaving the identifier above may record calls of its own. Clearing them leaves only
    // Aceptar's, and the last one recorded is the one compared.
    e_->mensajes.Limpiar();
    Pulsar(paso2->Boton(3));
    QVERIFY(!e_->mensajes.Llamadas().isEmpty());
    const MensajeGrabado::Llamada ultima = e_->mensajes.Llamadas().last();
    QCOMPARE(ultima.mensaje, mensaje);
    QCOMPARE(ultima.titulo, QStringLiteral("Identificación de la entidad."));
    QCOMPARE(ultima.tipo, qint16(0));
    // Each refusal here is a type-0 message with botones 0 and the identification title.
    QCOMPARE(ultima.botones, qint16(0));
    QCOMPARE(Paso2(), paso2);
    // With no focus widget the name is empty, which matches no row.
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), foco);
    // A field given the focus back is highlighted.
    if (auto* campo = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        QCOMPARE(Color_Campo(campo), ColorFoco());
    // Nothing reaches TBBSDAGE when Aceptar refuses.
    QVERIFY(e_->Leer(e_->bases.Trabajo(), "SELECT * FROM TBBSDAGE").empty());
}

// --- Step 2: writing ------------------------------------------------------------

void TstFrmIDen::entidadNuevaZAyZB()
{
    QVERIFY(e_->Auxiliares());
    // The register knows the identifier under another name: declared new all the same.
    QVERIFY(e_->EntidadRegistro("B", " 87654323", "01", "ANTIGUA SL"));
    FrmIDen2* paso2 = DeclararNueva(QStringLiteral("B"), QStringLiteral("87654323"), QStringLiteral("NUEVA SL"));
    QVERIFY(paso2);
    // Aceptar on a new entity writes and closes step 2 without any message.
    Pulsar(paso2->Boton(3));
    QVERIFY(!Paso2());
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    // The stored NIF is a leading space followed by the eight-character body; the new entity takes
    // ZA, and its department is empty.
    QCOMPARE(Entidades(" 87654323"), QStringList{QStringLiteral("ZA|NUEVA SL|")});
    QCOMPARE(gsNIF, QStringLiteral(" 87654323"));
    QCOMPARE(gsDiscriminante, QStringLiteral("ZA"));

    // The list shows it, red until its data are complete, with the toolbar back.
    QVERIFY(e_->ListaVisible());
    QVERIFY(e_->BarraHabilitada());
    DataGrid* lista = e_->ventana->Lista()->Entidades();
    QCOMPARE(lista->ContarFilas(), 1);
    // The list shows the body without the leading space.
    QCOMPARE(lista->ValorColumna(1, FrmEntid::COL_NIF).Texto(), std::string("87654323"));
    // Only the hue is compared, so any shade of red passes.
    QCOMPARE(lista->ColorTexto(1).hslHue(), QColor(192, 0, 0).hslHue());
    QVERIFY(!lista->ValorColumna(1, FrmEntid::COL_COMPLETA).Booleano());

    // An empty contact, the documents of its legal form, and its register row.
    const auto contacto = e_->Leer(e_->bases.Trabajo(), "SELECT PECOFJ, PECONOMBRE FROM TBBSPECO WHERE PECONIF = ? AND PECODISCRI = ?",
                                   {" 87654323", "ZA"});
    QCOMPARE(contacto.size(), size_t(1));
    QCOMPARE(contacto[0][0].Texto(), std::string("B"));
    QCOMPARE(contacto[0][1].Texto(), std::string());
    QCOMPARE(e_->Columna(e_->bases.Trabajo(),
                         "SELECT DOCUCODDOC FROM TBBSDOCU WHERE DOCUNIF = ? AND DOCUDISCRI = ? ORDER BY 1",
                         {" 87654323", "ZA"}),
             (QStringList{QStringLiteral("CIF"), QStringLiteral("ESCRITURA")}));
    // The register gains the ZA row beside its existing 01 row under the same NIF.
    QCOMPARE(e_->Columna(e_->bases.Referencia(),
                         "SELECT REEFDISCRI || '|' || REEFRAZSOCIAL FROM TBBSREEF WHERE REEFNIF = ? ORDER BY 1",
                         {" 87654323"}),
             (QStringList{QStringLiteral("01|ANTIGUA SL"), QStringLiteral("ZA|NUEVA SL")}));
    // Nothing of the register entity was carried over.
    QVERIFY(e_->Leer(e_->bases.Trabajo(), "SELECT * FROM TBBSREPR").empty());

    // A second one with the same identifier.
    paso2 = DeclararNueva(QStringLiteral("B"), QStringLiteral("87654323"), QStringLiteral("OTRA SL"));
    QVERIFY(paso2);
    Pulsar(paso2->Boton(3));
    QVERIFY(!Paso2());
    // A second new entity with the same identifier takes ZB, the discriminant after ZA, and the
    // list then shows both.
    QCOMPARE(Entidades(" 87654323"),
             (QStringList{QStringLiteral("ZA|NUEVA SL|"), QStringLiteral("ZB|OTRA SL|")}));
    QCOMPARE(e_->ventana->Lista()->Entidades()->ContarFilas(), 2);
}

void TstFrmIDen::cuerpoCorto_data()
{
    QTest::addColumn<QString>("fj");
    QTest::addColumn<QString>("cuerpo");
    QTest::addColumn<QString>("letra");
    QTest::addColumn<QString>("almacenado");
    // Worked: an entity's "1234563" is padded to "01234563" and gets the leading space, giving "
    // 01234563". A person's "1234567" becomes "01234567" behind a "0", giving "001234567", with
    // the letter kept out.
    QTest::newRow("entidad de 7 cifras") << "A" << "1234563" << "" << " 01234563";
    QTest::newRow("persona de 7 cifras") << "" << "1234567" << "L" << "001234567";
    // Only a number is padded.
    QTest::newRow("extranjero") << "" << "X123456" << "S" << "0X123456";
}

void TstFrmIDen::cuerpoCorto()
{
    QFETCH(QString, fj);
    QFETCH(QString, cuerpo);
    QFETCH(QString, letra);
    QFETCH(QString, almacenado);
    QVERIFY(e_->Auxiliares());
    FrmIDen2* paso2 = DeclararNueva(fj, cuerpo, QStringLiteral("CORTA"), letra);
    QVERIFY(paso2);
    Pulsar(paso2->Boton(3));
    QVERIFY(!Paso2());
    // The working base and the register each hold exactly one row, with the same stored NIF.
    QCOMPARE(e_->Columna(e_->bases.Trabajo(), "SELECT DAGENIF FROM TBBSDAGE"), QStringList{almacenado});
    QCOMPARE(e_->Columna(e_->bases.Referencia(), "SELECT REEFNIF FROM TBBSREEF"), QStringList{almacenado});
}

void TstFrmIDen::autonomoLetra()
{
    QVERIFY(e_->Auxiliares());
    // An empty legal form opens the self-employed layout, which has the letter field.
    FrmIDen2* paso2 = HastaPaso2(QString());
    QVERIFY(paso2);
    // Refused characters never reach the field.
    Teclear(paso2->Dato(1), QStringLiteral("1234ç5678"));
    // The ç is dropped on input, leaving the eight digits.
    QCOMPARE(paso2->Dato(1)->text(), QStringLiteral("12345678"));
    Salir(paso2->Dato(1));
    // Leaving the number moves the focus to the letter; with no valid letter yet, declaring new
    // stays off.
    QVERIFY(paso2->Dato(2)->hasFocus());
    QVERIFY(!paso2->Boton(5)->isEnabled());

    // A wrong letter is refused with 5008 and stays as typed, the focus
    // highlighted in it.
    Teclear(paso2->Dato(2), QStringLiteral("t"));
    // The letter is uppercased as it is typed.
    QCOMPARE(paso2->Dato(2)->text(), QStringLiteral("T"));
    Salir(paso2->Dato(2));
    QCOMPARE(paso2->Dato(2)->text(), QStringLiteral("T"));
    QVERIFY(paso2->Dato(2)->hasFocus());
    QCOMPARE(Color_Campo(paso2->Dato(2)), ColorFoco());
    QCOMPARE(e_->mensajes.Mensajes(), QStringList{QStringLiteral("El NIF es incorrecto.")});
    QCOMPARE(e_->mensajes.Titulos(), QStringList{QStringLiteral("Identificación de la entidad.")});
    QVERIFY(!paso2->Boton(5)->isEnabled());
    e_->mensajes.Limpiar();

    // Z fits 12345678: 12345678 mod 23 is 14, which the DNI check-letter rule maps to Z. Leaving
    // the letter now enables Boton(5).
    Teclear(paso2->Dato(2), QStringLiteral("z"));
    Salir(paso2->Dato(2));
    QVERIFY(paso2->Boton(5)->isEnabled());
    Pulsar(paso2->Boton(5));
    QVERIFY(paso2->Dato(3)->hasFocus());
    Teclear(paso2->Dato(3), QStringLiteral("pérez garcía, juan"));
    // The name is uppercased as typed, with its accents kept.
    QCOMPARE(paso2->Dato(3)->text(), QStringLiteral("PÉREZ GARCÍA, JUAN"));
    Pulsar(paso2->Boton(3));
    QVERIFY(!Paso2());
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    const auto filas = e_->Leer(e_->bases.Trabajo(), "SELECT DAGEFJ, DAGENIF, DAGEDISCRI, DAGERAZSOCIAL FROM TBBSDAGE");
    QCOMPARE(filas.size(), size_t(1));
    // A self-employed row has no legal form, and its NIF is "0" plus the body; gsLetraNIF keeps
    // the letter apart.
    QCOMPARE(filas[0][0].Texto(), std::string());
    QCOMPARE(filas[0][1].Texto(), std::string("012345678"));
    QCOMPARE(filas[0][2].Texto(), std::string("ZA"));
    QCOMPARE(filas[0][3].Texto(), std::string("PÉREZ GARCÍA, JUAN"));
    QCOMPARE(gsLetraNIF, QStringLiteral("Z"));
}

void TstFrmIDen::numeroCambiado()
{
    QVERIFY(e_->Auxiliares());
    // The register stores the person as "045839162": "0" plus the body, with the letter apart.
    QVERIFY(e_->EntidadRegistro("", "045839162", "01", "PERSONA DEL REGISTRO"));
    FrmIDen2* paso2 = HastaPaso2(QString());
    QVERIFY(paso2);
    Teclear(paso2->Dato(1), QStringLiteral("45839162"));
    Salir(paso2->Dato(1));
    Teclear(paso2->Dato(2), QStringLiteral("R"));
    Salir(paso2->Dato(2));
    // Number and letter R together find that one row and enable declaring new.
    QCOMPARE(paso2->GridENT()->ContarFilas(), 1);
    QVERIFY(paso2->Boton(5)->isEnabled());

    // Another number: Tab goes on to its letter, which no longer matches.
    Teclear(paso2->Dato(1), QStringLiteral("12345678"));
    // Tab moves on without checking the letter, even though the letter now belongs to a different
    // number.
    QTest::keyClick(paso2->Dato(1), Qt::Key_Tab);
    QVERIFY(paso2->Dato(2)->hasFocus());
    QCOMPARE(Color_Campo(paso2->Dato(2)), ColorFoco());
    QCOMPARE(Color_Campo(paso2->Dato(1)), ColorNormal());
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    // What was found for the old number is gone.
    QCOMPARE(paso2->GridENT()->ContarFilas(), 0);
    QVERIFY(!paso2->Boton(5)->isEnabled());

    // Back to the number by a click: the letter holds nothing either.
    QTest::mouseClick(paso2->Dato(1), Qt::LeftButton);
    QVERIFY(paso2->Dato(1)->hasFocus());
    // Clicking between the number and the letter raises no message; the pair is checked only when
    // the focus leaves it.
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    // And into the letter by a click.
    QTest::mouseClick(paso2->Dato(2), Qt::LeftButton);
    QVERIFY(paso2->Dato(2)->hasFocus());
    QVERIFY(e_->mensajes.Llamadas().isEmpty());

    // Leaving the pair with the letter still wrong is refused, with 5008.
    QTest::keyClick(paso2->Dato(2), Qt::Key_Tab);
    QVERIFY(paso2->Dato(2)->hasFocus());
    // The refused letter stays as typed, and no other field takes the focus.
    QCOMPARE(paso2->Dato(2)->text(), QStringLiteral("R"));
    QCOMPARE(e_->mensajes.Mensajes(), QStringList{QStringLiteral("El NIF es incorrecto.")});

    // The right letter: on with the search.
    e_->mensajes.Limpiar();
    // Z fits 12345678 as in autonomoLetra, so Tab leaves the pair and the search enables Boton(5).
    Teclear(paso2->Dato(2), QStringLiteral("Z"));
    QTest::keyClick(paso2->Dato(2), Qt::Key_Tab);
    QVERIFY(!paso2->Dato(2)->hasFocus());
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    QVERIFY(paso2->Boton(5)->isEnabled());
}

void TstFrmIDen::letraIncorrectaAlAceptar()
{
    QVERIFY(e_->Auxiliares());
    FrmIDen2* paso2 = HastaPaso2(QString());
    QVERIFY(paso2);
    Teclear(paso2->Dato(1), QStringLiteral("12345678"));
    // The letter goes in by key presses in the focused field, so Aceptar's click takes the focus
    // from it. In validarDatos, by contrast, the text is set while the focus is already on the
    // button.
    QTest::keyClick(paso2->Dato(1), Qt::Key_Tab);
    QTest::keyClick(paso2->Dato(2), Qt::Key_T);
    Pulsar(paso2->Boton(3));
    // The letter stays as typed; the NIF is said to be wrong, not missing.
    QCOMPARE(paso2->Dato(2)->text(), QStringLiteral("T"));
    QCOMPARE(e_->mensajes.Mensajes(), QStringList{QStringLiteral("El NIF es incorrecto.")});
    QCOMPARE(Paso2(), paso2);
    QVERIFY(paso2->Dato(2)->hasFocus());
    QCOMPARE(Color_Campo(paso2->Dato(2)), ColorFoco());
    // The refused click must leave Aceptar released.
    QVERIFY(!paso2->Boton(3)->isDown());
    QVERIFY(e_->Leer(e_->bases.Trabajo(), "SELECT * FROM TBBSDAGE").empty());
}

void TstFrmIDen::cifRechazadoAlAceptar()
{
    QVERIFY(e_->Auxiliares());
    FrmIDen2* paso2 = HastaPaso2(QStringLiteral("B"));
    QVERIFY(paso2);
    // The focus is still in the identifier when Aceptar is clicked, so both the field's own check
    // and Aceptar's could speak; exactly one message is expected.
    Teclear(paso2->Dato(1), QStringLiteral("12345675"));
    Pulsar(paso2->Boton(3));
    // One message, the module's; the click that tried to leave does nothing
    // more and leaves no button pressed; the field keeps the focus, highlighted.
    QCOMPARE(e_->mensajes.Mensajes(), QStringList{QStringLiteral("DNI incorrecto.")});
    QVERIFY(paso2->Dato(1)->hasFocus());
    QCOMPARE(Color_Campo(paso2->Dato(1)), ColorFoco());
    QVERIFY(!paso2->Boton(3)->isDown());
    QCOMPARE(Paso2(), paso2);
}

void TstFrmIDen::salirSinComprobar_data()
{
    QTest::addColumn<QString>("fj");
    QTest::addColumn<QString>("cuerpo");
    QTest::addColumn<QString>("letra");
    QTest::addColumn<int>("boton");
    // boton 0 is Anterior, back to step 1; boton 1 is Cancelar, back to the list.
    QTest::addColumn<bool>("alPaso1");
    // A wrong identifier left in its field: no check runs on the way out.
    QTest::newRow("Cancelar, CIF of G") << "G" << "0173925A" << "" << 1 << false;
    QTest::newRow("Anterior, CIF of G") << "G" << "0173925A" << "" << 0 << true;
    QTest::newRow("Cancelar, wrong letter") << "" << "12345678" << "T" << 1 << false;
    QTest::newRow("Anterior, wrong letter") << "" << "12345678" << "T" << 0 << true;
}

void TstFrmIDen::salirSinComprobar()
{
    QFETCH(QString, fj);
    QFETCH(QString, cuerpo);
    QFETCH(QString, letra);
    QFETCH(int, boton);
    QFETCH(bool, alPaso1);
    QVERIFY(e_->Auxiliares());
    FrmIDen2* paso2 = HastaPaso2(fj);
    QVERIFY(paso2);
    Teclear(paso2->Dato(1), cuerpo);
    // For the letter rows, Tab reaches the letter without a message, as numeroCambiado shows,
    // before the wrong T is typed.
    if (!letra.isEmpty()) {
        QTest::keyClick(paso2->Dato(1), Qt::Key_Tab);
        Teclear(paso2->Dato(2), letra);
    }
    Pulsar(paso2->Boton(boton));
    // Neither way out records any message, even with an invalid identifier or letter left in
    // place.
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    QVERIFY(!Paso2());
    QCOMPARE(Paso1() != nullptr, alPaso1);
    // The list and bar come back only with Cancelar; Anterior keeps them hidden behind step 1.
    QCOMPARE(e_->ListaVisible(), !alPaso1);
    QCOMPARE(e_->BarraHabilitada(), !alPaso1);
}

void TstFrmIDen::enterEnBotones_data()
{
    QTest::addColumn<int>("paso");    // 1 or 2
    QTest::addColumn<int>("boton");
    QTest::addColumn<int>("destino");  // 0 the list, else the step shown
    // destino 2 means step 1's Siguiente reaches step 2; Cancelar from either step gives 0, and
    // step 2's Anterior gives 1.
    QTest::newRow("step 1 Siguiente") << 1 << 1 << 2;
    QTest::newRow("step 1 Cancelar") << 1 << 0 << 0;
    QTest::newRow("step 2 Anterior") << 2 << 0 << 1;
    QTest::newRow("step 2 Cancelar") << 2 << 1 << 0;
}

void TstFrmIDen::enterEnBotones()
{
    QFETCH(int, paso);
    QFETCH(int, boton);
    QFETCH(int, destino);
    QVERIFY(e_->Auxiliares());
    QVERIFY(e_->Arrancar());
    // Enter on the focused Nueva of the list opens step 1.
    QToolButton* nueva = e_->ventana->Lista()->Boton(0);
    nueva->setFocus();
    // Return is sent to the list's Nueva; the wizard buttons later get Enter.
    QTest::keyClick(nueva, Qt::Key_Return);
    QVERIFY(Paso1());
    // Option B is chosen so that step 1's Siguiente can go on, both when pressed for step-2 rows
    // and by Enter.
    Elegir(Paso1()->TIPENT(Opcion(QStringLiteral("B"))));
    // For step-1 rows the button is taken now; for step-2 rows it is replaced, once step 2 is
    // reached, by the button of the same index there.
    QPushButton* pulsado = Paso1()->Boton(boton);
    if (paso == 2) {
        Pulsar(Paso1()->Boton(1));
        QVERIFY(Paso2());
        pulsado = Paso2()->Boton(boton);
    }
    pulsado->setFocus();
    // Qt::Key_Enter is the keypad key, distinct from Return. Each row expects exactly one of the
    // list, step 1 and step 2 to show.
    QTest::keyClick(pulsado, Qt::Key_Enter);
    QCOMPARE(Paso1() != nullptr, destino == 1);
    QCOMPARE(Paso2() != nullptr, destino == 2);
    QCOMPARE(e_->ListaVisible(), destino == 0);
}

void TstFrmIDen::focoAlAbrir()
{
    QVERIFY(e_->Auxiliares());
    // The P register row has a department, so step 3 later opens on a department list.
    QVERIFY(e_->EntidadTrabajo("B", " 12345674", "01", "UNA SL"));
    QVERIFY(e_->EntidadRegistro("P", " 1234567D", "01", "AYUNTAMIENTO", "URBANISMO"));
    QVERIFY(e_->Arrancar());
    // The list opens on its grid.
    QCOMPARE(QApplication::focusWidget(), e_->ventana->Lista()->Entidades()->Vista());

    // Step 1 with nothing chosen: the first option.
    Pulsar(e_->ventana->Lista()->Boton(0));
    QVERIFY(Paso1());
    QVERIFY(Paso1()->TIPENT(0)->hasFocus());
    // Back from step 2: the option chosen.
    Elegir(Paso1()->TIPENT(FrmIDen1::AUTONOMOS));
    Pulsar(Paso1()->Boton(1));
    QVERIFY(Paso2());
    QVERIFY(Paso2()->Dato(1)->hasFocus());
    QCOMPARE(Color_Campo(Paso2()->Dato(1)), ColorFoco());
    Pulsar(Paso2()->Boton(0));
    QVERIFY(Paso1());
    // Coming back from step 2 focuses the option chosen, AUTONOMOS, rather than the first one.
    QVERIFY(Paso1()->TIPENT(FrmIDen1::AUTONOMOS)->hasFocus());

    // Step 3 picking from the register: its list, not the locked letter.
    Elegir(Paso1()->TIPENT(Opcion(QStringLiteral("P"))));
    Pulsar(Paso1()->Boton(1));
    FrmIDen2* paso2 = Paso2();
    QVERIFY(paso2);
    Teclear(paso2->Dato(1), QStringLiteral("1234567D"));
    Salir(paso2->Dato(1));
    // Boton(4) takes the register row and Boton(2) moves to step 3, where the focus must land on
    // the grid view.
    Pulsar(paso2->Boton(4));
    Pulsar(paso2->Boton(2));
    FrmIDen3* paso3 = Paso3();
    QVERIFY(paso3);
    QCOMPARE(QApplication::focusWidget(), paso3->GridENT()->Vista());

    // Cancelled, the list has the focus on its grid again.
    Pulsar(paso3->Boton(1));
    QVERIFY(e_->ListaVisible());
    QCOMPARE(QApplication::focusWidget(), e_->ventana->Lista()->Entidades()->Vista());
}

void TstFrmIDen::identificadorRechazado()
{
    QVERIFY(e_->Auxiliares());
    QVERIFY(e_->EntidadRegistro("B", " 12345674", "01", "REGISTRO SL"));
    FrmIDen2* paso2 = HastaPaso2(QStringLiteral("B"));
    QVERIFY(paso2);
    Teclear(paso2->Dato(1), QStringLiteral("12345674"));
    Salir(paso2->Dato(1));
    QCOMPARE(paso2->GridENT()->ContarFilas(), 1);
    // Taking the row fills the name, so that the test can see it emptied later.
    Pulsar(paso2->Boton(4));
    QCOMPARE(paso2->Dato(3)->text(), QStringLiteral("REGISTRO SL"));

    // A wrong control digit: the module's message, the list and the name emptied, the focus kept.
    Teclear(paso2->Dato(1), QStringLiteral("12345675"));
    Salir(paso2->Dato(1));
    QCOMPARE(e_->mensajes.Mensajes(), QStringList{QStringLiteral("DNI incorrecto.")});
    QCOMPARE(e_->mensajes.Titulos(), QStringList{QStringLiteral("Datos incorrectos.")});
    // This refusal has type 1 and the title "Datos incorrectos.", unlike the type-0 messages from
    // Aceptar's checks.
    QCOMPARE(e_->mensajes.Llamadas().first().tipo, qint16(1));
    QCOMPARE(paso2->GridENT()->ContarFilas(), 0);
    QVERIFY(paso2->Dato(3)->text().isEmpty());
    QVERIFY(paso2->Dato(1)->hasFocus());
    QVERIFY(!paso2->Boton(4)->isEnabled());
    QVERIFY(!paso2->Boton(5)->isEnabled());

    // An emptied identifier empties the list without a word.
    e_->mensajes.Limpiar();
    // An empty identifier is not an error: the list empties silently and declaring new stays off.
    Teclear(paso2->Dato(1), QString());
    Salir(paso2->Dato(1));
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    QVERIFY(!paso2->Boton(5)->isEnabled());
}

void TstFrmIDen::entidadDelRegistro()
{
    QVERIFY(e_->Auxiliares());
    // 02 is inserted before 01, yet the grid lists 01 first, so rows are ordered by discriminant,
    // not by insertion.
    QVERIFY(e_->EntidadRegistro("B", " 12345674", "02", "REGISTRO DOS SL"));
    QVERIFY(e_->EntidadRegistro("B", " 12345674", "01", "REGISTRO SL"));
    // Another legal form with the same identifier is not listed.
    QVERIFY(e_->EntidadRegistro("A", " 12345674", "03", "OTRA FORMA SA"));
    FrmIDen2* paso2 = HastaPaso2(QStringLiteral("B"));
    QVERIFY(paso2);
    Teclear(paso2->Dato(1), QStringLiteral("12345674"));
    // Enter searches without leaving the field.
    QTest::keyClick(paso2->Dato(1), Qt::Key_Return);
    QVERIFY(paso2->Dato(1)->hasFocus());
    DataGrid* grid = paso2->GridENT();
    // Two rows: the A row under the same identifier is filtered out by its legal form.
    QCOMPARE(grid->ContarFilas(), 2);
    const int razon = grid->ColumnaPorNombre(QStringLiteral("RAZSOCIAL"));
    QCOMPARE(grid->ValorColumna(1, razon).Texto(), std::string("REGISTRO SL"));
    QCOMPARE(grid->ValorColumna(2, razon).Texto(), std::string("REGISTRO DOS SL"));
    // Only the name column shows: column c is visible exactly when it is the RAZSOCIAL one.
    for (int c = 1; c <= grid->ContarColumnas(); ++c)
        QCOMPARE(grid->EsVisible(c), c == razon);
    QCOMPARE(grid->Titulo(razon), QStringLiteral("RAZÓN SOCIAL"));
    // That column fills the grid's width less 20 pixels.
    QCOMPARE(grid->Ancho(razon), grid->width() - 20);
    QVERIFY(paso2->Boton(4)->isEnabled());
    QVERIFY(paso2->Boton(5)->isEnabled());

    // Row 1 is REGISTRO SL, discriminant 01.
    grid->EstablecerFilaActual(1);
    Pulsar(paso2->Boton(4));
    QCOMPARE(paso2->Dato(3)->text(), QStringLiteral("REGISTRO SL"));
    // Dato(5) holds the discriminant of the row taken.
    QCOMPARE(paso2->Dato(5)->text(), QStringLiteral("01"));
    // The taken name is locked, and the flags mark a selection, not a new entity.
    QVERIFY(!paso2->Dato(3)->isEnabled());
    QVERIFY(gbEntidadSeleccionada && !gbEntidadNueva);
    Pulsar(paso2->Boton(3));
    QVERIFY(!Paso2());
    QVERIFY(e_->mensajes.Llamadas().isEmpty());

    // Besides the name, the domicile, municipality and NREF of the 01 register row are copied,
    // followed by its contact, two representatives, CNAE code, bank account and documents.
    // TBBSREEF keeps its three rows.
    const std::string t = e_->bases.Trabajo();
    const std::vector<Valor> clave{" 12345674", "01"};
    const auto dage = e_->Leer(t, "SELECT DAGERAZSOCIAL, DAGEDOMSOCIAL, DAGEMUNSOCIAL, DAGENREF FROM TBBSDAGE");
    QCOMPARE(dage.size(), size_t(1));
    QCOMPARE(dage[0][0].Texto(), std::string("REGISTRO SL"));
    QCOMPARE(dage[0][1].Texto(), std::string("CALLE MAYOR 1 01"));
    QCOMPARE(dage[0][2].Texto(), std::string("48020"));
    QCOMPARE(dage[0][3].Entero(), 7LL);
    QCOMPARE(e_->Columna(t, "SELECT PECONOMBRE FROM TBBSPECO WHERE PECONIF = ? AND PECODISCRI = ?", clave),
             QStringList{QStringLiteral("CONTACTO 01")});
    QCOMPARE(e_->Columna(t, "SELECT REPRNOMBRE FROM TBBSREPR WHERE REPRNIF = ? AND REPRDISCRI = ? ORDER BY 1", clave),
             (QStringList{QStringLiteral("PRIMERO"), QStringLiteral("SEGUNDO")}));
    QCOMPARE(e_->Columna(t, "SELECT CNAECOD FROM TBBSCNAE WHERE CNAENIF = ? AND CNAEDISCRI = ?", clave),
             QStringList{QStringLiteral("521")});
    QCOMPARE(e_->Columna(t, "SELECT CUBANCB FROM TBBSCUBA WHERE CUBANIF = ? AND CUBADISCRI = ?", clave),
             QStringList{QStringLiteral("1234567890")});
    QCOMPARE(e_->Columna(t, "SELECT DOCUCODDOC FROM TBBSDOCU WHERE DOCUNIF = ? AND DOCUDISCRI = ? ORDER BY 1", clave),
             (QStringList{QStringLiteral("CIF"), QStringLiteral("ESCRITURA")}));
    // The register is not written for an entity taken from it.
    QCOMPARE(e_->Leer(e_->bases.Referencia(), "SELECT * FROM TBBSREEF").size(), size_t(3));
}

void TstFrmIDen::entidadExistente()
{
    QVERIFY(e_->Auxiliares());
    QVERIFY(e_->EntidadRegistro("B", " 12345674", "01", "REGISTRO SL"));
    // The same NIF and discriminant are already in the working base, under another name.
    QVERIFY(e_->EntidadTrabajo("B", " 12345674", "01", "YA ESTÁ"));
    FrmIDen2* paso2 = HastaPaso2(QStringLiteral("B"));
    QVERIFY(paso2);
    Teclear(paso2->Dato(1), QStringLiteral("12345674"));
    Salir(paso2->Dato(1));
    Pulsar(paso2->Boton(4));
    // Aceptar refuses the duplicate, and step 2 stays.
    Pulsar(paso2->Boton(3));
    QCOMPARE(e_->mensajes.Mensajes(), QStringList{QStringLiteral("La entidad ya existe...")});
    QCOMPARE(e_->mensajes.Titulos(), QStringList{QStringLiteral("Identificación de la entidad.")});
    QCOMPARE(Paso2(), paso2);
    // Still identifying: the bare body.
    QCOMPARE(gsNIF, QStringLiteral("12345674"));
    // The existing row keeps its name, and none of the register entity's representatives are
    // copied.
    QCOMPARE(e_->Columna(e_->bases.Trabajo(), "SELECT DAGERAZSOCIAL FROM TBBSDAGE"),
             QStringList{QStringLiteral("YA ESTÁ")});
    QVERIFY(e_->Leer(e_->bases.Trabajo(), "SELECT * FROM TBBSREPR").empty());
}

void TstFrmIDen::modos()
{
    QVERIFY(e_->Auxiliares());
    QVERIFY(e_->EntidadRegistro("B", " 12345674", "01", "REGISTRO SL"));
    FrmIDen2* paso2 = HastaPaso2(QStringLiteral("B"));
    QVERIFY(paso2);
    Teclear(paso2->Dato(1), QStringLiteral("12345674"));
    Salir(paso2->Dato(1));
    Pulsar(paso2->Boton(4));

    // New: identifier locked, name editable and empty.
    Pulsar(paso2->Boton(5));
    QVERIFY(Campo_Bloqueado(paso2->Dato(1)));
    QCOMPARE(Color_Campo(paso2->Dato(1)), ColorBloqueado());
    // Locked also takes the field out of the Tab order.
    QVERIFY(!(paso2->Dato(1)->focusPolicy() & Qt::TabFocus));
    QVERIFY(paso2->Dato(3)->isEnabled());
    QVERIFY(paso2->Dato(3)->text().isEmpty());
    QVERIFY(paso2->Dato(3)->hasFocus());
    QVERIFY(!paso2->Boton(4)->isEnabled());
    QVERIFY(!paso2->Boton(5)->isEnabled());
    QVERIFY(paso2->Boton(6)->isVisible());
    QVERIFY(gbEntidadNueva && !gbEntidadSeleccionada);

    // Back to the register's list.
    Teclear(paso2->Dato(3), QStringLiteral("ESCRITO"));
    Pulsar(paso2->Boton(6));
    QVERIFY(!Campo_Bloqueado(paso2->Dato(1)));
    // Either colour passes, since this test does not pin down where the focus is after Boton(6).
    QCOMPARE(Color_Campo(paso2->Dato(1)) == ColorFoco() || Color_Campo(paso2->Dato(1)) == ColorNormal(), true);
    QVERIFY(!paso2->Dato(3)->isEnabled());
    // Going back empties the name typed in new mode ("ESCRITO") and disables the field again.
    QVERIFY(paso2->Dato(3)->text().isEmpty());
    QVERIFY(paso2->Boton(4)->isEnabled());
    QVERIFY(paso2->Boton(5)->isEnabled());
    QVERIFY(!paso2->Boton(6)->isVisible());
    QVERIFY(!gbEntidadNueva);

    // Coming back to a step declared new shows it new.
    Pulsar(paso2->Boton(5));
    Teclear(paso2->Dato(3), QStringLiteral("NUEVA SL"));
    // These globals are what step 2 restores when reached again, as in cambioDeTipo. With the new
    // name set, the step comes back in new mode with the name focused.
    gsRazonSocial = QStringLiteral("NUEVA SL");
    gsNIF = QStringLiteral("12345674");
    Pulsar(paso2->Boton(0));
    QVERIFY(Paso1());
    Pulsar(Paso1()->Boton(1));
    paso2 = Paso2();
    QVERIFY(paso2);
    QVERIFY(Campo_Bloqueado(paso2->Dato(1)));
    QVERIFY(paso2->Dato(3)->hasFocus());
    QCOMPARE(paso2->Dato(3)->text(), QStringLiteral("NUEVA SL"));
    QVERIFY(!paso2->Boton(4)->isEnabled() && !paso2->Boton(5)->isEnabled());
    QVERIFY(paso2->Boton(6)->isVisible());
}

// A pick from the register holds for the identifier it was made for: a
// search for another one drops it, and an entity that could not be written
// keeps the wizard open with a message.
void TstFrmIDen::eleccionSuperada_data()
{
    QTest::addColumn<QString>("despues");      // identifier typed after the pick, if any
    QTest::addColumn<bool>("registroBorrado");  // the picked register row goes before Aceptar
    QTest::addColumn<QString>("mensaje");       // what Aceptar says; empty: it writes and closes
    QTest::addColumn<QString>("escrita");       // the entity written, "" for none
    // 87654323 has a register row with 01, like the pick, while 11111119 has only 02. In both
    // cases the pick is dropped, and Aceptar stops at the missing name.
    QTest::newRow("another identifier with that discriminant")
        << "87654323" << false << QStringLiteral("Debe indicar la razón social.") << "";
    QTest::newRow("another identifier without that discriminant")
        << "11111119" << false << QStringLiteral("Debe indicar la razón social.") << "";
    QTest::newRow("the same identifier searched again")
        << "12345674" << false << QString() << " 12345674|01|REGISTRO SL";
    QTest::newRow("the register row gone") << "" << true << QStringLiteral("No se ha podido completar la operación.")
                                            << "";
}

void TstFrmIDen::eleccionSuperada()
{
    QFETCH(QString, despues);
    QFETCH(bool, registroBorrado);
    QFETCH(QString, mensaje);
    QFETCH(QString, escrita);
    QVERIFY(e_->Auxiliares());
    // Three register rows: the one picked, and two others that later searches can find.
    QVERIFY(e_->EntidadRegistro("B", " 12345674", "01", "REGISTRO SL"));
    QVERIFY(e_->EntidadRegistro("B", " 87654323", "01", "OTRA SL"));
    QVERIFY(e_->EntidadRegistro("B", " 11111119", "02", "TERCERA SL"));
    FrmIDen2* paso2 = HastaPaso2(QStringLiteral("B"));
    QVERIFY(paso2);
    Teclear(paso2->Dato(1), QStringLiteral("12345674"));
    Salir(paso2->Dato(1));
    Pulsar(paso2->Boton(4));
    QCOMPARE(paso2->Dato(3)->text(), QStringLiteral("REGISTRO SL"));
    if (!despues.isEmpty()) {
        // A search for another identifier must clear the picked name, discriminant and
        // gbEntidadSeleccionada; searching the same one keeps all three.
        Teclear(paso2->Dato(1), despues);
        Salir(paso2->Dato(1));
        QVERIFY(e_->mensajes.Llamadas().isEmpty());
        const bool otra = despues != QLatin1String("12345674");
        // What the screen shows is what would be written.
        QCOMPARE(paso2->Dato(3)->text().isEmpty(), otra);
        QCOMPARE(paso2->Dato(5)->text().isEmpty(), otra);
        QCOMPARE(gbEntidadSeleccionada, !otra);
    }
    // Deleting every register row after the pick makes the write fail.
    if (registroBorrado)
        QVERIFY(e_->bases.Ejecutar(e_->bases.Referencia(), "DELETE FROM TBBSREEF"));
    Pulsar(paso2->Boton(3));

    const QStringList escritas = e_->Columna(e_->bases.Trabajo(),
                                             "SELECT DAGENIF || '|' || DAGEDISCRI || '|' || DAGERAZSOCIAL FROM TBBSDAGE");
    // An empty escrita means TBBSDAGE stays empty.
    QCOMPARE(escritas, escrita.isEmpty() ? QStringList() : QStringList{escrita});
    if (mensaje.isEmpty()) {
        QVERIFY(!Paso2());
        QVERIFY(e_->mensajes.Llamadas().isEmpty());
    } else {
        QCOMPARE(e_->mensajes.Mensajes(), QStringList{mensaje});
        QCOMPARE(e_->mensajes.Titulos(), QStringList{QStringLiteral("Identificación de la entidad.")});
        QCOMPARE(Paso2(), paso2);
        // After the failed write, gsNIF holds the bare body, not the stored form with its leading
        // space.
        if (registroBorrado)
            QCOMPARE(gsNIF, QStringLiteral("12345674"));
    }
}

void TstFrmIDen::baseDeTrabajoIlegible_data()
{
    QTest::addColumn<bool>("nueva");
    QTest::newRow("entidad nueva") << true;
    QTest::newRow("entidad del registro") << false;
}

void TstFrmIDen::baseDeTrabajoIlegible()
{
    QFETCH(bool, nueva);
    QVERIFY(e_->Auxiliares());
    QVERIFY(e_->EntidadRegistro("B", " 12345674", "01", "REGISTRO SL"));
    FrmIDen2* paso2 = nullptr;
    // The two rows reach Aceptar one by declaring new and one by taking the register row.
    if (nueva) {
        paso2 = DeclararNueva(QStringLiteral("B"), QStringLiteral("12345674"), QStringLiteral("NUEVA SL"));
    } else {
        paso2 = HastaPaso2(QStringLiteral("B"));
        QVERIFY(paso2);
        Teclear(paso2->Dato(1), QStringLiteral("12345674"));
        Salir(paso2->Dato(1));
        Pulsar(paso2->Boton(4));
    }
    QVERIFY(paso2);
    // Neither the discriminant nor the existence of the entity can be known:
    // nothing is written and the wizard stays, after the library's message.
    QVERIFY(e_->bases.Ejecutar(e_->bases.Trabajo(), "DROP TABLE TBBSDAGE"));
    // avisos is cleared first, so that only Aceptar's warning counts.
    e_->avisos.Limpiar();
    Pulsar(paso2->Boton(3));
    QVERIFY(!e_->avisos.Avisos().empty());
    QCOMPARE(Paso2(), paso2);
    QCOMPARE(gsNIF, QStringLiteral("12345674"));
    // No contact or documents are written, and the register keeps only its fixture row, so the new
    // case added no ZA row.
    QVERIFY(e_->Leer(e_->bases.Trabajo(), "SELECT * FROM TBBSPECO").empty());
    QVERIFY(e_->Leer(e_->bases.Trabajo(), "SELECT * FROM TBBSDOCU").empty());
    QCOMPARE(e_->Leer(e_->bases.Referencia(), "SELECT * FROM TBBSREEF").size(), size_t(1));
}

// --- Step 3 ---------------------------------------------------------------------

void TstFrmIDen::departamentosDelRegistro()
{
    QVERIFY(e_->Auxiliares());
    const std::string nif = " 1234567D";
    // Three rows of one entity with departments, inserted as 03, 01, 02, and a fourth, differently
    // named entity under 04.
    QVERIFY(e_->EntidadRegistro("P", nif, "03", "AYUNTAMIENTO DE PRUEBA", "DEPORTES"));
    QVERIFY(e_->EntidadRegistro("P", nif, "01", "AYUNTAMIENTO DE PRUEBA", "CULTURA"));
    QVERIFY(e_->EntidadRegistro("P", nif, "02", "AYUNTAMIENTO DE PRUEBA", "URBANISMO"));
    QVERIFY(e_->EntidadRegistro("P", nif, "04", "MANCOMUNIDAD", "GENERAL"));
    FrmIDen2* paso2 = HastaPaso2(QStringLiteral("P"));
    QVERIFY(paso2);
    // A lowercase d is accepted; gsNIF later holds it uppercased.
    Teclear(paso2->Dato(1), QStringLiteral("1234567d"));
    Salir(paso2->Dato(1));
    // One row per entity: its departments come in the next step.
    DataGrid* grid = paso2->GridENT();
    // The grid groups by entity: two rows, not four.
    QCOMPARE(grid->ContarFilas(), 2);
    const int razon = grid->ColumnaPorNombre(QStringLiteral("RAZSOCIAL"));
    // Picks the AYUNTAMIENTO row by its name, whatever its position.
    for (int fila = 1; fila <= grid->ContarFilas(); ++fila)
        if (grid->ValorColumna(fila, razon).Texto() == "AYUNTAMIENTO DE PRUEBA")
            grid->EstablecerFilaActual(fila);
    Pulsar(paso2->Boton(4));
    QCOMPARE(paso2->Dato(3)->text(), QStringLiteral("AYUNTAMIENTO DE PRUEBA"));
    Pulsar(paso2->Boton(2));
    QCOMPARE(gsNIF, QStringLiteral("1234567D"));
    QCOMPARE(gsRazonSocial, QStringLiteral("AYUNTAMIENTO DE PRUEBA"));
    // No discriminant or classification yet: the department picked in step 3 decides the
    // discriminant.
    QVERIFY(gsDiscriminante.isEmpty());
    QVERIFY(gsFJE.isEmpty());

    FrmIDen3* paso3 = Paso3();
    QVERIFY(paso3);
    QCOMPARE(paso3->Dato(0)->text(), QStringLiteral("P"));
    QCOMPARE(paso3->Dato(1)->text(), QStringLiteral("1234567D"));
    QCOMPARE(paso3->Dato(3)->text(), QStringLiteral("AYUNTAMIENTO DE PRUEBA"));
    // The four identifying fields are locked. The letter field is hidden for P, and the department
    // stays disabled until a pick.
    for (int i : {0, 1, 2, 3})
        QVERIFY(Campo_Bloqueado(paso3->Dato(i)));
    QVERIFY(!paso3->Dato(2)->isVisible());
    QVERIFY(!paso3->Dato(4)->isEnabled());
    QVERIFY(!paso3->Boton(5)->isVisible());
    DataGrid* departamentos = paso3->GridENT();
    const int columna = departamentos->ColumnaPorNombre(QStringLiteral("DEPARTAMENTO"));
    QStringList nombres;
    for (int fila = 1; fila <= departamentos->ContarFilas(); ++fila)
        nombres << QString::fromStdString(departamentos->ValorColumna(fila, columna).Texto());
    // Departments come in discriminant order 01, 02, 03, neither as inserted nor alphabetically.
    QCOMPARE(nombres, (QStringList{QStringLiteral("CULTURA"), QStringLiteral("URBANISMO"), QStringLiteral("DEPORTES")}));
    for (int c = 1; c <= departamentos->ContarColumnas(); ++c)
        QCOMPARE(departamentos->EsVisible(c), c == columna);
    QCOMPARE(departamentos->Titulo(columna), QStringLiteral("DEPARTAMENTO"));
    QVERIFY(paso3->Boton(3)->isEnabled());

    // Row 2 is URBANISMO, discriminant 02.
    departamentos->EstablecerFilaActual(2);
    Pulsar(paso3->Boton(3));
    QCOMPARE(paso3->Dato(4)->text(), QStringLiteral("URBANISMO"));
    QCOMPARE(paso3->Dato(5)->text(), QStringLiteral("02"));
    Pulsar(paso3->Boton(2));
    QVERIFY(!Paso3());
    QVERIFY(e_->ListaVisible());
    QVERIFY(e_->BarraHabilitada());
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    const std::string t = e_->bases.Trabajo();
    QCOMPARE(Entidades(nif.c_str()), QStringList{QStringLiteral("02|AYUNTAMIENTO DE PRUEBA|URBANISMO")});
    // Everything copied comes from the 02 register row; the document for P is ACUERDO.
    QCOMPARE(e_->Columna(t, "SELECT DAGEDOMSOCIAL FROM TBBSDAGE"), QStringList{QStringLiteral("CALLE MAYOR 1 02")});
    QCOMPARE(e_->Columna(t, "SELECT REPRNOMBRE FROM TBBSREPR WHERE REPRDISCRI = '02' ORDER BY 1"),
             (QStringList{QStringLiteral("PRIMERO"), QStringLiteral("SEGUNDO")}));
    QCOMPARE(e_->Columna(t, "SELECT PECONOMBRE FROM TBBSPECO"), QStringList{QStringLiteral("CONTACTO 02")});
    QCOMPARE(e_->Columna(t, "SELECT DOCUCODDOC FROM TBBSDOCU"), QStringList{QStringLiteral("ACUERDO")});
}

void TstFrmIDen::departamentoNuevo()
{
    QVERIFY(e_->Auxiliares());
    const std::string nif = " 1234567D";
    // The working base also holds a ZA department, FIESTAS, that the register does not have.
    QVERIFY(e_->EntidadRegistro("P", nif, "01", "AYUNTAMIENTO DE PRUEBA", "CULTURA"));
    // A department created before.
    QVERIFY(e_->EntidadTrabajo("P", nif, "ZA", "AYUNTAMIENTO DE PRUEBA", "FIESTAS"));
    FrmIDen2* paso2 = HastaPaso2(QStringLiteral("P"));
    QVERIFY(paso2);
    Teclear(paso2->Dato(1), QStringLiteral("1234567D"));
    Salir(paso2->Dato(1));
    Pulsar(paso2->Boton(4));
    Pulsar(paso2->Boton(2));
    FrmIDen3* paso3 = Paso3();
    QVERIFY(paso3);

    // Boton(4) of step 3 declares a new department: the field is enabled and focused, picking and
    // new are off, and Boton(5) is offered to go back.
    Pulsar(paso3->Boton(4));
    QVERIFY(paso3->Dato(4)->isEnabled());
    QVERIFY(paso3->Dato(4)->hasFocus());
    QCOMPARE(Color_Campo(paso3->Dato(4)), ColorFoco());
    QVERIFY(!paso3->Boton(3)->isEnabled() && !paso3->Boton(4)->isEnabled());
    QVERIFY(paso3->Boton(5)->isVisible());
    QVERIFY(paso3->DepartamentoNuevo());
    // Back to the list and new again.
    Teclear(paso3->Dato(4), QStringLiteral("X"));
    // Boton(5) returns to the department list, emptying and disabling the field typed in.
    Pulsar(paso3->Boton(5));
    QVERIFY(paso3->Dato(4)->text().isEmpty());
    QVERIFY(!paso3->Dato(4)->isEnabled());
    QVERIFY(paso3->Boton(3)->isEnabled() && paso3->Boton(4)->isEnabled());
    QVERIFY(!paso3->Boton(5)->isVisible());
    QVERIFY(!paso3->DepartamentoNuevo());
    Pulsar(paso3->Boton(4));

    // "  juventud " is stored trimmed and uppercased, as JUVENTUD.
    Teclear(paso3->Dato(4), QStringLiteral("  juventud "));
    Salir(paso3->Dato(4));
    // The department keeps its yellow.
    QCOMPARE(Color_Campo(paso3->Dato(4)), ColorFoco());
    // Because ZA is already taken under this NIF in the working base, the new department takes ZB,
    // and the register gains the same ZB row next to 01.
    Pulsar(paso3->Boton(2));
    QVERIFY(!Paso3());
    QCOMPARE(Entidades(nif.c_str()), (QStringList{QStringLiteral("ZA|AYUNTAMIENTO DE PRUEBA|FIESTAS"),
                                                 QStringLiteral("ZB|AYUNTAMIENTO DE PRUEBA|JUVENTUD")}));
    QCOMPARE(e_->Columna(e_->bases.Referencia(),
                         "SELECT REEFDISCRI || '|' || REEFDEPARTAMENTO FROM TBBSREEF ORDER BY 1"),
             (QStringList{QStringLiteral("01|CULTURA"), QStringLiteral("ZB|JUVENTUD")}));
    // As a new entity: only the documents of its legal form.
    QVERIFY(e_->Leer(e_->bases.Trabajo(), "SELECT * FROM TBBSREPR").empty());
    QCOMPARE(e_->Columna(e_->bases.Trabajo(), "SELECT DOCUCODDOC FROM TBBSDOCU WHERE DOCUDISCRI = 'ZB'"),
             QStringList{QStringLiteral("ACUERDO")});
}

void TstFrmIDen::departamentoDeEntidadNueva()
{
    QVERIFY(e_->Auxiliares());
    FrmIDen2* paso2 = DeclararNueva(QStringLiteral("S"), QStringLiteral("2222222H"), QStringLiteral("CONSORCIO"));
    QVERIFY(paso2);
    // Index 0 of the S classification becomes gsFJE "1", the number its label starts with.
    paso2->ClaEnt()->setCurrentIndex(0);
    Pulsar(paso2->Boton(2));
    QCOMPARE(gsFJE, QStringLiteral("1"));
    FrmIDen3* paso3 = Paso3();
    QVERIFY(paso3);
    // A new entity has no departments to pick from: the grid and the pick and new buttons are off,
    // and the focus goes straight to the department field.
    QVERIFY(!paso3->GridENT()->isEnabled());
    QVERIFY(!paso3->Boton(3)->isEnabled() && !paso3->Boton(4)->isEnabled());
    QVERIFY(!paso3->Boton(5)->isVisible());
    QVERIFY(paso3->Dato(4)->hasFocus());

    // A department of spaces only counts as none.
    Teclear(paso3->Dato(4), QStringLiteral("   "));
    Pulsar(paso3->Boton(2));
    QCOMPARE(e_->mensajes.Mensajes(), QStringList{QStringLiteral("Debe indicar el departamento.")});
    QCOMPARE(e_->mensajes.Titulos(), QStringList{QStringLiteral("Identificación de la entidad.")});
    QVERIFY(paso3->Dato(4)->hasFocus());
    QCOMPARE(Paso3(), paso3);

    Teclear(paso3->Dato(4), QStringLiteral("SECRETARÍA"));
    Pulsar(paso3->Boton(2));
    QVERIFY(!Paso3());
    QCOMPARE(Entidades(" 2222222H"), QStringList{QStringLiteral("ZA|CONSORCIO|SECRETARÍA")});
    // DAGEFJ and DAGEFJE concatenate to "S1".
    QCOMPARE(e_->Columna(e_->bases.Trabajo(), "SELECT DAGEFJ || DAGEFJE FROM TBBSDAGE"), QStringList{QStringLiteral("S1")});
    QCOMPARE(e_->Columna(e_->bases.Referencia(), "SELECT REEFDISCRI FROM TBBSREEF"), QStringList{QStringLiteral("ZA")});
}

void TstFrmIDen::anteriorDesdeDepartamento()
{
    QVERIFY(e_->Auxiliares());
    QVERIFY(e_->EntidadRegistro("Q", " 7654321D", "01", "HERMANDAD", "CENTRAL"));
    FrmIDen2* paso2 = HastaPaso2(QStringLiteral("Q"));
    QVERIFY(paso2);
    Teclear(paso2->Dato(1), QStringLiteral("7654321D"));
    Salir(paso2->Dato(1));
    Pulsar(paso2->Boton(4));
    // Index 1 shows "2.-Congregaciones", as checked on return.
    paso2->ClaEnt()->setCurrentIndex(1);
    Pulsar(paso2->Boton(2));
    FrmIDen3* paso3 = Paso3();
    QVERIFY(paso3);
    Pulsar(paso3->Boton(3));
    QCOMPARE(paso3->Dato(4)->text(), QStringLiteral("CENTRAL"));

    // Boton(0) of step 3 goes back to step 2, which keeps the identifier, name, classification and
    // search result.
    Pulsar(paso3->Boton(0));
    paso2 = Paso2();
    QVERIFY(paso2);
    QCOMPARE(paso2->Dato(1)->text(), QStringLiteral("7654321D"));
    QCOMPARE(paso2->Dato(3)->text(), QStringLiteral("HERMANDAD"));
    QCOMPARE(paso2->ClaEnt()->currentText(), QStringLiteral("2.-Congregaciones"));
    QCOMPARE(paso2->GridENT()->ContarFilas(), 1);
    // Going forward again, the department and discriminant picked before are gone, and nothing was
    // written on the way.
    Pulsar(paso2->Boton(2));
    paso3 = Paso3();
    QVERIFY(paso3);
    QVERIFY(paso3->Dato(4)->text().isEmpty());
    QVERIFY(paso3->Dato(5)->text().isEmpty());
    QVERIFY(e_->Leer(e_->bases.Trabajo(), "SELECT * FROM TBBSDAGE").empty());
}

void TstFrmIDen::cancelar()
{
    QVERIFY(e_->Auxiliares());
    FrmIDen2* paso2 = DeclararNueva(QStringLiteral("P"), QStringLiteral("2222222H"), QStringLiteral("CONSORCIO"));
    QVERIFY(paso2);
    // For P, Boton(2) after declaring new leads to step 3.
    Pulsar(paso2->Boton(2));
    FrmIDen3* paso3 = Paso3();
    QVERIFY(paso3);
    // Boton(1) of step 3 cancels: both flags are cleared, and the list and bar come back.
    Pulsar(paso3->Boton(1));
    QVERIFY(!Paso3());
    QVERIFY(!gbEntidadNueva && !gbEntidadSeleccionada);
    QVERIFY(e_->ListaVisible());
    QVERIFY(e_->BarraHabilitada());

    paso2 = DeclararNueva(QStringLiteral("B"), QStringLiteral("22222228"), QStringLiteral("NADA SL"));
    QVERIFY(paso2);
    // Cancelar on step 2 writes nothing to either base.
    Pulsar(paso2->Boton(1));
    QVERIFY(!Paso2());
    QVERIFY(e_->ListaVisible());
    QVERIFY(e_->BarraHabilitada());
    QVERIFY(e_->Leer(e_->bases.Trabajo(), "SELECT * FROM TBBSDAGE").empty());
    QVERIFY(e_->Leer(e_->bases.Referencia(), "SELECT * FROM TBBSREEF").empty());
}

// QTEST_MAIN supplies main, builds the application object and runs the private slots in
// declaration order.
QTEST_MAIN(TstFrmIDen)
#include "tst_frmiden.moc"
