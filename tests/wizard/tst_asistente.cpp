// The data wizard's frame in the real main window on a demo installation:
// the bars and buttons of every step, the navigation table, the way back to
// the entity list with the completeness check, the unsaved-changes question
// of the form steps, the form screens' reads and writes that fail, and the
// completeness rules themselves.

#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "ApoyoAsistente.h"
#include "controls/CaptionBar.h"
#include "controls/MessageDialog.h"
#include "shell/Catalogo.h"
#include "shell/ModVal.h"
#include "tarvolib/clsAdo05.h"
#include "wizard/DialogoBusqueda.h"
#include "wizard/DialogoElemento.h"
#include "wizard/FrmBuMun.h"
#include "wizard/FrmDat01.h"
#include "wizard/FrmDat02.h"

namespace {

// Drives the data wizard inside the main window through the SuiteAsistente helpers and checks what
// each action leaves behind. A test opens an entity row with Abrir, moves between steps by
// pressing navigation buttons with Pulsar, and then checks the screen count, the step number, the
// focus, the list's visibility, the recorded message calls and the rows read back from the working
// database. Most checks are data-driven: a _data table supplies the rows, and the body fetches
// each column with QFETCH. A scoped BasesInalcanzables object puts the databases out of reach for
// a single step. The completeness tests set gsNIF and gsDiscriminante, call Validar_Datos_Entidad,
// and read the stored flag through Completa.
const QColor VERDE(48, 152, 64);
const QColor ROJO_CLARO(255, 128, 128);  // an incomplete entity's selected row

// Lets a data row choose one of the three navigation buttons; Navegacion maps each value to the
// window's button.
enum class Boton { Anterior, Siguiente, Principal };

QPushButton* Navegacion(Boton boton)
{
    // Principal breaks out of the switch to the return after it, so every path returns a button.
    switch (boton) {
    case Boton::Anterior:
        return Boton_Anterior();
    case Boton::Siguiente:
        return Boton_Siguiente();
    case Boton::Principal:
        break;
    }
    return Boton_Principal();
}

}  // namespace

// Registers Boton with Qt's metatype system, which QTest::addColumn<Boton> and QFETCH(Boton, ...)
// require.
Q_DECLARE_METATYPE(Boton)

class TstAsistente : public SuiteAsistente {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void marco_data();
    void marco();
    void tablaNavegacion();
    void navegacion_data();
    void navegacion();
    void recorrido();
    void vueltaConNuevoColor_data();
    void vueltaConNuevoColor();
    void pregunta_data();
    void pregunta();
    void anteriorGrabaSinPreguntar();
    void lecturaFallidaNoGraba();
    void grabacionRechazadaSeQueda_data();
    void grabacionRechazadaSeQueda();

    void busquedaAlAbrir();

    void completitud_data();
    void completitud();
    void completitudSinBase();
    void completitudEscribeSoloElCambio_data();
    void completitudEscribeSoloElCambio();

private:
    // Opens the wizard on the given row of the entity list; true when the suite's own Abrir
    // succeeds.
    bool Abrir(int fila);
    // Presses Siguiente from step 1 and returns the step-2 form as Pantalla<FrmDat02> finds it.
    FrmDat02* Paso2();
    // Reads one column of the entity's TBBSDAGE row straight from the working database, without
    // going through any screen.
    QString Domicilio(const char* nif, const char* discri, const char* columna) const;
};

// Each test function, and each of its data rows, runs between Iniciar and Terminar.
void TstAsistente::init() { Iniciar(); }

void TstAsistente::cleanup() { Terminar(); }

bool TstAsistente::Abrir(int fila) { return e_->Abrir(fila); }

FrmDat02* TstAsistente::Paso2()
{
    Pulsar(Boton_Siguiente());
    return e_->Pantalla<FrmDat02>();
}

QString TstAsistente::Domicilio(const char* nif, const char* discri, const char* columna) const
{
    // The column name is pasted into the SQL and the key is bound: Domicilio(nif, "01",
    // "DAGEDOMSOCIAL") runs SELECT DAGEDOMSOCIAL FROM TBBSDAGE WHERE DAGENIF = ? AND DAGEDISCRI =
    // ? with {nif, "01"}.
    const auto filas = e_->Leer(e_->bases.Trabajo(),
                                std::string("SELECT ") + columna + " FROM TBBSDAGE WHERE DAGENIF = ? AND DAGEDISCRI = ?",
                                {nif, discri});
    // Only the first column of the first row is used; a missing row yields "<no row>", so a
    // comparison fails with a readable value instead of reading out of range.
    return filas.empty() ? QStringLiteral("<no row>") : QString::fromStdString(filas.front().front().Texto());
}

void TstAsistente::marco_data()
{
    QTest::addColumn<int>("idioma");
    // Each language code gives one row, and the whole frame is checked in both.
    QTest::newRow("castellano") << 1;
    QTest::newRow("euskera") << 2;
}

