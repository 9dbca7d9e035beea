// Step 6 of the data wizard, its dialog and the activity search in the real
// main window on a demo installation: the list with its colours, boxes and
// buttons, adding, refusing a duplicate (of earlier years too), modifying
// only the description, deleting, the code checks on leaving and again on
// accepting, a failed duplicate search, and the search's filters, order,
// texts and choice.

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
#include "wizard/FrmBuCNAE.h"
#include "wizard/FrmDat06.h"
#include "wizard/FrmDax06.h"

namespace {

// This is the text colour of rows from earlier years (row 3, code 294). The selection also turns
// this colour when such a row is current.
const QColor VERDE(48, 152, 64);
// This is the text colour of rows added through this program (row 2, code 287), and the selection
// colour when such a row is current.
const QColor AZUL(89, 122, 234);

// This Spanish description, taken from the DG column that the search shows in language 1, is
// joined to the Basque one as "code - DG - DE" in the label under the list.
const QString DG_285 = QStringLiteral("Tratamiento y revestimiento de metales; ingeniería mecánica general");
const QString DE_285 = QStringLiteral("Metalak tratatzea eta estaltzea; ingeniaritza mekaniko orokorra");
const QString DG_454 = QStringLiteral("Acabado de edificios y obras");

// A dialog that loses the working database once its code has been checked,
// so that only the duplicate search fails.
class SinBusqueda : public FrmDax06 {
public:
    using FrmDax06::FrmDax06;
    // This holds the password that Comprobar_Campos swapped out. The test must copy it back into
    // gsContrasena before it touches the database again.
    QString contrasena;  // put back by the test

protected:
    // The normal check runs first, so the code lookup still reaches the database. Only then is the
    // password replaced, so the next database access in Aceptar, the duplicate search, cannot open
    // it.
    bool Comprobar_Campos() override
    {
        const bool correcto = FrmDax06::Comprobar_Campos();
        contrasena = gsContrasena;
        gsContrasena = QStringLiteral("otra");
        // The real result is returned unchanged, so Aceptar goes on to the search as it would with
        // valid data.
        return correcto;
    }
};

// Language 1 sets "C"; any other value sets "E". cleanup puts the program back in Spanish after
// each test.
void Idioma(int idioma)
{
    giIdioma = static_cast<qint16>(idioma);
    gsIdioma = idioma == 1 ? QStringLiteral("C") : QStringLiteral("E");
}

}  // namespace

// init and cleanup start and end a fresh program on the demo databases around every test, so data
// inserted or deleted by one test never reaches the next.
class TstActividades : public SuiteAsistente {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pantalla_data();
    void pantalla();
    void seleccion();
    void anadir();
    void codigoAlSalir_data();
    void codigoAlSalir();
    void aceptarRevisaCodigo_data();
    void aceptarRevisaCodigo();
    void obligatorios_data();
    void obligatorios();
    void duplicado_data();
    void duplicado();
    void busquedaFallidaNoGraba();
    void modificarConservaCodigo();
    void borrar();
    void anteriorProtegidaTrasRecarga();
    void codigoFueraDeTabla();
    void busqueda_data();
    void busqueda();
    void textosBusqueda_data();
    void textosBusqueda();
    void elegirYCancelar();
    void seleccionarSinDescripcion();
    void busquedaEnElIdioma_data();
    void busquedaEnElIdioma();
    void busquedaComoSeTeclea_data();
    void busquedaComoSeTeclea();

private:
    // This returns null when the wizard does not open for the row, which is why every test
    // verifies the pointer first.
    FrmDat06* Abrir(int fila = demo::ZUBIALDE) { return e_->AbrirPaso<FrmDat06>(fila, 6); }
    // The entity's activities as "code:description:earlier", by code.
    QStringList Actividades(const char* nif = demo::NIF_ZUBIALDE, const char* discri = "01") const
    {
        // The SQL joins three columns into one text. The last part is 1 for activities of earlier
        // years and 0 for those added here, for example "287:TROQUELADO:0". Ordering by code makes
        // the comparisons independent of insertion order.
        return e_->Columna(e_->bases.Trabajo(),
                           "SELECT CNAECOD || ':' || CNAEDESC || ':' || CNAEREEF FROM TBBSCNAE "
                           "WHERE CNAENIF = ? AND CNAEDISCRI = ? ORDER BY CNAECOD",
                           {nif, discri});
    }
};

void TstActividades::init() { Iniciar(); }

void TstActividades::cleanup() { Terminar(); }

// The screen is checked in both languages. Expected texts come from Texto, so they follow
// whichever language Idioma has set.
void TstActividades::pantalla_data()
{
    QTest::addColumn<int>("idioma");
    QTest::newRow("castellano") << 1;
    QTest::newRow("euskera") << 2;
}

