// The entity list inside the real main window, on real encrypted databases:
// columns, colours, button states, the selection check, deletion with its
// two questions naming the entity and the register, the entity chosen kept
// across returns (by its key), the
// application state each button prepares, and what BarraSeleccion says an
// incomplete entity lacks.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>

#include "Apoyo.h"
#include "MensajeGrabado.h"
#include "app/MDITARVO.h"
#include "controls/CaptionBar.h"
#include "controls/Contraste.h"
#include "controls/DataGrid.h"
#include "export/FrmTiEnv.h"
#include "register/FrmEntid.h"
#include "register/FrmIDen1.h"
#include "register/FrmIDenM.h"
#include "shell/ModVar.h"
#include "tarvolib/clsAdo05.h"
#include "wizard/Asistente.h"

namespace {

// The colours the list is checked against: green for a complete entity's text or selection, dark
// red for an incomplete entity's text, light red for an incomplete entity's selection.
const QColor VERDE(48, 152, 64);
const QColor ROJO_OSCURO(192, 0, 0);
const QColor ROJO_CLARO(255, 128, 128);

// Records, besides the call, what the user sees while the box shows.
class MensajeEspia : public MensajeGrabado {
public:
    // One snapshot per message shown: whether every toolbar action was enabled, whether the entity
    // list was visible, and the status panel's text.
    struct Estado {
        bool barra;
        bool lista;
        QString panel;
    };
    // Appended in call order, one entry for each Mostrar that found the main window; Visto reads
    // only the first entry.
    QList<Estado> estados;
    // Runs on every message after the snapshot and before the base class answers.
    // borrarVecinaBorrada uses it to change the database between the click and the first question;
    // when empty, nothing runs.
    std::function<void()> alMostrar;

    // The snapshot comes first, then the hook, then the same arguments go to
    // MensajeGrabado::Mostrar, whose return value is the answer the code under test receives. So
    // the snapshot shows the screen as it stood when the box would appear.
    qint16 Mostrar(QString& titulo, QString& mensaje, qint16& tipo, qint16& botones, QString& idioma) override
    {
        // When the main window is not an MDITARVO, no snapshot is taken, but the hook and the base
        // call still run.
        if (auto* ventana = dynamic_cast<MDITARVO*>(VentanaPrincipal())) {
            // Starts true and is ANDed over every action, so one disabled action makes it false; a
            // toolbar with no actions leaves it true.
            bool barra = true;
            for (QAction* accion : ventana->Barra()->actions())
                barra = barra && accion->isEnabled();
            estados.append({barra, ventana->Lista() && ventana->Lista()->isVisible(), ventana->Panel_Estado()});
        }
        if (alMostrar)
            alMostrar();
        return MensajeGrabado::Mostrar(titulo, mensaje, tipo, botones, idioma);
    }
};

// One fixture entity. Poblar writes it to TBBSDAGE of the working database and to TBBSREEF of the
// register.
struct Entidad {
    // Legal-form letter. It is empty for the natural person, whose identifier is stored with a
    // leading "0" instead of a blank.
    const char* fj;
    const char* nif;  // as stored
    const char* discri;
    const char* razon;
    const char* departamento;
    // Only DELTA SA has one, "X". columnas reads it in column 6, and modificar expects it in
    // gsFJE.
    const char* fje;
    // Stored as DAGEDATOSCOR. It decides the row colours and whether Exportar and Imprimir are
    // enabled.
    bool completa;
};

// In the order the list shows them.
const Entidad ENTIDADES[] = {
    {"B", " 11111111", "01", "ALFA SL", "", "", true},
    {"B", " 22222222", "ZB", "BETA SL", "COMPRAS", "", false},
    {"", "033333333", "ZA", "GAMMA PEREZ", "", "", false},
    {"A", "44444444", "01", "DELTA SA", "", "X", true},
    {"B", " 22222222", "01", "BETA SL", "VENTAS", "", true},
};

}  // namespace

// Each slot gets fresh databases and globals from init and loses window and fixtures in cleanup.
// The slots write fixtures, start the real window, drive the list by clicks and keys, and check
// the databases through Contar.
class TstFrmEntid : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void columnas();
    void colores();
    void seleccionPorTeclado();
    void listaVacia();
    void comprobacionSeleccion_data();
    void comprobacionSeleccion();
    void borrarPreguntas_data();
    void borrarPreguntas();
    void borrar_data();
    void borrar();
    void borrarUltimaFila();
    void borrarFilaIntermedia();
    void nueva();
    void modificar();
    void datosEntidad();
    void exportar();
    void imprimirSoloCompletas();
    void faltan_data();
    void faltan();
    void corregirCompleta_data();
    void corregirCompleta();
    void volverALaElegida_data();
    void volverALaElegida();
    void borrarTrasModificar();
    void borrarNombraLaEntidad_data();
    void borrarNombraLaEntidad();
    void borrarVecinaBorrada();
    void listaGrande();

private:
    // Takes the first `cuantas` rows of ENTIDADES, which holds five.
    bool Poblar(int cuantas = 5);
    // Two complete entities with one identifier, discriminants ZC and ZD (in
    // this order on the list), neither with its flag stored yet.
    bool Gemelas();
    // Creates the main window, loads it with its saved state and shows it. Every slot writes its
    // fixtures before calling it.
    bool Arrancar();
    // Number of rows the query returns, or -1 when the connection or the query fails, so a failure
    // never equals a real count.
    int Contar(const std::string& base, const std::string& sql, const std::vector<Valor>& valores) const;
    // True only for exactly one matching row; none and duplicates both give false.
    bool EnTrabajo(const char* nif, const char* discri) const;
    bool EnRegistro(const char* nif, const char* discri) const;
    // Index of the list's buttons as the slots use them: 0 Nueva, 1 Modificar, 2 Borrar, 3 Datos
    // entidad, 4 Exportar, 5 Imprimir.
    void Pulsar(int boton);
    MensajeEspia::Estado Visto() const;
    // The user's click on a row of the list.
    void Clic_En_Fila(int fila);
    // Datos entidad on a row, and back by Pantalla principal.
    void Ida_Y_Vuelta_Asistente(int fila);
    // The current row's entity as "body/discriminant" (empty: none).
    QString Actual() const;
    // The key in the form the list shows. The last eight characters of the stored identifier drop
    // any prefix, so " 22222222" with ZB gives "22222222/ZB" and "033333333" with ZA gives
    // "33333333/ZA".
    static QString Clave(const Entidad& e);
    DataGrid* Grid() const { return ventana_->Lista()->Entidades(); }
    QToolButton* Boton(int i) const { return ventana_->Lista()->Boton(i); }

    // Owned by the slot: created in init (the window in Arrancar) and deleted in cleanup.
    BasesPrueba* bases_ = nullptr;
    RegistroAvisos* avisos_ = nullptr;
    MensajeEspia* mensaje_ = nullptr;
    MDITARVO* ventana_ = nullptr;
};

