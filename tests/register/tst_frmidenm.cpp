// The modification screen opened from the entity list inside the real main
// window, on real encrypted databases: what each legal form may change, the
// required fields, the one update with trimmed values, and Cancelar.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "ApoyoIdentificacion.h"
#include "controls/CaptionBar.h"
#include "controls/DataGrid.h"
#include "register/FrmIDenM.h"
#include "shell/Campos.h"
#include "shell/Mensajes.h"

// Qt Test checks for the entity modification screen, run inside the main window against work
// databases through the environment fixture. Each test gets a fresh fixture from init. Abrir seeds
// two rows that share one identifier (discriminants ZA and 01), starts the window and opens the
// screen on ZA. The test then drives widgets and compares them, and the ZA row read back by Fila,
// with what each legal form allows. Each _data table feeds the test of the same name, and cleanup
// deletes the fixture so no database or window state carries into the next test.
class TstFrmIDenM : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void disposicion_data();
    void disposicion();
    void grabar_data();
    void grabar();
    void obligatorios_data();
    void obligatorios();
    void clasificacionTecleada();
    void cancelar();
    void tecladoYVuelta();
    void rechazoDelMotor();
    void filaSinPrefijoONinguna_data();
    void filaSinPrefijoONinguna();
    void colores();

private:
    // The list with that one entity, and Modificar on it.
    FrmIDenM* Abrir(const QString& fj, const QString& nif, const QString& fje, const QString& departamento);
    std::vector<Valor> Fila() const;

    // Owned by the test object: created in init, deleted and reset to null in cleanup, so it is
    // valid only inside a test function.
    EntornoIdentificacion* e_ = nullptr;
};

void TstFrmIDenM::init()
{
    // The language globals are set before the fixture is built so every test compares against the
    // same Spanish captions and messages.
    giIdioma = 1;
    gsIdioma = QStringLiteral("C");
    e_ = new EntornoIdentificacion;
    // A failed QVERIFY in init stops this test function before it runs against a half-built
    // environment.
    QVERIFY(e_->bases.Valida());
    QVERIFY(e_->Auxiliares());
}

void TstFrmIDenM::cleanup()
{
    delete e_;
    e_ = nullptr;
}

FrmIDenM* TstFrmIDenM::Abrir(const QString& fj, const QString& nif, const QString& fje, const QString& departamento)
{
    // A person (empty legal form) is stored with a "0" prefix, anything else with a space: "G" and
    // "12345674" give " 12345674", while "" and "12345678" give "012345678".
    const std::string almacenado = (fj.isEmpty() ? "0" : " ") + nif.toStdString();
    // The calls short-circuit, so if either row cannot be written or the window does not start,
    // null is returned and the caller's QVERIFY fails instead of dereferencing.
    if (!e_->EntidadTrabajo(fj.toStdString(), almacenado, "ZA", "NOMBRE ANTIGUO", departamento.toStdString(),
                            fje.toStdString())
        // Another department of the same identifier, which must stay as it is.
        || !e_->EntidadTrabajo(fj.toStdString(), almacenado, "01", "OTRO", "OTRO", fje.toStdString())
        || !e_->Arrancar())
        return nullptr;
    // The screen opened for discriminant ZA is handed back, leaving the 01 row as the control that
    // must not change.
    return e_->Modificar("ZA");
}

std::vector<Valor> TstFrmIDenM::Fila() const
{
    // Column order matters to every caller: index 0 classification, 1 business name, 2 department,
    // 3 registered address.
    const auto filas = e_->Leer(e_->bases.Trabajo(),
                                "SELECT DAGEFJE, DAGERAZSOCIAL, DAGEDEPARTAMENTO, DAGEDOMSOCIAL FROM TBBSDAGE "
                                "WHERE DAGEDISCRI = 'ZA'");
    // Zero or several ZA rows both give an empty vector, so a size check of 4 catches a vanished
    // or duplicated row.
    return filas.size() == 1 ? filas.front() : std::vector<Valor>{};
}