void TstAsistente::marco()
{
    QFETCH(int, idioma);
    // The language is set before the wizard opens, so its bars and buttons are built in that
    // language; the expected strings come from Texto, which lets the same assertions hold for both
    // rows.
    Idioma_Programa(idioma);
    QVERIFY(Abrir(demo::ZUBIALDE));
    // The main window's bar stays disabled while the wizard is open.
    QVERIFY(!e_->BarraHabilitada());
    QCOMPARE(e_->ventana->Panel_Estado(), QStringLiteral("MECANIZADOS ZUBIALDE, S.A."));

    // Step 1: a list step with its asterisk; the focus on its list.
    auto* paso1 = e_->Pantalla<FrmDat01>();
    QVERIFY(paso1);
    QCOMPARE(paso1->BarraEntidad()->Titulo(), QStringLiteral("A  48917363"));
    QCOMPARE(paso1->BarraEntidad()->Subtitulo(), QStringLiteral("MECANIZADOS ZUBIALDE, S.A."));
    // The step bar shows the step number over PASOS_ASISTENTE, padded with spaces.
    QCOMPARE(paso1->BarraPaso()->Titulo(), QStringLiteral(" 1 / 7 "));
    // The " * " suffix follows the table's obligatorio flag, which is true for step 1.
    QCOMPARE(paso1->BarraPaso()->Subtitulo(), Texto(501) + QStringLiteral(" * "));
    // The buttons come in the order previous, next, main screen, and the arrows are added around
    // the first two labels.
    QCOMPARE(paso1->Botones(), 3);
    QCOMPARE(paso1->Boton(0)->text(), QStringLiteral("<< ") + Texto(9025));
    QCOMPARE(paso1->Boton(1)->text(), Texto(9027) + QStringLiteral(" >>"));
    QCOMPARE(paso1->Boton(2)->text(), Texto(9036));
    QVERIFY(paso1->GridRepr()->Vista()->hasFocus());
    QVERIFY(paso1->findChild<QLabel*>(QStringLiteral("Asterisco_0")));
    QCOMPARE(paso1->findChild<QLabel*>(QStringLiteral("Etiqueta_0"))->text(), Texto(6007));

    // Step 2: a form step without asterisk; the focus on its first field.
    FrmDat02* paso2 = Paso2();
    QVERIFY(paso2);
    QCOMPARE(paso2->BarraEntidad()->Titulo(), QStringLiteral("A  48917363"));
    QCOMPARE(paso2->BarraPaso()->Titulo(), QStringLiteral(" 2 / 7 "));
    QCOMPARE(paso2->BarraPaso()->Subtitulo(), Texto(551));
    QVERIFY(paso2->Dato(0)->hasFocus());
    QCOMPARE(paso2->findChild<QLabel*>(QStringLiteral("Etiqueta_9"))->text(), Texto(6007));
    // Moving to step 2 replaced step 1 instead of stacking a second screen.
    QCOMPARE(e_->Pantallas(), 1);
}

void TstAsistente::tablaNavegacion()
{
    // Every step in the table, in order, linked both ways.
    const bool asterisco[PASOS_ASISTENTE] = {true, false, false, false, true, true, false};
    // Text numbers for each step's name, indexed by paso - 1.
    const int nombres[PASOS_ASISTENTE] = {501, 551, 567, 563, 600, 650, 900};
    for (int paso = 1; paso <= PASOS_ASISTENTE; ++paso) {
        const PasoAsistente& fila = Paso_Asistente(paso);
        QCOMPARE(fila.paso, paso);
        QCOMPARE(fila.pantalla, QStringLiteral("FrmDat0%1").arg(paso));
        QCOMPARE(fila.nombre, nombres[paso - 1]);
        QCOMPARE(fila.obligatorio, asterisco[paso - 1]);
        // Step 1's anterior is 0, which is the entity list.
        QCOMPARE(fila.anterior, paso - 1);
        // Only the last step has no next step (0).
        QCOMPARE(fila.siguiente, paso == PASOS_ASISTENTE ? 0 : paso + 1);
        // Steps 2 to 4 are the form steps: they save on navigation and ask on the way out. Step 7
        // saves without asking, and steps 1, 5 and 6 leave directly. For example, paso 7 gives
        // grabaAlNavegar true and AlVolver::Grabar, while paso 5 gives false and
        // AlVolver::Directo.
        const bool formulario = paso >= 2 && paso <= 4;
        QCOMPARE(fila.grabaAlNavegar, formulario || paso == 7);
        QCOMPARE(fila.alVolver,
                 formulario ? AlVolver::Preguntar : (paso == 7 ? AlVolver::Grabar : AlVolver::Directo));
    }
}

void TstAsistente::navegacion_data()
{
    QTest::addColumn<int>("desde");
    QTest::addColumn<Boton>("boton");
    // There is no "7 siguiente" row, because the table gives step 7 no next step.
    QTest::addColumn<int>("hasta");  // 0: the entity list

    QTest::newRow("1 anterior sale") << 1 << Boton::Anterior << 0;
    QTest::newRow("1 siguiente") << 1 << Boton::Siguiente << 2;
    QTest::newRow("1 principal") << 1 << Boton::Principal << 0;
    QTest::newRow("2 anterior") << 2 << Boton::Anterior << 1;
    QTest::newRow("2 principal") << 2 << Boton::Principal << 0;
    QTest::newRow("2 siguiente") << 2 << Boton::Siguiente << 3;
    QTest::newRow("3 anterior") << 3 << Boton::Anterior << 2;
    QTest::newRow("3 siguiente") << 3 << Boton::Siguiente << 4;
    QTest::newRow("3 principal") << 3 << Boton::Principal << 0;
    QTest::newRow("4 anterior") << 4 << Boton::Anterior << 3;
    QTest::newRow("4 principal") << 4 << Boton::Principal << 0;
    QTest::newRow("4 siguiente") << 4 << Boton::Siguiente << 5;
    QTest::newRow("5 anterior") << 5 << Boton::Anterior << 4;
    QTest::newRow("5 siguiente") << 5 << Boton::Siguiente << 6;
    QTest::newRow("5 principal") << 5 << Boton::Principal << 0;
    QTest::newRow("6 anterior") << 6 << Boton::Anterior << 5;
    QTest::newRow("6 siguiente") << 6 << Boton::Siguiente << 7;
    QTest::newRow("6 principal") << 6 << Boton::Principal << 0;
    QTest::newRow("7 anterior") << 7 << Boton::Anterior << 6;
    QTest::newRow("7 principal") << 7 << Boton::Principal << 0;
}

