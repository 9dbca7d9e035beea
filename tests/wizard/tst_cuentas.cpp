// Step 5 of the data wizard and its dialog in the real main window on a demo
// installation: the list with its colours, IBANs and buttons, adding,
// refusing a duplicate, withdrawing and restoring a validated account,
// deleting and numbering new ones, the field checks on leaving and again on
// accepting, failed look-ups, the bank's name from the Bank of Spain's
// register beside its code, and the creditor form printed from the screen.

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "ApoyoAsistente.h"
#include "ComprobarPantalla.h"
#include "controls/CaptionBar.h"
#include "controls/MessageDialog.h"
#include "setup/PlantillaFicha.h"
#include "shell/Campos.h"
#include "shell/Catalogo.h"
#include "wizard/FrmDat05.h"
#include "wizard/FrmDax05.h"

namespace {

// Exact text colours the step gives validated rows (VERDE) and new rows (AZUL). They are compared
// by value, so a change of shade in the grid has to be made here as well.
const QColor VERDE(48, 152, 64);
const QColor AZUL(89, 122, 234);

// An account as typed: bank, branch, check digits, number.
struct Codigos {
    // The four parts in the order the dialog's fields Dato(0) to Dato(3) take them. Codigo indexes
    // them in that same order.
    const char* cef;
    const char* cs;
    const char* digc;
    const char* ncb;
};

// Zubialde's accounts: two validated, one new (number 3).
const Codigos VALIDADA_1{"2095", "0214", "12", "0600183472"};
// VALIDADA_1, VALIDADA_2 and NUEVA_3 hold account numbers 1, 2 and 3 in the demo data. OTRA
// belongs to no demo entity and is used wherever a fresh, valid account is needed.
const Codigos VALIDADA_2{"0182", "1247", "91", "0201538846"};
const Codigos NUEVA_3{"0081", "0368", "63", "0001274563"};
// OTRA's D.C. "65" follows the usual weights 1,2,4,8,5,10,9,7,3,6. The first digit comes from
// "00"+"0001"+"0001": 1·10 + 1·6 = 16, and 16 mod 11 = 5, so 11−5 = 6. The second comes from
// "0000000001": 1·6 = 6, and 11−6 = 5.
const Codigos OTRA{"0001", "0001", "65", "0000000001"};

// Returns part campo of an account as text. campo must be 0 to 3, the same index as the dialog
// field it fills.
QString Codigo(const Codigos& c, int campo)
{
    const char* textos[4] = {c.cef, c.cs, c.digc, c.ncb};
    return QString::fromLatin1(textos[campo]);
}

// Fills all four fields in field order through Teclear, so the dialog receives the codes one field
// after another.
void Teclear_Cuenta(FrmDax05* d, const Codigos& c)
{
    for (int i = 0; i < 4; ++i)
        Teclear(d->Dato(i), Codigo(c, i));
}

// The accounts of an entity as "number:codes:validated:active", by number.
QStringList Cuentas(const EntornoAsistente& e, const char* nif, const char* discri)
{
    // The four codes are joined with no separators, while CUBACGAS and CUBAACT come out as stored.
    // This lets the rows compare directly with Fila, which writes each flag as 0 or 1.
    return e.Columna(e.bases.Trabajo(),
                     "SELECT CUBANCU || ':' || CUBACEF || CUBACS || CUBADIGC || CUBANCB || ':' || CUBACGAS || ':' "
                     "|| CUBAACT FROM TBBSCUBA WHERE CUBANIF = ? AND CUBADISCRI = ? ORDER BY CUBANCU",
                     {nif, discri});
}

// For example, Fila(3, NUEVA_3, false, true) gives "3:00810368630001274563:0:1", matching one line
// of Cuentas.
QString Fila(int numero, const Codigos& c, bool validada, bool activa)
{
    return QStringLiteral("%1:%2%3%4%5:%6:%7")
        .arg(numero)
        .arg(QLatin1String(c.cef), QLatin1String(c.cs), QLatin1String(c.digc), QLatin1String(c.ncb))
        .arg(int(validada))
        .arg(int(activa));
}

// A dialog that loses the database right after its duplicate look-up, so that
// only the query of the next number fails.
class SinNumero : public FrmDax05 {
public:
    using FrmDax05::FrmDax05;
    // Holds the value of gsContrasena taken by the first look-up. The test writes it back to make
    // the database reachable again.
    QString contrasena;  // put back by the test
    // Only the first look-up breaks the password. Every later call runs the plain inherited
    // look-up.
    bool romper = true;

protected:
    // The inherited duplicate look-up runs first, while the password is still right, so it
    // succeeds. Only afterwards is gsContrasena swapped, so the queries that follow in the same
    // accept run with another value.
    Busqueda Existe_Elemento() override
    {
        const Busqueda busqueda = FrmDax05::Existe_Elemento();
        if (romper) {
            romper = false;
            contrasena = gsContrasena;
            gsContrasena = QStringLiteral("otra");
        }
        return busqueda;
    }
};

}  // namespace