void TstFrmIDenM::disposicion_data()
{
    QTest::addColumn<QString>("fj");
    QTest::addColumn<QString>("nif");
    QTest::addColumn<QString>("fje");
    // clasificacion and elegida are the expected enabled state and shown text of the
    // classification list; departamento says whether field 4 is editable; foco is the objectName
    // expected to hold the cursor.
    QTest::addColumn<bool>("clasificacion");
    QTest::addColumn<QString>("elegida");
    QTest::addColumn<bool>("departamento");
    QTest::addColumn<QString>("letra");  // shown beside a person's NIF
    QTest::addColumn<QString>("foco");   // the first value that can change
    // Person rows have an empty legal form, so field 0 is hidden and the letter field 2 appears
    // instead.
    QTest::newRow("autonomo") << "" << "12345678" << "" << false << "" << false << "Z" << "Dato_3";
    // A foreigner's letter is worked out as a foreigner's, a special national's as such.
    QTest::newRow("autonomo extranjero") << "" << "X1234567" << "" << false << "" << false << "L" << "Dato_3";
    QTest::newRow("autonomo extranjero T") << "" << "T1234567" << "" << false << "" << false << "L" << "Dato_3";
    QTest::newRow("autonomo especial K") << "" << "K1234567" << "" << false << "" << false << "L" << "Dato_3";
    // A stored classification that matches an entry is shown selected: "2" gives "2.-Fundaciones".
    QTest::newRow("G") << "G" << "12345674" << "2" << true << "2.-Fundaciones" << false << "" << "ClaEnt";
    QTest::newRow("P") << "P" << "1234567D" << "" << false << "" << true << "" << "Dato_3";
    QTest::newRow("S") << "S" << "1234567D" << "1" << true << "1.-Administración Foral" << true << "" << "ClaEnt";
    // The list is enabled for Q but "9" matches no entry, so nothing is selected and the text
    // stays empty.
    QTest::newRow("Q sin coincidencia") << "Q" << "1234567D" << "9" << true << "" << true << "" << "ClaEnt";
    QTest::newRow("B") << "B" << "12345674" << "" << false << "" << false << "" << "Dato_3";
}

void TstFrmIDenM::disposicion()
{
    QFETCH(QString, fj);
    QFETCH(QString, nif);
    QFETCH(QString, fje);
    QFETCH(bool, clasificacion);
    QFETCH(QString, elegida);
    QFETCH(bool, departamento);
    QFETCH(QString, letra);
    QFETCH(QString, foco);
    // The department is seeded as "VIEJO" so field 4 can be compared whatever its enabled state.
    FrmIDenM* pantalla = Abrir(fj, nif, fje, QStringLiteral("VIEJO"));
    QVERIFY(pantalla);
    // While the screen is open the list is hidden and the toolbar disabled; grabar and cancelar
    // check both come back.
    QVERIFY(!e_->ListaVisible());
    QVERIFY(!e_->BarraHabilitada());

    const bool persona = fj.isEmpty();
    QCOMPARE(pantalla->Dato(0)->text(), fj);
    QCOMPARE(pantalla->Dato(1)->text(), nif);
    QCOMPARE(pantalla->Dato(3)->text(), QStringLiteral("NOMBRE ANTIGUO"));
    QCOMPARE(pantalla->Dato(4)->text(), QStringLiteral("VIEJO"));
    QCOMPARE(pantalla->Dato(5)->text(), QStringLiteral("ZA"));
    // Field 5 carries the discriminant without showing it.
    QVERIFY(!pantalla->Dato(5)->isVisible());
    // Form, NIF and letter are always locked, whatever the legal form.
    for (int i : {0, 1, 2})
        QVERIFY(Campo_Bloqueado(pantalla->Dato(i)));
    QCOMPARE(pantalla->Dato(0)->isVisible(), !persona);
    QCOMPARE(pantalla->Etiqueta(0)->isVisible(), !persona);
    QCOMPARE(pantalla->Dato(2)->isVisible(), persona);
    if (persona) {
        QCOMPARE(pantalla->Dato(2)->text(), letra);
        // The letter sits one pixel past the NIF's right edge: a NIF at x 100 with width 80 puts
        // the letter at x 181.
        QCOMPARE(pantalla->Dato(2)->x(), pantalla->Dato(1)->x() + pantalla->Dato(1)->width() + 1);
        QCOMPARE(pantalla->Etiqueta(1)->x(), 120 / 15);
    }
    QCOMPARE(pantalla->ClaEnt()->isEnabled(), clasificacion);
    QCOMPARE(pantalla->Etiqueta(2)->isEnabled(), clasificacion);
    QCOMPARE(pantalla->ClaEnt()->currentText(), elegida);
    QCOMPARE(pantalla->Dato(4)->isEnabled(), departamento);
    // An editable department uses the normal colour, a disabled one the locked colour.
    QCOMPARE(Color_Campo(pantalla->Dato(4)), departamento ? ColorNormal() : ColorBloqueado());
    // The department label stays enabled for every legal form, even G and B whose field is
    // disabled, and only persons have it disabled.
    QCOMPARE(pantalla->Etiqueta(4)->isEnabled(), !persona);
    QVERIFY(pantalla->Dato(3)->isEnabled() && !Campo_Bloqueado(pantalla->Dato(3)));
    QCOMPARE(pantalla->Boton(1)->text(), QStringLiteral("Aceptar"));
    QCOMPARE(pantalla->findChild<CaptionBar*>(QStringLiteral("BarraTitulo"))->Subtitulo(),
             QStringLiteral("Modificar entidad"));
    // The cursor where typing goes somewhere, never on the locked identification.
    QVERIFY(QApplication::focusWidget());
    QWidget* enfocado = QApplication::focusWidget();
    // An editable combo puts focus on its inner line edit, whose parent is the combo, so it is
    // mapped up before comparing with "ClaEnt".
    if (enfocado->parentWidget() == pantalla->ClaEnt())
        enfocado = pantalla->ClaEnt();
    QCOMPARE(enfocado->objectName(), foco);
}