// Runs before every slot: fresh test databases, a warning recorder and a message spy. It then
// points the application globals at the three database files in the test folder, with their
// password. A failed QVERIFY here fails the slot.
void TstFrmEntid::init()
{
    bases_ = new BasesPrueba;
    QVERIFY(bases_->Valida());
    avisos_ = new RegistroAvisos;
    mensaje_ = new MensajeEspia;
    gsUsuario = QStringLiteral("PRUEBA");
    gsUbicacion = QString::fromStdString(bases_->Carpeta());
    gsBaseDatos = QStringLiteral("TARVO.db");
    gsBaseReef = QStringLiteral("TARVOREF.db");
    gsBaseAux = QStringLiteral("TARVOAUX.db");
    gsContrasena = QString::fromStdString(bases_->Contrasena());
}

void TstFrmEntid::cleanup()
{
    // The window is deleted first, while the spy, warning log and databases still exist; those
    // follow in the reverse order of their creation.
    delete ventana_;
    ventana_ = nullptr;
    delete mensaje_;
    delete avisos_;
    delete bases_;
}

bool TstFrmEntid::Poblar(int cuantas)
{
    // Each entity is written with the same values to both files, so borrar can tell which copies a
    // deletion removed.
    for (int i = 0; i < cuantas; ++i) {
        const Entidad& e = ENTIDADES[i];
        // DAGEDATOSCOR takes the completa flag, bound as a bool.
        if (!bases_->Ejecutar(bases_->Trabajo(),
                              "INSERT INTO TBBSDAGE (DAGEFJ, DAGENIF, DAGEDISCRI, DAGERAZSOCIAL, DAGEDEPARTAMENTO, "
                              "DAGEFJE, DAGEDATOSCOR) VALUES (?, ?, ?, ?, ?, ?, ?)",
                              {e.fj, e.nif, e.discri, e.razon, e.departamento, e.fje, e.completa}))
            return false;
        // Every entity is in the register as well.
        if (!bases_->Ejecutar(bases_->Referencia(),
                              "INSERT INTO TBBSREEF (REEFFJ, REEFNIF, REEFDISCRI, REEFRAZSOCIAL) VALUES (?, ?, ?, ?)",
                              {e.fj, e.nif, e.discri, e.razon}))
            return false;
    }
    return true;
}

bool TstFrmEntid::Gemelas()
{
    // The two entities share the identifier " 55555555" and differ only by discriminant. faltan
    // aims its changes at ZC by adding the discriminant to each statement's filter.
    for (const char* discri : {"ZC", "ZD"}) {
        EntidadPrueba entidad;
        entidad.nif = " 55555555";
        entidad.discri = discri;
        entidad.representantes = 2;
        entidad.cuentas = 1;
        entidad.actividades = 2;
        entidad.documentos = 0;
        std::string error;
        // A failed write logs the helper's error text and stops before the second entity.
        if (!Escribir_Entidad(bases_->Trabajo(), bases_->Contrasena(), entidad, error)) {
            qWarning("%s", error.c_str());
            return false;
        }
    }
    // Telephones complete both.
    return bases_->Ejecutar(bases_->Trabajo(), "UPDATE TBBSDAGE SET DAGETFNOSOCIAL = '944000000', "
                                               "DAGETFNOFISCAL = '944000000', DAGEDATOSCOR = 0")
           && bases_->Ejecutar(bases_->Trabajo(), "UPDATE TBBSPECO SET PECOTFNO = '944000000'");
}

bool TstFrmEntid::Arrancar()
{
    ventana_ = new MDITARVO;
    if (!ventana_->Cargar_Con_Estado())
        return false;
    ventana_->show();
    // Only exposure is awaited here, not activation.
    return QTest::qWaitForWindowExposed(ventana_) && ventana_->Lista()->isVisible();
}

int TstFrmEntid::Contar(const std::string& base, const std::string& sql, const std::vector<Valor>& valores) const
{
    clsAdo05 ado;
    ConexionADO conexion;
    RecordsetADO filas;
    if (!ado.ConectaADO(conexion, base, bases_->Contrasena()) || !ado.RsADO(filas, conexion, sql, valores))
        return -1;
    // RecordCount is read before the connection is closed.
    const int n = static_cast<int>(filas->RecordCount());
    ado.DesConectaADO(conexion);
    return n;
}

bool TstFrmEntid::EnTrabajo(const char* nif, const char* discri) const
{
    return Contar(bases_->Trabajo(), "SELECT * FROM TBBSDAGE WHERE DAGENIF = ? AND DAGEDISCRI = ?", {nif, discri}) == 1;
}

bool TstFrmEntid::EnRegistro(const char* nif, const char* discri) const
{
    return Contar(bases_->Referencia(), "SELECT * FROM TBBSREEF WHERE REEFNIF = ? AND REEFDISCRI = ?",
                  {nif, discri})
           == 1;
}

// A real mouse click, so a disabled button ignores it; imprimirSoloCompletas relies on this.
void TstFrmEntid::Pulsar(int boton) { QTest::mouseClick(Boton(boton), Qt::LeftButton); }

// What the user saw once a button had handed over to the next screen: at the
// first message, or now when the screen is open without one.
MensajeEspia::Estado TstFrmEntid::Visto() const
{
    // Only the first snapshot counts: it is the one taken as the next screen took over.
    if (!mensaje_->estados.isEmpty())
        return mensaje_->estados.first();
    // When no message was shown, the state is read now, in the same way the spy reads it.
    bool barra = true;
    for (QAction* accion : ventana_->Barra()->actions())
        barra = barra && accion->isEnabled();
    return {barra, ventana_->Lista()->isVisible(), ventana_->Panel_Estado()};
}

void TstFrmEntid::Clic_En_Fila(int fila)
{
    // Rows are 1-based here and 0-based in the model, hence the minus one; the business-name
    // column is shifted in the same way. scrollTo comes first so the cell has an on-screen
    // rectangle to click, which listaGrande needs for a row far down.
    QTableView* vista = Grid()->Vista();
    const QModelIndex celda = vista->model()->index(fila - 1, FrmEntid::COL_RAZON_SOCIAL - 1);
    vista->scrollTo(celda);
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(celda).center());
}

void TstFrmEntid::Ida_Y_Vuelta_Asistente(int fila)
{
    // The row is set programmatically, not by a click. volverALaElegida then checks that the later
    // click, not this row, decides where the list comes back.
    Grid()->EstablecerFilaActual(fila);
    Pulsar(3);
    // When the wizard did not open, nothing is clicked and the list stays as it was.
    if (Pantalla_Asistente())
        Pantalla_Asistente()->BotonPantallaPrincipal()->click();
}

QString TstFrmEntid::Actual() const
{
    // Row 0 means there is no current row.
    if (Grid()->FilaActual() == 0)
        return {};
    // The NIF column shows the body without prefix, so the result has the same form as Clave, for
    // example "22222222/ZB".
    return QString::fromStdString(Grid()->ValorColumna(FrmEntid::COL_NIF).Texto()) + QLatin1Char('/')
           + QString::fromStdString(Grid()->ValorColumna(FrmEntid::COL_DISCRIMINANTE).Texto());
}

QString TstFrmEntid::Clave(const Entidad& e)
{
    return QString::fromLatin1(e.nif).right(8) + QLatin1Char('/') + QString::fromLatin1(e.discri);
}