void TstActividades::pantalla()
{
    QFETCH(int, idioma);
    Idioma(idioma);
    FrmDat06* paso = Abrir();
    QVERIFY(paso);
    QCOMPARE(paso->BarraPaso()->Titulo(), QStringLiteral(" 6 / 7 "));
    QCOMPARE(paso->BarraPaso()->Subtitulo(), Texto(650) + QStringLiteral(" * "));
    DataGrid* grid = paso->GridCNAE();
    QVERIFY(grid->Vista()->hasFocus());
    QCOMPARE(grid->ContarFilas(), 3);
    QStringList visibles;
    // DataGrid columns are numbered from 1. Only the code and description columns may be visible,
    // and together they must fit the usable width.
    for (int c = 1; c <= grid->ContarColumnas(); ++c)
        if (grid->EsVisible(c))
            visibles << grid->Titulo(c);
    QCOMPARE(visibles, QStringList({Texto(651), Texto(652)}));
    QVERIFY(grid->Ancho(FrmDat06::COL_CODIGO) + grid->Ancho(FrmDat06::COL_DESCRIPCION) <= grid->AnchoUtil());
    // In the order of their codes: 285 and 294 of earlier years, 287 new.
    QCOMPARE(grid->ColorTexto(2), AZUL);
    QCOMPARE(grid->ColorTexto(3), VERDE);
    // Button 0 shows text 9032; buttons 1 and 2 show 9011 + i, that is 9012 and 9013.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(paso->BotCNAE(i)->text(), Texto(i == 0 ? 9032 : 9011 + i));
    QCOMPARE(paso->Etiqueta(0)->text(), Texto(654));
    QCOMPARE(paso->Etiqueta(1)->text(), Texto(655));
    QCOMPARE(paso->Etiqueta(4)->text(), Texto(656));
    QCOMPARE(paso->Etiqueta(5)->text(), Texto(657));
    // The first row, of earlier years: shown below, fixed.
    QCOMPARE(paso->Etiqueta(2)->text(), QStringLiteral("285 - ") + DG_285 + QStringLiteral(" - ") + DE_285);
    QCOMPARE(paso->Etiqueta(3)->text(), QStringLiteral("MECANIZADO DE PIEZAS METÁLICAS POR ENCARGO"));
    // The current row is of earlier years, so only adding is possible; modifying and deleting stay
    // disabled.
    QVERIFY(paso->BotCNAE(0)->isEnabled());
    QVERIFY(!paso->BotCNAE(1)->isEnabled());
    QVERIFY(!paso->BotCNAE(2)->isEnabled());
    QCOMPARE(grid->ColorSeleccion(), VERDE);
}

// Moving the current row, whether by the Down key or by EstablecerFilaActual, updates the labels,
// the buttons and the selection colour.
void TstActividades::seleccion()
{
    FrmDat06* paso = Abrir();
    QVERIFY(paso);
    DataGrid* grid = paso->GridCNAE();
    QTest::keyClick(grid->Vista(), Qt::Key_Down);
    QCOMPARE(grid->FilaActual(), 2);
    QVERIFY(paso->Etiqueta(2)->text().startsWith(QStringLiteral("287 - Fabricación de otros productos metálicos - ")));
    QCOMPARE(paso->Etiqueta(3)->text(), QStringLiteral("FABRICACIÓN DE UTILLAJE Y PEQUEÑOS COMPONENTES METÁLICOS"));
    QVERIFY(paso->BotCNAE(1)->isEnabled());
    QVERIFY(paso->BotCNAE(2)->isEnabled());
    QCOMPARE(grid->ColorSeleccion(), AZUL);
    grid->EstablecerFilaActual(1);
    QVERIFY(!paso->BotCNAE(1)->isEnabled());
    QCOMPARE(grid->ColorSeleccion(), VERDE);
}

// The second demo entity has no activities, so the list starts empty and the label under it is
// blank.
void TstActividades::anadir()
{
    FrmDat06* paso = Abrir(demo::FUNDACION);
    QVERIFY(paso);
    QCOMPARE(paso->GridCNAE()->ContarFilas(), 0);
    QVERIFY(paso->Etiqueta(2)->text().isEmpty());
    // The dialog is modal and blocks the button press that opens it. Con_Dialogo must be armed
    // first, so its timer runs inside the dialog's own event loop.
    Con_Dialogo<FrmDax06>([](FrmDax06* d) {
        QCOMPARE(d->windowTitle(), Texto(705));
        QCOMPARE(d->Boton(0)->text(), Texto(9033));
        QCOMPARE(d->Boton(1)->text(), QStringLiteral("Cancelar"));
        QCOMPARE(d->Etiqueta(0)->text(), Texto(701));
        QCOMPARE(d->Etiqueta(2)->text(), Texto(702));
        QVERIFY(d->Dato(0)->hasFocus());
        QVERIFY(d->BotonBuscar()->isEnabled());
        // Digits only in the code; Enter moves on.
        for (const char c : {'4', 'x', '5', '-', '4'})
            QTest::keyClick(d->Dato(0), c);
        // The code field takes digits only: 'x' and '-' are dropped, leaving "454".
        QCOMPARE(d->Dato(0)->text(), QStringLiteral("454"));
        QTest::keyClick(d->Dato(0), Qt::Key_Return);
        QVERIFY(!d->Dato(0)->hasFocus());
        QCOMPARE(d->Etiqueta(1)->text(), DG_454 + QStringLiteral(" - Eraikinen akabera"));
        Teclear(d->Dato(1), QStringLiteral("pintura d'interiores <y> más"));
        // The description is stored in capitals, and the apostrophe and angle brackets are kept as
        // typed.
        QCOMPARE(d->Dato(1)->text(), QStringLiteral("PINTURA D'INTERIORES <Y> MÁS"));
        Pulsar(d->Boton(0));
    });
    Pulsar(paso->BotCNAE(0));
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    QCOMPARE(Actividades(demo::NIF_FUNDACION, "ZA"), QStringList{"454:PINTURA D'INTERIORES <Y> MÁS:0"});
    // The new row also stores the entity's letter from the entity list, which is "G" for the
    // second demo entity.
    QCOMPARE(e_->Columna(e_->bases.Trabajo(), "SELECT CNAEFJ FROM TBBSCNAE WHERE CNAENIF = ?", {demo::NIF_FUNDACION}),
             QStringList{"G"});
    QCOMPARE(paso->GridCNAE()->ContarFilas(), 1);
    // After adding, the new row (CNAEREEF 0) is current, so the selection takes the colour of rows
    // added here and modifying is enabled.
    QCOMPARE(paso->GridCNAE()->ColorSeleccion(), AZUL);
    QCOMPARE(paso->Etiqueta(3)->text(), QStringLiteral("PINTURA D'INTERIORES <Y> MÁS"));
    QVERIFY(paso->BotCNAE(1)->isEnabled());
}

