/*
 * Shows rows read either from a query on a database connection or from a reader function, in a
 * table view over ModeloDataGrid, numbering rows and columns from 1 for callers and from 0 for the
 * model and view. Enlazar stores the binding, and Cargar reads it through Leer, which calls the
 * reader or opens the query with ConConsulta, and on a refresh with the same column names keeps
 * the header layout. A change in the model's marked column comes back through the writer set in
 * the constructor to Guardar, which stores it through escritura_ or by finding the row again in
 * the re-read query. cargando_ holds back SeleccionCambiada while rows are loaded or cleared, and
 * PintorFilas asks the grid for each selected cell's colours.
 */
#include "controls/DataGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "controls/Contraste.h"
#include "controls/ModeloDataGrid.h"
#include "controls/Twips.h"
#include "tarvolib/Notificador.h"
#include "tarvolib/clsAdo05.h"

namespace {

// The selected row of a grid without a selection colour: a light neutral highlight.
const QColor FONDO_SELECCION(224, 224, 224);
// How much of the selection colour tints the selected row's background.
constexpr double TINTE_SELECCION = 0.22;

// The engine's "not found" number, for a row that changed or went away since it was read.
constexpr int FILA_NO_ENCONTRADA = 12;

// Paints the selected row as the grid says: its background and its text,
// which keeps the colour of the row's kind in a shade that reads on it.
class PintorFilas : public QStyledItemDelegate {
public:
    PintorFilas(const DataGrid* grid, QObject* padre) : QStyledItemDelegate(padre), grid_(grid) {}

protected:
    // Only selected cells get their palette replaced; the model row is turned into the grid's
    // 1-based number, so model row 0 asks ColorFondo(1) and ColorTexto(1).
    void initStyleOption(QStyleOptionViewItem* opcion, const QModelIndex& indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcion, indice);
        if (opcion->state & QStyle::State_Selected) {
            const int fila = indice.row() + 1;
            opcion->palette.setBrush(QPalette::Highlight, grid_->ColorFondo(fila));
            opcion->palette.setBrush(QPalette::HighlightedText, grid_->ColorTexto(fila));
        }
    }

private:
    const DataGrid* grid_;
};

}  // namespace

DataGrid::DataGrid(QWidget* padre) : QWidget(padre), modelo_(new ModeloDataGrid(this)), vista_(new QTableView(this))
{
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(vista_);
    // Focus given to the grid goes to the view, where the keys and the selection live.
    setFocusProxy(vista_);

    vista_->setModel(modelo_);
    // The delegate keeps a pointer to this grid but is owned by the view.
    vista_->setItemDelegate(new PintorFilas(this, vista_));
    vista_->setSelectionMode(QAbstractItemView::SingleSelection);
    vista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista_->setSortingEnabled(false);
    vista_->setTabKeyNavigation(false);
    vista_->horizontalHeader()->setSectionsMovable(false);
    vista_->horizontalHeader()->setHighlightSections(false);
    vista_->verticalHeader()->hide();
    QPalette paleta = vista_->palette();
    paleta.setColor(QPalette::Highlight, FONDO_SELECCION);
    paleta.setColor(QPalette::HighlightedText, paleta.color(QPalette::Text));
    vista_->setPalette(paleta);
    // Lets eventFilter see the view's key releases and emit TeclaSoltada.
    vista_->installEventFilter(this);

    // The model reports 0-based cells; Guardar takes 1-based ones, so model cell (2, 0) is stored
    // as row 3, column 1.
    modelo_->EstablecerEscritor(
        [this](int fila, int columna, const Valor& valor) { return Guardar(fila + 1, columna + 1, valor); });

    QItemSelectionModel* seleccion = vista_->selectionModel();
    connect(seleccion, &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!cargando_)
            emit SeleccionCambiada();
    });
    // The current row stays selected (a Ctrl+click would otherwise leave none).
    connect(seleccion, &QItemSelectionModel::selectionChanged, this, [this, seleccion] {
        const QModelIndex actual = seleccion->currentIndex();
        if (actual.isValid() && !seleccion->hasSelection())
            seleccion->select(actual, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    });
}