void TstAsistente::navegacion()
{
    QFETCH(int, desde);
    QFETCH(Boton, boton);
    QFETCH(int, hasta);

    // The check runs on every way out: a complete entity made incomplete
    // behind the wizard's back is found so.
    QVERIFY(e_->Completa(demo::NIF_ZUBIALDE, "01"));
    QVERIFY(e_->Trabajo("DELETE FROM TBBSCUBA WHERE CUBANIF = ?", {demo::NIF_ZUBIALDE}));
    QVERIFY(Abrir(demo::ZUBIALDE));
    // Hasta moves the open wizard to step desde before the button under test is pressed.
    QVERIFY(e_->Hasta<PantallaAsistente>(desde));
    QCOMPARE(Pantalla_Asistente()->Numero_Paso(), desde);

    Pulsar(Navegacion(boton));
    // No field was edited, so even the form steps leave without asking.
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    if (hasta == 0) {
        // Leaving closes the wizard, shows the list, re-enables the bar and clears the status
        // panel.
        QCOMPARE(e_->Pantallas(), 0);
        QVERIFY(e_->ListaVisible());
        QVERIFY(e_->BarraHabilitada());
        QCOMPARE(e_->ventana->Panel_Estado(), QString());
        // The missing accounts are found on the way out, and the stored flag is now incomplete.
        QVERIFY(!e_->Completa(demo::NIF_ZUBIALDE, "01"));
    } else {
        QCOMPARE(e_->Pantallas(), 1);
        QCOMPARE(Pantalla_Asistente()->Numero_Paso(), hasta);
        QVERIFY(!e_->ListaVisible());
        QVERIFY(!e_->BarraHabilitada());
        // Moving between steps leaves the stored flag untouched, even though the accounts are
        // already gone.
        QVERIFY(e_->Completa(demo::NIF_ZUBIALDE, "01"));
    }
}

void TstAsistente::recorrido()
{
    // Forward through the four steps and back to the list, one screen at a
    // time, each with the focus where typing starts; nothing asked or written.
    QVERIFY(Abrir(demo::ZUBIALDE));
    // Forward to step 4, then back to step 1; each target is compared with the current step to
    // pick the button, so going from 4 to 3 presses Anterior.
    for (int paso : {2, 3, 4, 3, 2, 1}) {
        const int desde = Pantalla_Asistente()->Numero_Paso();
        Pulsar(paso > desde ? Boton_Siguiente() : Boton_Anterior());
        QCOMPARE(e_->Pantallas(), 1);
        QCOMPARE(Pantalla_Asistente()->Numero_Paso(), paso);
        QCOMPARE(Pantalla_Asistente()->objectName(), QStringLiteral("FrmDat0%1").arg(paso));
        // Step 1's focus belongs to its grid view, and each later step's to its first field.
        QWidget* primero = paso == 1 ? static_cast<QWidget*>(e_->Pantalla<FrmDat01>()->GridRepr()->Vista())
                                     : Pantalla_Asistente()->Primer_Campo();
        QVERIFY(primero);
        QVERIFY(primero->hasFocus());
        QVERIFY(!e_->BarraHabilitada());
    }
    // Anterior on step 1 leaves the wizard for the list.
    Pulsar(Boton_Anterior());
    QVERIFY(e_->ListaVisible());
    QCOMPARE(e_->Pantallas(), 0);
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    // Nothing was changed, so the flag is still complete after the exit check.
    QVERIFY(e_->Completa(demo::NIF_ZUBIALDE, "01"));
}

void TstAsistente::vueltaConNuevoColor_data()
{
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("nif");
    QTest::addColumn<QString>("discri");
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<bool>("completa");
    QTest::addColumn<int>("desde");   // the step the wizard is left from
    QTest::addColumn<Boton>("boton");

    // Removing the representatives makes the entity fail the check (see "sin representantes" in
    // completitud_data).
    const char* const sinRepresentantes = "DELETE FROM TBBSREPR WHERE REPRNIF = ? AND REPRDISCRI = ?";
    // What the autonomous entity lacks: activities and an account.
    const char* const conActividad = "INSERT INTO TBBSCNAE (CNAEFJ, CNAENIF, CNAEDISCRI, CNAECOD, CNAEDESC, CNAEREEF) "
                                     "VALUES ('', ?, ?, '454', 'PINTURA', 0)";
    // Zubialde starts complete and loses its representatives, so it returns incomplete.
    QTest::newRow("completa a incompleta") << demo::ZUBIALDE << demo::NIF_ZUBIALDE << "01" << sinRepresentantes
                                           << false << 1 << Boton::Principal;
    // The body inserts an account first whenever completa is true; together with conActividad,
    // that supplies both parts the autonomous entity lacks.
    QTest::newRow("incompleta a completa") << demo::AUTONOMA << demo::NIF_AUTONOMA << "ZA" << conActividad << true
                                           << 1 << Boton::Principal;
    // Every way out, each from a row other than the first.
    QTest::newRow("1 anterior") << demo::AUTONOMA << demo::NIF_AUTONOMA << "ZA" << conActividad << true << 1
                                << Boton::Anterior;
    QTest::newRow("2 principal") << demo::AUTONOMA << demo::NIF_AUTONOMA << "ZA" << conActividad << true << 2
                                 << Boton::Principal;
    QTest::newRow("3 principal") << demo::AUTONOMA << demo::NIF_AUTONOMA << "ZA" << conActividad << true << 3
                                 << Boton::Principal;
    QTest::newRow("4 principal") << demo::AUTONOMA << demo::NIF_AUTONOMA << "ZA" << conActividad << true << 4
                                 << Boton::Principal;
    QTest::newRow("7 principal") << demo::AUTONOMA << demo::NIF_AUTONOMA << "ZA" << conActividad << true << 7
                                 << Boton::Principal;
    // Completa is false, so no account is inserted, and the foundation stays incomplete after its
    // representatives are removed.
    QTest::newRow("fundacion sigue incompleta, 3 principal") << demo::FUNDACION << demo::NIF_FUNDACION << "ZA" << sinRepresentantes
                                            << false << 3 << Boton::Principal;
}