void TstFrmIDenM::grabar_data()
{
    QTest::addColumn<QString>("fj");
    QTest::addColumn<QString>("nif");
    QTest::addColumn<QString>("fje");
    // entrada is the list index to pick, -1 to leave the list alone.
    QTest::addColumn<int>("entrada");
    QTest::addColumn<QString>("fjeGrabada");
    QTest::addColumn<QString>("departamentoGrabado");
    // The stored classification of a form without a list becomes empty; a
    // department that cannot be edited keeps its value.
    QTest::newRow("autonomo") << "" << "12345678" << "X" << -1 << "" << "VIEJO";
    // In these rows picking index i stores i+1: G index 0 stores "1", Q index 1 stores "2".
    QTest::newRow("G") << "G" << "12345674" << "2" << 0 << "1" << "VIEJO";
    QTest::newRow("P") << "P" << "1234567D" << "X" << -1 << "" << "NUEVO";
    // An empty stored classification still allows a choice from the list.
    QTest::newRow("S") << "S" << "1234567D" << "" << 0 << "1" << "NUEVO";
    QTest::newRow("Q") << "Q" << "1234567D" << "1" << 1 << "2" << "NUEVO";
    QTest::newRow("B") << "B" << "12345674" << "X" << -1 << "" << "VIEJO";
}

void TstFrmIDenM::grabar()
{
    QFETCH(QString, fj);
    QFETCH(QString, nif);
    QFETCH(QString, fje);
    QFETCH(int, entrada);
    QFETCH(QString, fjeGrabada);
    QFETCH(QString, departamentoGrabado);
    FrmIDenM* pantalla = Abrir(fj, nif, fje, QStringLiteral("VIEJO"));
    QVERIFY(pantalla);
    if (entrada >= 0)
        pantalla->ClaEnt()->setCurrentIndex(entrada);
    // Surrounding blanks and lower case are typed on purpose; the stored name must come out
    // trimmed and in capitals.
    Teclear(pantalla->Dato(3), QStringLiteral("  nueva razón, s.l.  "));
    // Only editable departments are typed into, so forms without one expect "VIEJO" back
    // unchanged.
    if (pantalla->Dato(4)->isEnabled())
        Teclear(pantalla->Dato(4), QStringLiteral(" nuevo "));
    Pulsar(pantalla->Boton(1));
    // A good save closes the screen without raising any message box.
    QVERIFY(!e_->Pantalla<FrmIDenM>());
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    const auto fila = Fila();
    QCOMPARE(fila.size(), size_t(4));
    QCOMPARE(QString::fromStdString(fila[0].Texto()), fjeGrabada);
    QCOMPARE(fila[1].Texto(), std::string("NUEVA RAZÓN, S.L."));
    QCOMPARE(QString::fromStdString(fila[2].Texto()), departamentoGrabado);
    // No other column and no other row is touched.
    QCOMPARE(fila[3].Texto(), std::string("SIN CAMBIOS"));
    // The 01 row of the same identifier must still read OTRO/OTRO, proving the update was limited
    // to ZA.
    QCOMPARE(e_->Columna(e_->bases.Trabajo(), "SELECT DAGERAZSOCIAL || DAGEDEPARTAMENTO FROM TBBSDAGE WHERE DAGEDISCRI = '01'"),
             QStringList{QStringLiteral("OTROOTRO")});

    // The list shows the change at once, with the toolbar back.
    QVERIFY(e_->ListaVisible());
    QVERIFY(e_->BarraHabilitada());
    DataGrid* lista = e_->ventana->Lista()->Entidades();
    QStringList nombres;
    // Grid rows are counted from 1 up to ContarFilas inclusive.
    for (int f = 1; f <= lista->ContarFilas(); ++f)
        nombres << QString::fromStdString(lista->ValorColumna(f, FrmEntid::COL_RAZON_SOCIAL).Texto());
    QVERIFY(nombres.contains(QStringLiteral("NUEVA RAZÓN, S.L.")));
}