void TstActividades::codigoAlSalir_data()
{
    // "454" is first entered and accepted so that the descriptions are filled. Each row then shows
    // whether leaving with the new value keeps or clears them.
    QTest::addColumn<QString>("codigo");      // set in the field (as a paste leaves it) after "454"
    QTest::addColumn<int>("titulo");
    QTest::addColumn<int>("mensaje");         // 0: none
    QTest::addColumn<bool>("descripciones");  // the descriptions of 454 still shown

    // Codes shorter than three digits get the same title and message, whether one or two digits
    // long.
    QTest::newRow("un digito") << "9" << 6006 << 5033 << false;
    QTest::newRow("dos digitos") << "12" << 6006 << 5033 << false;
    QTest::newRow("no existe") << "999" << 6002 << 5020 << false;
    // A non-numeric code keeps the descriptions of the last valid code, while the other errors and
    // the empty field clear them.
    QTest::newRow("no numerico") << "1a" << 6006 << 5021 << true;
    QTest::newRow("vacio") << "" << 0 << 0 << false;
    QTest::newRow("existe") << "454" << 0 << 0 << true;
}

void TstActividades::codigoAlSalir()
{
    QFETCH(QString, codigo);
    QFETCH(int, titulo);
    QFETCH(int, mensaje);
    QFETCH(bool, descripciones);
    FrmDat06* paso = Abrir();
    QVERIFY(paso);
    Con_Dialogo<FrmDax06>([&](FrmDax06* d) {
        Teclear(d->Dato(0), QStringLiteral("454"));
        Salir(d->Dato(0));
        QVERIFY(!d->Etiqueta(1)->text().isEmpty());
        d->Dato(0)->setFocus();
        // setText bypasses the keystroke filter, so a value such as "1a" can reach the field, as a
        // paste would.
        d->Dato(0)->setText(codigo);
        QTest::keyClick(d->Dato(0), Qt::Key_Tab);
        if (mensaje) {
            QCOMPARE(e_->mensajes.Titulos(), QStringList{Texto(titulo)});
            QCOMPARE(e_->mensajes.Mensajes(), QStringList{Texto(mensaje)});
            // On an error the field keeps focus, takes the focus colour and has its whole text
            // selected, so typing replaces it.
            QVERIFY(d->Dato(0)->hasFocus());
            QCOMPARE(Color_Campo(d->Dato(0)), ColorFoco());
            QCOMPARE(d->Dato(0)->selectedText(), codigo);
        } else {
            QVERIFY(e_->mensajes.Llamadas().isEmpty());
            QVERIFY(!d->Dato(0)->hasFocus());
        }
        QCOMPARE(d->Etiqueta(1)->text().startsWith(DG_454), descripciones);
        QCOMPARE(d->Dato(0)->text(), codigo);
        Pulsar(d->Boton(1));
    });
    Pulsar(paso->BotCNAE(0));
    // Each row ends with Cancel, so the entity keeps its three activities.
    QCOMPARE(Actividades().size(), 3);
}

void TstActividades::aceptarRevisaCodigo_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("mensaje");
    QTest::newRow("no existe") << "999" << 5020;
    QTest::newRow("corto") << "12" << 5033;
}

void TstActividades::aceptarRevisaCodigo()
{
    // Accepted without leaving the code (a shortcut): checked all the same.
    QFETCH(QString, codigo);
    QFETCH(int, mensaje);
    FrmDat06* paso = Abrir();
    QVERIFY(paso);
    Con_Dialogo<FrmDax06>([&](FrmDax06* d) {
        // The description is filled first so that the code is the only thing wrong.
        Teclear(d->Dato(1), QStringLiteral("ALGO"));
        Teclear(d->Dato(0), codigo);
        // click() accepts without moving focus, so the on-leave check never runs. Only the check
        // inside accepting can catch these codes.
        d->Boton(0)->click();
        QVERIFY(d->isVisible());
        QCOMPARE(e_->mensajes.Mensajes(), QStringList{Texto(mensaje)});
        QVERIFY(d->Dato(0)->hasFocus());
        Pulsar(d->Boton(1));
    });
    Pulsar(paso->BotCNAE(0));
    QCOMPARE(Actividades().size(), 3);
}

void TstActividades::obligatorios_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("descripcion");
    QTest::addColumn<int>("campo");
    // Spaces alone count as a missing description. Focus goes to the first field that is missing.
    QTest::newRow("sin codigo") << "" << "ALGO" << 0;
    QTest::newRow("sin descripcion") << "454" << "" << 1;
    QTest::newRow("descripcion en blanco") << "454" << "   " << 1;
}

