// The list control bound to a real encrypted working database.

#include <QAbstractItemModelTester>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include <memory>

#include "Apoyo.h"
#include "controls/Contraste.h"
#include "controls/DataGrid.h"
#include "controls/ModeloDataGrid.h"
#include "tarvolib/clsAdo05.h"
#include "tarvolib/clsTARVO.h"

// Tests DataGrid against an encrypted working database that initTestCase fills once with four
// entities and three documents, which the tests then share. Before each test, init builds a new
// grid and attaches a QAbstractItemModelTester to the view's model; cleanup drops the tester
// before the grid whose model it watches. Tests bind through Enlazar, then compare the grid's
// accessors, which count rows and columns from 1, with the model's indexes, which count from 0,
// and with what Entregado reads back from the database. Tests that add or delete rows either
// delete them again or use a BasesPrueba of their own. The metatype declaration lets Valor be a
// column of the data-driven tests.
Q_DECLARE_METATYPE(Valor)

namespace QTest {
// Lets QCOMPARE print a Valor when a comparison fails: Null as the word Null, any other value as
// its text in double quotes.
template <>
char* toString(const Valor& valor)
{
    // qstrdup returns a heap copy, which QtTest frees after printing, so the temporary std::string
    // can go out of scope here.
    return qstrdup(valor.EsNulo() ? "Null" : ("\"" + valor.Texto() + "\"").c_str());
}
}  // namespace QTest

namespace {

// The two colours EstablecerEstilos gives to the completeness column's true and false values; the
// painting tests look for them in the grabbed pixels.
const QColor VERDE(48, 152, 64);
const QColor ROJO(192, 0, 0);
// The selection colour of the colour tests; a light colour, so the selected row's text must take a
// darker shade of it to stay readable.
const QColor ROSA(255, 128, 128);

// Seven columns, the second an expression whose alias is NIF; the placeholder takes "EXCLUIDA",
// which drops the fourth entity. Sorting by DAGEDISCRI puts the remaining rows as 01, ZA, ZB: row
// 1 ALFA, row 2 BETA, row 3 GAMMA, with DAGEDATOSCOR 1, 0 and Null.
const char* const ENTIDADES =
    "SELECT DAGEFJ, substr(DAGENIF, -8) AS NIF, DAGEDISCRI, DAGERAZSOCIAL, DAGEDEPARTAMENTO, DAGEFJE, DAGEDATOSCOR "
    "FROM TBBSDAGE WHERE DAGERAZSOCIAL <> ? ORDER BY DAGEDISCRI";
// Bound to " A1234567" and "01" this gives entity A's two documents, D1 then D2; the tests read
// column 5 as the description and treat column 7 as DOCUENTREGADO.
const char* const DOCUMENTOS =
    "SELECT * FROM CONENDOC WHERE DOCUNIF = ? AND DOCUDISCRI = ? ORDER BY DOCUCODDOC";

QString TextoConexion(const BasesPrueba& bases)
{
    // The same connection text the grid is given in production, built from the working database's
    // path and password.
    return QString::fromStdString(clsAdo05::TextoConexion(bases.Trabajo(), bases.Contrasena()));
}

// The entities: complete, incomplete, without a value in the completeness
// column, and one that the bound value leaves out.
bool LlenarEntidades(const BasesPrueba& bases)
{
    // One parameterised statement for every row; nullptr binds SQL Null, so BETA has a Null
    // department and GAMMA a Null DAGEDATOSCOR. GAMMA's nine-character NIF "012345678" becomes
    // "12345678" through substr(DAGENIF, -8).
    const char* sql = "INSERT INTO TBBSDAGE (DAGEFJ, DAGEFJE, DAGENIF, DAGEDISCRI, DAGERAZSOCIAL, DAGEDEPARTAMENTO, "
                      "DAGEDATOSCOR) VALUES (?, ?, ?, ?, ?, ?, ?)";
    return bases.Ejecutar(bases.Trabajo(), sql, {"A", "X", " A1234567", "01", "ALFA, S.A.", "", 1})
           && bases.Ejecutar(bases.Trabajo(), sql, {"B", "", " B7654321", "ZA", "BETA", nullptr, 0})
           && bases.Ejecutar(bases.Trabajo(), sql, {"", "", "012345678", "ZB", "GAMMA", "DEP", nullptr})
           && bases.Ejecutar(bases.Trabajo(), sql, {"C", "", " C0000000", "ZC", "EXCLUIDA", "", 1});
}

// Two documents of entity A (one not delivered, one without a value) and one of entity B.
bool LlenarDocumentos(const BasesPrueba& bases)
{
    // Descriptions in both languages for the two document codes; TBBSDOCU holds which entity has
    // which document and whether it was delivered (0 or Null here).
    const char* desc = "INSERT INTO DOCUMENTOS (ID_DOCU, DESC_C, DESC_E) VALUES (?, ?, ?)";
    const char* docu = "INSERT INTO TBBSDOCU (DOCUFJ, DOCUNIF, DOCUDISCRI, DOCUCODDOC, DOCUENTREGADO) VALUES (?, ?, ?, ?, ?)";
    return bases.Ejecutar(bases.Trabajo(), desc, {"D1", "Estatutos", "Estatutuak"})
           && bases.Ejecutar(bases.Trabajo(), desc, {"D2", "Tarjeta CIF", "IFK txartela"})
           && bases.Ejecutar(bases.Trabajo(), docu, {"A", " A1234567", "01", "D1", 0})
           && bases.Ejecutar(bases.Trabajo(), docu, {"A", " A1234567", "01", "D2", nullptr})
           && bases.Ejecutar(bases.Trabajo(), docu, {"B", " B7654321", "ZA", "D1", 0});
}

// DOCUENTREGADO as stored, "null" for Null, "?" when it cannot be read.
QString Entregado(const BasesPrueba& bases, const char* nif, const char* discri, const char* codigo)
{
    // A connection of its own, opened and closed on each call, so the result is what is stored in
    // the file and not what the grid holds.
    clsAdo05 ado;
    ConexionADO conexion;
    if (!ado.ConectaADO(conexion, bases.Trabajo(), bases.Contrasena()))
        return "?";
    RecordsetADO rs;
    QString texto = "?";
    // Three bound values pick one document row; with no match, or if the query fails, the text
    // stays "?".
    if (ado.RsADO(rs, conexion,
                  "SELECT DOCUENTREGADO FROM TBBSDOCU WHERE DOCUNIF = ? AND DOCUDISCRI = ? AND DOCUCODDOC = ?",
                  {nif, discri, codigo})
        && !rs->Eof()) {
        const Valor v = rs->Campo(0);
        texto = v.EsNulo() ? QString("null") : QString::fromStdString(v.Texto());
    }
    rs->Close();
    ado.DesConectaADO(conexion);
    return texto;
}

// Whether some pixel of the area has (nearly) that colour; the glyphs'
// stems are painted in the full text colour.
bool HayColor(const QImage& imagen, const QRect& zona, const QColor& color)
{
    // Both ends of the rectangle are included. A channel counts as matching when it is within 15
    // of the target, which lets antialiased glyph edges pass: the pixel (60, 150, 70) matches
    // VERDE (48, 152, 64), since the differences are 12, 2 and 6.
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x) {
            const QColor p = imagen.pixelColor(x, y);
            if (qAbs(p.red() - color.red()) < 16 && qAbs(p.green() - color.green()) < 16
                && qAbs(p.blue() - color.blue()) < 16)
                return true;
        }
    return false;
}