void TstAsistente::vueltaConNuevoColor()
{
    QFETCH(int, fila);
    QFETCH(QString, nif);
    QFETCH(QString, discri);
    QFETCH(QString, cambio);
    QFETCH(bool, completa);
    QFETCH(int, desde);
    QFETCH(Boton, boton);

    // The entity's key is bound to the two ? placeholders of both the account insert and the
    // change.
    const std::vector<Valor> clave{nif.toStdString(), discri.toStdString()};
    if (completa)
        QVERIFY(e_->Trabajo("INSERT INTO TBBSCUBA (CUBAFJ, CUBANIF, CUBADISCRI, CUBANCU, CUBACEF, CUBACS, CUBADIGC, "
                            "CUBANCB, CUBACGAS, CUBAACT) VALUES ('', ?, ?, 1, '0049', '4705', '67', '2716093848', 0, 1)",
                            clave));
    // The account exists before opening, so only the change below happens while the wizard is
    // open.
    QVERIFY(Abrir(fila));
    QVERIFY(e_->Hasta<PantallaAsistente>(desde));
    // The change is made after the wizard has reached desde, so only the check on the way out can
    // see it.
    QVERIFY(e_->Trabajo(cambio.toStdString(), clave));
    Pulsar(Navegacion(boton));

    QVERIFY(e_->ListaVisible());
    // The list returns to the row that was opened, not to the first one.
    QCOMPARE(e_->Entidades()->FilaActual(), fila);
    QCOMPARE(e_->Completa(nif.toStdString(), discri.toStdString()), completa);
    // The selected row's color follows the new flag: VERDE when complete, ROJO_CLARO when
    // incomplete.
    QCOMPARE(e_->Entidades()->ColorSeleccion(), completa ? VERDE : ROJO_CLARO);
    // Export is offered for a complete entity only.
    QCOMPARE(e_->ventana->Lista()->Boton(4)->isEnabled(), completa);
}

void TstAsistente::pregunta_data()
{
    QTest::addColumn<QString>("guardado");   // DAGEDOMSOCIAL before the screen opens
    QTest::addColumn<QString>("tecleado");   // typed into it; empty: untouched
    QTest::addColumn<bool>("restaurar");     // typed, then the loaded text typed back
    QTest::addColumn<int>("respuesta");      // to question 5045
    QTest::addColumn<bool>("pregunta");
    QTest::addColumn<bool>("sale");
    QTest::addColumn<QString>("final");      // DAGEDOMSOCIAL afterwards

    const QString calle = QStringLiteral("CALLE ITURRIONDO 7, PABELLÓN 4");
    const int si = MessageDialog::SI, no = MessageDialog::NO, cancelar = MessageDialog::CANCELADO;
    // A row with nothing typed leaves without a question, and the stored text stays.
    QTest::newRow("sin cambios") << calle << QString() << false << si << false << true << calle;
    // Typing the loaded text back counts as no change, so no question is asked.
    QTest::newRow("texto restaurado") << calle << "PLAZA NUEVA 1" << true << si << false << true << calle;
    QTest::newRow("cambio y si") << calle << "PLAZA NUEVA 1" << false << si << true << true << "PLAZA NUEVA 1";
    QTest::newRow("cambio y no") << calle << "PLAZA NUEVA 1" << false << no << true << true << calle;
    // Cancelling keeps the wizard on step 2 with the typed text, and nothing is written.
    QTest::newRow("cambio y cancelar") << calle << "PLAZA NUEVA 1" << false << cancelar << true << false << calle;
    // Typing upper-cases: stored in lower case, the same letters are a change.
    QTest::newRow("solo mayusculas") << "calle mayor 2" << "CALLE MAYOR 2" << false << si << true << true
                                     << "CALLE MAYOR 2";
}