// Qt Test calls init before, and cleanup after, every test function and every data row.
class TstCuentas : public SuiteAsistente {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pantalla_data();
    void pantalla();
    void botonesPorFila();
    void anadir();
    void teclado();
    void obligatorios();
    void campoAlSalir_data();
    void campoAlSalir();
    void aceptarRevisaCampos_data();
    void aceptarRevisaCampos();
    void bancoDelCodigo_data();
    void bancoDelCodigo();
    void duplicadoNueva();
    void validadaActivaSinCambios();
    void retirarYRestaurar();
    void borrarYRenumerar();
    void borrarPreguntaNo();
    void botonesTrasRecarga();
    void busquedaFallidaNoGraba();
    void numeroFallidoNoGraba();
    void fichaEnPdf();
    void fichaVistaPrevia();

private:
    // Opens step 5 for the demo entity at row fila, Zubialde by default. Zubialde() lists that
    // entity's accounts under discriminator "01".
    FrmDat05* Abrir(int fila = demo::ZUBIALDE) { return e_->AbrirPaso<FrmDat05>(fila, 5); }
    QStringList Zubialde() const { return Cuentas(*e_, demo::NIF_ZUBIALDE, "01"); }
    // The creditor-form template and the configuration that names it.
    bool Informes() const;
};

void TstCuentas::init() { Iniciar(); }

void TstCuentas::cleanup() { Terminar(); }

// Writes the template into gsUbicacion/informes/ and points gsUbicacionInformes at that folder. It
// then writes TARVO.ini, naming the template under [Parametros] FICHA. The ini is truncated, so
// earlier content never survives.
bool TstCuentas::Informes() const
{
    const QString carpeta = gsUbicacion + QStringLiteral("informes/");
    QFile plantilla(carpeta + QStringLiteral("ficha_acreedor.html"));
    const QByteArray html(PLANTILLA_FICHA_ACREEDOR);
    // Any failure to create the folder, open the file or write every byte gives false before any
    // global is changed.
    if (!QDir().mkpath(carpeta) || !plantilla.open(QIODevice::WriteOnly) || plantilla.write(html) != html.size())
        return false;
    plantilla.close();
    gsUbicacionInformes = carpeta;
    gsFicheroIni = gsUbicacion + QStringLiteral("TARVO.ini");
    QFile ini(gsFicheroIni);
    const QByteArray texto = "[Parametros]\r\nFICHA=ficha_acreedor.html\r\n";
    return ini.open(QIODevice::WriteOnly | QIODevice::Truncate) && ini.write(texto) == texto.size();
}

// pantalla runs once per language: 1 for castellano, 2 for euskera.
void TstCuentas::pantalla_data()
{
    QTest::addColumn<int>("idioma");
    QTest::newRow("castellano") << 1;
    QTest::newRow("euskera") << 2;
}

void TstCuentas::pantalla()
{
    QFETCH(int, idioma);
    // The numeric and letter forms of the language are set together: 1 with "C", 2 with "E".
    giIdioma = static_cast<qint16>(idioma);
    gsIdioma = idioma == 1 ? QStringLiteral("C") : QStringLiteral("E");
    FrmDat05* paso = Abrir();
    QVERIFY(paso);
    // The title carries its surrounding spaces, so the comparison is exact.
    QCOMPARE(paso->BarraPaso()->Titulo(), QStringLiteral(" 5 / 7 "));
    QCOMPARE(paso->BarraPaso()->Subtitulo(), Texto(600) + QStringLiteral(" * "));
    DataGrid* grid = paso->GridCuba();
    QVERIFY(grid->Vista()->hasFocus());
    // Zubialde has three accounts: two validated, then the new one.
    QCOMPARE(grid->ContarFilas(), 3);
    QStringList visibles;
    // Grid columns are numbered from 1. Hidden columns are skipped, so only five titles remain.
    for (int c = 1; c <= grid->ContarColumnas(); ++c)
        if (grid->EsVisible(c))
            visibles << grid->Titulo(c);
    QCOMPARE(visibles, QStringList({Texto(601), Texto(602), Texto(603), Texto(604), QStringLiteral("IBAN")}));
    // Every column as wide as its texts, and the IBAN whole in sight
    // without scrolling sideways.
    const QString iban = grid->Vista()->model()->index(2, FrmDat05::COL_IBAN - 1).data().toString();
    QCOMPARE(iban, QStringLiteral("ES76 0081 0368 6300 0127 4563"));
    const QFontMetrics letra(grid->Vista()->font());
    for (int c = FrmDat05::COL_CEF; c <= FrmDat05::COL_IBAN; ++c) {
        if (!grid->EsVisible(c))
            continue;
        // Each visible column must be at least as wide as its header's own size hint. The header
        // sections are also 0-based.
        QVERIFY2(grid->Ancho(c) >= grid->Vista()->horizontalHeader()->sectionSizeHint(c - 1), qPrintable(grid->Titulo(c)));
        for (int f = 0; f < grid->ContarFilas(); ++f) {
            const QString texto = grid->Vista()->model()->index(f, c - 1).data().toString();
            // The width must be strictly greater than the advance of each cell's text, for every
            // row.
            QVERIFY2(grid->Ancho(c) > letra.horizontalAdvance(texto), qPrintable(texto));
        }
    }
    EntornoAsistente::Asentar();
    QCOMPARE(grid->Vista()->horizontalScrollBar()->maximum(), 0);
    // The IBAN column's right edge is its left position in the viewport plus its width. It must
    // not pass the viewport's width.
    const int finIban = grid->Vista()->columnViewportPosition(FrmDat05::COL_IBAN - 1) + grid->Ancho(FrmDat05::COL_IBAN);
    QVERIFY2(finIban <= grid->Vista()->viewport()->width(),
             qPrintable(QStringLiteral("%1 of %2").arg(finIban).arg(grid->Vista()->viewport()->width())));
    // Green validated rows, a blue new one.
    QCOMPARE(grid->ColorTexto(2), VERDE);
    QCOMPARE(grid->ColorTexto(3), AZUL);

    // Modificar hidden; Borrar and Imprimir Ficha right under Añadir.
    QVERIFY(!paso->BotCuen(1)->isVisible());
    for (int i : {0, 2, 3})
        QVERIFY(paso->BotCuen(i)->isVisible());
    QCOMPARE(paso->BotCuen(2)->text(), Texto(9013));
    QCOMPARE(paso->BotCuen(3)->text(), Texto(9037));
    QVERIFY(paso->BotCuen(0)->y() < paso->BotCuen(2)->y());
    QVERIFY(paso->BotCuen(2)->y() < paso->BotCuen(3)->y());
    QVERIFY(paso->BotCuen(2)->y() - paso->BotCuen(0)->y() < 2 * paso->BotCuen(0)->height());
    QCOMPARE(paso->Etiqueta(0)->text(), Texto(608));
    QCOMPARE(paso->Etiqueta(2)->text(), Texto(610));
    // Looked up by object name only, so renaming that label breaks this check.
    QVERIFY(paso->findChild<QLabel*>(QStringLiteral("Etiqueta_9")));
}