void TstFrmIDenM::obligatorios_data()
{
    QTest::addColumn<QString>("fj");
    QTest::addColumn<QString>("razon");
    QTest::addColumn<QString>("departamento");
    QTest::addColumn<QString>("foco");
    // A name made only of blanks counts as empty.
    QTest::newRow("razon de blancos") << "B" << "   " << "" << "Dato_3";
    // With both name and department empty, the name is reported first and gets the focus.
    QTest::newRow("razon vacia antes que departamento") << "S" << "" << "" << "Dato_3";
    QTest::newRow("departamento de P") << "P" << "AYUNTAMIENTO" << "  " << "Dato_4";
    QTest::newRow("departamento de Q") << "Q" << "ORGANISMO" << "" << "Dato_4";
}

void TstFrmIDenM::obligatorios()
{
    QFETCH(QString, fj);
    QFETCH(QString, razon);
    QFETCH(QString, departamento);
    QFETCH(QString, foco);
    FrmIDenM* pantalla = Abrir(fj, QStringLiteral("1234567D"), QString(), QStringLiteral("VIEJO"));
    QVERIFY(pantalla);
    Teclear(pantalla->Dato(3), razon);
    if (pantalla->Dato(4)->isEnabled())
        Teclear(pantalla->Dato(4), departamento);
    Pulsar(pantalla->Boton(1));
    QCOMPARE(e_->mensajes.Mensajes(), QStringList{QStringLiteral("Debe introducir el dato.")});
    QCOMPARE(e_->mensajes.Titulos(), QStringList{QStringLiteral("Datos incompletos.")});
    // The incomplete-data box is raised with type 0.
    QCOMPARE(e_->mensajes.Llamadas().first().tipo, qint16(0));
    QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    // The screen stays open and the stored row is untouched after a refused save.
    QCOMPARE(e_->Pantalla<FrmIDenM>(), pantalla);
    QCOMPARE(Fila()[1].Texto(), std::string("NOMBRE ANTIGUO"));
    QCOMPARE(Fila()[2].Texto(), std::string("VIEJO"));
}

void TstFrmIDenM::clasificacionTecleada()
{
    FrmIDenM* pantalla = Abrir(QStringLiteral("G"), QStringLiteral("12345674"), QStringLiteral("1"), QString());
    QVERIFY(pantalla);
    QLineEdit* texto = pantalla->ClaEnt()->lineEdit();
    QVERIFY(texto);
    // Free text typed into the editable list, rather than an entry chosen from it, stores only "X"
    // from "x otra".
    Teclear(texto, QStringLiteral("x otra"));
    Pulsar(pantalla->Boton(1));
    QCOMPARE(Fila()[0].Texto(), std::string("X"));
}