void TstFrmEntid::columnas()
{
    QVERIFY(Poblar());
    QVERIFY(Arrancar());
    DataGrid* grid = Grid();
    QCOMPARE(grid->ContarFilas(), 5);
    // Seven columns. Columns 1, 2, 4 and 5 show; columns 3, 6 and 7 are hidden but still readable,
    // as the discriminant in 3 and the "X" in 6 show.
    QCOMPARE(grid->ContarColumnas(), 7);
    QCOMPARE(grid->Titulo(1), QStringLiteral("FJ"));
    QCOMPARE(grid->Titulo(2), QStringLiteral("N.I.F."));
    QCOMPARE(grid->Titulo(4), QStringLiteral("RAZÓN SOCIAL"));
    QCOMPARE(grid->Titulo(5), QStringLiteral("DEPARTAMENTO"));
    for (int c : {1, 2, 4, 5})
        QVERIFY2(grid->EsVisible(c), qPrintable(QString::number(c)));
    for (int c : {3, 6, 7})
        QVERIFY2(!grid->EsVisible(c), qPrintable(QString::number(c)));
    // The body of the identifier, whatever the stored form.
    QCOMPARE(grid->ValorColumna(1, 2).Texto(), std::string("11111111"));
    QCOMPARE(grid->ValorColumna(3, 2).Texto(), std::string("33333333"));
    QCOMPARE(grid->ValorColumna(4, 2).Texto(), std::string("44444444"));
    QCOMPARE(grid->ValorColumna(2, 3).Texto(), std::string("ZB"));
    QCOMPARE(grid->ValorColumna(4, 6).Texto(), std::string("X"));
    const int razon = grid->Ancho(4);
    QVERIFY(razon > 100);
    // The business name gets half of the usable width left after columns 1 and 2, and the
    // department 20 less. For example, with a usable width of 740 and columns of 40 and 100, that
    // gives 300 and 280.
    QCOMPARE(razon, (grid->AnchoUtil() - grid->Ancho(1) - grid->Ancho(2)) / 2);
    QCOMPARE(grid->Ancho(5), razon - 20);
    // The list's exact size in pixels.
    QCOMPARE(ventana_->Lista()->size(), QSize(788, 502));
}

void TstFrmEntid::colores()
{
    QVERIFY(Poblar());
    QVERIFY(Arrancar());
    DataGrid* grid = Grid();
    // Row 2, BETA SL – COMPRAS, is incomplete: light red selection, Exportar and Imprimir
    // disabled, and the other four buttons still enabled.
    grid->EstablecerFilaActual(2);
    // Row 1 (ALFA SL) is complete and green; row 3 (GAMMA PEREZ) is incomplete and dark red.
    QCOMPARE(grid->ColorTexto(1), VERDE);
    QCOMPARE(grid->ColorTexto(3), ROJO_OSCURO);
    QCOMPARE(grid->ColorSeleccion(), ROJO_CLARO);
    QVERIFY(!Boton(4)->isEnabled());
    QVERIFY(!Boton(5)->isEnabled());
    for (int i : {0, 1, 2, 3})
        QVERIFY(Boton(i)->isEnabled());

    // Row 4, DELTA SA, is complete: green selection, and both Exportar and Imprimir are enabled.
    grid->EstablecerFilaActual(4);
    QCOMPARE(grid->ColorSeleccion(), VERDE);
    QVERIFY(Boton(4)->isEnabled());
    QVERIFY(Boton(5)->isEnabled());

    grid->EstablecerFilaActual(3);
    QCOMPARE(grid->ColorSeleccion(), ROJO_CLARO);
    QVERIFY(!Boton(4)->isEnabled());
    // Selected, an incomplete entity stays red and reads.
    QCOMPARE(grid->ColorTexto(3).hslHue(), ROJO_CLARO.hslHue());
    QVERIFY(Contraste(grid->ColorTexto(3), grid->ColorFondo(3)) >= 4.5);
}

void TstFrmEntid::seleccionPorTeclado()
{
    QVERIFY(Poblar());
    QVERIFY(Arrancar());
    DataGrid* grid = Grid();
    grid->EstablecerFilaActual(1);
    QVERIFY(Boton(4)->isEnabled());
    grid->Vista()->setFocus();
    // The down arrow moves from ALFA SL (complete) to BETA SL – COMPRAS (incomplete). The colour
    // and the buttons follow a keyboard move as they do a click.
    QTest::keyClick(grid->Vista(), Qt::Key_Down);
    QCOMPARE(grid->FilaActual(), 2);
    QCOMPARE(grid->ColorSeleccion(), ROJO_CLARO);
    QVERIFY(!Boton(4)->isEnabled());
}

void TstFrmEntid::listaVacia()
{
    QVERIFY(Arrancar());
    QCOMPARE(Grid()->ContarFilas(), 0);
    // With no rows only Nueva is enabled, and no message is shown on start.
    QVERIFY(Boton(0)->isEnabled());
    for (int i = 1; i <= 5; ++i)
        QVERIFY2(!Boton(i)->isEnabled(), qPrintable(QString::number(i)));
    QVERIFY(mensaje_->Llamadas().isEmpty());
    // Nothing to pick: the focus on Nueva.
    QVERIFY(Boton(0)->hasFocus());
}

void TstFrmEntid::comprobacionSeleccion_data()
{
    // The three buttons that need a chosen entity.
    QTest::addColumn<int>("boton");
    QTest::newRow("Modificar") << 1;
    QTest::newRow("Borrar") << 2;
    QTest::newRow("Datos entidad") << 3;
}

void TstFrmEntid::comprobacionSeleccion()
{
    QFETCH(int, boton);
    // A single entity with an empty discriminant; all three buttons reject it with the same
    // warning.
    QVERIFY(bases_->Ejecutar(bases_->Trabajo(),
                             "INSERT INTO TBBSDAGE (DAGEFJ, DAGENIF, DAGEDISCRI, DAGERAZSOCIAL) "
                             "VALUES ('B', ' 55555555', '', 'SIN DISCRIMINANTE')"));
    QVERIFY(Arrancar());
    Grid()->EstablecerFilaActual(1);
    // A sentinel in gsNIF: it is still there afterwards, so the rejected button wrote no
    // application state.
    gsNIF = QStringLiteral("SIN TOCAR");
    Pulsar(boton);
    QCOMPARE(mensaje_->Llamadas().size(), 1);
    // The title reads "Borrar entidad." for all three buttons.
    QCOMPARE(mensaje_->Titulos().first(), QStringLiteral("Borrar entidad."));
    QCOMPARE(mensaje_->Mensajes().first(), QStringLiteral("Debe realizar la selección de la entidad."));
    QCOMPARE(mensaje_->Llamadas().first().tipo, MessageDialog::AVISO);
    QCOMPARE(mensaje_->Llamadas().first().botones, MessageDialog::ACEPTAR);
    QCOMPARE(gsNIF, QStringLiteral("SIN TOCAR"));
    QVERIFY(ventana_->Lista()->isVisible());
    QCOMPARE(Grid()->ContarFilas(), 1);
}

void TstFrmEntid::borrarPreguntas_data()
{
    // Answers given in order, then how many questions must appear and whether the entity ends
    // deleted. Any answer but Sí to the first question ends things after one question.
    QTest::addColumn<QList<qint16>>("respuestas");
    QTest::addColumn<int>("preguntas");
    QTest::addColumn<bool>("borrada");
    QTest::newRow("no to the first") << QList<qint16>{MessageDialog::NO} << 1 << false;
    QTest::newRow("closed the first") << QList<qint16>{MessageDialog::CANCELADO} << 1 << false;
    QTest::newRow("no to the second") << QList<qint16>{MessageDialog::SI, MessageDialog::NO} << 2 << false;
    QTest::newRow("yes to both") << QList<qint16>{MessageDialog::SI, MessageDialog::SI} << 2 << true;
}

