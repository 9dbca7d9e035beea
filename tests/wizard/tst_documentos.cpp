// Step 7 of the data wizard in the real main window on a demo installation:
// the documents of the entity in the user's language, rows three lines high,
// the box "ENTREGADO" ticked with the mouse or the space bar and stored at
// once, so that a tick on the current row survives Anterior and Pantalla
// principal; an entity without documents; the way through steps 5 to 7.

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTest>

#include "ApoyoAsistente.h"
#include "controls/CaptionBar.h"
#include "shell/Catalogo.h"
#include "wizard/FrmDat05.h"
#include "wizard/FrmDat06.h"
#include "wizard/FrmDat07.h"

namespace {

// Where the tick box of a cell is painted.
QPoint Casilla(QTableView* vista, const QModelIndex& indice)
{
    QStyleOptionViewItem opcion;
    opcion.initFrom(vista->viewport());
    opcion.rect = vista->visualRect(indice);
    opcion.features = QStyleOptionViewItem::HasCheckIndicator;
    return vista->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcion, vista).center();
}

enum class Marcar { Raton, Espacio };
enum class Salida { Anterior, Principal };

}  // namespace

Q_DECLARE_METATYPE(Marcar)
Q_DECLARE_METATYPE(Salida)

class TstDocumentos : public SuiteAsistente {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pantalla_data();
    void pantalla();
    void marcaGuardadaAlSalir_data();
    void marcaGuardadaAlSalir();
    void marcaAlCambiarDeFila();
    void sinDocumentos();
    void recorrido();

private:
    FrmDat07* Abrir(int fila = demo::ZUBIALDE) { return e_->AbrirPaso<FrmDat07>(fila, 7); }
    // DOCUENTREGADO of Zubialde's documents, in code order ("1", "0", "" for null).
    QStringList Entregados() const
    {
        return e_->Columna(e_->bases.Trabajo(),
                           "SELECT DOCUCODDOC || ':' || ifnull(DOCUENTREGADO, '') FROM TBBSDOCU "
                           "WHERE DOCUNIF = ? AND DOCUDISCRI = '01' ORDER BY DOCUCODDOC",
                           {demo::NIF_ZUBIALDE});
    }
};

void TstDocumentos::init() { Iniciar(); }

void TstDocumentos::cleanup() { Terminar(); }

void TstDocumentos::pantalla_data()
{
    QTest::addColumn<int>("idioma");
    QTest::addColumn<int>("columna");  // the description shown
    QTest::addColumn<QString>("primera");
    QTest::newRow("castellano") << 1 << int(FrmDat07::COL_DESCRIPCION_C) << "Escritura de constitución";
    QTest::newRow("euskera") << 2 << int(FrmDat07::COL_DESCRIPCION_E) << "Eraketa-eskritura";
}

void TstDocumentos::pantalla()
{
    QFETCH(int, idioma);
    QFETCH(int, columna);
    QFETCH(QString, primera);
    giIdioma = static_cast<qint16>(idioma);
    gsIdioma = idioma == 1 ? QStringLiteral("C") : QStringLiteral("E");
    FrmDat07* paso = Abrir();
    QVERIFY(paso);
    QCOMPARE(paso->BarraPaso()->Titulo(), QStringLiteral(" 7 / 7 "));
    QCOMPARE(paso->BarraPaso()->Subtitulo(), Texto(900));
    QCOMPARE(paso->Etiqueta(0)->text(), Texto(901));
    // No Siguiente; Pantalla principal at the right.
    QCOMPARE(paso->Botones(), 2);
    QVERIFY(!paso->BotonSiguiente());
    QCOMPARE(paso->BotonPantallaPrincipal()->text(), Texto(9036));
    QVERIFY(paso->BotonPantallaPrincipal()->x() > paso->width() / 2);

    DataGrid* grid = paso->GridDoc();
    QVERIFY(grid->Vista()->hasFocus());
    QCOMPARE(grid->ContarFilas(), 7);
    QStringList visibles;
    for (int c = 1; c <= grid->ContarColumnas(); ++c)
        if (grid->EsVisible(c))
            visibles << grid->Titulo(c);
    QCOMPARE(visibles, QStringList({Texto(902), Texto(903)}));
    QVERIFY(grid->EsVisible(columna));
    QCOMPARE(QString::fromStdString(grid->ValorColumna(1, columna).Texto()), primera);
    QVERIFY(grid->Ancho(columna) + grid->Ancho(FrmDat07::COL_ENTREGADO) <= grid->AnchoUtil());
    // Rows three lines high, the descriptions wrapped over them.
    QTableView* vista = grid->Vista();
    QVERIFY(vista->wordWrap());
    QVERIFY(vista->rowHeight(0) >= 3 * vista->fontMetrics().lineSpacing());
    // The delivered ones ticked.
    QAbstractItemModel* modelo = vista->model();
    for (int fila = 0; fila < 7; ++fila)
        QCOMPARE(modelo->index(fila, FrmDat07::COL_ENTREGADO - 1).data(Qt::CheckStateRole).toInt(),
                 int(fila < 3 ? Qt::Checked : Qt::Unchecked));
}

