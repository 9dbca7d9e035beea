#pragma once
// The rows of a DataGrid as read from its query, kept as the engine's values
// (Null distinct from the empty text) in the compact store the recordset
// handed over. Indices here are 0-based, as Qt's.

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <functional>
#include <vector>

#include "tarvolib/AlmacenFilas.h"
#include "tarvolib/Valor.h"

class ModeloDataGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    // The value as read: an invalid QVariant for Null, else qlonglong, double or QString.
    static constexpr int RolValor = Qt::UserRole;

    // Stores a new value of the tick-box column; true when it reached the database.
    using Escritor = std::function<bool(int fila, int columna, const Valor& valor)>;

    explicit ModeloDataGrid(QObject* padre = nullptr);

    // Replaces every row and column; captions become the column names and the
    // styles and the tick-box column are forgotten unless `conservar` is set
    // and the columns are the same.
    void Cargar(std::vector<QString> nombres, AlmacenFilas filas, bool conservar);
    void Vaciar();
    // Lets the rows go, keeping the columns and their settings: done before
    // a new read, so that the old rows and the new never take memory together.
    void SoltarFilas();

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol = Qt::EditRole) override;

    const QString& Nombre(int columna) const { return nombres_[static_cast<size_t>(columna)]; }
    QString Titulo(int columna) const { return titulos_[static_cast<size_t>(columna)]; }
    void EstablecerTitulo(int columna, const QString& titulo);

    // Null outside the rows and columns.
    Valor ValorEn(int fila, int columna) const { return Valor(Celda(fila, columna)); }
    VistaValor Celda(int fila, int columna) const;
    const AlmacenFilas& Contenido() const { return filas_; }
    // Shows a value that has been stored already.
    void AsignarValor(int fila, int columna, const Valor& valor);

    // How a column's values show (a null function: as read); forgotten,
    // like the styles, when the columns change.
    using Formato = std::function<QString(const QString& texto)>;
    void EstablecerFormato(int columna, Formato formato);

    // Text colour of each row by a Boolean column (-1: none).
    void EstablecerEstilos(int columna, const QColor& siVerdadero, const QColor& siFalso);
    QColor ColorFila(int fila) const;  // invalid when no style applies

    // The tick-box column (-1: none) and what stores its changes.
    void EstablecerColumnaMarcable(int columna);
    int ColumnaMarcable() const { return columnaMarcable_; }
    void EstablecerEscritor(Escritor escritor) { escritor_ = std::move(escritor); }

private:
    bool Valido(int fila, int columna) const;

    std::vector<QString> nombres_;
    std::vector<QString> titulos_;
    AlmacenFilas filas_;
    int columnaEstilo_ = -1;
    QColor colorVerdadero_;
    QColor colorFalso_;
    int columnaMarcable_ = -1;
    Escritor escritor_;
    std::vector<Formato> formatos_;
};