void TstCuentas::botonesPorFila()
{
    FrmDat05* paso = Abrir();
    QVERIFY(paso);
    DataGrid* grid = paso->GridCuba();
    // The first row is validated: nothing to remove or print, in green.
    QCOMPARE(grid->FilaActual(), 1);
    QVERIFY(paso->BotCuen(0)->isEnabled());
    QVERIFY(!paso->BotCuen(2)->isEnabled());
    QVERIFY(!paso->BotCuen(3)->isEnabled());
    QCOMPARE(grid->ColorSeleccion(), VERDE);
    // Down to the new account, with the keyboard as the user does.
    QTest::keyClick(grid->Vista(), Qt::Key_Down);
    QTest::keyClick(grid->Vista(), Qt::Key_Down);
    QCOMPARE(grid->FilaActual(), 3);
    QVERIFY(paso->BotCuen(2)->isEnabled());
    QVERIFY(paso->BotCuen(3)->isEnabled());
    QCOMPARE(grid->ColorSeleccion(), AZUL);
    grid->EstablecerFilaActual(2);
    QVERIFY(!paso->BotCuen(2)->isEnabled());
    QCOMPARE(grid->ColorSeleccion(), VERDE);
}

void TstCuentas::anadir()
{
    // The foundation starts with no accounts, so numbering begins at 1.
    FrmDat05* paso = Abrir(demo::FUNDACION);
    QVERIFY(paso);
    QCOMPARE(paso->GridCuba()->ContarFilas(), 0);
    // Two accounts are added one after the other. The second is all nines, whose D.C. "50" is also
    // valid.
    for (const Codigos& c : {OTRA, Codigos{"9999", "9999", "50", "9999999999"}}) {
        // The handler is passed before Pulsar(paso->BotCuen(0)), the press that opens the dialog
        // it works on. Every field starts empty, unlocked and labelled in order.
        Con_Dialogo<FrmDax05>([&c](FrmDax05* d) {
            QCOMPARE(d->windowTitle(), Texto(605));
            QCOMPARE(d->Boton(0)->text(), Texto(9033));
            QCOMPARE(d->Boton(1)->text(), QStringLiteral("Cancelar"));
            for (int i = 0; i < 4; ++i) {
                QVERIFY(d->Dato(i)->text().isEmpty());
                QVERIFY(!Campo_Bloqueado(d->Dato(i)));
                QCOMPARE(d->Etiqueta(i)->text(), Texto(601 + i));
            }
            QVERIFY(d->Dato(0)->hasFocus());
            Teclear_Cuenta(d, c);
            Pulsar(d->Boton(0));
        });
        Pulsar(paso->BotCuen(0));
    }
    // Neither addition shows any message.
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    // Numbered from 1, new and active, with the entity's legal-form letter.
    QCOMPARE(Cuentas(*e_, demo::NIF_FUNDACION, "ZA"),
             QStringList({Fila(1, OTRA, false, true), Fila(2, {"9999", "9999", "50", "9999999999"}, false, true)}));
    // DISTINCT returns a single value, so every row of the entity carries the same letter.
    QCOMPARE(e_->Columna(e_->bases.Trabajo(), "SELECT DISTINCT CUBAFJ FROM TBBSCUBA WHERE CUBANIF = ?",
                         {demo::NIF_FUNDACION}),
             QStringList{"G"});
    QCOMPARE(paso->GridCuba()->ContarFilas(), 2);
    QCOMPARE(paso->GridCuba()->ColorTexto(2), AZUL);
}