void TstAsistente::pregunta()
{
    QFETCH(QString, guardado);
    QFETCH(QString, tecleado);
    QFETCH(bool, restaurar);
    QFETCH(int, respuesta);
    QFETCH(bool, pregunta);
    QFETCH(bool, sale);
    QFETCH(QString, final);

    // The stored text is set before the wizard opens, so the form loads it as its starting value.
    QVERIFY(e_->Trabajo("UPDATE TBBSDAGE SET DAGEDOMSOCIAL = ? WHERE DAGENIF = ?",
                        {guardado.toStdString(), demo::NIF_ZUBIALDE}));
    QVERIFY(Abrir(demo::ZUBIALDE));
    FrmDat02* paso = Paso2();
    QVERIFY(paso);
    // The form shows exactly what is stored, in its stored case.
    QCOMPARE(paso->Dato(0)->text(), guardado);
    if (!tecleado.isEmpty())
        Teclear(paso->Dato(0), tecleado);
    if (restaurar)
        Teclear(paso->Dato(0), guardado);
    // The answer is set before the press, because the question is asked and answered inside the
    // button's handling.
    e_->mensajes.Responder(static_cast<qint16>(respuesta));
    Pulsar(Boton_Principal());

    if (pregunta) {
        QCOMPARE(e_->mensajes.Llamadas().size(), 1);
        const auto& llamada = e_->mensajes.Llamadas().first();
        QCOMPARE(llamada.titulo, Texto(9036));
        QCOMPARE(llamada.mensaje, Texto(5045));
        QCOMPARE(llamada.tipo, MessageDialog::PREGUNTA);
        QCOMPARE(llamada.botones, MessageDialog::SI_NO_CANCELAR);
    } else {
        QVERIFY(e_->mensajes.Llamadas().isEmpty());
    }
    QCOMPARE(e_->ListaVisible(), sale);
    if (!sale) {
        // A cancelled exit keeps the same screen object, not a new one.
        QCOMPARE(e_->Pantalla<FrmDat02>(), paso);
        QCOMPARE(paso->Dato(0)->text(), tecleado);
    }
    // The database is read directly, so this shows what was written, whatever the form displays.
    QCOMPARE(Domicilio(demo::NIF_ZUBIALDE, "01", "DAGEDOMSOCIAL"), final);
}

void TstAsistente::anteriorGrabaSinPreguntar()
{
    QVERIFY(Abrir(demo::ZUBIALDE));
    // Anterior on a form step saves without asking, following the step's grabaAlNavegar.
    FrmDat02* paso = Paso2();
    QVERIFY(paso);
    // Dato(5) is the field written to DAGETFNOSOCIAL, as the check below shows.
    Teclear(paso->Dato(5), QStringLiteral("944 111 222"));
    Pulsar(Boton_Anterior());
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    QVERIFY(e_->Pantalla<FrmDat01>());
    QCOMPARE(Domicilio(demo::NIF_ZUBIALDE, "01", "DAGETFNOSOCIAL"), QStringLiteral("944 111 222"));
    // The rest of the row is written back as it was read.
    QCOMPARE(Domicilio(demo::NIF_ZUBIALDE, "01", "DAGERAZSOCIAL"), QStringLiteral("MECANIZADOS ZUBIALDE, S.A."));
    QCOMPARE(Domicilio(demo::NIF_ZUBIALDE, "01", "DAGEFJ"), QStringLiteral("A"));
    QCOMPARE(Domicilio(demo::NIF_ZUBIALDE, "01", "DAGEDOMFISCAL"), QStringLiteral("CALLE ITURRIONDO 7, PABELLÓN 4"));
    QCOMPARE(Domicilio(demo::NIF_ZUBIALDE, "01", "DAGENREF"), QStringLiteral("1001"));
}

void TstAsistente::lecturaFallidaNoGraba()
{
    // The row cannot be read while the screen opens (the file briefly out of
    // reach): the library says so, and the screen shows empty fields.
    QVERIFY(Abrir(demo::ZUBIALDE));
    FrmDat02* paso = nullptr;
    {
        // The guard lasts only while step 2 opens; after the block the database is reachable
        // again, so the refusal below comes from the failed read, not from the database.
        BasesInalcanzables fuera;
        paso = Paso2();
    }
    QVERIFY(paso);
    // The form records that its read failed, and this flag is what stops the save.
    QVERIFY(!paso->Lectura_Correcta());
    QVERIFY(!e_->avisos.Avisos().empty());
    QCOMPARE(paso->Dato(0)->text(), QString());

    // Writing that record would blank the entity's row: nothing is written,
    // the user is told, and what was typed stays on the screen.
    Teclear(paso->Dato(0), QStringLiteral("PLAZA NUEVA 1"));
    Pulsar(Boton_Siguiente());
    // Exactly one message, text 7001, is shown for the refused save.
    QCOMPARE(e_->mensajes.Mensajes(), QStringList{Texto(7001)});
    QCOMPARE(e_->Pantalla<FrmDat02>(), paso);
    QCOMPARE(paso->Dato(0)->text(), QStringLiteral("PLAZA NUEVA 1"));
    // Both the edited column and an untouched one keep their stored values, so the row was not
    // overwritten with empty fields.
    QCOMPARE(Domicilio(demo::NIF_ZUBIALDE, "01", "DAGEDOMSOCIAL"), QStringLiteral("CALLE ITURRIONDO 7, PABELLÓN 4"));
    QCOMPARE(Domicilio(demo::NIF_ZUBIALDE, "01", "DAGERAZSOCIAL"), QStringLiteral("MECANIZADOS ZUBIALDE, S.A."));

    // Leaving without saving is still possible.
    e_->mensajes.Responder(MessageDialog::NO);
    Pulsar(Boton_Principal());
    QVERIFY(e_->ListaVisible());
    QCOMPARE(Domicilio(demo::NIF_ZUBIALDE, "01", "DAGEDOMSOCIAL"), QStringLiteral("CALLE ITURRIONDO 7, PABELLÓN 4"));
}

void TstAsistente::grabacionRechazadaSeQueda_data()
{
    QTest::addColumn<Boton>("boton");
    QTest::newRow("anterior") << Boton::Anterior;
    QTest::newRow("siguiente") << Boton::Siguiente;
    // The Principal row is answered with SI, so a save is attempted before leaving.
    QTest::newRow("pantalla principal, si") << Boton::Principal;
}