void TstFrmIDenM::cancelar()
{
    FrmIDenM* pantalla = Abrir(QStringLiteral("S"), QStringLiteral("1234567D"), QStringLiteral("1"),
                               QStringLiteral("VIEJO"));
    QVERIFY(pantalla);
    // The list is emptied and the fields changed to prove Cancelar discards all of it.
    pantalla->ClaEnt()->setCurrentIndex(-1);
    Teclear(pantalla->Dato(3), QStringLiteral("CAMBIADO"));
    Teclear(pantalla->Dato(4), QString());
    // Button 0 is Cancelar; the row must still hold "1", the old name and "VIEJO".
    Pulsar(pantalla->Boton(0));
    QVERIFY(!e_->Pantalla<FrmIDenM>());
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    QVERIFY(e_->ListaVisible());
    QVERIFY(e_->BarraHabilitada());
    const auto fila = Fila();
    QCOMPARE(fila[0].Texto(), std::string("1"));
    QCOMPARE(fila[1].Texto(), std::string("NOMBRE ANTIGUO"));
    QCOMPARE(fila[2].Texto(), std::string("VIEJO"));
}

void TstFrmIDenM::tecladoYVuelta()
{
    FrmIDenM* pantalla = Abrir(QStringLiteral("B"), QStringLiteral("12345674"), QString(), QString());
    QVERIFY(pantalla);
    QVERIFY(pantalla->Dato(3)->hasFocus());
    // The typed text lands after the existing name, giving "NOMBRE ANTIGUO POR TECLADO" once
    // capitalised.
    QTest::keyClicks(pantalla->Dato(3), QStringLiteral(" por teclado"));
    // Tab past Cancelar to Aceptar (the department is disabled), Enter presses it.
    QTest::keyClick(pantalla->Dato(3), Qt::Key_Tab);
    QVERIFY(pantalla->Boton(0)->hasFocus());
    QTest::keyClick(pantalla->Boton(0), Qt::Key_Tab);
    QVERIFY(pantalla->Boton(1)->hasFocus());
    QTest::keyClick(pantalla->Boton(1), Qt::Key_Return);
    QVERIFY(!e_->Pantalla<FrmIDenM>());
    QCOMPARE(Fila()[1].Texto(), std::string("NOMBRE ANTIGUO POR TECLADO"));
    // Back on the list, the focus on its grid.
    QVERIFY(e_->ListaVisible());
    // After the save the focus returns to the list's grid view, not to the closed screen.
    QCOMPARE(QApplication::focusWidget(), e_->ventana->Lista()->Entidades()->Vista());
}

void TstFrmIDenM::rechazoDelMotor()
{
    FrmIDenM* pantalla = Abrir(QStringLiteral("B"), QStringLiteral("12345674"), QString(), QString());
    QVERIFY(pantalla);
    Teclear(pantalla->Dato(3), QStringLiteral("CAMBIADO"));
    // Dropping the table makes the engine reject the update.
    QVERIFY(e_->bases.Ejecutar(e_->bases.Trabajo(), "DROP TABLE TBBSDAGE"));
    // Warnings are cleared so that only the one raised by this save is counted.
    e_->avisos.Limpiar();
    Pulsar(pantalla->Boton(1));
    // What happened is shown in the user's words, naming the file and what
    // to do (never the engine's text), and the edits stay on the screen.
    QCOMPARE(e_->avisos.Avisos().size(), size_t(1));
    const QString aviso = QString::fromStdString(e_->avisos.Avisos().front().mensaje);
    QCOMPARE(aviso, Texto_Fallo_Base(ClaseFallo::FaltaTabla, QString::fromStdString(e_->bases.Trabajo())));
    // No phrase of the engine's own error text may appear, in any letter case.
    for (const QString& motor : TextosDelMotor())
        QVERIFY2(!aviso.contains(motor, Qt::CaseInsensitive), qPrintable(aviso));
    QCOMPARE(e_->Pantalla<FrmIDenM>(), pantalla);
    QCOMPARE(pantalla->Dato(3)->text(), QStringLiteral("CAMBIADO"));
}

// An entity stored without the NIF prefix is found the way the list's
// deletion finds it; when no row matches at all, the screen says so and
// keeps the edits.
void TstFrmIDenM::filaSinPrefijoONinguna_data()
{
    // almacenado is the stored NIF with or without the leading space; borradaAntes deletes the ZA
    // row after the screen is open.
    QTest::addColumn<QString>("almacenado");
    QTest::addColumn<bool>("borradaAntes");
    QTest::newRow("stored with the prefix") << " 12345674" << false;
    QTest::newRow("stored without the prefix") << "12345674" << false;
    QTest::newRow("deleted meanwhile") << " 12345674" << true;
}

