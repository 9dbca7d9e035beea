/*
 * A Qt table model over an AlmacenFilas of Valor cells. Cargar swaps in column names and rows
 * inside one model reset. With conservar set and the same names, the titles, style column, tick
 * column and formatters all survive; otherwise they return to plain. data turns each cell into
 * display text (through the column's formatter), a tick state for the tickable column, a row
 * colour from the style column, and the typed value under RolValor. Each setter emits dataChanged
 * or headerDataChanged over the range it affects, so attached views repaint.
 */
#include "controls/ModeloDataGrid.h"

#include <QBrush>

ModeloDataGrid::ModeloDataGrid(QObject* padre) : QAbstractTableModel(padre) {}

void ModeloDataGrid::Cargar(std::vector<QString> nombres, AlmacenFilas filas, bool conservar)
{
    beginResetModel();
    // Compared before the move below, while nombres still holds the new names. Reloading with
    // ["A","B"] after ["A","B"] and conservar true keeps a title set by EstablecerTitulo.
    const bool mismas = conservar && nombres == nombres_;
    nombres_ = std::move(nombres);
    filas_ = std::move(filas);
    if (!mismas) {
        titulos_ = nombres_;
        columnaEstilo_ = -1;
        columnaMarcable_ = -1;
        // One empty slot per column, so data and EstablecerFormato can index formatos_ by any
        // valid column.
        formatos_.assign(nombres_.size(), nullptr);
    }
    endResetModel();
}

// Names and rows empty, conservar false: every column setting is forgotten too.
void ModeloDataGrid::Vaciar() { Cargar({}, AlmacenFilas(), false); }

void ModeloDataGrid::SoltarFilas()
{
    // No reset when there are no rows already, so views are not reset for nothing.
    if (filas_.Vacia())
        return;
    beginResetModel();
    // Only the rows go; nombres_, titles and column settings stay, so columnCount is unchanged.
    filas_ = AlmacenFilas(static_cast<int>(nombres_.size()));
    endResetModel();
}

int ModeloDataGrid::rowCount(const QModelIndex& padre) const
{
    // A flat table: any valid parent has no children.
    return padre.isValid() ? 0 : static_cast<int>(filas_.Contar());
}

int ModeloDataGrid::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : static_cast<int>(nombres_.size());
}

bool ModeloDataGrid::Valido(int fila, int columna) const
{
    return fila >= 0 && fila < rowCount() && columna >= 0 && columna < columnCount();
}

VistaValor ModeloDataGrid::Celda(int fila, int columna) const
{
    // Outside the table an empty VistaValor, which ColorFila counts as false.
    return Valido(fila, columna) ? filas_.Celda(static_cast<size_t>(fila), columna) : VistaValor();
}

namespace {

QString TextoMostrado(const VistaValor& valor)
{
    // Text is decoded from its raw UTF-8 bytes; other types use Valor's own text form.
    if (valor.tipo() == Valor::Tipo::Texto) {
        const std::string_view texto = valor.TextoEnBruto();
        return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
    }
    return QString::fromStdString(valor.Texto());
}

}  // namespace

QVariant ModeloDataGrid::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid() || !Valido(indice.row(), indice.column()))
        return {};
    const VistaValor valor = Celda(indice.row(), indice.column());
    const bool marcable = indice.column() == columnaMarcable_;
    switch (rol) {
    case Qt::DisplayRole:
        // The tickable column shows only its box. Nulls show blank and never reach the formatter.
        if (marcable || valor.EsNulo())
            return {};
        if (const Formato& formato = formatos_[static_cast<size_t>(indice.column())])
            return formato(TextoMostrado(valor));
        return TextoMostrado(valor);
    case Qt::CheckStateRole:
        if (!marcable)
            return {};
        return valor.Booleano() ? Qt::Checked : Qt::Unchecked;
    case Qt::ForegroundRole: {
        const QColor color = ColorFila(indice.row());
        return color.isValid() ? QVariant(QBrush(color)) : QVariant();
    }
    // The cell as a typed QVariant: integers as qlonglong, reals as double, text as QString, null
    // as an invalid QVariant.
    case RolValor:
        switch (valor.tipo()) {
        case Valor::Tipo::Nulo:
            return {};
        case Valor::Tipo::Entero:
            return QVariant(static_cast<qlonglong>(valor.Entero()));
        case Valor::Tipo::Real:
            return QVariant(valor.Real());
        case Valor::Tipo::Texto:
            return TextoMostrado(valor);
        }
        return {};
    default:
        return {};
    }
}