void TstActividades::obligatorios()
{
    QFETCH(QString, codigo);
    QFETCH(QString, descripcion);
    QFETCH(int, campo);
    FrmDat06* paso = Abrir();
    QVERIFY(paso);
    Con_Dialogo<FrmDax06>([&](FrmDax06* d) {
        Teclear(d->Dato(0), codigo);
        Teclear(d->Dato(1), descripcion);
        Pulsar(d->Boton(0));
        QVERIFY(d->isVisible());
        QVERIFY(d->Dato(campo)->hasFocus());
        Pulsar(d->Boton(1));
    });
    Pulsar(paso->BotCNAE(0));
    // The messages raised while the dialog was open are recorded and read here, after it has
    // closed.
    QCOMPARE(e_->mensajes.Titulos(), QStringList{Texto(9033)});
    QCOMPARE(e_->mensajes.Mensajes(), QStringList{Texto(5027)});
    QCOMPARE(Actividades().size(), 3);
}

void TstActividades::duplicado_data()
{
    QTest::addColumn<QString>("codigo");
    // A code is refused as a duplicate both when it comes from earlier years (285) and when it was
    // added here (287).
    QTest::newRow("de ejercicios anteriores") << "285";
    QTest::newRow("de esta aplicacion") << "287";
}

void TstActividades::duplicado()
{
    QFETCH(QString, codigo);
    FrmDat06* paso = Abrir();
    QVERIFY(paso);
    const QStringList antes = Actividades();
    Con_Dialogo<FrmDax06>([&](FrmDax06* d) {
        Teclear(d->Dato(0), codigo);
        Teclear(d->Dato(1), QStringLiteral("OTRA"));
        Pulsar(d->Boton(0));
        QVERIFY(d->isVisible());
        Pulsar(d->Boton(1));
    });
    Pulsar(paso->BotCNAE(0));
    QCOMPARE(e_->mensajes.Titulos(), QStringList{Texto(705)});
    QCOMPARE(e_->mensajes.Mensajes(), QStringList{Texto(5030)});
    QCOMPARE(Actividades(), antes);
}

void TstActividades::busquedaFallidaNoGraba()
{
    // The duplicate search cannot reach the database: nothing is written and
    // the dialog stays.
    FrmDat06* paso = Abrir();
    QVERIFY(paso);
    // The add operation is set before the dialog is built. The dialog is then driven directly,
    // without exec, so its result can be read without a modal loop.
    gsOperacion = OPERACION_ANADIR;
    SinBusqueda dialogo(paso);
    dialogo.Dato(0)->setText(QStringLiteral("285"));
    dialogo.Dato(1)->setText(QStringLiteral("OTRA VEZ"));
    dialogo.Aceptar();
    // The password must be restored before Actividades reads the working database, or that read
    // would fail too.
    gsContrasena = dialogo.contrasena;
    // Rejected is also QDialog's starting result, so this shows that Aceptar never accepted.
    QCOMPARE(dialogo.result(), int(QDialog::Rejected));
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    // The failure is reported through the library's notices, not through a message box.
    QVERIFY(!e_->avisos.Avisos().empty());
    QCOMPARE(Actividades().size(), 3);
}

void TstActividades::modificarConservaCodigo()
{
    FrmDat06* paso = Abrir();
    QVERIFY(paso);
    // Row 2 is 287, the activity added here and the only one that can be modified.
    paso->GridCNAE()->EstablecerFilaActual(2);
    Con_Dialogo<FrmDax06>([](FrmDax06* d) {
        QCOMPARE(d->windowTitle(), Texto(706));
        QCOMPARE(d->Boton(0)->text(), Texto(9033));
        QCOMPARE(d->Dato(0)->text(), QStringLiteral("287"));
        // In modify mode the code is locked and the search is off; only the description can
        // change. It is stored in capitals and keeps CNAEREEF 0.
        QVERIFY(Campo_Bloqueado(d->Dato(0)));
        QVERIFY(!Campo_Bloqueado(d->Dato(1)));
        QVERIFY(!d->BotonBuscar()->isEnabled());
        QVERIFY(d->Dato(1)->hasFocus());
        QVERIFY(d->Etiqueta(1)->text().startsWith(QStringLiteral("Fabricación de otros productos metálicos")));
        Teclear(d->Dato(1), QStringLiteral("troquelado"));
        Pulsar(d->Boton(0));
    });
    Pulsar(paso->BotCNAE(1));
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    QCOMPARE(Actividades(), QStringList({"285:MECANIZADO DE PIEZAS METÁLICAS POR ENCARGO:1", "287:TROQUELADO:0",
                                         "294:MONTAJE DE MÁQUINAS-HERRAMIENTA DE ARRANQUE DE VIRUTA:1"}));
}

void TstActividades::borrar()
{
    FrmDat06* paso = Abrir();
    QVERIFY(paso);
    paso->GridCNAE()->EstablecerFilaActual(2);
    Con_Dialogo<FrmDax06>([this](FrmDax06* d) {
        QCOMPARE(d->windowTitle(), Texto(707));
        QCOMPARE(d->Boton(0)->text(), Texto(9013));
        QVERIFY(Campo_Bloqueado(d->Dato(0)) && Campo_Bloqueado(d->Dato(1)));
        QVERIFY(!d->BotonBuscar()->isEnabled());
        QVERIFY(d->Boton(0)->hasFocus());
        // The two confirmations are answered in order. The first, No, leaves the activity and the
        // dialog as they were; the second, Yes, deletes it and closes the dialog.
        e_->mensajes.Responder({MessageDialog::NO, MessageDialog::SI});
        Pulsar(d->Boton(0));
        QVERIFY(d->isVisible());
        QCOMPARE(Actividades().size(), 3);
        Pulsar(d->Boton(0));
    });
    Pulsar(paso->BotCNAE(2));
    QCOMPARE(e_->mensajes.Titulos(), QStringList({Texto(707), Texto(707)}));
    QCOMPARE(e_->mensajes.Mensajes(), QStringList({Texto(5032), Texto(5032)}));
    QCOMPARE(Actividades(), QStringList({"285:MECANIZADO DE PIEZAS METÁLICAS POR ENCARGO:1",
                                         "294:MONTAJE DE MÁQUINAS-HERRAMIENTA DE ARRANQUE DE VIRUTA:1"}));
}