void TstCuentas::bancoDelCodigo_data()
{
    QTest::addColumn<int>("idioma");
    // With registro false, the banks' table is dropped from the auxiliary database before the step
    // opens.
    QTest::addColumn<bool>("registro");  // false: an auxiliary database made before the banks
    QTest::addColumn<QString>("cef");
    // Each D.C. is the one that makes the account valid with that branch and account number, so
    // every row saves.
    QTest::addColumn<QString>("digc");   // with branch 0001 and account 0000000001
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("aviso");

    const QString sanpaolo = QStringLiteral("BANCO SANPAOLO, S.A.");
    QTest::newRow("current bank") << 1 << true << "2095" << "15" << "KUTXABANK, S.A" << "";
    QTest::newRow("current bank, Basque") << 2 << true << "0049" << "55" << "BANCO SANTANDER, S.A." << "";
    QTest::newRow("withdrawn in 1994, successor 0119")
        << 1 << true << "0001" << "65" << sanpaolo << "Dada de baja el 02/11/1994; entidad sucesora: 0119";
    QTest::newRow("withdrawn in 1994, successor 0119, Basque")
        << 2 << true << "0001" << "65" << sanpaolo << "02/11/1994 datan baja emanda; ondorengo entitatea: 0119";
    // Still registered in the programme's year: nothing to say.
    QTest::newRow("withdrawn in 2012")
        << 1 << true << "2101" << "15" << "CAJA DE AHORROS Y MONTE DE PIEDAD DE GIPUZKOA Y SAN SEBASTIAN" << "";
    QTest::newRow("unknown code") << 1 << true << "9999" << "45" << "" << "Entidad no registrada en el Banco de España";
    QTest::newRow("unknown code, Basque")
        << 2 << true << "9999" << "45" << "" << "Espainiako Bankuan erregistratu gabeko entitatea";
    // With no register the dialog shows neither name nor notice, and the account is still saved.
    QTest::newRow("no register") << 1 << false << "0001" << "65" << "" << "";
}

// The bank's name shows as its code is typed, with a notice for a code the
// register does not know or a bank withdrawn before 2005; neither stops the
// account from being saved, and the dialog passes the screen checks.
void TstCuentas::bancoDelCodigo()
{
    QFETCH(int, idioma);
    QFETCH(bool, registro);
    QFETCH(QString, cef);
    QFETCH(QString, digc);
    QFETCH(QString, nombre);
    QFETCH(QString, aviso);
    if (!registro)
        QVERIFY(e_->bases.Ejecutar(e_->bases.Auxiliar(), "DROP TABLE TBBSBANCOS"));
    Idioma_Programa(idioma);
    FrmDat05* paso = Abrir(demo::FUNDACION);
    QVERIFY(paso);
    const QByteArray codigo = cef.toLatin1(), dc = digc.toLatin1();
    const Codigos cuenta{codigo.constData(), "0001", dc.constData(), "0000000001"};
    Con_Dialogo<FrmDax05>([&](FrmDax05* d) {
        // Three digits are not enough for a look-up, so both labels stay empty and hidden until
        // the fourth digit.
        Teclear(d->Dato(FrmDax05::ENTIDAD), cef.left(3));
        QVERIFY(d->LblBANCO()->text().isEmpty() && d->LblBANCO()->isHidden());
        QVERIFY(d->LblAVISOBANCO()->text().isEmpty() && d->LblAVISOBANCO()->isHidden());
        // The fourth digit is sent as a single key click, which triggers the look-up.
        QTest::keyClick(d->Dato(FrmDax05::ENTIDAD), cef.back().toLatin1());
        QCOMPARE(d->LblBANCO()->text(), nombre);
        QCOMPARE(d->LblBANCO()->isVisible(), !nombre.isEmpty());
        QCOMPARE(d->LblAVISOBANCO()->text(), aviso);
        QCOMPARE(d->LblAVISOBANCO()->isVisible(), !aviso.isEmpty());
        // The field's accessible description joins whichever of name and notice are not empty,
        // using ". ". With both present it reads "BANCO SANPAOLO, S.A.. Dada de baja…". With only
        // a name it is the name alone. With neither it is empty.
        QStringList dichos{nombre, aviso};
        dichos.removeAll(QString());
        QCOMPARE(d->Dato(FrmDax05::ENTIDAD)->accessibleDescription(), dichos.join(QStringLiteral(". ")));
        // Posted events are delivered first, so the screen check sees the dialog after the labels
        // change.
        QCoreApplication::sendPostedEvents();
        const QStringList faltas = Comprobar_Pantalla(d);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
        // The entity code is already typed, so only branch, D.C. and account remain.
        for (int i = FrmDax05::SUCURSAL; i <= FrmDax05::CUENTA; ++i)
            Teclear(d->Dato(i), Codigo(cuenta, i));
        Pulsar(d->Boton(0));
    });
    Pulsar(paso->BotCuen(0));
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    // Even an unknown or withdrawn code is saved as new, active account 1.
    QCOMPARE(Cuentas(*e_, demo::NIF_FUNDACION, "ZA"), QStringList{Fila(1, cuenta, false, true)});
}