DataGrid::~DataGrid() = default;

bool DataGrid::Enlazar(const QString& textoConexion, const QString& consulta, const std::vector<Valor>& valores)
{
    // Clearing the reader makes Leer use the query path.
    lector_ = nullptr;
    textoConexion_ = textoConexion;
    consulta_ = consulta;
    valores_ = valores;
    return Cargar(false);
}

bool DataGrid::Enlazar(LectorFilas lector)
{
    textoConexion_.clear();
    consulta_.clear();
    valores_.clear();
    lector_ = std::move(lector);
    return Cargar(false);
}

bool DataGrid::Refrescar()
{
    // False with neither a query nor a reader, as after Vaciar.
    if (consulta_.isEmpty() && !lector_)
        return false;
    return Cargar(true);
}

void DataGrid::Vaciar()
{
    textoConexion_.clear();
    consulta_.clear();
    valores_.clear();
    lector_ = nullptr;
    // Emptying the model clears the current index; cargando_ keeps that from emitting
    // SeleccionCambiada.
    cargando_ = true;
    modelo_->Vaciar();
    ajustadas_.clear();
    cargando_ = false;
}

bool DataGrid::ConConsulta(const std::function<bool(Recordset&)>& usar) const
{
    // A text without a data source leaves the path empty; ConectaADO then reports it.
    std::string base, contrasena;
    // Splits the stored connection text into the data source path and its password.
    clsAdo05::LeerTextoConexion(textoConexion_.toStdString(), base, contrasena);
    clsAdo05 ado;
    ConexionADO conexion;
    if (!ado.ConectaADO(conexion, base, contrasena))
        return false;
    RecordsetADO rs;
    // usar runs only when the query opened, and its answer decides the result; the connection is
    // closed before returning, so every call opens its own.
    const bool ok = ado.RsADO(rs, conexion, consulta_.toStdString(), valores_) && usar(*rs);
    rs->Close();
    ado.DesConectaADO(conexion);
    return ok;
}

bool DataGrid::Leer(std::vector<QString>& nombres, AlmacenFilas& filas) const
{
    if (lector_) {
        FilasLista lista;
        // A failing reader leaves nombres and filas untouched and the load reports false.
        if (!lector_(lista))
            return false;
        for (const std::string& columna : lista.columnas)
            nombres.push_back(QString::fromStdString(columna));
        filas = std::move(lista.filas);
        return true;
    }
    // Column names are taken in the recordset's field order, then its rows are handed over whole.
    return ConConsulta([&](Recordset& rs) {
        for (int i = 0; i < rs.FieldCount(); ++i)
            nombres.push_back(QString::fromStdString(rs.NombreCampo(i)));
        filas = rs.EntregarFilas();
        return true;
    });
}