void TstActividades::anteriorProtegidaTrasRecarga()
{
    // Deleting the new activity brings the list back on a row of earlier
    // years: Modificar and Borrar are evaluated again, and refuse it anyway.
    FrmDat06* paso = Abrir();
    QVERIFY(paso);
    paso->GridCNAE()->EstablecerFilaActual(2);
    QVERIFY(paso->BotCNAE(2)->isEnabled());
    Con_Dialogo<FrmDax06>([](FrmDax06* d) { Pulsar(d->Boton(0)); });
    e_->mensajes.Responder(MessageDialog::SI);
    Pulsar(paso->BotCNAE(2));
    // After deleting 287, the list reloads with the earlier-year row 285 current, so both edit
    // buttons are disabled again.
    QCOMPARE(paso->GridCNAE()->ContarFilas(), 2);
    QVERIFY(paso->GridCNAE()->ValorColumna(FrmDat06::COL_REEF).Booleano());
    QVERIFY(!paso->BotCNAE(1)->isEnabled());
    QVERIFY(!paso->BotCNAE(2)->isEnabled());
    QVERIFY(paso->Etiqueta(2)->text().startsWith(QStringLiteral("285 - ")));

    // Even when called directly, each operation must refuse the row without opening a dialog. The
    // sentinel value in gsOperacion shows it was never overwritten.
    for (const QString& operacion : {OPERACION_MODIFICAR, OPERACION_BORRAR}) {
        gsOperacion = QStringLiteral("sin tocar");
        QVERIFY(!Abre_Modal([&] { paso->Operar(operacion); }));
        QCOMPARE(gsOperacion, QStringLiteral("sin tocar"));
    }
    QCOMPARE(Actividades().size(), 2);

    // The last activity gone: nothing is selected, the boxes are empty.
    QVERIFY(e_->Trabajo("UPDATE TBBSCNAE SET CNAEREEF = 0 WHERE CNAENIF = ? AND CNAECOD = '285'",
                        {demo::NIF_ZUBIALDE}));
    QVERIFY(e_->Trabajo("DELETE FROM TBBSCNAE WHERE CNAENIF = ? AND CNAECOD = '294'", {demo::NIF_ZUBIALDE}));
    QCOMPARE(paso->GridCNAE()->ContarFilas(), 2);
    paso->Cargar();
    QCOMPARE(paso->GridCNAE()->ContarFilas(), 1);
    QVERIFY(paso->BotCNAE(2)->isEnabled());
    Con_Dialogo<FrmDax06>([](FrmDax06* d) { Pulsar(d->Boton(0)); });
    e_->mensajes.Responder(MessageDialog::SI);
    Pulsar(paso->BotCNAE(2));
    // Deleting the last row leaves no current row, and both labels are emptied.
    QCOMPARE(paso->GridCNAE()->ContarFilas(), 0);
    QVERIFY(paso->Etiqueta(2)->text().isEmpty());
    QVERIFY(paso->Etiqueta(3)->text().isEmpty());
}

// The code is changed to 009 in the entity's data; the activity table lacks it, so no description
// can be looked up.
void TstActividades::codigoFueraDeTabla()
{
    // An activity whose code the table lacks shows an empty box.
    QVERIFY(e_->Trabajo("UPDATE TBBSCNAE SET CNAECOD = '009' WHERE CNAENIF = ? AND CNAECOD = '285'",
                        {demo::NIF_ZUBIALDE}));
    FrmDat06* paso = Abrir();
    QVERIFY(paso);
    // The activity keeps its place as row 1 and its own description still shows. No message is
    // raised for the missing code.
    QCOMPARE(paso->GridCNAE()->FilaActual(), 1);
    QVERIFY(paso->Etiqueta(2)->text().isEmpty());
    QCOMPARE(paso->Etiqueta(3)->text(), QStringLiteral("MECANIZADO DE PIEZAS METÁLICAS POR ENCARGO"));
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
}

void TstActividades::busqueda_data()
{
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QStringList>("codigos");  // in the order shown; empty: check only the count
    QTest::addColumn<int>("filas");

    // Every group offered (the demo's and five of the test's); the two without section are not.
    QTest::newRow("vacio") << "" << QStringList{} << 224 + 5;
    QTest::newRow("solo blancos") << "   " << QStringList{} << 224 + 5;
    // Ordered by the description, ignoring case, Ñ after N.
    QTest::newRow("orden") << "xqw" << QStringList{"902", "901", "904", "903", "905"} << 5;
    // The text may appear anywhere in the description: "QW B" matches "XQW beta".
    QTest::newRow("en medio") << "QW B" << QStringList{"901"} << 1;
    QTest::newRow("acentos sin mayusculas") << "FABRICACIÓN DE MUEBLES" << QStringList{"361"} << 1;
    // The text typed is found as it stands.
    QTest::newRow("subrayado literal") << "XQW_" << QStringList{} << 0;
    QTest::newRow("porcentaje literal") << "%" << QStringList{} << 0;
    QTest::newRow("apostrofo") << "'" << QStringList{} << 0;
}