void TstCuentas::teclado()
{
    // Digits only; Enter moves on as Tab does, and on the last field reaches Grabar.
    FrmDat05* paso = Abrir(demo::FUNDACION);
    QVERIFY(paso);
    Con_Dialogo<FrmDax05>([](FrmDax05* d) {
        QVERIFY(d->Dato(0)->hasFocus());
        // Each text goes to whichever field has focus, and Return moves on. "0a0-0 1" keeps only
        // its digits, "0001". The eleven-digit "00000000019" keeps its first ten, "0000000001".
        // The result is OTRA.
        for (const char* texto : {"0a0-0 1", "0001", "65", "00000000019"}) {
            QWidget* campo = QApplication::focusWidget();
            for (const char* c = texto; *c; ++c)
                QTest::keyClick(campo, *c);
            QTest::keyClick(campo, Qt::Key_Return);
        }
        QCOMPARE(d->Dato(0)->text(), QStringLiteral("0001"));
        QCOMPARE(d->Dato(3)->text(), QStringLiteral("0000000001"));
        // Return in the last field lands on Grabar, and Return there accepts.
        QVERIFY(d->Boton(0)->hasFocus());
        QTest::keyClick(d->Boton(0), Qt::Key_Return);
    });
    Pulsar(paso->BotCuen(0));
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    QCOMPARE(Cuentas(*e_, demo::NIF_FUNDACION, "ZA"), QStringList{Fila(1, OTRA, false, true)});
}

// With entity and branch typed, Grabar keeps the dialog open and moves focus to the empty D.C.
// Cancelar then closes it unsaved. A single message is recorded.
void TstCuentas::obligatorios()
{
    FrmDat05* paso = Abrir();
    QVERIFY(paso);
    Con_Dialogo<FrmDax05>([](FrmDax05* d) {
        Teclear(d->Dato(0), QStringLiteral("0001"));
        Teclear(d->Dato(1), QStringLiteral("0001"));
        // The D.C. is the first empty field.
        Pulsar(d->Boton(0));
        QVERIFY(d->isVisible());
        QVERIFY(d->Dato(2)->hasFocus());
        Pulsar(d->Boton(1));
    });
    Pulsar(paso->BotCuen(0));
    QCOMPARE(e_->mensajes.Titulos(), QStringList{Texto(9033)});
    QCOMPARE(e_->mensajes.Mensajes(), QStringList{Texto(5027)});
    QCOMPARE(Zubialde().size(), 3);
}

void TstCuentas::campoAlSalir_data()
{
    // mensaje is the text number of the expected warning.
    QTest::addColumn<QStringList>("textos");  // typed into the fields in order, the last one left with Tab
    QTest::addColumn<int>("mensaje");         // 0: none
    QTest::addColumn<QString>("dc");          // the D.C. afterwards

    // A code shorter than its field is reported on leaving. The D.C. stays empty because it was
    // never typed.
    QTest::newRow("entidad corta") << QStringList{"12"} << 5024 << "";
    QTest::newRow("sucursal corta") << QStringList{"0001", "1"} << 5024 << "";
    QTest::newRow("dc corto") << QStringList{"0001", "0001", "6"} << 5023 << "6";
    QTest::newRow("cuenta corta") << QStringList{"0001", "0001", "65", "123"} << 5025 << "65";
    QTest::newRow("dc correcto") << QStringList{"0001", "0001", "65", "0000000001"} << 0 << "65";
    // A wrong D.C. is cleared, whichever field was left.
    QTest::newRow("dc incorrecto al salir de la cuenta") << QStringList{"0001", "0001", "56", "0000000001"} << 5026 << "";
    QTest::newRow("sumas mayores") << QStringList{"9999", "9999", "50", "9999999999"} << 0 << "50";
    QTest::newRow("primera cifra 0") << QStringList{"1234", "5678", "06", "1234567890"} << 0 << "06";
    QTest::newRow("segunda cifra incorrecta") << QStringList{"1234", "5678", "07", "1234567890"} << 5026 << "";
    // Entity and branch "00"+"0000"+"0002" weigh 2·6 = 12. 12 mod 11 = 1, giving 11−1 = 10, which
    // is written as 1. The account of zeros weighs 0, giving 11, written as 0: hence "10".
    QTest::newRow("resto 1") << QStringList{"0000", "0002", "10", "0000000000"} << 0 << "10";
    // Both sums are 0, so both digits are 11, each written as 0.
    QTest::newRow("ceros") << QStringList{"0000", "0000", "00", "0000000000"} << 0 << "00";
}

void TstCuentas::campoAlSalir()
{
    // Only the last field is left with Tab. No message may appear before it, so the checks on
    // leaving are what report.
    QFETCH(QStringList, textos);
    QFETCH(int, mensaje);
    QFETCH(QString, dc);
    FrmDat05* paso = Abrir();
    QVERIFY(paso);
    Con_Dialogo<FrmDax05>([&](FrmDax05* d) {
        for (int i = 0; i < textos.size(); ++i)
            Teclear(d->Dato(i), textos[i]);
        const int dejado = static_cast<int>(textos.size()) - 1;
        QVERIFY(e_->mensajes.Llamadas().isEmpty());
        QTest::keyClick(d->Dato(dejado), Qt::Key_Tab);
        if (mensaje) {
            QCOMPARE(e_->mensajes.Titulos(), QStringList{Texto(6006)});
            QCOMPARE(e_->mensajes.Mensajes(), QStringList{Texto(mensaje)});
            // The warning is of type AVISO with title Texto(6006).
            QCOMPARE(e_->mensajes.Llamadas().first().tipo, MessageDialog::AVISO);
            // The focus back in the field left, highlighted, its whole text
            // selected to be typed again.
            QVERIFY(d->Dato(dejado)->hasFocus());
            QCOMPARE(Color_Campo(d->Dato(dejado)), ColorFoco());
            QCOMPARE(d->Dato(dejado)->selectedText(), d->Dato(dejado)->text());
        } else {
            QVERIFY(e_->mensajes.Llamadas().isEmpty());
            QVERIFY(!d->Dato(dejado)->hasFocus());
        }
        // A wrong D.C. is cleared. Any other D.C. stays as typed, e.g. "6" in "dc corto".
        QCOMPARE(d->Dato(2)->text(), dc);
        Pulsar(d->Boton(1));
    });
    Pulsar(paso->BotCuen(0));
    // Every row is cancelled, so Zubialde keeps its three accounts.
    QCOMPARE(Zubialde().size(), 3);
}