bool DataGrid::Cargar(bool conservar)
{
    // What the grid shows now is noted before its rows go.
    std::vector<QString> anteriores;
    for (int i = 0; i < modelo_->columnCount(); ++i)
        anteriores.push_back(modelo_->Nombre(i));
    QHeaderView* cabecera = vista_->horizontalHeader();
    // The header's widths and hidden sections are saved only on a refresh, to be restored if the
    // columns turn out the same.
    const QByteArray estado = conservar ? cabecera->saveState() : QByteArray();
    const int filaAnterior = FilaActual();

    cargando_ = true;
    modelo_->SoltarFilas();
    std::vector<QString> nombres;
    AlmacenFilas filas;
    const bool ok = Leer(nombres, filas);
    // Kept only when the read succeeded and the names match in order and case: a refresh whose
    // query now returns the same columns keeps its layout, while a failed read or a changed column
    // list is set up afresh.
    const bool mismas = conservar && ok && nombres == anteriores;
    modelo_->Cargar(std::move(nombres), std::move(filas), mismas);
    const int columnas = ContarColumnas();
    if (mismas) {
        cabecera->restoreState(estado);
        // The count equals the previous load's, so ajustadas_ has one flag for each column; fitted
        // columns are fitted again to the new contents.
        for (int c = 0; c < columnas; ++c)
            if (ajustadas_[static_cast<size_t>(c)])
                vista_->resizeColumnToContents(c);
    } else {
        // Every column starts unfitted, shown and at the header's default width.
        ajustadas_.assign(static_cast<size_t>(columnas), false);
        for (int c = 0; c < columnas; ++c) {
            cabecera->setSectionHidden(c, false);
            cabecera->resizeSection(c, cabecera->defaultSectionSize());
        }
    }
    const int total = ContarFilas();
    if (total > 0)
        EstablecerFilaActual(mismas && filaAnterior > 0 ? std::min(filaAnterior, total) : 1);
    cargando_ = false;
    return ok;
}

int DataGrid::ContarFilas() const { return modelo_->rowCount(); }
int DataGrid::ContarColumnas() const { return modelo_->columnCount(); }

QString DataGrid::NombreColumna(int columna) const { return Columna(columna) ? modelo_->Nombre(columna - 1) : QString(); }

int DataGrid::ColumnaPorNombre(const QString& nombre) const
{
    // Compared without case; with duplicate names the first wins.
    for (int c = 1; c <= ContarColumnas(); ++c)
        if (modelo_->Nombre(c - 1).compare(nombre, Qt::CaseInsensitive) == 0)
            return c;
    return 0;
}

int DataGrid::FilaActual() const
{
    const QModelIndex actual = vista_->selectionModel()->currentIndex();
    // No current index gives 0.
    return actual.isValid() ? actual.row() + 1 : 0;
}

void DataGrid::EstablecerFilaActual(int fila)
{
    if (fila < 1 || fila > ContarFilas())
        return;
    // Stay in the current column when it shows, else the first column shown.
    int columna = vista_->selectionModel()->currentIndex().column();
    // With no current index the column is -1, so the first shown column is used.
    if (columna < 0 || vista_->isColumnHidden(columna))
        columna = PrimeraColumnaVisible();
    const QModelIndex indice = modelo_->index(fila - 1, columna);
    // ClearAndSelect with Rows leaves exactly this row selected.
    vista_->selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    vista_->scrollTo(indice);
}

Valor DataGrid::ValorColumna(int columna) const { return ValorColumna(FilaActual(), columna); }

// The row and column are passed on without a range check; the model handles row 0, which becomes
// -1.
Valor DataGrid::ValorColumna(int fila, int columna) const { return modelo_->ValorEn(fila - 1, columna - 1); }

void DataGrid::EstablecerTitulo(int columna, const QString& titulo) { modelo_->EstablecerTitulo(columna - 1, titulo); }

QString DataGrid::Titulo(int columna) const { return Columna(columna) ? modelo_->Titulo(columna - 1) : QString(); }

void DataGrid::EstablecerAnchoTwips(int columna, int twips)
{
    // Rounded: a width asked for in twips keeps its nearest pixel.
    EstablecerAncho(columna, qRound(static_cast<double>(twips) / TWIPS));
}

void DataGrid::EstablecerAncho(int columna, int pixeles)
{
    if (!Columna(columna))
        return;
    // A width set by hand cancels fitting, so a refresh does not refit the column.
    ajustadas_[static_cast<size_t>(columna - 1)] = false;
    vista_->horizontalHeader()->resizeSection(columna - 1, std::max(0, pixeles));
}

int DataGrid::Ancho(int columna) const
{
    return Columna(columna) ? vista_->horizontalHeader()->sectionSize(columna - 1) : 0;
}