void TstActividades::busqueda()
{
    QFETCH(QString, filtro);
    QFETCH(QStringList, codigos);
    QFETCH(int, filas);
    // The rows are added to the auxiliary database; each test starts on fresh demo databases, so
    // they do not last.
    QVERIFY(e_->bases.Ejecutar(e_->bases.Auxiliar(),
                               "INSERT INTO TBBSCNAE93 (ID_CNAE93, CNAE93DG, CNAE93DE, CNAE93D1) VALUES "
                               "('901', 'XQW beta', 'b', 'Z'), ('902', 'xqw Alfa', 'a', 'Z'), ('903', 'XQW ñu', 'ñ', 'Z'), "
                               "('904', 'XQW nu', 'n', 'Z'), ('905', 'xqw oso', 'o', 'Z'), "
                               "('906', 'XQW sin sección', 's', ''), ('907', 'XQW nula', 'n', NULL)"));
    FrmBuCNAE busqueda(e_->ventana.get());
    // A new search dialog lists nothing until Buscar runs.
    QCOMPARE(busqueda.Lista()->ContarFilas(), 0);
    busqueda.TxtDescrip()->setText(filtro);
    busqueda.Buscar();
    DataGrid* lista = busqueda.Lista();
    QCOMPARE(lista->ContarFilas(), filas);
    // Rows are numbered from 1, so list entry i is row i + 1.
    for (int i = 0; i < codigos.size(); ++i)
        QCOMPARE(QString::fromStdString(lista->ValorColumna(i + 1, FrmBuCNAE::COL_CODIGO).Texto()), codigos[i]);
    QVERIFY(e_->avisos.Avisos().empty());
}

void TstActividades::textosBusqueda_data()
{
    QTest::addColumn<int>("idioma");
    QTest::addColumn<QStringList>("textos");  // title, result bar, label, the three buttons, two headers
    QTest::newRow("castellano") << 1
                                << QStringList{"Búsqueda de Actividad", "Resultado de la búsqueda", "Descripción",
                                               "Seleccionar", "Cancelar", "Buscar", "CÓDIGO", "DESCRIPCIÓN"};
    QTest::newRow("euskera") << 2
                             << QStringList{"Jardueraren bilaketa", "Bilaketaren emaitza", "Deskribapena",
                                            "Aukeratu", "Ezeztatu", "Bilatu", "KODEA", "DESKRIBAPENA"};
}

void TstActividades::textosBusqueda()
{
    QFETCH(int, idioma);
    QFETCH(QStringList, textos);
    Idioma(idioma);
    FrmBuCNAE busqueda(e_->ventana.get());
    busqueda.TxtDescrip()->setText(QStringLiteral("metal"));
    busqueda.Buscar();
    QCOMPARE(busqueda.windowTitle(), textos[0]);
    QCOMPARE(busqueda.findChild<CaptionBar*>(QStringLiteral("BarraTitulo"))->Titulo(), textos[0]);
    QCOMPARE(busqueda.findChild<CaptionBar*>(QStringLiteral("BarraResultado"))->Titulo(), textos[1]);
    QCOMPARE(busqueda.Etiqueta(0)->text(), textos[2]);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(busqueda.Boton(i)->text(), textos[3 + i]);
    DataGrid* lista = busqueda.Lista();
    QVERIFY(lista->ContarFilas() > 0);
    QCOMPARE(lista->Titulo(1), textos[6]);
    QCOMPARE(lista->Titulo(2), textos[7]);
    // The third column is hidden; only code and description show.
    QVERIFY(!lista->EsVisible(3));
    QCOMPARE(busqueda.TxtDescrip()->maxLength(), 50);
}

void TstActividades::elegirYCancelar()
{
    FrmDat06* paso = Abrir(demo::FUNDACION);
    QVERIFY(paso);
    Con_Dialogo<FrmDax06>([this](FrmDax06* d) {
        // The flag is set to true before the search opens, so the check inside proves the search
        // dialog clears it on opening.
        gbCnaeElegido = true;
        // The inner handler is armed inside the outer one, just before the button that opens the
        // nested modal search.
        Con_Dialogo<FrmBuCNAE>([](FrmBuCNAE* b) {
            QVERIFY(!gbCnaeElegido);
            QVERIFY(b->TxtDescrip()->hasFocus());
            Teclear(b->TxtDescrip(), QStringLiteral("muebles"));
            // In the search dialog, button 2 searches, button 0 chooses the current row and button
            // 1 cancels.
            Pulsar(b->Boton(2));
            QCOMPARE(b->Lista()->ContarFilas(), 1);
            Pulsar(b->Boton(0));
        });
        Pulsar(d->BotonBuscar());
        QVERIFY(gbCnaeElegido);
        QCOMPARE(d->Dato(0)->text(), QStringLiteral("361"));
        // Choosing a row fills the code and both descriptions in the activity dialog.
        QCOMPARE(d->Etiqueta(1)->text(), QStringLiteral("Fabricación de muebles - Altzariak fabrikatzea"));
        // The dialog active again, as the window system makes it.
        d->activateWindow();
        QTRY_VERIFY(d->Dato(1)->hasFocus());
        // A second search cancelled leaves the code as the first one set it.
        Con_Dialogo<FrmBuCNAE>([](FrmBuCNAE* b) {
            Pulsar(b->Boton(2));
            Pulsar(b->Boton(1));
        });
        Pulsar(d->BotonBuscar());
        // Cancelling clears the flag again, but the code set by the first choice remains.
        QVERIFY(!gbCnaeElegido);
        QCOMPARE(d->Dato(0)->text(), QStringLiteral("361"));
        Teclear(d->Dato(1), QStringLiteral("CARPINTERÍA"));
        Pulsar(d->Boton(0));
        QVERIFY(e_->mensajes.Llamadas().isEmpty());
    });
    Pulsar(paso->BotCNAE(0));
    QCOMPARE(Actividades(demo::NIF_FUNDACION, "ZA"), QStringList{"361:CARPINTERÍA:0"});
}