void TstCuentas::aceptarRevisaCampos_data()
{
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<int>("mensaje");
    // foco is the index of the field that must hold focus after the refusal.
    QTest::addColumn<int>("foco");
    QTest::addColumn<QString>("dc");
    // Accepted straight from the last field (a shortcut, no field left).
    QTest::newRow("dc incorrecto") << QStringList{"0001", "0001", "56", "0000000001"} << 5026 << 2 << "";
    QTest::newRow("cuenta corta") << QStringList{"0001", "0001", "65", "12"} << 5025 << 3 << "65";
    // A letter set directly bypasses the digit filter. Only the check on accepting catches it.
    QTest::newRow("no numerico") << QStringList{"0001", "0001", "65", "00000000x1"} << 5021 << 3 << "65";
}

void TstCuentas::aceptarRevisaCampos()
{
    QFETCH(QStringList, textos);
    QFETCH(int, mensaje);
    QFETCH(int, foco);
    QFETCH(QString, dc);
    FrmDat05* paso = Abrir();
    QVERIFY(paso);
    Con_Dialogo<FrmDax05>([&](FrmDax05* d) {
        for (int i = 0; i < 3; ++i)
            Teclear(d->Dato(i), textos[i]);
        // Set as a paste would leave it, without leaving the field.
        d->Dato(3)->setFocus();
        d->Dato(3)->setText(textos[3]);
        d->Boton(0)->click();
        QVERIFY(d->isVisible());
        // Exactly one message: the one for the first failing check.
        QCOMPARE(e_->mensajes.Mensajes(), QStringList{Texto(mensaje)});
        QCOMPARE(d->Dato(2)->text(), dc);
        QVERIFY(d->Dato(foco)->hasFocus());
        Pulsar(d->Boton(1));
    });
    Pulsar(paso->BotCuen(0));
    QCOMPARE(Zubialde().size(), 3);
}

void TstCuentas::duplicadoNueva()
{
    FrmDat05* paso = Abrir();
    QVERIFY(paso);
    Con_Dialogo<FrmDax05>([&](FrmDax05* d) {
        // NUEVA_3 is already stored as new account 3. Grabar refuses it and the dialog stays open
        // until Cancelar.
        Teclear_Cuenta(d, NUEVA_3);
        Pulsar(d->Boton(0));
        QVERIFY(d->isVisible());
        Pulsar(d->Boton(1));
    });
    Pulsar(paso->BotCuen(0));
    QCOMPARE(e_->mensajes.Titulos(), QStringList{Texto(605)});
    QCOMPARE(e_->mensajes.Mensajes(), QStringList{Texto(5028)});
    QCOMPARE(Zubialde(), QStringList({Fila(1, VALIDADA_1, true, true), Fila(2, VALIDADA_2, true, true),
                                      Fila(3, NUEVA_3, false, true)}));
}

void TstCuentas::validadaActivaSinCambios()
{
    // An active validated account typed again: rewritten as it was.
    FrmDat05* paso = Abrir();
    QVERIFY(paso);
    Con_Dialogo<FrmDax05>([](FrmDax05* d) {
        Teclear_Cuenta(d, VALIDADA_1);
        Pulsar(d->Boton(0));
    });
    Pulsar(paso->BotCuen(0));
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    // The rows are identical: same number, still validated and active, and no message shown.
    QCOMPARE(Zubialde(), QStringList({Fila(1, VALIDADA_1, true, true), Fila(2, VALIDADA_2, true, true),
                                      Fila(3, NUEVA_3, false, true)}));
    QCOMPARE(paso->GridCuba()->ContarFilas(), 3);
}