void TstAsistente::grabacionRechazadaSeQueda()
{
    QFETCH(Boton, boton);
    QVERIFY(Abrir(demo::ZUBIALDE));
    FrmDat02* paso = Paso2();
    QVERIFY(paso);
    Teclear(paso->Dato(0), QStringLiteral("PLAZA NUEVA 1"));
    // Only Principal asks, because Anterior and Siguiente save without a question; that is why the
    // expected call count is 1 or 0.
    e_->mensajes.Responder(MessageDialog::SI);
    {
        BasesInalcanzables fuera;
        // The databases are out of reach only during this press, so the save fails while the later
        // retry can succeed.
        Pulsar(Navegacion(boton));
    }
    // The library has said why; the screen stays with the edits.
    QVERIFY(!e_->avisos.Avisos().empty());
    QCOMPARE(e_->mensajes.Llamadas().size(), boton == Boton::Principal ? 1 : 0);
    QCOMPARE(e_->Pantalla<FrmDat02>(), paso);
    QVERIFY(!e_->ListaVisible());
    QCOMPARE(paso->Dato(0)->text(), QStringLiteral("PLAZA NUEVA 1"));
    // The edits still count as changes, so the next press tries to save again.
    QVERIFY(paso->Hay_Cambios());

    // Once the file is back, the same button writes and goes on.
    e_->mensajes.Responder(MessageDialog::SI);
    Pulsar(Navegacion(boton));
    // Whichever button is used, the step-2 screen is gone once the save succeeds.
    QVERIFY(!e_->Pantalla<FrmDat02>());
    QCOMPARE(Domicilio(demo::NIF_ZUBIALDE, "01", "DAGEDOMSOCIAL"), QStringLiteral("PLAZA NUEVA 1"));
}

// --- A lookup on the searchable-list dialog ---------------------------------

namespace {

// The entity's representatives, loaded on opening, without filters; a row
// without letter is refused.
class BusquedaPrueba : public DialogoBusqueda {
public:
    // The third column entry has empty titles and zero width; it pairs with REPRLETRA, which the
    // test expects to be hidden.
    explicit BusquedaPrueba(QWidget* padre)
        : DialogoBusqueda({"BusquedaPrueba", "GridPrueba", {"Representantes", "Ordezkariak"},
                           {"Resultado", "Emaitza"}, {}, {{{"NOMBRE", "IZENA"}, 3000}, {{"DNI", "NAN"}, 1500}, {{"", ""}, 0}},
                           true, false},
                          padre)
    {
    }
    // Set by Elegir to the current row's column 2 (REPRDNI).
    QString elegido;

protected:
    LectorFilas Lector() const override
    {
        // The closure copies gsNIF when Lector is called, so the NIF has to be set before the
        // dialog loads. It returns false without touching lista when the connection fails.
        return [nif = gsNIF.toStdString()](FilasLista& lista) {
            clsAdo05 ado;
            ConexionADO conexion;
            if (!ado.ConectaADO(conexion, RutaBaseDatos().toStdString(), gsContrasena.toStdString()))
                return false;
            RecordsetADO rs;
            const bool leida =
                ado.RsADO(rs, conexion, "SELECT REPRNOMBRE, REPRDNI, REPRLETRA FROM TBBSREPR WHERE REPRNIF = ? "
                                        "ORDER BY REPRDNI", {nif});
            if (leida) {
                // The column names follow the recordset's fields, in the order selected:
                // REPRNOMBRE, REPRDNI, REPRLETRA.
                for (int i = 0; i < rs->FieldCount(); ++i)
                    lista.columnas.push_back(rs->NombreCampo(i));
                lista.filas = rs->EntregarFilas();
                // The recordset is closed only after a successful read; the connection is closed
                // on both paths once it was opened.
                rs->Close();
            }
            ado.DesConectaADO(conexion);
            return leida;
        };
    }
    bool Elegir() override
    {
        // An empty letter in column 3 refuses the choice, which keeps the dialog open.
        if (Valor_Actual(3).isEmpty())
            return false;
        elegido = Valor_Actual(2);
        return true;
    }
};

}  // namespace

void TstAsistente::busquedaAlAbrir()
{
    // The representatives read are the ones for this NIF.
    gsNIF = QString::fromLatin1(demo::NIF_ZUBIALDE);
    // Rows are sorted by REPRDNI, so 30571846 comes before 72459018 and the first row is the one
    // without a letter.
    QVERIFY(e_->Trabajo("UPDATE TBBSREPR SET REPRLETRA = '' WHERE REPRDNI = '30571846'"));
    BusquedaPrueba busqueda(e_->ventana.get());
    QVERIFY(!busqueda.findChild<QPushButton*>(QStringLiteral("Boton_2")));
    Con_Dialogo<BusquedaPrueba>([](BusquedaPrueba* d) {
        DataGrid* lista = d->Lista();
        // QTRY_COMPARE keeps retrying until the two rows are listed, so the test does not depend
        // on when loading finishes.
        QTRY_COMPARE(lista->ContarFilas(), 2);
        QVERIFY(lista->Vista()->hasFocus());
        QCOMPARE(lista->Titulo(1), QStringLiteral("NOMBRE"));
        QVERIFY(!lista->EsVisible(3));
        // The first row has no letter: refused, the dialog stays.
        Pulsar(d->Boton(0));
        QVERIFY(d->isVisible());
        // Row 2 is the representative 72459018, which has a letter.
        lista->EstablecerFilaActual(2);
        Pulsar(d->Boton(0));
    });
    // Con_Dialogo's callback acts on the dialog while exec runs it, and the second press accepts
    // it.
    QCOMPARE(busqueda.exec(), int(QDialog::Accepted));
    QCOMPARE(busqueda.elegido, QStringLiteral("72459018"));
}