void TstActividades::seleccionarSinDescripcion()
{
    // Code 908 has no Spanish description, so in Spanish it sorts first and becomes row 1.
    QVERIFY(e_->bases.Ejecutar(e_->bases.Auxiliar(),
                               "INSERT INTO TBBSCNAE93 (ID_CNAE93, CNAE93DG, CNAE93DE, CNAE93D1) VALUES "
                               "('908', NULL, 'deskribapena', 'Z')"));
    gbCnaeElegido = false;
    FrmBuCNAE busqueda(e_->ventana.get());
    // No rows: nothing happens.
    busqueda.Seleccionar();
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    busqueda.Buscar();
    QVERIFY(busqueda.Lista()->ContarFilas() > 1);
    busqueda.Lista()->EstablecerFilaActual(1);
    QCOMPARE(QString::fromStdString(busqueda.Lista()->ValorColumna(FrmBuCNAE::COL_CODIGO).Texto()),
             QStringLiteral("908"));
    // Choosing a row without a description raises one message and makes no choice; the next row,
    // which has one, is chosen.
    busqueda.Seleccionar();
    QCOMPARE(e_->mensajes.Llamadas().size(), 1);
    QCOMPARE(e_->mensajes.Titulos(), QStringList{"Datos incompletos."});
    QCOMPARE(e_->mensajes.Mensajes(), QStringList{QStringLiteral("La actividad elegida no tiene descripción.")});
    QVERIFY(!gbCnaeElegido);
    busqueda.Lista()->EstablecerFilaActual(2);
    busqueda.Seleccionar();
    QVERIFY(gbCnaeElegido);
}

// The description shown, looked for and ordered by is the one of the
// language in force; the choice hands both back.
void TstActividades::busquedaEnElIdioma_data()
{
    // The Spanish descriptions sort 981, 982, 983 (alquiler, bordado, cocina). The Basque ones
    // sort in reverse (arrantza 983, brodatzea 982, zaintza 981). A word of the other language
    // finds nothing.
    QTest::addColumn<int>("idioma");
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QStringList>("codigos");    // in the order shown
    QTest::addColumn<QStringList>("mostradas");  // their descriptions, as shown

    QTest::newRow("castellano, en su orden") << 1 << "qzx" << QStringList{"981", "982", "983"}
                                             << QStringList{"Qzx alquiler", "Qzx bordado", "Qzx cocina"};
    QTest::newRow("euskera, en su orden") << 2 << "qzx" << QStringList{"983", "982", "981"}
                                          << QStringList{"Qzx arrantza", "Qzx brodatzea", "Qzx zaintza"};
    QTest::newRow("castellano, palabra castellana") << 1 << "QZX ALQUILER" << QStringList{"981"} << QStringList{"Qzx alquiler"};
    QTest::newRow("castellano, palabra vasca") << 1 << "qzx zaintza" << QStringList{} << QStringList{};
    QTest::newRow("euskera, palabra vasca") << 2 << "qzx zaintza" << QStringList{"981"} << QStringList{"Qzx zaintza"};
    QTest::newRow("euskera, palabra castellana") << 2 << "qzx alquiler" << QStringList{} << QStringList{};
    // A word of the installation's own list.
    QTest::newRow("euskera, de la lista") << 2 << "konpontzea" << QStringList{"725", "502", "351", "504", "527"}
                                          << QStringList{};
}