void TstCuentas::retirarYRestaurar()
{
    // Removing a validated account (its dialog opened for it) withdraws it:
    // the row stays, unlisted.
    FrmDat05* paso = Abrir();
    QVERIFY(paso);
    // These globals describe a removal of account 2, validated. The dialog reads them when it is
    // built.
    gsOperacion = OPERACION_BORRAR;
    gsCuentaCEF = QLatin1String(VALIDADA_2.cef);
    gsCuentaCS = QLatin1String(VALIDADA_2.cs);
    gsCuentaDIGC = QLatin1String(VALIDADA_2.digc);
    gsCuentaNCB = QLatin1String(VALIDADA_2.ncb);
    glCuentaNCU = 2;
    gbCuentaCGAS = true;
    // The answer is set before the question, so the confirmation asked on Aceptar gets SI.
    e_->mensajes.Responder(MessageDialog::SI);
    {
        // The dialog is built on the stack and accepted directly, without exec. All four fields
        // are locked to the stored codes.
        FrmDax05 dialogo(paso);
        QCOMPARE(dialogo.windowTitle(), Texto(607));
        QCOMPARE(dialogo.Boton(0)->text(), Texto(9013));
        for (int i = 0; i < 4; ++i)
            QVERIFY(Campo_Bloqueado(dialogo.Dato(i)));
        QCOMPARE(dialogo.Dato(3)->text(), QLatin1String(VALIDADA_2.ncb));
        dialogo.Aceptar();
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
    }
    QCOMPARE(Zubialde(), QStringList({Fila(1, VALIDADA_1, true, true), Fila(2, VALIDADA_2, true, false),
                                      Fila(3, NUEVA_3, false, true)}));
    // After Cargar the withdrawn row is no longer listed, although it remains in the table.
    paso->Cargar();
    QCOMPARE(paso->GridCuba()->ContarFilas(), 2);

    // Adding its codes again restores the same row, in green.
    Con_Dialogo<FrmDax05>([](FrmDax05* d) {
        Teclear_Cuenta(d, VALIDADA_2);
        Pulsar(d->Boton(0));
    });
    Pulsar(paso->BotCuen(0));
    // Exactly one message, Texto(5029), is recorded by this point. The restoration adds none.
    QCOMPARE(e_->mensajes.Mensajes(), QStringList{Texto(5029)});
    QCOMPARE(Zubialde(), QStringList({Fila(1, VALIDADA_1, true, true), Fila(2, VALIDADA_2, true, true),
                                      Fila(3, NUEVA_3, false, true)}));
    DataGrid* grid = paso->GridCuba();
    QCOMPARE(grid->ContarFilas(), 3);
    // The grid's row order after reloading is not assumed, so the row holding number 2 is found by
    // COL_NCU.
    for (int fila = 1; fila <= 3; ++fila)
        if (grid->ValorColumna(fila, FrmDat05::COL_NCU).Entero() == 2)
            QCOMPARE(grid->ColorTexto(fila), VERDE);
}

void TstCuentas::borrarYRenumerar()
{
    FrmDat05* paso = Abrir();
    QVERIFY(paso);
    // Delete the new account 3: the row goes.
    paso->GridCuba()->EstablecerFilaActual(3);
    Con_Dialogo<FrmDax05>([](FrmDax05* d) {
        QCOMPARE(d->windowTitle(), Texto(607));
        QCOMPARE(d->Dato(0)->text(), QLatin1String(NUEVA_3.cef));
        QVERIFY(d->Boton(0)->hasFocus());
        Pulsar(d->Boton(0));
    });
    e_->mensajes.Responder(MessageDialog::SI);
    Pulsar(paso->BotCuen(2));
    QCOMPARE(e_->mensajes.Titulos(), QStringList{Texto(607)});
    QCOMPARE(e_->mensajes.Mensajes(), QStringList{Texto(5029)});
    // The confirmation offers SI and NO.
    QCOMPARE(e_->mensajes.Llamadas().first().botones, MessageDialog::SI_NO);
    QCOMPARE(Zubialde(), QStringList({Fila(1, VALIDADA_1, true, true), Fila(2, VALIDADA_2, true, true)}));
    QCOMPARE(paso->GridCuba()->ContarFilas(), 2);

    // Its number is free again; a withdrawn account keeps its own taken.
    QVERIFY(e_->Trabajo("UPDATE TBBSCUBA SET CUBAACT = 0 WHERE CUBANIF = ? AND CUBANCU = 2", {demo::NIF_ZUBIALDE}));
    Con_Dialogo<FrmDax05>([](FrmDax05* d) {
        Teclear_Cuenta(d, OTRA);
        Pulsar(d->Boton(0));
    });
    Pulsar(paso->BotCuen(0));
    QCOMPARE(Zubialde(), QStringList({Fila(1, VALIDADA_1, true, true), Fila(2, VALIDADA_2, true, false),
                                      Fila(3, OTRA, false, true)}));
    QCOMPARE(paso->GridCuba()->ContarFilas(), 2);
}

void TstCuentas::borrarPreguntaNo()
{
    FrmDat05* paso = Abrir();
    QVERIFY(paso);
    paso->GridCuba()->EstablecerFilaActual(3);
    // NO is set inside the dialog, before Grabar, so the deletion is refused. The dialog stays
    // open until Cancelar.
    Con_Dialogo<FrmDax05>([this](FrmDax05* d) {
        e_->mensajes.Responder(MessageDialog::NO);
        Pulsar(d->Boton(0));
        QVERIFY(d->isVisible());
        Pulsar(d->Boton(1));
    });
    Pulsar(paso->BotCuen(2));
    QCOMPARE(e_->mensajes.Mensajes(), QStringList{Texto(5029)});
    QCOMPARE(Zubialde().size(), 3);
}