// --- The completeness rules -------------------------------------------------

void TstAsistente::completitud_data()
{
    QTest::addColumn<QStringList>("cambios");  // statements with ?1 = NIF, ?2 = discriminant
    QTest::addColumn<bool>("completa");

    // Adds one row with its statements and the expected flag.
    const auto fila = [](const char* nombre, QStringList cambios, bool completa) {
        QTest::newRow(nombre) << cambios << completa;
    };
    fila("todo", {}, true);
    fila("todo menos una cuenta", {"DELETE FROM TBBSCUBA WHERE CUBANIF = ?1 AND CUBADISCRI = ?2"}, false);
    // Kept as intended: a withdrawn account stays a row of the table.
    fila("cuenta retirada", {"UPDATE TBBSCUBA SET CUBAACT = 0 WHERE CUBANIF = ?1 AND CUBADISCRI = ?2"}, true);
    fila("sin actividades", {"DELETE FROM TBBSCNAE WHERE CNAENIF = ?1 AND CNAEDISCRI = ?2"}, false);
    fila("una actividad sin descripcion",
         {"UPDATE TBBSCNAE SET CNAEDESC = '' WHERE CNAENIF = ?1 AND CNAEDISCRI = ?2 AND CNAECOD = '287'"}, false);
    fila("descripcion nula",
         {"UPDATE TBBSCNAE SET CNAEDESC = NULL WHERE CNAENIF = ?1 AND CNAEDISCRI = ?2 AND CNAECOD = '285'"}, false);
    fila("sin representantes", {"DELETE FROM TBBSREPR WHERE REPRNIF = ?1 AND REPRDISCRI = ?2"}, false);
    fila("representante sin tipo",
         {"UPDATE TBBSREPR SET REPRTIRE = NULL WHERE REPRNIF = ?1 AND REPRDISCRI = ?2 AND REPRDNI = '72459018'"},
         false);
    fila("representante sin letra",
         {"UPDATE TBBSREPR SET REPRLETRA = '' WHERE REPRNIF = ?1 AND REPRDISCRI = ?2 AND REPRDNI = '72459018'"},
         false);
    fila("representante sin nombre",
         {"UPDATE TBBSREPR SET REPRNOMBRE = '' WHERE REPRNIF = ?1 AND REPRDISCRI = ?2"}, false);
    // Each address column is set to NULL on its own, giving rows named after the column, for
    // example "sin DAGEMUNSOCIAL".
    for (const char* columna : {"DAGEDOMSOCIAL", "DAGEMUNSOCIAL", "DAGECPOSSOCIAL", "DAGETFNOSOCIAL", "DAGEDOMFISCAL",
                                "DAGEMUNFISCAL", "DAGECPOSFISCAL", "DAGETFNOFISCAL"})
        QTest::addRow("sin %s", columna) << QStringList{QStringLiteral(
            "UPDATE TBBSDAGE SET %1 = NULL WHERE DAGENIF = ?1 AND DAGEDISCRI = ?2").arg(QLatin1String(columna))}
                                         << false;
    // The contact-person columns are blanked with '' instead of NULL, so an empty string also
    // counts as missing.
    for (const char* columna : {"PECODNI", "PECOLETRA", "PECONOMBRE", "PECODOM", "PECOMUN", "PECOCPOS", "PECOTFNO"})
        QTest::addRow("sin %s", columna) << QStringList{QStringLiteral(
            "UPDATE TBBSPECO SET %1 = '' WHERE PECONIF = ?1 AND PECODISCRI = ?2").arg(QLatin1String(columna))}
                                         << false;
    // Emptying the optional contact fields and deleting every document still leaves the entity
    // complete.
    fila("opcionales vacios",
         {"UPDATE TBBSDAGE SET DAGEWEBSOCIAL = '', DAGEEMAILSOCIAL = NULL, DAGETFNOSOCIAL2 = '', DAGEFAXSOCIAL = '', "
          "DAGEEMAILFISCAL = '', DAGETFNOFISCAL2 = NULL, DAGEFAXFISCAL = '' WHERE DAGENIF = ?1 AND DAGEDISCRI = ?2",
          "UPDATE TBBSPECO SET PECOEMAIL = '', PECOTFNO2 = NULL, PECOFAX = '' WHERE PECONIF = ?1 AND PECODISCRI = ?2",
          "DELETE FROM TBBSDOCU WHERE DOCUNIF = ?1 AND DOCUDISCRI = ?2"},
         true);
    // Another entity's gaps are not this one's.
    fila("otra entidad", {"DELETE FROM TBBSCUBA WHERE CUBANIF <> ?1 OR CUBADISCRI <> ?2"}, true);
    // An area that cannot be read counts as incomplete.
    fila("area ilegible", {"DROP TABLE TBBSCUBA"}, false);
}