void TstActividades::busquedaEnElIdioma()
{
    QFETCH(int, idioma);
    QFETCH(QString, filtro);
    QFETCH(QStringList, codigos);
    QFETCH(QStringList, mostradas);
    QVERIFY(e_->bases.Ejecutar(e_->bases.Auxiliar(),
                               "INSERT INTO TBBSCNAE93 (ID_CNAE93, CNAE93DG, CNAE93DE, CNAE93D1) VALUES "
                               "('981', 'Qzx alquiler', 'Qzx zaintza', 'Z'), ('982', 'Qzx bordado', 'Qzx brodatzea', 'Z'), "
                               "('983', 'Qzx cocina', 'Qzx arrantza', 'Z')"));
    Idioma(idioma);
    FrmBuCNAE busqueda(e_->ventana.get());
    busqueda.TxtDescrip()->setText(filtro);
    busqueda.Buscar();
    DataGrid* lista = busqueda.Lista();
    QStringList vistos, descripciones;
    for (int fila = 1; fila <= lista->ContarFilas(); ++fila) {
        vistos << QString::fromStdString(lista->ValorColumna(fila, FrmBuCNAE::COL_CODIGO).Texto());
        descripciones << QString::fromStdString(lista->ValorColumna(fila, FrmBuCNAE::COL_DESCRIPCION).Texto());
    }
    QCOMPARE(vistos, codigos);
    if (!mostradas.isEmpty())
        QCOMPARE(descripciones, mostradas);
    // Only the description of the language shows.
    QVERIFY(lista->EsVisible(FrmBuCNAE::COL_DESCRIPCION));
    QVERIFY(!lista->EsVisible(FrmBuCNAE::COL_OTRA));
    // With nothing found there is no row to choose, so the test stops here.
    if (codigos.isEmpty())
        return;

    gbCnaeElegido = false;
    lista->EstablecerFilaActual(1);
    busqueda.Seleccionar();
    QVERIFY(gbCnaeElegido);
    // Choosing the first row hands back its code and both descriptions, which must match what
    // Leer_CNAE93 reads for that code.
    QCOMPARE(gsCnaeCodigo, codigos.first());
    const auto descripcion = Leer_CNAE93(codigos.first());
    QVERIFY(descripcion);
    QCOMPARE(gsCnae93DG, descripcion->dg);
    QCOMPARE(gsCnae93DE, descripcion->de);
}

namespace {

// A text as the search compares it: capitals, and accented letters but Ñ
// without their accents.
QString Plegado(const QString& texto)
{
    // Each letter is capitalised and split by NFD decomposition into a base letter and its accent,
    // and only the base is kept, so "fabricación" becomes "FABRICACION". Ñ is kept whole, so it is
    // not folded into N.
    QString plegado;
    for (QChar c : texto.toUpper()) {
        const QString base = c == u'Ñ' ? QString(c) : QString(c).normalized(QString::NormalizationForm_D);
        plegado += base.front();
    }
    return plegado;
}

}  // namespace

// What people type: Enter in the field searches; case and accents do not
// count; nothing found is said inside the list.
void TstActividades::busquedaComoSeTeclea_data()
{
    QTest::addColumn<int>("idioma");
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QString>("vacia");  // what the empty list says; empty: rows are found

    // A query typed without accents in lower case must find the accented descriptions, and Basque
    // queries search the Basque column.
    QTest::newRow("sin acento") << 1 << "fabricacion" << "";
    QTest::newRow("con acento y mayusculas") << 1 << "FABRICACIÓN DE" << "";
    QTest::newRow("euskera") << 2 << "FABRIKATZEA" << "";
    QTest::newRow("nada, castellano") << 1 << "fabricaciones" << "No se ha encontrado ningún resultado.";
    QTest::newRow("nada, euskera") << 2 << "fabrikazioak" << "Ez da emaitzarik aurkitu.";
}

void TstActividades::busquedaComoSeTeclea()
{
    QFETCH(int, idioma);
    QFETCH(QString, filtro);
    QFETCH(QString, vacia);
    Idioma(idioma);
    // What a reader finds in the table on its own: every description of the
    // language that holds the text.
    const auto filas = e_->Leer(e_->bases.Auxiliar(),
                                idioma == 1 ? "SELECT ID_CNAE93, CNAE93DG FROM TBBSCNAE93 WHERE CNAE93D1 <> ''"
                                            : "SELECT ID_CNAE93, CNAE93DE FROM TBBSCNAE93 WHERE CNAE93D1 <> ''");
    QStringList esperados;
    for (const auto& fila : filas)
        if (Plegado(QString::fromStdString(fila[1].Texto())).contains(Plegado(filtro)))
            esperados << QString::fromStdString(fila[0].Texto());
    // This guards the data table: the "nothing found" rows must really match nothing, and the
    // others must match something.
    QCOMPARE(esperados.isEmpty(), !vacia.isEmpty());

    FrmBuCNAE busqueda(e_->ventana.get());
    busqueda.show();
    // Key clicks and focus checks need the dialog shown and exposed first.
    QVERIFY(QTest::qWaitForWindowExposed(&busqueda));
    Teclear(busqueda.TxtDescrip(), filtro);
    // The "no results" label stays hidden until a search has run.
    QVERIFY(!busqueda.SinResultados()->isVisible());
    QTest::keyClick(busqueda.TxtDescrip(), Qt::Key_Return);
    // Searched, and still open for another try.
    QVERIFY(busqueda.isVisible());
    QVERIFY(busqueda.TxtDescrip()->hasFocus());
    QStringList vistos;
    for (int fila = 1; fila <= busqueda.Lista()->ContarFilas(); ++fila)
        vistos << QString::fromStdString(busqueda.Lista()->ValorColumna(fila, FrmBuCNAE::COL_CODIGO).Texto());
    // Order is tested elsewhere, so both lists are sorted and only the codes found are compared.
    vistos.sort();
    esperados.sort();
    QCOMPARE(vistos, esperados);
    QCOMPARE(busqueda.SinResultados()->isVisible(), !vacia.isEmpty());
    if (!vacia.isEmpty()) {
        QCOMPARE(busqueda.SinResultados()->text(), vacia);
        // Over the list, where the rows would be.
        QCOMPARE(busqueda.SinResultados()->window(), &busqueda);
        // The label is a child of the list, so it shows inside the list rather than as a separate
        // window.
        QVERIFY(busqueda.Lista()->isAncestorOf(busqueda.SinResultados()));
    }
    // Finding nothing is shown only in the list's label, never as a message box.
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
}

QTEST_MAIN(TstActividades)
#include "tst_actividades.moc"