void TstFrmEntid::borrarPreguntas()
{
    QFETCH(QList<qint16>, respuestas);
    QFETCH(int, preguntas);
    QFETCH(bool, borrada);
    QVERIFY(Poblar());
    QVERIFY(Arrancar());
    // Row 2 is BETA SL – COMPRAS, discriminant ZB.
    Grid()->EstablecerFilaActual(2);
    // The answers are queued before the click, and the spy hands them to the questions in order.
    for (qint16 r : respuestas)
        mensaje_->Responder(r);
    Pulsar(2);
    QCOMPARE(mensaje_->Llamadas().size(), preguntas);
    // The NIF in the text is the legal-form letter followed by the body (B and 22222222), and the
    // department follows the name after an en dash.
    const QStringList textos = {
        QStringLiteral("¿Está seguro de querer borrar la entidad «BETA SL – COMPRAS», NIF B22222222?"),
        QStringLiteral("Se borrarán la entidad «BETA SL – COMPRAS», NIF B22222222, y todos sus datos. ¿Desea continuar?")};
    for (int i = 0; i < preguntas; ++i) {
        const auto& llamada = mensaje_->Llamadas().at(i);
        QCOMPARE(llamada.titulo, QStringLiteral("Borrar entidad."));
        QCOMPARE(llamada.mensaje, textos.at(i));
        QCOMPARE(llamada.tipo, MessageDialog::PREGUNTA);
        // Sí/No with No as the default button, in Spanish ("C").
        QCOMPARE(llamada.botones, qint16(MessageDialog::SI_NO | MessageDialog::DEFECTO_NO));
        QCOMPARE(llamada.defecto, MessageDialog::NO);
        QCOMPARE(llamada.idioma, QStringLiteral("C"));
    }
    QCOMPARE(EnTrabajo(" 22222222", "ZB"), !borrada);
    QCOMPARE(EnRegistro(" 22222222", "ZB"), !borrada);
    // The current row stays 2 either way. After a deletion it holds GAMMA PEREZ, ENTIDADES[2],
    // which moved up into the deleted one's place.
    QCOMPARE(Grid()->ContarFilas(), borrada ? 4 : 5);
    QCOMPARE(Grid()->FilaActual(), 2);
    // The entity kept, or the one that took the deleted one's place.
    const QString esperada = Clave(ENTIDADES[borrada ? 2 : 1]);
    QCOMPARE(Actual(), esperada);
    QVERIFY(ventana_->Lista()->Entidad_Elegida());
    // The chosen key follows the row: its discriminant is the part after the slash, ZB when kept
    // and ZA after a deletion.
    QCOMPARE(ventana_->Lista()->Entidad_Elegida()->discriminante, esperada.section(QLatin1Char('/'), 1));
}

void TstFrmEntid::borrar_data()
{
    // The row to delete, its stored key, and whether its register row must go as well.
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("nif");
    QTest::addColumn<QString>("discri");
    QTest::addColumn<bool>("fueraDelRegistro");
    // "ZB": made here, it leaves the register; "01": the register is not touched.
    QTest::newRow("ZB") << 2 << QStringLiteral(" 22222222") << QStringLiteral("ZB") << true;
    QTest::newRow("01") << 1 << QStringLiteral(" 11111111") << QStringLiteral("01") << false;
    // The natural person is stored with a "0" prefix; its register row goes too.
    QTest::newRow("natural person ZA") << 3 << QStringLiteral("033333333") << QStringLiteral("ZA") << true;
    QTest::newRow("stored without prefix") << 4 << QStringLiteral("44444444") << QStringLiteral("01") << false;
}

void TstFrmEntid::borrar()
{
    QFETCH(int, fila);
    QFETCH(QString, nif);
    QFETCH(QString, discri);
    QFETCH(bool, fueraDelRegistro);
    QVERIFY(Poblar());
    QVERIFY(Arrancar());
    Grid()->EstablecerFilaActual(fila);
    // Sí to both questions.
    mensaje_->Responder({MessageDialog::SI, MessageDialog::SI});
    Pulsar(2);
    const std::string n = nif.toStdString();
    const std::string d = discri.toStdString();
    QVERIFY(!EnTrabajo(n.c_str(), d.c_str()));
    QCOMPARE(EnRegistro(n.c_str(), d.c_str()), !fueraDelRegistro);
    // Nothing else went: the other four entities and the other register rows.
    QCOMPARE(Contar(bases_->Trabajo(), "SELECT * FROM TBBSDAGE", {}), 4);
    QCOMPARE(Contar(bases_->Referencia(), "SELECT * FROM TBBSREEF", {}), fueraDelRegistro ? 4 : 5);
    // BETA SL – VENTAS shares ZB's identifier but not its discriminant, and it must survive every
    // case.
    QVERIFY(EnTrabajo(" 22222222", "01"));
    QCOMPARE(Grid()->ContarFilas(), 4);
    // No warnings were recorded, and exactly the two questions were shown.
    QVERIFY(avisos_->Avisos().empty());
    QCOMPARE(mensaje_->Llamadas().size(), 2);
}

void TstFrmEntid::borrarUltimaFila()
{
    QVERIFY(Poblar());
    QVERIFY(Arrancar());
    // Row 5 is the last one. After the deletion the current row steps back to 4.
    Grid()->EstablecerFilaActual(5);
    mensaje_->Responder({MessageDialog::SI, MessageDialog::SI});
    Pulsar(2);
    QVERIFY(!EnTrabajo(" 22222222", "01"));
    QCOMPARE(Grid()->ContarFilas(), 4);
    QCOMPARE(Grid()->FilaActual(), 4);
    // The selection follows the new current row: DELTA SA is complete.
    QCOMPARE(Grid()->ColorSeleccion(), VERDE);
    QVERIFY(Boton(4)->isEnabled());
}

void TstFrmEntid::borrarFilaIntermedia()
{
    QVERIFY(Poblar());
    QVERIFY(Arrancar());
    // Row 3 is GAMMA PEREZ, which is incomplete. After the deletion DELTA SA moves up into row 3,
    // and because it is complete Exportar becomes enabled.
    Grid()->EstablecerFilaActual(3);
    mensaje_->Responder({MessageDialog::SI, MessageDialog::SI});
    Pulsar(2);
    // Row 3 is now what was row 4.
    QCOMPARE(Grid()->FilaActual(), 3);
    QCOMPARE(Grid()->ValorColumna(2).Texto(), std::string("44444444"));
    QVERIFY(Boton(4)->isEnabled());
}