void TstAsistente::completitud()
{
    QFETCH(QStringList, cambios);
    QFETCH(bool, completa);

    const std::vector<Valor> clave{demo::NIF_ZUBIALDE, "01"};
    for (const QString& cambio : cambios)
        QVERIFY(e_->Trabajo(cambio.toStdString(), cambio.contains(QLatin1Char('?')) ? clave : std::vector<Valor>{}));
    // Start from the opposite state, so that the result is what was stored.
    QVERIFY(e_->Trabajo("UPDATE TBBSDAGE SET DAGEDATOSCOR = ? WHERE DAGENIF = ? AND DAGEDISCRI = ?",
                        {!completa, demo::NIF_ZUBIALDE, "01"}));
    gsNIF = QString::fromLatin1(demo::NIF_ZUBIALDE);
    gsDiscriminante = QStringLiteral("01");
    // Warnings left over from setup are cleared, so the check below sees only those raised by the
    // validation.
    e_->avisos.Limpiar();
    Validar_Datos_Entidad();
    // The flag was set to the opposite value just before, so a match shows that the validation
    // wrote its result.
    QCOMPARE(e_->Completa(demo::NIF_ZUBIALDE, "01"), completa);
    // Nothing is shown, not even what the helper could not read.
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    QVERIFY(e_->avisos.Avisos().empty());
}

void TstAsistente::completitudSinBase()
{
    // An unreachable working database leaves the flag as it was, either way.
    gsNIF = QString::fromLatin1(demo::NIF_AUTONOMA);
    gsDiscriminante = QStringLiteral("ZA");
    // Both starting values are tried, so an unchanged flag cannot be mistaken for a computed one.
    for (bool anterior : {true, false}) {
        // The flag is set before the guard is created, while the database is still reachable.
        QVERIFY(e_->Trabajo("UPDATE TBBSDAGE SET DAGEDATOSCOR = ? WHERE DAGENIF = ?", {anterior, demo::NIF_AUTONOMA}));
        // The guard lives for one loop pass, and only the validation runs inside it.
        BasesInalcanzables fuera;
        Validar_Datos_Entidad();
        QCOMPARE(e_->Completa(demo::NIF_AUTONOMA, "ZA"), anterior);
    }
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    QVERIFY(e_->avisos.Avisos().empty());
    // Reachable again: the entity lacks activities and accounts.
    Validar_Datos_Entidad();
    QVERIFY(!e_->Completa(demo::NIF_AUTONOMA, "ZA"));
    // The per-area checks, with the same gsNIF and gsDiscriminante, show which parts fail: only
    // activities and accounts.
    QVERIFY(!Comprobar_Actividades());
    QVERIFY(!Comprobar_Cuentas());
    QVERIFY(Comprobar_Representantes());
    QVERIFY(Comprobar_Persona_Contacto());
    QVERIFY(Comprobar_Domicilios());
}

void TstAsistente::completitudEscribeSoloElCambio_data()
{
    QTest::addColumn<QString>("cambio");  // applied to the entity first, if any
    // An invalid QVariant stands for a NULL stored flag.
    QTest::addColumn<QVariant>("guardado");  // DAGEDATOSCOR before the check (invalid: Null)
    QTest::addColumn<bool>("completa");
    QTest::addColumn<bool>("escribe");
    const QString sinCuentas = QStringLiteral("DELETE FROM TBBSCUBA WHERE CUBANIF = ?1 AND CUBADISCRI = ?2");
    // A write is expected only when the result differs from the stored flag, and a NULL always
    // counts as different.
    QTest::newRow("completa ya marcada") << QString() << QVariant(true) << true << false;
    QTest::newRow("incompleta ya marcada") << sinCuentas << QVariant(false) << false << false;
    QTest::newRow("completa marcada incompleta") << QString() << QVariant(false) << true << true;
    QTest::newRow("incompleta marcada completa") << sinCuentas << QVariant(true) << false << true;
    QTest::newRow("completa sin marca") << QString() << QVariant() << true << true;
    QTest::newRow("incompleta sin marca") << sinCuentas << QVariant() << false << true;
}

void TstAsistente::completitudEscribeSoloElCambio()
{
    QFETCH(QString, cambio);
    QFETCH(QVariant, guardado);
    QFETCH(bool, completa);
    QFETCH(bool, escribe);

    const std::vector<Valor> clave{demo::NIF_ZUBIALDE, "01"};
    if (!cambio.isEmpty())
        QVERIFY(e_->Trabajo(cambio.toStdString(), clave));
    QVERIFY(e_->Trabajo("UPDATE TBBSDAGE SET DAGEDATOSCOR = ? WHERE DAGENIF = ? AND DAGEDISCRI = ?",
                        {guardado.isValid() ? Valor(guardado.toBool()) : Valor(), demo::NIF_ZUBIALDE, "01"}));
    // Every write of an encrypted file changes its bytes (page 1 at least,
    // under a fresh IV): unchanged bytes mean nothing was written.
    const auto huella = [&] {
        QFile base(QString::fromStdString(e_->bases.Trabajo()));
        return base.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(base.readAll(), QCryptographicHash::Sha256)
                                              : QByteArray();
    };
    const QByteArray antes = huella();
    // A readable file is required first, so an equal hash really means no write happened.
    QVERIFY(!antes.isEmpty());
    gsNIF = QString::fromLatin1(demo::NIF_ZUBIALDE);
    gsDiscriminante = QStringLiteral("01");
    Validar_Datos_Entidad();
    // The file's bytes change exactly when the row expects a write.
    QCOMPARE(huella() != antes, escribe);
    const auto filas = e_->Leer(e_->bases.Trabajo(),
                                "SELECT DAGEDATOSCOR FROM TBBSDAGE WHERE DAGENIF = ? AND DAGEDISCRI = ?", clave);
    QCOMPARE(filas.size(), size_t(1));
    // Whatever was stored before, the flag is never left NULL afterwards.
    QVERIFY(!filas[0][0].EsNulo());
    QCOMPARE(filas[0][0].Booleano(), completa);
}

QTEST_MAIN(TstAsistente)
#include "tst_asistente.moc"