// Where the tick box of a cell is painted.
QPoint Casilla(QTableView* vista, const QModelIndex& indice)
{
    // Builds the style option as a view would for a checkable cell, then asks the view's style
    // where the check indicator sits within that cell's rectangle.
    QStyleOptionViewItem opcion;
    opcion.initFrom(vista->viewport());
    opcion.rect = vista->visualRect(indice);
    opcion.features = QStyleOptionViewItem::HasCheckIndicator;
    opcion.checkState = Qt::Unchecked;
    // The centre of the indicator is where a mouse click toggles the tick.
    return vista->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcion, vista).center();
}

}  // namespace

// Each private slot is one test; QtTest runs initTestCase once and wraps every other slot in init
// and cleanup.
class TstDataGrid : public QObject {
    Q_OBJECT

    std::unique_ptr<BasesPrueba> bases_;
    // Rebuilt for each test, so no binding, format, width or colour carries over from one test to
    // the next.
    std::unique_ptr<DataGrid> grid_;
    // Checks every model signal and answer for consistency while a test runs, and reports breaches
    // as QtTest failures; it must not outlive the model.
    std::unique_ptr<QAbstractItemModelTester> comprobador_;

    // "EXCLUIDA" fills the query's only placeholder, leaving three rows.
    bool EnlazarEntidades() { return grid_->Enlazar(TextoConexion(*bases_), ENTIDADES, {"EXCLUIDA"}); }
    // Takes the databases as a parameter, so casillaFallida can bind to a copy that it damages.
    bool EnlazarDocumentos(const BasesPrueba& bases)
    {
        return grid_->Enlazar(TextoConexion(bases), DOCUMENTOS, {" A1234567", "01"});
    }
    // The view's model, indexed from 0, whereas DataGrid's own methods count from 1.
    QAbstractItemModel* Modelo() const { return grid_->Vista()->model(); }

private slots:
    void initTestCase()
    {
        bases_ = std::make_unique<BasesPrueba>();
        // Stops the whole run with the helper's error text if the encrypted databases could not be
        // made.
        QVERIFY2(bases_->Valida(), bases_->Error().c_str());
        QVERIFY(LlenarEntidades(*bases_));
        QVERIFY(LlenarDocumentos(*bases_));
    }