void TstFrmEntid::nueva()
{
    QVERIFY(Poblar());
    QVERIFY(Arrancar());
    // Every global starts non-empty or true, so the checks below show what Nueva cleared and what
    // it left alone.
    giTipoEntidad = 3;
    gsFJ = gsFJE = gsNIF = gsLetraNIF = gsDiscriminante = gsDepartamento = QStringLiteral("x");
    gsRazonSocial = QStringLiteral("SE QUEDA");
    gbEntidadNueva = gbEntidadSeleccionada = true;
    Pulsar(0);
    const MensajeEspia::Estado estado = Visto();
    // Nueva sets the entity type to 99, empties the identification globals and both flags, and
    // leaves gsRazonSocial untouched.
    QCOMPARE(giTipoEntidad, qint16(99));
    for (const QString* valor : {&gsFJ, &gsFJE, &gsNIF, &gsLetraNIF, &gsDiscriminante, &gsDepartamento})
        QVERIFY(valor->isEmpty());
    QCOMPARE(gsRazonSocial, QStringLiteral("SE QUEDA"));
    QVERIFY(!gbEntidadNueva && !gbEntidadSeleccionada);
    // While the next screen is on: list hidden, toolbar disabled.
    QVERIFY(!estado.barra);
    QVERIFY(!estado.lista);
}

void TstFrmEntid::modificar()
{
    QVERIFY(Poblar());
    QVERIFY(Arrancar());
    Grid()->EstablecerFilaActual(4);
    Pulsar(1);
    const MensajeEspia::Estado estado = Visto();
    // gsNIF gets the body "44444444", while the chosen key checked below holds " 44444444", with a
    // leading blank, although the row was stored without one.
    QCOMPARE(gsFJ, QStringLiteral("A"));
    QCOMPARE(gsNIF, QStringLiteral("44444444"));
    QCOMPARE(gsDiscriminante, QStringLiteral("01"));
    QCOMPARE(gsRazonSocial, QStringLiteral("DELTA SA"));
    QCOMPARE(gsDepartamento, QString());
    QCOMPARE(gsFJE, QStringLiteral("X"));
    // The entity modified is the one the list comes back on.
    QVERIFY(ventana_->Lista()->Entidad_Elegida() == (ClaveEntidad{QStringLiteral(" 44444444"), QStringLiteral("01")}));
    QVERIFY(!estado.barra && !estado.lista);
}

void TstFrmEntid::datosEntidad()
{
    QVERIFY(Poblar());
    QVERIFY(Arrancar());
    Grid()->EstablecerFilaActual(2);
    QCOMPARE(Grid()->ColorSeleccion(), ROJO_CLARO);
    Pulsar(3);
    // For Datos entidad, gsNIF keeps the stored form with its blank prefix.
    QVERIFY(ventana_->Lista()->Entidad_Elegida() == (ClaveEntidad{QStringLiteral(" 22222222"), QStringLiteral("ZB")}));
    QCOMPARE(gsFJ, QStringLiteral("B"));
    QCOMPARE(gsNIF, QStringLiteral(" 22222222"));
    QCOMPARE(gsDiscriminante, QStringLiteral("ZB"));
    QCOMPARE(gsRazonSocial, QStringLiteral("BETA SL"));
    QCOMPARE(gsDepartamento, QStringLiteral("COMPRAS"));
    // The data wizard replaces the list at its first step.
    QVERIFY(mensaje_->Llamadas().isEmpty());
    const MensajeEspia::Estado estado = Visto();
    QVERIFY(!estado.barra && !estado.lista);
    // The status panel shows the business name and the department, joined by a space.
    QCOMPARE(estado.panel, QStringLiteral("BETA SL COMPRAS"));
    QVERIFY(Pantalla_Asistente());
    QCOMPARE(Pantalla_Asistente()->Numero_Paso(), 1);

    // Back at the same row, which shows what the completeness check found.
    QVERIFY(bases_->Ejecutar(bases_->Trabajo(),
                             "UPDATE TBBSDAGE SET DAGEDATOSCOR = 1 WHERE DAGENIF = ' 22222222' AND DAGEDISCRI = 'ZB'"));
    // DAGEDATOSCOR was set to 1 while the wizard was open.
    Pantalla_Asistente()->BotonPantallaPrincipal()->click();
    QVERIFY(ventana_->Lista()->isVisible());
    QCOMPARE(ventana_->Panel_Estado(), QString());
    QCOMPARE(Grid()->FilaActual(), 2);
    // The row is still light red with Exportar disabled: the stored 1 did not decide the colour;
    // what the check found lacking did.
    QCOMPARE(Grid()->ColorSeleccion(), ROJO_CLARO);
    QVERIFY(!Boton(4)->isEnabled());

    // A natural person's identifier takes the "0" prefix; no department, no blank.
    Grid()->EstablecerFilaActual(3);
    // GAMMA PEREZ has no legal form, so gsFJ is empty, and the panel holds only the name.
    Pulsar(3);
    QCOMPARE(gsNIF, QStringLiteral("033333333"));
    QCOMPARE(gsFJ, QString());
    QCOMPARE(ventana_->Panel_Estado(), QStringLiteral("GAMMA PEREZ"));
}

void TstFrmEntid::exportar()
{
    QVERIFY(Poblar());
    QVERIFY(Arrancar());
    Grid()->EstablecerFilaActual(4);
    // The export dialog is modal over the list: the list stays, and its row
    // comes back when the dialog closes.
    bool visto = false;
    // A zero-delay timer runs inside the modal dialog's event loop, because Pulsar(4) does not
    // return until the dialog closes.
    QTimer::singleShot(0, [this, &visto] {
        auto* dialogo = qobject_cast<FrmTiEnv*>(QApplication::activeModalWidget());
        // When no export dialog is active, the lambda does nothing and visto stays false, which
        // fails the test.
        if (!dialogo)
            return;
        visto = ventana_->Lista()->isVisible();
        QCOMPARE(gsRazonSocial, QStringLiteral("DELTA SA"));
        // Moving the row while the dialog is open must not change the entity the list returns to.
        Grid()->EstablecerFilaActual(1);
        // Clicking the dialog's button 1 ends the modal loop, so Pulsar can return.
        dialogo->Boton(1)->click();
    });
    Pulsar(4);
    QVERIFY(visto);
    QVERIFY(ventana_->Lista()->Entidad_Elegida() == (ClaveEntidad{QStringLiteral(" 44444444"), QStringLiteral("01")}));
    QVERIFY(mensaje_->Llamadas().isEmpty());
    QCOMPARE(Grid()->FilaActual(), 4);
}