void TstDocumentos::marcaGuardadaAlSalir_data()
{
    QTest::addColumn<Marcar>("marcar");
    QTest::addColumn<Salida>("salida");
    QTest::newRow("raton, anterior") << Marcar::Raton << Salida::Anterior;
    QTest::newRow("raton, pantalla principal") << Marcar::Raton << Salida::Principal;
    QTest::newRow("espacio, anterior") << Marcar::Espacio << Salida::Anterior;
    QTest::newRow("espacio, pantalla principal") << Marcar::Espacio << Salida::Principal;
}

void TstDocumentos::marcaGuardadaAlSalir()
{
    // A tick on the current row, and the screen left at once.
    QFETCH(Marcar, marcar);
    QFETCH(Salida, salida);
    FrmDat07* paso = Abrir();
    QVERIFY(paso);
    DataGrid* grid = paso->GridDoc();
    QTableView* vista = grid->Vista();
    QTest::keyClick(vista, Qt::Key_Down);
    QTest::keyClick(vista, Qt::Key_Down);
    QTest::keyClick(vista, Qt::Key_Down);
    QCOMPARE(grid->FilaActual(), 4);
    if (marcar == Marcar::Raton) {
        const QModelIndex casilla = vista->model()->index(3, FrmDat07::COL_ENTREGADO - 1);
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, Casilla(vista, casilla));
    } else {
        QTest::keyClick(vista, Qt::Key_Space);
    }
    QCOMPARE(grid->FilaActual(), 4);
    QVERIFY(grid->ValorColumna(4, FrmDat07::COL_ENTREGADO).Booleano());
    Pulsar(salida == Salida::Anterior ? Boton_Anterior() : Boton_Principal());
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    QVERIFY(e_->avisos.Avisos().empty());
    QCOMPARE(Entregados(), QStringList({"D01:1", "D02:1", "D03:1", "D04:1", "D05:0", "D06:0", "D07:0"}));
    if (salida == Salida::Anterior)
        QVERIFY(e_->Pantalla<FrmDat06>());
    else
        QVERIFY(e_->ListaVisible());
}

void TstDocumentos::marcaAlCambiarDeFila()
{
    // Unticking stores false; moving on to another row keeps what was stored.
    FrmDat07* paso = Abrir();
    QVERIFY(paso);
    DataGrid* grid = paso->GridDoc();
    QTableView* vista = grid->Vista();
    QTest::keyClick(vista, Qt::Key_Space);
    QCOMPARE(Entregados().first(), QStringLiteral("D01:0"));
    const QModelIndex ultima = vista->model()->index(6, FrmDat07::COL_ENTREGADO - 1);
    vista->scrollTo(ultima);
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, Casilla(vista, ultima));
    QCOMPARE(Entregados().last(), QStringLiteral("D07:1"));
    QTest::keyClick(vista, Qt::Key_Down);
    QTest::keyClick(vista, Qt::Key_Up);
    QCOMPARE(Entregados(), QStringList({"D01:0", "D02:1", "D03:1", "D04:0", "D05:0", "D06:0", "D07:1"}));
    // Shown again as stored when the step is opened again.
    Pulsar(Boton_Principal());
    paso = Abrir();
    QVERIFY(paso);
    QVERIFY(!paso->GridDoc()->ValorColumna(1, FrmDat07::COL_ENTREGADO).Booleano());
    QVERIFY(paso->GridDoc()->ValorColumna(7, FrmDat07::COL_ENTREGADO).Booleano());
}

void TstDocumentos::sinDocumentos()
{
    QVERIFY(e_->Trabajo("DELETE FROM TBBSDOCU WHERE DOCUNIF = ?", {demo::NIF_FUNDACION}));
    FrmDat07* paso = Abrir(demo::FUNDACION);
    QVERIFY(paso);
    QCOMPARE(paso->GridDoc()->ContarFilas(), 0);
    QTest::keyClick(paso->GridDoc()->Vista(), Qt::Key_Space);
    Pulsar(Boton_Anterior());
    QVERIFY(e_->Pantalla<FrmDat06>());
    Mostrar_Paso(7);
    QVERIFY(e_->Pantalla<FrmDat07>());
    Pulsar(Boton_Principal());
    QVERIFY(e_->ListaVisible());
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
    QVERIFY(e_->avisos.Avisos().empty());
}

void TstDocumentos::recorrido()
{
    // From step 5 to step 7 and back, one screen at a time.
    QVERIFY(e_->AbrirPaso<FrmDat05>(demo::ZUBIALDE, 5));
    Pulsar(Boton_Siguiente());
    QVERIFY(e_->Pantalla<FrmDat06>());
    Pulsar(Boton_Siguiente());
    QVERIFY(e_->Pantalla<FrmDat07>());
    QCOMPARE(e_->Pantallas(), 1);
    Pulsar(Boton_Anterior());
    QVERIFY(e_->Pantalla<FrmDat06>());
    Pulsar(Boton_Anterior());
    QVERIFY(e_->Pantalla<FrmDat05>());
    QCOMPARE(e_->Pantallas(), 1);
    QVERIFY(e_->mensajes.Llamadas().isEmpty());
}

QTEST_MAIN(TstDocumentos)
#include "tst_documentos.moc"