void TstFrmIDenM::filaSinPrefijoONinguna()
{
    QFETCH(QString, almacenado);
    QFETCH(bool, borradaAntes);
    QVERIFY(e_->EntidadTrabajo("B", almacenado.toStdString(), "ZA", "NOMBRE ANTIGUO"));
    // The same body with the other form and discriminant stays as it is.
    QVERIFY(e_->EntidadTrabajo("B", almacenado.startsWith(' ') ? "12345674" : " 12345674", "ZB", "OTRO"));
    QVERIFY(e_->Arrancar());
    DataGrid* lista = e_->ventana->Lista()->Entidades();
    // The ZA row is made current in the grid so the list's button opens the screen on it.
    for (int fila = 1; fila <= lista->ContarFilas(); ++fila)
        if (lista->ValorColumna(fila, FrmEntid::COL_DISCRIMINANTE).Texto() == "ZA")
            lista->EstablecerFilaActual(fila);
    // Button 1 of the list is expected to open the modification screen, which the next QVERIFY
    // checks.
    Pulsar(e_->ventana->Lista()->Boton(1));
    FrmIDenM* pantalla = e_->Pantalla<FrmIDenM>();
    QVERIFY(pantalla);
    Teclear(pantalla->Dato(3), QStringLiteral("NOMBRE NUEVO"));
    if (borradaAntes)
        QVERIFY(e_->bases.Ejecutar(e_->bases.Trabajo(), "DELETE FROM TBBSDAGE WHERE DAGEDISCRI = 'ZA'"));
    Pulsar(pantalla->Boton(1));

    const QStringList filas = e_->Columna(e_->bases.Trabajo(),
                                          "SELECT DAGENIF || '|' || DAGEDISCRI || '|' || DAGERAZSOCIAL FROM TBBSDAGE "
                                          "ORDER BY DAGEDISCRI");
    const QString otra = (almacenado.startsWith(' ') ? QStringLiteral("12345674") : QStringLiteral(" 12345674"))
                         + QStringLiteral("|ZB|OTRO");
    if (borradaAntes) {
        QCOMPARE(filas, QStringList{otra});
        // A vanished row is reported as an incomplete operation while the screen and its edits
        // stay.
        QCOMPARE(e_->mensajes.Mensajes(), QStringList{QStringLiteral("No se ha podido completar la operación.")});
        QCOMPARE(e_->Pantalla<FrmIDenM>(), pantalla);
        QCOMPARE(pantalla->Dato(3)->text(), QStringLiteral("NOMBRE NUEVO"));
    } else {
        QCOMPARE(filas, (QStringList{almacenado + QStringLiteral("|ZA|NOMBRE NUEVO"), otra}));
        QVERIFY(e_->mensajes.Llamadas().isEmpty());
        QVERIFY(!e_->Pantalla<FrmIDenM>());
    }
    // Neither case goes through the warnings channel; the not-found case is reported only by a
    // message box.
    QVERIFY(e_->avisos.Avisos().empty());
}

void TstFrmIDenM::colores()
{
    FrmIDenM* pantalla = Abrir(QStringLiteral("P"), QStringLiteral("1234567D"), QString(), QStringLiteral("VIEJO"));
    QVERIFY(pantalla);
    pantalla->Dato(3)->setFocus();
    // A focused field shows the focus colour and returns to normal on leaving.
    QCOMPARE(Color_Campo(pantalla->Dato(3)), ColorFoco());
    Salir(pantalla->Dato(3));
    QCOMPARE(Color_Campo(pantalla->Dato(3)), ColorNormal());
    // The locked identification fields turn white too when the focus leaves them.
    QTest::mouseClick(pantalla->Dato(1), Qt::LeftButton);
    QVERIFY(pantalla->Dato(1)->hasFocus());
    QCOMPARE(Color_Campo(pantalla->Dato(1)), ColorBloqueado());
    pantalla->Dato(3)->setFocus();
    QCOMPARE(Color_Campo(pantalla->Dato(1)), ColorNormal());
    // Typed text is kept to the allowed characters, in capitals.
    Teclear(pantalla->Dato(4), QStringLiteral("área ç #1"));
    QCOMPARE(pantalla->Dato(4)->text(), QStringLiteral("ÁREA  1"));
}

// QTEST_MAIN creates the application object and runs every private slot, calling init before and
// cleanup after each test.
QTEST_MAIN(TstFrmIDenM)
#include "tst_frmidenm.moc"