// Imprimir shows beside Exportar and, like it, only for a complete entity;
// pressed on an incomplete one it does nothing.
void TstFrmEntid::imprimirSoloCompletas()
{
    QVERIFY(Poblar());
    QVERIFY(Arrancar());
    QVERIFY(Boton(5)->isVisible());
    QCOMPARE(Boton(5)->text(), QStringLiteral("Imprimir"));
    Grid()->EstablecerFilaActual(2);
    QVERIFY(!Boton(5)->isEnabled());
    // A mouse click on the disabled button shows no message and opens no modal dialog.
    QTest::mouseClick(Boton(5), Qt::LeftButton);
    QVERIFY(mensaje_->Llamadas().isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    Grid()->EstablecerFilaActual(1);
    QVERIFY(Boton(5)->isEnabled());
}

void TstFrmEntid::faltan_data()
{
    QTest::addColumn<int>("idioma");
    QTest::addColumn<QStringList>("cambios");  // on the working database, before the list shows
    QTest::addColumn<QString>("esperado");     // the subtitle of BarraSeleccion

    struct Caso {
        const char* nombre;
        QStringList cambios;
        const char* castellano;
        const char* euskera;
    };
    const QString delEntidad = QStringLiteral(" = ' 55555555' AND ");
    // Each case lists the statements run on the working database, then the subtitle expected in
    // Spanish and in Basque. The area numbers are the wizard steps, joined by " · ", and an empty
    // text means nothing is reported.
    const Caso casos[] = {
        {"nothing missing, flag not yet stored", {}, "", ""},
        {"complete entity: not checked", {"DELETE FROM TBBSCUBA", "UPDATE TBBSDAGE SET DAGEDATOSCOR = 1"}, "", ""},
        {"no representative", {"DELETE FROM TBBSREPR"}, "Faltan: 1 Representantes", "Falta dira: 1 Ordezkariak"},
        {"representative without type", {"UPDATE TBBSREPR SET REPRTIRE = '' WHERE REPRDNI = '30000002'"},
         "Faltan: 1 Representantes", "Falta dira: 1 Ordezkariak"},
        {"registered office without telephone", {"UPDATE TBBSDAGE SET DAGETFNOSOCIAL = NULL"},
         "Faltan: 2 Domicilio social", "Falta dira: 2 Helbide soziala"},
        {"tax address without municipality", {"UPDATE TBBSDAGE SET DAGEMUNFISCAL = ''"}, "Faltan: 3 Domicilio fiscal",
         "Falta dira: 3 Zerga-egoitza"},
        {"contact without name", {"UPDATE TBBSPECO SET PECONOMBRE = ''"}, "Faltan: 4 Notificaciones",
         "Falta dira: 4 Jakinarazpenak"},
        {"no bank account", {"DELETE FROM TBBSCUBA"}, "Faltan: 5 Cuentas bancarias", "Falta dira: 5 Banku-kontuak"},
        {"activity without description", {"UPDATE TBBSCNAE SET CNAEDESC = NULL WHERE CNAECOD = '282'"},
         "Faltan: 6 Actividades", "Falta dira: 6 Jarduerak"},
        {"no activity", {"DELETE FROM TBBSCNAE"}, "Faltan: 6 Actividades", "Falta dira: 6 Jarduerak"},
        {"two missing", {"DELETE FROM TBBSCUBA", "DELETE FROM TBBSREPR"}, "Faltan: 1 Representantes · 5 Cuentas bancarias",
         "Falta dira: 1 Ordezkariak · 5 Banku-kontuak"},
        {"everything missing",
         {"DELETE FROM TBBSREPR", "DELETE FROM TBBSCUBA", "DELETE FROM TBBSCNAE", "DELETE FROM TBBSPECO",
          "INSERT INTO TBBSPECO (PECOFJ, PECONIF, PECODISCRI) VALUES ('B', ' 55555555', 'ZC')",
          "UPDATE TBBSDAGE SET DAGEDOMSOCIAL = '', DAGECPOSFISCAL = ''"},
         "Faltan: 1 Representantes · 2 Domicilio social · 3 Domicilio fiscal · 4 Notificaciones · 5 Cuentas bancarias "
         "· 6 Actividades",
         "Falta dira: 1 Ordezkariak · 2 Helbide soziala · 3 Zerga-egoitza · 4 Jakinarazpenak · 5 Banku-kontuak · "
         "6 Jarduerak"},
    };
    // Each case becomes two rows, language 1 (Spanish) and 2 (Basque), with the same changes.
    for (const Caso& caso : casos) {
        QTest::addRow("%s", caso.nombre) << 1 << caso.cambios << QString::fromUtf8(caso.castellano);
        QTest::addRow("%s, Basque", caso.nombre) << 2 << caso.cambios << QString::fromUtf8(caso.euskera);
    }
}

// The areas an incomplete entity lacks, in wizard order with their step
// numbers, for the selected entity only: its twin under another
// discriminant, complete, says nothing.
void TstFrmEntid::faltan()
{
    QFETCH(int, idioma);
    QFETCH(QStringList, cambios);
    QFETCH(QString, esperado);

    QVERIFY(Gemelas());
    // Each change touches only the first entity's rows.
    for (const QString& cambio : cambios) {
        // The table name is the word after UPDATE, or the word after DELETE FROM or INSERT INTO.
        // "UPDATE TBBSREPR SET ..." gives TBBSREPR, and "DELETE FROM TBBSCUBA" gives TBBSCUBA.
        const QString tabla = cambio.section(QLatin1Char(' '), cambio.startsWith(QLatin1String("UPDATE")) ? 1 : 2, -1)
                                  .section(QLatin1Char(' '), 0, 0);
        // The column prefix is the table name without its first four letters, so TBBSREPR gives
        // REPR and the filter uses REPRNIF and REPRDISCRI.
        const QString prefijo = tabla.mid(4);
        QString sql = cambio;
        // INSERTs run as written. Other statements get the first entity's key appended, with AND
        // when they already have a WHERE and with WHERE otherwise. "DELETE FROM TBBSCUBA" becomes
        // "DELETE FROM TBBSCUBA WHERE CUBANIF = ' 55555555' AND CUBADISCRI = 'ZC'".
        if (!cambio.startsWith(QLatin1String("INSERT")))
            sql += QString(cambio.contains(QLatin1String(" WHERE ")) ? QStringLiteral(" AND ") : QStringLiteral(" WHERE "))
                   + prefijo + QStringLiteral("NIF = ' 55555555' AND ") + prefijo + QStringLiteral("DISCRI = 'ZC'");
        QVERIFY2(bases_->Ejecutar(bases_->Trabajo(), sql.toStdString()), qPrintable(sql));
    }
    // The user's language row, stored before the window starts: C for Spanish, E for Basque.
    QVERIFY(bases_->Ejecutar(bases_->Trabajo(), "INSERT INTO CONFIGURA (USUARIO, IDIOMA, NEGRITA) VALUES (?, ?, 1)",
                             {gsUsuario.toStdString(), idioma == 1 ? "C" : "E"}));
    QVERIFY(Arrancar());
    // giIdioma takes the stored language once the window has started.
    QCOMPARE(giIdioma, qint16(idioma));

    CaptionBar* barra = ventana_->Lista()->BarraSeleccion();
    const QString titulo = barra->Titulo();
    QCOMPARE(titulo, idioma == 1 ? QStringLiteral("Seleccionar una entidad...") : QStringLiteral("Erakunde bat aukeratu..."));
    // The height is taken before any selection, so a long subtitle must not grow the bar.
    const int alto = barra->height();
    Grid()->EstablecerFilaActual(1);
    QCOMPARE(barra->Subtitulo(), esperado);
    QCOMPARE(barra->Titulo(), titulo);
    // The whole text fits in the bar, which keeps its height.
    auto* subtitulo = barra->findChild<QLabel*>(QStringLiteral("Subtitulo"));
    QVERIFY(subtitulo->sizeHint().width() <= subtitulo->width());
    QCOMPARE(barra->height(), alto);

    // Row 2 is ZD, complete and untouched, so it shows no subtitle.
    Grid()->EstablecerFilaActual(2);
    QCOMPARE(barra->Subtitulo(), QString());
    QCOMPARE(barra->height(), alto);
    // Back by keyboard: the same text again.
    Grid()->Vista()->setFocus();
    QTest::keyClick(Grid()->Vista(), Qt::Key_Up);
    QCOMPARE(Grid()->FilaActual(), 1);
    QCOMPARE(barra->Subtitulo(), esperado);
    QVERIFY(mensaje_->Llamadas().isEmpty());
    QVERIFY(avisos_->Avisos().empty());
}

void TstFrmEntid::corregirCompleta_data()
{
    QTest::addColumn<QStringList>("cambios");  // on the first entity's rows
    QTest::addColumn<bool>("completa");

    // Taken over with all its data, or completed by another user: nobody
    // has run the check since.
    QTest::newRow("nada falta") << QStringList{} << true;
    // These statements carry their own ZC filter, unlike the ones in faltan.
    QTest::newRow("sin cuentas") << QStringList{"DELETE FROM TBBSCUBA WHERE CUBADISCRI = 'ZC'"} << false;
    QTest::newRow("representante sin tipo")
        << QStringList{"UPDATE TBBSREPR SET REPRTIRE = NULL WHERE REPRDISCRI = 'ZC' AND REPRDNI = '30000002'"} << false;
}

// An entity shown incomplete that lacks nothing is marked complete the
// moment the list looks at it: green, with Exportar.
void TstFrmEntid::corregirCompleta()
{
    QFETCH(QStringList, cambios);
    QFETCH(bool, completa);

    QVERIFY(Gemelas());
    for (const QString& cambio : cambios)
        QVERIFY2(bases_->Ejecutar(bases_->Trabajo(), cambio.toStdString()), qPrintable(cambio));
    // True when the stored flag of that discriminant is 1; Gemelas leaves both at 0.
    const auto marcada = [this](const char* discri) {
        return Contar(bases_->Trabajo(), "SELECT * FROM TBBSDAGE WHERE DAGENIF = ' 55555555' AND DAGEDISCRI = ? "
                                         "AND DAGEDATOSCOR = 1",
                      {discri})
               == 1;
    };

    // The list shows with the first row selected.
    QVERIFY(Arrancar());
    QCOMPARE(Grid()->FilaActual(), 1);
    QCOMPARE(Grid()->ValorColumna(FrmEntid::COL_DISCRIMINANTE).Texto(), std::string("ZC"));
    // Showing the list checks only the selected row: ZC is marked in the database exactly when
    // nothing is missing.
    QCOMPARE(marcada("ZC"), completa);
    QCOMPARE(Grid()->ValorColumna(FrmEntid::COL_COMPLETA).Booleano(), completa);
    QCOMPARE(Grid()->ColorSeleccion(), completa ? VERDE : ROJO_CLARO);
    QCOMPARE(Boton(4)->isEnabled(), completa);
    QCOMPARE(Boton(5)->isEnabled(), completa);
    QCOMPARE(ventana_->Lista()->BarraSeleccion()->Subtitulo().isEmpty(), completa);
    // The other one is looked at when it is selected.
    QVERIFY(!marcada("ZD"));
    QCOMPARE(Grid()->ColorTexto(2), ROJO_OSCURO);
    Grid()->EstablecerFilaActual(2);
    QVERIFY(marcada("ZD"));
    QCOMPARE(Grid()->FilaActual(), 2);
    QCOMPARE(Grid()->ColorSeleccion(), VERDE);
    QVERIFY(Boton(4)->isEnabled());
    // Row 1 keeps the colour its own check gave it.
    QCOMPARE(Grid()->ColorTexto(1), completa ? VERDE : ROJO_OSCURO);
    QVERIFY(mensaje_->Llamadas().isEmpty());
    QVERIFY(avisos_->Avisos().empty());
}

void TstFrmEntid::volverALaElegida_data()
{
    // Each row gives the screen path, the row clicked before it, and whether ALFA SL disappears
    // while that screen is open.
    QTest::addColumn<QString>("pantalla");
    QTest::addColumn<int>("fila");           // chosen by a click
    QTest::addColumn<bool>("otroBorra");     // another user deletes the first entity while the screen is open

    QTest::newRow("Modificar, Cancelar") << "modificar cancelar" << 2 << false;
    QTest::newRow("Modificar, Aceptar") << "modificar aceptar" << 4 << false;
    QTest::newRow("Modificar, Cancelar, first entity gone") << "modificar cancelar" << 3 << true;
    QTest::newRow("Datos entidad") << "datos" << 2 << false;
    QTest::newRow("Datos entidad, first entity gone") << "datos" << 5 << true;
    QTest::newRow("Exportar") << "exportar" << 4 << false;
    QTest::newRow("Nueva, Cancelar") << "nueva" << 3 << false;
    QTest::newRow("Nueva, Cancelar, first entity gone") << "nueva" << 2 << true;
}

// Whatever screen the list gave way to, and whatever row was current when
// another screen opened before, it comes back on the entity the user chose
// last, found again by its key: rows move when other users delete entities.
void TstFrmEntid::volverALaElegida()
{
    QFETCH(QString, pantalla);
    QFETCH(int, fila);
    QFETCH(bool, otroBorra);
    QVERIFY(Poblar());
    QVERIFY(Arrancar());
    // Another entity opened first (its row remembered by an earlier version).
    Ida_Y_Vuelta_Asistente(1);
    QVERIFY(ventana_->Lista()->isVisible());
    Clic_En_Fila(fila);
    QCOMPARE(Grid()->FilaActual(), fila);
    const QString elegida = Clave(ENTIDADES[fila - 1]);
    QCOMPARE(Actual(), elegida);

    // Deletes ALFA SL, row 1, directly in the working database. On return every later entity has
    // moved up one row, so the list must find the chosen one by its key.
    const auto otro = [&] {
        if (otroBorra)
            QVERIFY(bases_->Ejecutar(bases_->Trabajo(), "DELETE FROM TBBSDAGE WHERE DAGENIF = ' 11111111'"));
    };
    if (pantalla.startsWith(QLatin1String("modificar"))) {
        Pulsar(1);
        auto* modificacion = ventana_->findChild<FrmIDenM*>();
        QVERIFY(modificacion);
        otro();
        // FrmIDenM's button 1 is used as Aceptar and button 0 as Cancelar, as the data rows name
        // them.
        modificacion->Boton(pantalla.endsWith(QLatin1String("aceptar")) ? 1 : 0)->click();
    } else if (pantalla == QLatin1String("datos")) {
        Pulsar(3);
        QVERIFY(Pantalla_Asistente());
        otro();
        Pantalla_Asistente()->BotonPantallaPrincipal()->click();
    } else if (pantalla == QLatin1String("exportar")) {
        // Closes the export dialog from inside its modal loop, as in exportar.
        QTimer::singleShot(0, [] {
            if (auto* dialogo = qobject_cast<FrmTiEnv*>(QApplication::activeModalWidget()))
                dialogo->Boton(1)->click();
        });
        Pulsar(4);
    } else if (pantalla == QLatin1String("nueva")) {
        Pulsar(0);
        // Deferred deletes are flushed so findChild cannot return a screen that has already
        // closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* paso1 = ventana_->findChild<FrmIDen1*>();
        QVERIFY(paso1);
        otro();
        // Button 0 of step 1 is the Cancelar of the "Nueva, Cancelar" rows.
        paso1->Boton(0)->click();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(ventana_->Lista()->isVisible());
    // The list reloads on return: four rows when ALFA SL was deleted, five otherwise.
    QCOMPARE(Grid()->ContarFilas(), otroBorra ? 4 : 5);
    QCOMPARE(Actual(), elegida);
    QVERIFY(mensaje_->Llamadas().isEmpty());
}

// The fault as a user met it: Borrar after Modificar asks about, and
// deletes, the entity modified, not the one opened before.
void TstFrmEntid::borrarTrasModificar()
{
    QVERIFY(Poblar());
    QVERIFY(Arrancar());
    // ALFA SL is opened first through the wizard; then BETA SL – COMPRAS is chosen by a click,
    // opened in Modificar, and cancelled.
    Ida_Y_Vuelta_Asistente(1);
    Clic_En_Fila(2);
    Pulsar(1);
    auto* modificacion = ventana_->findChild<FrmIDenM*>();
    QVERIFY(modificacion);
    modificacion->Boton(0)->click();
    QCOMPARE(Actual(), Clave(ENTIDADES[1]));
    mensaje_->Responder({MessageDialog::SI, MessageDialog::SI});
    Pulsar(2);
    QCOMPARE(mensaje_->Llamadas().size(), 2);
    // The first question names BETA SL and only ZB is deleted; ALFA SL stays.
    QVERIFY(mensaje_->Mensajes().first().contains(QStringLiteral("BETA SL")));
    QVERIFY(!EnTrabajo(" 22222222", "ZB"));
    QVERIFY(EnTrabajo(" 11111111", "01"));
}

void TstFrmEntid::borrarNombraLaEntidad_data()
{
    QTest::addColumn<int>("idioma");
    QTest::addColumn<int>("fila");
    QTest::addColumn<QStringList>("textos");  // the two questions
    QTest::newRow("company with a department")
        << 1 << 2
        << QStringList{"¿Está seguro de querer borrar la entidad «BETA SL – COMPRAS», NIF B22222222?",
                       "Se borrarán la entidad «BETA SL – COMPRAS», NIF B22222222, y todos sus datos. ¿Desea continuar?"};
    // For a natural person the NIF shows only the body, with no letter before it and no
    // department.
    QTest::newRow("natural person")
        << 1 << 3
        << QStringList{"¿Está seguro de querer borrar la entidad «GAMMA PEREZ», NIF 33333333?",
                       "Se borrarán la entidad «GAMMA PEREZ», NIF 33333333, y todos sus datos. ¿Desea continuar?"};
    QTest::newRow("company with a department, Basque")
        << 2 << 2
        << QStringList{"Ziur zaude «BETA SL – COMPRAS» erakundea (IFZ: B22222222) ezabatu nahi duzula?",
                       "«BETA SL – COMPRAS» erakundea (IFZ: B22222222) eta haren datu guztiak ezabatuko dira. "
                       "Jarraitu nahi duzu?"};
}

// Both questions before a deletion name the entity, by name (and
// department) and identifier, and No is their default button: Enter, or a
// hurried click on the button in focus, keeps the entity.
void TstFrmEntid::borrarNombraLaEntidad()
{
    QFETCH(int, idioma);
    QFETCH(int, fila);
    QFETCH(QStringList, textos);
    QVERIFY(Poblar());
    QVERIFY(bases_->Ejecutar(bases_->Trabajo(), "INSERT INTO CONFIGURA (USUARIO, IDIOMA, NEGRITA) VALUES (?, ?, 1)",
                             {gsUsuario.toStdString(), idioma == 1 ? "C" : "E"}));
    QVERIFY(Arrancar());
    Clic_En_Fila(fila);
    // Sí then No: both questions are shown but nothing is deleted, so all five rows remain.
    mensaje_->Responder({MessageDialog::SI, MessageDialog::NO});
    Pulsar(2);
    QCOMPARE(mensaje_->Llamadas().size(), 2);
    for (int i = 0; i < 2; ++i) {
        const auto& llamada = mensaje_->Llamadas().at(i);
        QCOMPARE(llamada.mensaje, textos.at(i));
        QCOMPARE(llamada.tipo, MessageDialog::PREGUNTA);
        // DEFECTO_NO is masked off so that only the set of buttons is compared.
        QCOMPARE(llamada.botones & ~MessageDialog::DEFECTO_NO, int(MessageDialog::SI_NO));
        QCOMPARE(llamada.defecto, MessageDialog::NO);
    }
    QCOMPARE(Grid()->ContarFilas(), 5);
}

// The entity after the deleted one, gone meanwhile too: the row that now
// takes the deleted one's place.
void TstFrmEntid::borrarVecinaBorrada()
{
    QVERIFY(Poblar());
    QVERIFY(Arrancar());
    Clic_En_Fila(2);
    // The hook acts only on the first question, while Llamadas is still empty, and deletes GAMMA
    // PEREZ (row 3) from under the list.
    mensaje_->alMostrar = [this] {
        if (mensaje_->Llamadas().isEmpty())
            bases_->Ejecutar(bases_->Trabajo(), "DELETE FROM TBBSDAGE WHERE DAGENIF = '033333333'");
    };
    mensaje_->Responder({MessageDialog::SI, MessageDialog::SI});
    Pulsar(2);
    QVERIFY(!EnTrabajo(" 22222222", "ZB"));
    // Of the five entities, BETA SL – COMPRAS and GAMMA PEREZ are gone, leaving three rows, and
    // row 2 now holds DELTA SA, ENTIDADES[3].
    QCOMPARE(Grid()->ContarFilas(), 3);
    QCOMPARE(Grid()->FilaActual(), 2);
    QCOMPARE(Actual(), Clave(ENTIDADES[3]));
}

// More entities than a 16-bit row number counts: the list comes back from
// the wizard on the entity chosen, far down the list.
void TstFrmEntid::listaGrande()
{
    // 32770 is above 32767, the largest signed 16-bit value, so rows near the end cannot be
    // numbered in 16 bits.
    constexpr int ENTIDADES_LISTA = 32770;
    // A recursive CTE counts from 1 to 32770 and inserts one incomplete entity per number. The NIF
    // is a blank followed by eight zero-padded digits, for example " 00032769".
    QVERIFY(bases_->Ejecutar(bases_->Trabajo(),
                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                             "INSERT INTO TBBSDAGE (DAGEFJ, DAGENIF, DAGEDISCRI, DAGERAZSOCIAL, DAGEDATOSCOR) "
                             "SELECT 'B', printf(' %08d', i), '01', 'ENTIDAD ' || i, 0 FROM n",
                             {ENTIDADES_LISTA}));
    QVERIFY(Arrancar());
    QCOMPARE(Grid()->ContarFilas(), ENTIDADES_LISTA);
    // Row 32769. The test expects row i to hold the entity numbered i.
    const int fila = ENTIDADES_LISTA - 1;
    Clic_En_Fila(fila);
    QCOMPARE(Grid()->FilaActual(), fila);
    Pulsar(3);
    QVERIFY(Pantalla_Asistente());
    QCOMPARE(gsRazonSocial, QStringLiteral("ENTIDAD %1").arg(fila));
    Pantalla_Asistente()->BotonPantallaPrincipal()->click();
    QVERIFY(ventana_->Lista()->isVisible());
    QCOMPARE(Grid()->FilaActual(), fila);
    // The key as shown: the body zero-padded to eight digits, "00032769/01".
    QCOMPARE(Actual(), QStringLiteral("%1/01").arg(fila, 8, 10, QLatin1Char('0')));
}

// Creates the application object and runs every private slot, with init before and cleanup after
// each one.
QTEST_MAIN(TstFrmEntid)
#include "tst_frmentid.moc"