QVariant ModeloDataGrid::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion == Qt::Horizontal && rol == Qt::DisplayRole) {
        if (seccion < 0 || seccion >= columnCount())
            return {};
        return titulos_[static_cast<size_t>(seccion)];
    }
    return QAbstractTableModel::headerData(seccion, orientacion, rol);
}

Qt::ItemFlags ModeloDataGrid::flags(const QModelIndex& indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    // Never ItemIsEditable: a cell can only be ticked, not typed into.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (indice.column() == columnaMarcable_)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool ModeloDataGrid::setData(const QModelIndex& indice, const QVariant& valor, int rol)
{
    // Only the tick box changes, and only once the database has taken it.
    if (!indice.isValid() || rol != Qt::CheckStateRole || indice.column() != columnaMarcable_ || !escritor_)
        return false;
    // Any state but Checked, PartiallyChecked included, is sent as unticked.
    const bool marcado = valor.toInt() == Qt::Checked;
    return escritor_(indice.row(), indice.column(), Valor(marcado));
}

void ModeloDataGrid::EstablecerTitulo(int columna, const QString& titulo)
{
    if (columna < 0 || columna >= columnCount())
        return;
    titulos_[static_cast<size_t>(columna)] = titulo;
    // Only the header changes; the cells keep their data.
    emit headerDataChanged(Qt::Horizontal, columna, columna);
}

void ModeloDataGrid::AsignarValor(int fila, int columna, const Valor& valor)
{
    if (!Valido(fila, columna))
        return;
    filas_.Asignar(static_cast<size_t>(fila), columna, valor);
    // The style column may colour the whole row.
    if (columna == columnaEstilo_)
        emit dataChanged(index(fila, 0), index(fila, columnCount() - 1));
    else
        emit dataChanged(index(fila, columna), index(fila, columna));
}

void ModeloDataGrid::EstablecerEstilos(int columna, const QColor& siVerdadero, const QColor& siFalso)
{
    // A column out of range turns styling off (-1); ColorFila then returns an invalid colour and
    // data gives no foreground.
    columnaEstilo_ = columna >= 0 && columna < columnCount() ? columna : -1;
    colorVerdadero_ = siVerdadero;
    colorFalso_ = siFalso;
    // Every row may change colour, so the whole table is marked for ForegroundRole.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ForegroundRole});
}

void ModeloDataGrid::EstablecerFormato(int columna, Formato formato)
{
    if (columna < 0 || columna >= columnCount())
        return;
    formatos_[static_cast<size_t>(columna)] = std::move(formato);
    if (rowCount() > 0)
        emit dataChanged(index(0, columna), index(rowCount() - 1, columna), {Qt::DisplayRole});
}

void ModeloDataGrid::EstablecerColumnaMarcable(int columna)
{
    // Repaints the whole table: the old and the new tick column both change their display and
    // check roles.
    columnaMarcable_ = columna >= 0 && columna < columnCount() ? columna : -1;
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QColor ModeloDataGrid::ColorFila(int fila) const
{
    if (columnaEstilo_ < 0 || fila < 0 || fila >= rowCount())
        return {};
    // A missing value counts as false.
    return Celda(fila, columnaEstilo_).Booleano() ? colorVerdadero_ : colorFalso_;
}
