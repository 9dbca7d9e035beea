#pragma once
// The list control of every screen: a read-only table bound to a database
// file through the library, with its own connection, and a query whose values
// are bound parameters. Rows and columns are numbered from 1, as the screens
// speak of them. One tick-box column may be made editable; a change is
// written through the library at once.

#include <QColor>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "tarvolib/AlmacenFilas.h"
#include "tarvolib/Filas.h"
#include "tarvolib/Valor.h"

class QTableView;
class Recordset;
class ModeloDataGrid;

class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* padre = nullptr);
    ~DataGrid() override;

    // Binds the grid: the connection text (data source and password, as
    // clsAdo05::TextoConexion writes it) and the query with its values.
    // Reads every row, then closes the connection. Column settings are
    // reset. False when the connection or the query failed (the library has
    // reported it); the grid is then empty. The first row becomes current;
    // reading the rows never emits SeleccionCambiada.
    bool Enlazar(const QString& textoConexion, const QString& consulta, const std::vector<Valor>& valores = {});
    // Binds the grid to a library operation that reads its rows, called again
    // by Refrescar; otherwise as above. A grid bound this way writes a change
    // of its editable column only through EstablecerEscritura.
    bool Enlazar(LectorFilas lector);
    // Reads the rows again with the same binding, keeping the column settings
    // (fitted columns are fitted again) and the current row number where it
    // still exists (else the last row).
    bool Refrescar();
    // No rows, no columns and no binding.
    void Vaciar();
    // The binding's query and values (to measure a load against the same
    // query run by the engine alone).
    const QString& Consulta() const { return consulta_; }
    const std::vector<Valor>& Valores() const { return valores_; }

    int ContarFilas() const;
    int ContarColumnas() const;
    QString NombreColumna(int columna) const;   // the query's column name
    int ColumnaPorNombre(const QString& nombre) const;  // 0 when absent

    // Current row: 1-based, 0 when there is none. Setting it selects the row
    // and scrolls to it; a row out of range is ignored.
    int FilaActual() const;
    void EstablecerFilaActual(int fila);

    // Values of the current row (Null when there is none) or of any row.
    Valor ValorColumna(int columna) const;
    Valor ValorColumna(int fila, int columna) const;

    // Column set-up.
    void EstablecerTitulo(int columna, const QString& titulo);
    QString Titulo(int columna) const;
    void EstablecerAnchoTwips(int columna, int twips);  // 15 twips a pixel
    void EstablecerAncho(int columna, int pixeles);
    int Ancho(int columna) const;  // 0 while the column is hidden
    void AjustarAlContenido(int columna);
    void EstablecerVisible(int columna, bool visible);
    bool EsVisible(int columna) const;
    // Width of the area the columns share (the grid without its frame, row
    // headers and scroll bar), in pixels.
    int AnchoUtil() const;

    // Row headers: a narrow column left of the rows that numbers them.
    // Hidden unless a screen shows them.
    void MostrarCabecerasFila(bool mostrar);
    bool CabecerasFila() const;
    // The width the row headers take with up to `filas` rows (0 while hidden).
    int AnchoCabecerasFila(int filas) const;

    // How the values of a column show: `formato` turns the text read into
    // the text shown (the value itself stays as read). Forgotten when the
    // grid is bound to other columns.
    void EstablecerFormato(int columna, std::function<QString(const QString&)> formato);

    // Row styles: the text colour of each row chosen by a Boolean column
    // (a missing value counts as false), and the colour of the selected row.
    // The selected row is painted on a pale tint of its colour, with its text
    // in a shade of that colour that reads on the tint (contrast 4.5:1); with
    // no selection colour, on a light grey in a readable shade of its own.
    void EstablecerEstilos(int columnaBooleana, const QColor& siVerdadero, const QColor& siFalso);
    void EstablecerColorSeleccion(const QColor& color);
    QColor ColorSeleccion() const;
    // As painted, selection included.
    QColor ColorTexto(int fila) const;
    QColor ColorFondo(int fila) const;

    // The one column shown as a tick box that the user can change in place.
    // The change is stored in the bound query's row at once: the query is
    // read again, the row with the same values found and the column stored
    // through the library's recordset (a single-table column, also through a
    // view). A failure is reported through the library's notifier and the
    // old value stays shown. 0 makes no column editable.
    void EstablecerColumnaEditable(int columna);
    // Who stores a change of the editable column in place of the grid's own
    // write through its query: given the row and column (1-based) and the
    // new value, true when it is stored (a refusal has been said by it).
    using Escritura = std::function<bool(int fila, int columna, const Valor& valor)>;
    void EstablecerEscritura(Escritura escritura) { escritura_ = std::move(escritura); }
    // What a tick in the editable column does (as the user's click does);
    // true when the value is stored. Nothing is written when it is unchanged.
    bool CambiarValor(int fila, int columna, bool valor);

    QTableView* Vista() const { return vista_; }

signals:
    void SeleccionCambiada();
    // A key released in the grid (Qt::Key codes).
    void TeclaSoltada(int tecla);
    void ValorCambiado(int fila, int columna);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Reads the bound query into the model; `conservar` keeps the column settings.
    bool Cargar(bool conservar);
    // Opens the bound query on its own connection, hands its rows to `usar`
    // and closes both. False when the connection or the query failed (the
    // library has reported it) or when `usar` answers false.
    bool ConConsulta(const std::function<bool(Recordset&)>& usar) const;
    bool Leer(std::vector<QString>& nombres, AlmacenFilas& filas) const;
    bool Guardar(int fila, int columna, const Valor& valor);
    bool Columna(int columna) const { return columna >= 1 && columna <= ContarColumnas(); }
    int PrimeraColumnaVisible() const;  // 0-based; 0 when none shows
    bool Seleccionada(int fila) const;

    ModeloDataGrid* modelo_;
    QTableView* vista_;
    QString textoConexion_;
    QString consulta_;
    std::vector<Valor> valores_;
    LectorFilas lector_;
    Escritura escritura_;
    QColor colorSeleccion_;  // invalid: none
    std::vector<bool> ajustadas_;  // columns fitted to their content, fitted again on Refrescar
    bool cargando_ = false;        // no selection signal while the rows are read
};