void DataGrid::AjustarAlContenido(int columna)
{
    if (!Columna(columna))
        return;
    // The column is remembered as fitted so Cargar fits it again on a refresh.
    vista_->resizeColumnToContents(columna - 1);
    ajustadas_[static_cast<size_t>(columna - 1)] = true;
}

void DataGrid::EstablecerVisible(int columna, bool visible)
{
    if (!Columna(columna))
        return;
    vista_->setColumnHidden(columna - 1, !visible);
    // The arrow keys do not move from a cell in a hidden column.
    const QModelIndex actual = vista_->selectionModel()->currentIndex();
    // Moves the current cell to the first shown column of the same row.
    if (!visible && actual.isValid() && actual.column() == columna - 1)
        vista_->selectionModel()->setCurrentIndex(modelo_->index(actual.row(), PrimeraColumnaVisible()),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int DataGrid::PrimeraColumnaVisible() const
{
    for (int c = 0; c < ContarColumnas(); ++c)
        if (!vista_->isColumnHidden(c))
            return c;
    // When every column is hidden the answer is 0, as if the first were shown.
    return 0;
}

bool DataGrid::EsVisible(int columna) const { return Columna(columna) && !vista_->isColumnHidden(columna - 1); }

int DataGrid::AnchoUtil() const
{
    // Worked out from the grid's own width, so it is right before the view is laid out.
    int ancho = width() - 2 * vista_->frameWidth();
    if (!vista_->verticalHeader()->isHidden())
        ancho -= vista_->verticalHeader()->sizeHint().width();
    // The scroll bar's width is taken off unless it is always off, so a bar that may appear later
    // is already allowed for: a 400-pixel grid with a 1-pixel frame and a 16-pixel bar gives 382.
    if (vista_->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        ancho -= vista_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vista_->verticalScrollBar());
    return std::max(0, ancho);
}

void DataGrid::MostrarCabecerasFila(bool mostrar) { vista_->verticalHeader()->setVisible(mostrar); }

bool DataGrid::CabecerasFila() const { return !vista_->verticalHeader()->isHidden(); }

int DataGrid::AnchoCabecerasFila(int filas) const
{
    const QHeaderView* cabecera = vista_->verticalHeader();
    if (cabecera->isHidden())
        return 0;
    // As the header measures a section: the number's text and the style's margins.
    QStyleOptionHeader opcion;
    opcion.initFrom(cabecera);
    opcion.orientation = Qt::Vertical;
    // The last row number has the most digits: 250 rows measure "250"; 0 rows measure "1".
    opcion.text = QString::number(std::max(filas, 1));
    const QSize texto = cabecera->fontMetrics().size(0, opcion.text);
    // Never narrower than the header's own size hint.
    return std::max(cabecera->style()->sizeFromContents(QStyle::CT_HeaderSection, &opcion, texto, cabecera).width(),
                    cabecera->sizeHint().width());
}

void DataGrid::EstablecerFormato(int columna, std::function<QString(const QString&)> formato)
{
    modelo_->EstablecerFormato(columna - 1, std::move(formato));
}

void DataGrid::EstablecerEstilos(int columnaBooleana, const QColor& siVerdadero, const QColor& siFalso)
{
    // An out-of-range column is passed to the model as -1.
    modelo_->EstablecerEstilos(Columna(columnaBooleana) ? columnaBooleana - 1 : -1, siVerdadero, siFalso);
}

void DataGrid::EstablecerColorSeleccion(const QColor& color)
{
    colorSeleccion_ = color;
    // The delegate reads the colour at paint time, so a repaint is enough.
    vista_->viewport()->update();
}

QColor DataGrid::ColorTexto(int fila) const
{
    if (fila < 1 || fila > ContarFilas())
        return {};
    // The row's colour from the model, else the palette's text colour when the model gives none.
    QColor color = modelo_->ColorFila(fila - 1);
    if (!color.isValid())
        color = vista_->palette().color(QPalette::Text);
    if (!Seleccionada(fila))
        return color;
    // The selection colour (else the row's own) in a shade that reads on the highlight.
    return Tono_Legible(colorSeleccion_.isValid() ? colorSeleccion_ : color, ColorFondo(fila));
}

QColor DataGrid::ColorFondo(int fila) const
{
    if (fila < 1 || fila > ContarFilas())
        return {};
    if (!Seleccionada(fila))
        return vista_->palette().color(QPalette::Base);
    // A given selection colour is mixed in at TINTE_SELECCION; without one, the neutral grey.
    return colorSeleccion_.isValid() ? Tinte(colorSeleccion_, TINTE_SELECCION) : FONDO_SELECCION;
}

bool DataGrid::Seleccionada(int fila) const
{
    return vista_->selectionModel()->isRowSelected(fila - 1, QModelIndex());
}

QColor DataGrid::ColorSeleccion() const { return colorSeleccion_; }

void DataGrid::EstablecerColumnaEditable(int columna)
{
    // A column out of range passes -1, the same value as 0.
    modelo_->EstablecerColumnaMarcable(Columna(columna) ? columna - 1 : -1);
}

bool DataGrid::CambiarValor(int fila, int columna, bool valor)
{
    // Only rows in range and only the model's marked column can be changed this way.
    if (fila < 1 || fila > ContarFilas() || !Columna(columna) || columna - 1 != modelo_->ColumnaMarcable())
        return false;
    return Guardar(fila, columna, Valor(valor));
}

bool DataGrid::Guardar(int fila, int columna, const Valor& valor)
{
    // An unchanged value counts as stored, and nothing is written or signalled.
    if (modelo_->ValorEn(fila - 1, columna - 1) == valor)
        return true;

    // A grid bound to a reader has no query to write through, so without escritura_ it refuses.
    if (!escritura_ && lector_)
        return false;
    // escritura_, when set, takes precedence even over a query binding.
    const bool ok = escritura_ ? escritura_(fila, columna, valor) : ConConsulta([&](Recordset& rs) {
        // The row is found again by all the values it showed.
        const AlmacenFilas& filas = rs.Contenido();
        const AlmacenFilas& mostradas = modelo_->Contenido();
        long posicion = 0;
        // The first recordset row equal in every value to the shown row is used, so of two
        // identical rows the first is changed; a match at index 4 gives position 5, and 0 means
        // none.
        for (size_t i = 0; i < filas.Contar() && posicion == 0; ++i)
            if (filas.MismaFila(i, mostradas, static_cast<size_t>(fila - 1)))
                posicion = static_cast<long>(i) + 1;
        if (posicion == 0) {
            // A row edited or deleted elsewhere since it was read no longer matches and is
            // reported with the engine's not-found number.
            Notificar(ErrorMotor{FILA_NO_ENCONTRADA, "the row to change no longer exists"}.Texto());
            return false;
        }
        rs.Move(posicion);
        // The field is named from the recordset's own column, at the same index as in the grid,
        // since both come from the same query.
        const bool guardado = rs.AsignarCampo(rs.NombreCampo(columna - 1), valor) && rs.Update();
        if (!guardado)
            NotificarFallo(rs.UltimoError());
        return guardado;
    });
    if (ok) {
        // The model changes only after the write succeeded, so a failure leaves the old value on
        // screen.
        modelo_->AsignarValor(fila - 1, columna - 1, valor);
        emit ValorCambiado(fila, columna);
    }
    return ok;
}

bool DataGrid::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == vista_ && evento->type() == QEvent::KeyRelease) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // Auto-repeat releases are skipped, so a held key signals once when it is let go.
        if (!tecla->isAutoRepeat())
            emit TeclaSoltada(tecla->key());
    }
    // The event is never consumed; the view still handles it.
    return QWidget::eventFilter(objeto, evento);
}