    void init()
    {
        grid_ = std::make_unique<DataGrid>();
        // A fixed size, so the layout, scroll bars and pixel positions are the same in every run.
        grid_->resize(600, 300);
        comprobador_ = std::make_unique<QAbstractItemModelTester>(
            Modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    void cleanup()
    {
        // Tester first: destroying the grid first would leave it holding a dangling model.
        comprobador_.reset();
        grid_.reset();
    }

    // Rows and columns are 1-based. Row 4 and column 8 lie past the three rows and seven columns,
    // and read as Null.
    void valores_data()
    {
        QTest::addColumn<int>("fila");
        QTest::addColumn<int>("columna");
        QTest::addColumn<Valor>("esperado");
        QTest::newRow("text") << 1 << 4 << Valor("ALFA, S.A.");
        QTest::newRow("expression") << 3 << 2 << Valor("12345678");
        QTest::newRow("empty text") << 1 << 5 << Valor("");
        QTest::newRow("null text") << 2 << 5 << Valor();
        QTest::newRow("flag") << 1 << 7 << Valor(1);
        QTest::newRow("null flag") << 3 << 7 << Valor();
        // Only three rows survive the bound value, so row 4 is out of range.
        QTest::newRow("row out of range") << 4 << 1 << Valor();
        QTest::newRow("column out of range") << 1 << 8 << Valor();
    }

    void valores()
    {
        QFETCH(int, fila);
        QFETCH(int, columna);
        QFETCH(Valor, esperado);
        QVERIFY(EnlazarEntidades());
        QCOMPARE(grid_->ContarFilas(), 3);  // the bound value left one row out
        QCOMPARE(grid_->ContarColumnas(), 7);
        QVERIFY(grid_->ValorColumna(fila, columna) == esperado);
        // Model indexes exist only within the result, so the display checks are skipped for the
        // out-of-range cases.
        if (fila <= grid_->ContarFilas() && columna <= grid_->ContarColumnas()) {
            // Null shows nothing; the empty text is a text.
            const QModelIndex indice = Modelo()->index(fila - 1, columna - 1);
            // A Null cell gives no display data at all, while the empty department of row 1 gives
            // valid data holding an empty string.
            QCOMPARE(indice.data(Qt::DisplayRole).isValid(), !esperado.EsNulo());
            QCOMPARE(indice.data(ModeloDataGrid::RolValor).isValid(), !esperado.EsNulo());
            QCOMPARE(indice.data().toString(), QString::fromStdString(esperado.Texto()));
        }
    }

    void nombresColumnas()
    {
        QVERIFY(EnlazarEntidades());
        // The expression column is known by its alias, and the title starts as the column name.
        QCOMPARE(grid_->NombreColumna(2), QString("NIF"));
        QCOMPARE(grid_->Titulo(4), QString("DAGERAZSOCIAL"));
        // The lookup ignores case, and returns 0 for a column the result lacks.
        QCOMPARE(grid_->ColumnaPorNombre("dageRazSocial"), 4);
        QCOMPARE(grid_->ColumnaPorNombre("NINGUNA"), 0);
        grid_->EstablecerTitulo(4, "RAZÓN SOCIAL");
        // Header section 3 is grid column 4. The new title changes only the header; the column's
        // name stays as read.
        QCOMPARE(Modelo()->headerData(3, Qt::Horizontal).toString(), QString("RAZÓN SOCIAL"));
        QCOMPARE(grid_->NombreColumna(4), QString("DAGERAZSOCIAL"));
    }

    // A column shown in a form of its own; the value stays as read, and a
    // new binding forgets the form.
    void formato()
    {
        QVERIFY(EnlazarEntidades());
        // Formats column 2, the NIF expression, for display only.
        grid_->EstablecerFormato(2, [](const QString& texto) { return QStringLiteral("<%1>").arg(texto); });
        QCOMPARE(Modelo()->index(0, 1).data().toString(), QString("<A1234567>"));
        QCOMPARE(grid_->ValorColumna(1, 2), Valor("A1234567"));
        // Model row 1 is BETA, whose department in column 5 is Null; a formatter set on that
        // column still leaves Null cells without display data.
        QVERIFY(!Modelo()->index(1, 4).data().isValid());  // Null still shows nothing
        grid_->EstablecerFormato(5, [](const QString&) { return QStringLiteral("x"); });
        QVERIFY(!Modelo()->index(1, 4).data().isValid());
        // Refreshing keeps the formatter; binding again drops it.
        QVERIFY(grid_->Refrescar());
        QCOMPARE(Modelo()->index(0, 1).data().toString(), QString("<A1234567>"));
        QVERIFY(EnlazarEntidades());
        QCOMPARE(Modelo()->index(0, 1).data().toString(), QString("A1234567"));
    }

    // The expected widths are the twips divided by 15 and rounded to the nearest pixel: 1500 gives
    // 100, 700 gives 46.7 and so 47, 1000 gives 66.7 and so 67, and 0 gives 0.
    void anchoTwips_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixeles");
        QTest::newRow("1500") << 1500 << 100;
        QTest::newRow("700 rounds up") << 700 << 47;
        QTest::newRow("1000 rounds down") << 1000 << 67;
        QTest::newRow("0") << 0 << 0;
    }

    void anchoTwips()
    {
        QFETCH(int, twips);
        QFETCH(int, pixeles);
        QVERIFY(EnlazarEntidades());
        grid_->EstablecerAnchoTwips(4, twips);
        QCOMPARE(grid_->Ancho(4), pixeles);
    }

    void columnasOcultasYAjustadas()
    {
        QVERIFY(EnlazarEntidades());
        // The width is set before the column is hidden, so the test can show the grid remembers
        // it.
        grid_->EstablecerAncho(3, 80);
        grid_->EstablecerVisible(3, false);
        QVERIFY(!grid_->EsVisible(3));
        QVERIFY(grid_->Vista()->isColumnHidden(2));
        // A hidden column reports width 0, but showing it again restores the 80 pixels given
        // before.
        QCOMPARE(grid_->Ancho(3), 0);
        QCOMPARE(grid_->ValorColumna(1, 3), Valor("01"));  // hidden columns are still read
        grid_->EstablecerVisible(3, true);
        QCOMPARE(grid_->Ancho(3), 80);

        const QFontMetrics medidas(grid_->Vista()->font());
        grid_->EstablecerAncho(4, 5);
        // Fitting starts from a width of 5 and must reach at least the longest text's advance,
        // here "ALFA, S.A."; the upper bound of three times that catches runaway widths.
        grid_->AjustarAlContenido(4);
        QVERIFY(grid_->Ancho(4) >= medidas.horizontalAdvance("ALFA, S.A."));
        QVERIFY(grid_->Ancho(4) < medidas.horizontalAdvance("ALFA, S.A.") * 3);
    }

    void refrescarConservaColumnas()
    {
        QVERIFY(EnlazarEntidades());
        // Sets one of each kind of column setting, so the test can check which survive a refresh.
        grid_->EstablecerTitulo(4, "RAZÓN SOCIAL");
        grid_->EstablecerVisible(3, false);
        grid_->EstablecerAnchoTwips(5, 1500);
        grid_->AjustarAlContenido(4);
        grid_->EstablecerEstilos(7, VERDE, ROJO);
        grid_->EstablecerFilaActual(3);
        const int antes = grid_->Ancho(4);

        const QString largo = "UNA RAZÓN SOCIAL MUCHO MÁS LARGA QUE LAS DEMÁS";
        // 'ZZ' sorts after every other discriminant, so the new row becomes row 4 and current row
        // 3 does not move.
        QVERIFY(bases_->Ejecutar(bases_->Trabajo(),
                                 "INSERT INTO TBBSDAGE (DAGEFJ, DAGENIF, DAGEDISCRI, DAGERAZSOCIAL) VALUES "
                                 "('D', ' D1111111', 'ZZ', ?)",
                                 {largo.toStdString()}));
        const bool refrescado = grid_->Refrescar();
        // The row is deleted before any result is checked: a failing QVERIFY returns at once, and
        // would otherwise leave the extra entity in the shared data.
        QVERIFY(bases_->Ejecutar(bases_->Trabajo(), "DELETE FROM TBBSDAGE WHERE DAGEDISCRI = 'ZZ'"));
        QVERIFY(refrescado);
        QCOMPARE(grid_->ContarFilas(), 4);
        QCOMPARE(grid_->FilaActual(), 3);
        QCOMPARE(grid_->Titulo(4), QString("RAZÓN SOCIAL"));
        QVERIFY(!grid_->EsVisible(3));
        // 1500 twips, converted to 100 pixels, are kept through the refresh.
        QCOMPARE(grid_->Ancho(5), 100);
        QVERIFY(grid_->Ancho(4) > antes);  // fitted again to the longer name
        // BETA's completeness value is 0, so row 2 still takes the false colour after the refresh.
        QCOMPARE(grid_->ColorTexto(2), ROJO);

        // Binding again starts afresh.
        QVERIFY(EnlazarEntidades());
        // Each setting is back to its default, and the current row is back to the first.
        QCOMPARE(grid_->Titulo(4), QString("DAGERAZSOCIAL"));
        QVERIFY(grid_->EsVisible(3));
        QCOMPARE(grid_->Ancho(5), grid_->Vista()->horizontalHeader()->defaultSectionSize());
        QCOMPARE(grid_->FilaActual(), 1);
        QCOMPARE(grid_->ColorTexto(2), grid_->Vista()->palette().color(QPalette::Text));
    }

    void anchoUtil()
    {
        QVERIFY(EnlazarEntidades());
        // Scroll bars show only once the grid is laid out and exposed on screen.
        grid_->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid_.get()));
        // Columns that share it fill the view without a horizontal scroll bar,
        // whether or not the vertical one shows.
        const int util = grid_->AnchoUtil();
        // When the vertical bar is hidden its extent is added back, so the width AnchoUtil reports
        // always leaves room for that bar.
        const int barra = grid_->Vista()->verticalScrollBar()->isVisible() ? 0
                              : grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        QCOMPARE(util + barra, grid_->Vista()->viewport()->width());
    }

    // Row headers, shown where a screen asks for them: the rows numbered,
    // the columns' width less what they take, wider for longer numbers.
    void cabecerasFila_data()
    {
        QTest::addColumn<bool>("mostrar");
        QTest::newRow("hidden, as by default") << false;
        QTest::newRow("shown") << true;
    }

    void cabecerasFila()
    {
        QFETCH(bool, mostrar);
        // Asked for before binding, so the test shows the setting holds through Enlazar.
        if (mostrar)
            grid_->MostrarCabecerasFila(true);
        QVERIFY(EnlazarEntidades());
        grid_->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid_.get()));
        QCOMPARE(grid_->CabecerasFila(), mostrar);
        QHeaderView* cabecera = grid_->Vista()->verticalHeader();
        QCOMPARE(cabecera->isVisible(), mostrar);
        const int barra = grid_->Vista()->verticalScrollBar()->isVisible() ? 0
                              : grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        QCOMPARE(grid_->AnchoUtil() + barra, grid_->Vista()->viewport()->width());
        if (!mostrar) {
            // Hidden row headers take no width, whatever the row count.
            QCOMPARE(grid_->AnchoCabecerasFila(99999), 0);
            return;
        }
        // Vertical header section 1 reads "2": rows are numbered from 1.
        QCOMPARE(Modelo()->headerData(1, Qt::Vertical).toString(), QStringLiteral("2"));
        QVERIFY(cabecera->width() > 0);
        QVERIFY(grid_->AnchoCabecerasFila(grid_->ContarFilas()) >= cabecera->width());
        // Five digits need more room than one.
        QVERIFY(grid_->AnchoCabecerasFila(99999) > grid_->AnchoCabecerasFila(9));
    }

    void colores()
    {
        QVERIFY(EnlazarEntidades());
        // Column 7 decides each row's text colour: VERDE when true, ROJO when false or Null.
        grid_->EstablecerEstilos(7, VERDE, ROJO);
        QCOMPARE(grid_->ColorTexto(2), ROJO);
        QCOMPARE(grid_->ColorTexto(3), ROJO);  // no value counts as false
        // Row 2 is not selected, so its background stays the palette's Base colour.
        QCOMPARE(grid_->ColorFondo(2), grid_->Vista()->palette().color(QPalette::Base));
        QCOMPARE(Modelo()->index(2, 0).data(Qt::ForegroundRole).value<QBrush>().color(), ROJO);

        // The selection colour goes with the selected row.
        grid_->EstablecerColorSeleccion(ROSA);
        QCOMPARE(grid_->ColorSeleccion(), ROSA);
        // Row 1 is current from the binding, so once a selection colour is set its text takes that
        // colour's hue.
        QCOMPARE(grid_->ColorTexto(1).hslHue(), ROSA.hslHue());
        // Moving the selection gives row 1 back its own completeness colour, and gives row 2 the
        // selection's hue and a tinted background.
        grid_->EstablecerFilaActual(2);
        QCOMPARE(grid_->ColorTexto(1), VERDE);
        QCOMPARE(grid_->ColorFondo(1), grid_->Vista()->palette().color(QPalette::Base));
        QCOMPARE(grid_->ColorTexto(2).hslHue(), ROSA.hslHue());
        QVERIFY(grid_->ColorFondo(2) != grid_->Vista()->palette().color(QPalette::Base));
    }

    // The selected row keeps the colour of its kind and reads (4.5:1): a pale
    // tint of the selection colour behind a darker shade of it.
    void seleccionLegible_data()
    {
        // An invalid QColor means that no selection colour is set.
        QTest::addColumn<QColor>("seleccion");
        QTest::addColumn<QColor>("tono");  // the hue the text keeps
        QTest::newRow("incomplete entity, light red") << ROSA << ROSA;
        QTest::newRow("complete entity, green") << VERDE << VERDE;
        QTest::newRow("dark red") << ROJO << ROJO;
        // Without a selection colour, the row's own on a light grey.
        QTest::newRow("none") << QColor() << ROJO;
    }

    void seleccionLegible()
    {
        QFETCH(QColor, seleccion);
        QFETCH(QColor, tono);
        QVERIFY(EnlazarEntidades());
        grid_->EstablecerEstilos(7, VERDE, ROJO);
        grid_->EstablecerColorSeleccion(seleccion);
        // Row 2 is BETA, whose false value gives it ROJO.
        grid_->EstablecerFilaActual(2);
        const QColor texto = grid_->ColorTexto(2);
        const QColor fondo = grid_->ColorFondo(2);
        QVERIFY2(Contraste(texto, fondo) >= 4.5, qPrintable(texto.name() + " on " + fondo.name()));
        // Hue is compared within 3 degrees, which leaves room for the shade to be darkened or
        // lightened.
        QVERIFY2(qAbs(texto.hslHue() - tono.hslHue()) <= 3, qPrintable(texto.name()));
        QVERIFY2(fondo.lightness() > 200, qPrintable(fondo.name()));
        if (seleccion.isValid())
            QVERIFY2(qAbs(fondo.hslHue() - seleccion.hslHue()) <= 3, qPrintable(fondo.name()));

        // Painted so: the text's shade on the tint.
        grid_->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid_.get()));
        const QImage imagen = grid_->Vista()->viewport()->grab().toImage();
        // Model index (1, 3) is row 2, column 4, shrunk by a pixel on each side to stay off the
        // grid lines.
        const QRect zona = grid_->Vista()->visualRect(Modelo()->index(1, 3)).adjusted(1, 1, -1, -1);
        QVERIFY(HayColor(imagen, zona, texto));
        // Two pixels in from the cell's right edge and two down from its top, a point the test
        // expects to show only the background.
        const QColor pintado = imagen.pixelColor(zona.topRight() - QPoint(2, -2));
        // A contrast ratio below 1.1 means the painted background is nearly the same as the one
        // ColorFondo reports.
        QVERIFY2(Contraste(pintado, fondo) < 1.1, qPrintable(pintado.name() + " painted for " + fondo.name()));
    }

    void coloresPintados()
    {
        QVERIFY(EnlazarEntidades());
        grid_->EstablecerEstilos(7, VERDE, ROJO);
        grid_->EstablecerColorSeleccion(ROSA);
        grid_->EstablecerFilaActual(2);
        grid_->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid_.get()));
        const QImage imagen = grid_->Vista()->viewport()->grab().toImage();
        // The cell in column 4 of a 1-based row, shrunk away from the grid lines.
        auto zona = [this](int fila) {
            return grid_->Vista()->visualRect(Modelo()->index(fila - 1, 3)).adjusted(1, 1, -1, -1);
        };
        QVERIFY(HayColor(imagen, zona(1), VERDE));
        QVERIFY(HayColor(imagen, zona(3), ROJO));
        // The selected row shows its readable shade over the tint.
        QVERIFY(HayColor(imagen, zona(2), grid_->ColorTexto(2)));
        // The light selection colour itself must not be painted as text, only its darker shade.
        QVERIFY(!HayColor(imagen, zona(2), ROSA));
    }

    void filaActual()
    {
        // Counts SeleccionCambiada signals, so the test can tell which changes emit it and which
        // do not.
        QSignalSpy seleccion(grid_.get(), &DataGrid::SeleccionCambiada);
        // Before binding there is no row, and FilaActual is 0.
        QCOMPARE(grid_->FilaActual(), 0);
        QVERIFY(EnlazarEntidades());
        QCOMPARE(grid_->FilaActual(), 1);
        QCOMPARE(seleccion.count(), 0);  // binding does not signal

        grid_->EstablecerFilaActual(3);
        QCOMPARE(grid_->FilaActual(), 3);
        QCOMPARE(seleccion.count(), 1);
        // Without a row argument ValorColumna reads the current row, here GAMMA.
        QCOMPARE(grid_->ValorColumna(4), Valor("GAMMA"));
        QVERIFY(grid_->Vista()->selectionModel()->isRowSelected(2, QModelIndex()));

        // Rows 0, 4 and -1 lie outside the three rows; they are ignored, and no signal is sent.
        for (int fuera : {0, 4, -1}) {
            grid_->EstablecerFilaActual(fuera);
            QCOMPARE(grid_->FilaActual(), 3);
        }
        // Setting the row that is already current does not signal either.
        grid_->EstablecerFilaActual(3);
        QCOMPARE(seleccion.count(), 1);

        // The arrow keys, also after the first column was hidden, then the user's click.
        grid_->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid_.get()));
        QTableView* vista = grid_->Vista();
        // Hiding the column that holds the current index sends no signal; the arrow key below
        // still has to move the selection.
        grid_->EstablecerVisible(1, false);
        QCOMPARE(seleccion.count(), 1);
        QTest::keyClick(vista, Qt::Key_Up);
        QCOMPARE(grid_->FilaActual(), 2);
        QCOMPARE(seleccion.count(), 2);
        // Model row 2 is grid row 3; a user's click signals as a programmatic change does.
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(Modelo()->index(2, 3)).center());
        QCOMPARE(grid_->FilaActual(), 3);
        QCOMPARE(seleccion.count(), 3);
        // A Ctrl+click on the current row leaves it selected.
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          vista->visualRect(Modelo()->index(2, 3)).center());
        // A plain table view would deselect the row on Ctrl+click; the grid keeps it selected.
        QVERIFY(vista->selectionModel()->isRowSelected(2, QModelIndex()));
    }

    void teclaSoltada_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::newRow("up") << int(Qt::Key_Up);
        QTest::newRow("down") << int(Qt::Key_Down);
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("enter") << int(Qt::Key_Enter);
        QTest::newRow("other") << int(Qt::Key_A);
    }

    void teclaSoltada()
    {
        QFETCH(int, tecla);
        QVERIFY(EnlazarEntidades());
        QSignalSpy soltadas(grid_.get(), &DataGrid::TeclaSoltada);
        // Pressing alone sends nothing; the signal comes on release, and carries the key code.
        QTest::keyPress(grid_->Vista(), Qt::Key(tecla));
        QCOMPARE(soltadas.count(), 0);
        QTest::keyRelease(grid_->Vista(), Qt::Key(tecla));
        QCOMPARE(soltadas.count(), 1);
        QCOMPARE(soltadas.at(0).at(0).toInt(), tecla);
    }

    void resultadoVacio()
    {
        QVERIFY(EnlazarEntidades());
        // LIMIT 0 keeps the columns but returns no rows.
        QVERIFY(grid_->Enlazar(TextoConexion(*bases_), ENTIDADES + QString(" LIMIT 0"), {"EXCLUIDA"}));
        QCOMPARE(grid_->ContarFilas(), 0);
        QCOMPARE(grid_->ContarColumnas(), 7);
        // With no rows, the current row is 0, reads give Null, and asking for row 1 is ignored.
        QCOMPARE(grid_->FilaActual(), 0);
        QVERIFY(grid_->ValorColumna(1).EsNulo());
        grid_->EstablecerFilaActual(1);
        QCOMPARE(grid_->FilaActual(), 0);
        // Row 1 does not exist, so it has no text colour.
        QVERIFY(!grid_->ColorTexto(1).isValid());
    }

    void enlaceFallido_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("contrasena");
        QTest::addColumn<QString>("consulta");
        const QString trabajo = QString::fromStdString(bases_->Trabajo());
        const QString contrasena = QString::fromStdString(bases_->Contrasena());
        // A path with an extra suffix, so that no such file exists.
        QTest::newRow("missing file") << trabajo + ".no" << contrasena << ENTIDADES;
        QTest::newRow("wrong password") << trabajo << "otra" << ENTIDADES;
        QTest::newRow("wrong query") << trabajo << contrasena << "SELECT * FROM NINGUNA WHERE ? = 1";
        // An empty path selects a connection text that names the provider but no database.
        QTest::newRow("no data source") << QString() << contrasena << ENTIDADES;
    }

    void enlaceFallido()
    {
        QFETCH(QString, base);
        QFETCH(QString, contrasena);
        QFETCH(QString, consulta);
        // A good binding first, so the test shows that a failed binding clears it.
        QVERIFY(EnlazarEntidades());
        // Built here rather than through TextoConexion, because each case needs a different path
        // or password.
        const QString texto = base.isEmpty() ? QString("Provider=SQLCipher;Persist Security Info=False")
                                             : QString::fromStdString(clsAdo05::TextoConexion(
                                                   base.toStdString(), contrasena.toStdString()));
        // Collects the notices raised while it lives, in place of showing them.
        RegistroAvisos avisos;
        QSignalSpy seleccion(grid_.get(), &DataGrid::SeleccionCambiada);
        QVERIFY(!grid_->Enlazar(texto, consulta, {"EXCLUIDA"}));
        // Exactly one notice, critical, under the library's title, and the password appears
        // nowhere in its message.
        QCOMPARE(avisos.Avisos().size(), size_t(1));
        QCOMPARE(avisos.Avisos()[0].titulo, std::string(TITULO_TARVOLIB));
        QVERIFY(avisos.Avisos()[0].tipo == TipoAviso::Critico);
        QVERIFY(avisos.Avisos()[0].mensaje.find(bases_->Contrasena()) == std::string::npos);
        // A failed binding leaves no rows, no columns and no current row, and sends no selection
        // signal.
        QCOMPARE(grid_->ContarFilas(), 0);
        QCOMPARE(grid_->ContarColumnas(), 0);
        QCOMPARE(grid_->FilaActual(), 0);
        QCOMPARE(seleccion.count(), 0);
    }

    void soloLectura()
    {
        QVERIFY(EnlazarDocumentos(*bases_));
        QCOMPARE(grid_->ContarFilas(), 2);
        QCOMPARE(grid_->Vista()->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!grid_->Vista()->horizontalHeader()->sectionsMovable());
        // Model columns 0 to 6 are grid columns 1 to 7.
        for (int c = 0; c < 7; ++c) {
            const QModelIndex indice = Modelo()->index(0, c);
            QVERIFY(!(indice.flags() & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)));
            QVERIFY(!indice.data(Qt::CheckStateRole).isValid());
        }
        // Without an editable column the model refuses a tick, CambiarValor refuses too, and D1
        // keeps the 0 it was stored with.
        QVERIFY(!Modelo()->setData(Modelo()->index(0, 6), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(!grid_->CambiarValor(1, 7, true));
        QCOMPARE(Entregado(*bases_, " A1234567", "01", "D1"), QString("0"));
    }

    // Bound to a library operation: the grid shows what it read, reads again
    // through it on refresh, and writes nothing of its own.
    void lectorDeLaBiblioteca()
    {
        // Databases of its own, since this test deletes a document.
        BasesPrueba bases;
        QVERIFY2(bases.Valida(), bases.Error().c_str());
        QVERIFY(LlenarDocumentos(bases));
        clsTARVO datos;
        int lecturas = 0;
        // The callback is called once by Enlazar and again by each Refrescar; the counter tracks
        // those calls.
        QVERIFY(grid_->Enlazar([&](FilasLista& lista) {
            ++lecturas;
            return datos.Leer_Documentos(" A1234567", "01", bases.Trabajo(), lista, bases.Contrasena());
        }));
        QCOMPARE(lecturas, 1);
        QCOMPARE(grid_->ContarFilas(), 2);
        QCOMPARE(grid_->NombreColumna(4), QString("DOCUCODDOC"));
        QCOMPARE(grid_->ValorColumna(1, 5), Valor("Estatutos"));
        grid_->EstablecerTitulo(5, "Documento");

        // The delete is seen only through the callback's second read, and the given title survives
        // it.
        QVERIFY(bases.Ejecutar(bases.Trabajo(), "DELETE FROM TBBSDOCU WHERE DOCUCODDOC = 'D1'"));
        QVERIFY(grid_->Refrescar());
        QCOMPARE(lecturas, 2);
        QCOMPARE(grid_->ContarFilas(), 1);
        QCOMPARE(grid_->Titulo(5), QString("Documento"));

        // Marking a column editable does not make a library-backed binding write: D2 keeps its
        // Null.
        grid_->EstablecerColumnaEditable(7);
        QVERIFY(!grid_->CambiarValor(1, 7, true));
        QCOMPARE(Entregado(bases, " A1234567", "01", "D2"), QString("null"));

        RegistroAvisos avisos;
        // A callback that returns false clears the grid as a failed query does.
        QVERIFY(!grid_->Enlazar([](FilasLista&) { return false; }));
        QCOMPARE(grid_->ContarFilas(), 0);
        QCOMPARE(grid_->ContarColumnas(), 0);
    }

    // The tick goes through CONENDOC to TBBSDOCU at once.
    void casillaEditable()
    {
        QVERIFY(EnlazarDocumentos(*bases_));
        // Only column 7 becomes checkable; other columns keep their plain flags.
        grid_->EstablecerColumnaEditable(7);
        QCOMPARE(grid_->ValorColumna(1, 5), Valor("Estatutos"));
        const QModelIndex casilla = Modelo()->index(0, 6);
        QVERIFY(casilla.flags() & Qt::ItemIsUserCheckable);
        QVERIFY(!(Modelo()->index(0, 4).flags() & Qt::ItemIsUserCheckable));
        QCOMPARE(casilla.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // D2's Null shows as unchecked.
        QCOMPARE(Modelo()->index(1, 6).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));  // Null

        RegistroAvisos avisos;
        QSignalSpy cambios(grid_.get(), &DataGrid::ValorCambiado);
        grid_->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid_.get()));
        QTableView* vista = grid_->Vista();
        // The click lands on the tick box's centre, so the view toggles the check state rather
        // than just selecting.
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, Casilla(vista, casilla));
        QCOMPARE(casilla.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // The tick is written at once: D1 reads 1 from a new connection, and ValorCambiado carries
        // the 1-based row and column.
        QCOMPARE(Entregado(*bases_, " A1234567", "01", "D1"), QString("1"));
        QCOMPARE(cambios.count(), 1);
        QCOMPARE(cambios.at(0).at(0).toInt(), 1);
        QCOMPARE(cambios.at(0).at(1).toInt(), 7);

        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, Casilla(vista, casilla));
        QCOMPARE(casilla.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(Entregado(*bases_, " A1234567", "01", "D1"), QString("0"));

        // Ticks in code go through the same write path; column 5 is not editable, so CambiarValor
        // refuses it.
        QVERIFY(grid_->CambiarValor(2, 7, true));
        QCOMPARE(Entregado(*bases_, " A1234567", "01", "D2"), QString("1"));
        QVERIFY(!grid_->CambiarValor(2, 5, true));
        // Only the ticked rows changed.
        QCOMPARE(Entregado(*bases_, " B7654321", "ZA", "D1"), QString("0"));
        QCOMPARE(avisos.Avisos().size(), size_t(0));
        // Unticking stores 0, not Null, so D2 ends at 0.
        QVERIFY(grid_->CambiarValor(2, 7, false));
        QCOMPARE(Entregado(*bases_, " A1234567", "01", "D2"), QString("0"));
    }

    void casillaFallida_data()
    {
        QTest::addColumn<bool>("sinFichero");
        QTest::newRow("row deleted meanwhile") << false;
        QTest::newRow("database gone") << true;
    }

    // A throwaway database, either moved out of reach by renaming or missing the document row, so
    // the write of the tick cannot succeed.
    void casillaFallida()
    {
        QFETCH(bool, sinFichero);
        BasesPrueba bases;
        QVERIFY2(bases.Valida(), bases.Error().c_str());
        QVERIFY(LlenarDocumentos(bases));
        QVERIFY(EnlazarDocumentos(bases));
        grid_->EstablecerColumnaEditable(7);
        const QString trabajo = QString::fromStdString(bases.Trabajo());
        if (sinFichero)
            QVERIFY(QFile::rename(trabajo, trabajo + ".fuera"));
        else
            QVERIFY(bases.Ejecutar(bases.Trabajo(), "DELETE FROM TBBSDOCU WHERE DOCUNIF = ' A1234567' AND DOCUCODDOC = 'D1'"));

        RegistroAvisos avisos;
        QSignalSpy cambios(grid_.get(), &DataGrid::ValorCambiado);
        // The failure raises one notice under the library's title. The cell stays unchecked, the
        // value stays 0, and no change is signalled.
        QVERIFY(!grid_->CambiarValor(1, 7, true));
        QCOMPARE(avisos.Avisos().size(), size_t(1));
        QCOMPARE(avisos.Avisos()[0].titulo, std::string(TITULO_TARVOLIB));
        QCOMPARE(Modelo()->index(0, 6).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(grid_->ValorColumna(1, 7), Valor(0));
        QCOMPARE(cambios.count(), 0);
        // The file is put back before Entregado opens it again.
        if (sinFichero)
            QVERIFY(QFile::rename(trabajo + ".fuera", trabajo));
        // Nothing was written anywhere.
        QCOMPARE(Entregado(bases, " B7654321", "ZA", "D1"), QString("0"));
    }
};

// Creates the QApplication the widgets need and runs every private slot in order.
QTEST_MAIN(TstDataGrid)
#include "tst_datagrid.moc"