void TstCuentas::botonesTrasRecarga()
{
    // Deleting the new account brings the list back on a validated row: its
    // buttons are evaluated again, and the handlers refuse it too.
    FrmDat05* paso = Abrir();
    QVERIFY(paso);
    paso->GridCuba()->EstablecerFilaActual(3);
    QVERIFY(paso->BotCuen(2)->isEnabled());
    Con_Dialogo<FrmDax05>([](FrmDax05* d) { Pulsar(d->Boton(0)); });
    e_->mensajes.Responder(MessageDialog::SI);
    Pulsar(paso->BotCuen(2));
    QCOMPARE(paso->GridCuba()->ContarFilas(), 2);
    // After the reload the current row is validated (COL_CGAS true), so Borrar and Imprimir Ficha
    // are disabled again.
    QVERIFY(paso->GridCuba()->ValorColumna(FrmDat05::COL_CGAS).Booleano());
    QVERIFY(!paso->BotCuen(2)->isEnabled());
    QVERIFY(!paso->BotCuen(3)->isEnabled());
    QCOMPARE(paso->GridCuba()->ColorSeleccion(), VERDE);

    // A sentinel value: a call to Operar that is refused must leave gsOperacion untouched and open
    // no modal window.
    gsOperacion = QStringLiteral("sin tocar");
    QVERIFY(!Abre_Modal([paso] { paso->Operar(OPERACION_BORRAR); }));
    QCOMPARE(gsOperacion, QStringLiteral("sin tocar"));
    // The template is installed first, so a refusal to print comes from the validated row rather
    // than a missing template.
    QVERIFY(Informes());
    QVERIFY(!paso->Imprimir_Ficha(QDir(gsUbicacion).filePath(QStringLiteral("validada.pdf"))));
    QVERIFY(!QFile::exists(QDir(gsUbicacion).filePath(QStringLiteral("validada.pdf"))));
    QCOMPARE(Zubialde().size(), 2);
}

void TstCuentas::busquedaFallidaNoGraba()
{
    FrmDat05* paso = Abrir();
    QVERIFY(paso);
    Con_Dialogo<FrmDax05>([&](FrmDax05* d) {
        Teclear_Cuenta(d, OTRA);
        {
            // The databases are unreachable only inside this scope, covering just the click on
            // Grabar.
            BasesInalcanzables fuera;
            d->Boton(0)->click();
        }
        QVERIFY(d->isVisible());
        QCOMPARE(d->Dato(3)->text(), QLatin1String(OTRA.ncb));
        Pulsar(d->Boton(1));
    });
    Pulsar(paso->BotCuen(0));
    // The failure shows no message box, only a warning. The typed codes stay for another try.
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    QVERIFY(!e_->avisos.Avisos().empty());
    QCOMPARE(Zubialde().size(), 3);
}

void TstCuentas::numeroFallidoNoGraba()
{
    // The look-up works but the next number cannot be read: no account 0
    // is written, the dialog stays.
    FrmDat05* paso = Abrir();
    QVERIFY(paso);
    // The operation is set before the dialog is built, as the step sets it before opening one.
    gsOperacion = OPERACION_ANADIR;
    SinNumero dialogo(paso);
    for (int i = 0; i < 4; ++i)
        dialogo.Dato(i)->setText(Codigo(OTRA, i));
    // This accept runs the look-up with the real password, then fails to read the next number.
    // gsContrasena is restored at once. A non-empty contrasena proves the override ran.
    dialogo.Aceptar();
    gsContrasena = dialogo.contrasena;
    QVERIFY(!dialogo.contrasena.isEmpty());
    QCOMPARE(dialogo.result(), int(QDialog::Rejected));
    QVERIFY(!e_->avisos.Avisos().empty());
    QCOMPARE(Zubialde().size(), 3);
    // Once it can be read again, the account takes the next number.
    dialogo.Aceptar();
    QCOMPARE(Zubialde().last(), Fila(4, OTRA, false, true));
}

void TstCuentas::fichaEnPdf()
{
    QVERIFY(Informes());
    FrmDat05* paso = Abrir();
    QVERIFY(paso);
    paso->GridCuba()->EstablecerFilaActual(3);
    const QString pdf = QDir(gsUbicacion).filePath(QStringLiteral("ficha.pdf"));
    // Row 3, NUEVA_3, is selected, so the printed form carries its codes, spaced, and its IBAN.
    // Account 1's number must not appear.
    QVERIFY(paso->Imprimir_Ficha(pdf));
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    const QString texto = TextoPdf(pdf);
    for (const char* esperado : {"MECANIZADOS ZUBIALDE, S.A.", "A48917363", "0081 0368 63 0001274563",
                                 "ES76 0081 0368 6300 0127 4563"})
        QVERIFY2(texto.contains(QString::fromUtf8(esperado)), esperado);
    QVERIFY(!texto.contains(QStringLiteral("0600183472")));
}

void TstCuentas::fichaVistaPrevia()
{
    // Imprimir Ficha shows the selected new account's form in the print preview.
    QVERIFY(Informes());
    FrmDat05* paso = Abrir();
    QVERIFY(paso);
    paso->GridCuba()->EstablecerFilaActual(3);
    // Vista_Previa reports the pages the preview holds, one for one account.
    QCOMPARE(Vista_Previa([paso] { Pulsar(paso->BotCuen(3)); }).paginas, 1);
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
}

// QTEST_MAIN supplies main() for the suite. The moc include is needed because the class uses
// Q_OBJECT inside this .cpp.
QTEST_MAIN(TstCuentas)
#include "tst_cuentas.moc"
