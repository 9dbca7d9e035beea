#pragma once
// The wizard's lookup dialogs (municipality, activity, representative) as one
// searchable list: a caption bar, optional filter fields with a search
// button, a caption bar over the result list, the list, and Seleccionar /
// Cancelar. Every text is the dialog's own, fixed in Spanish and Basque (not
// from the catalogue), chosen by gsIdioma.
//
// A lookup gives its definition and implements:
//   Lector()   the library operation that reads the list for the filters
//              as typed (their texts its bound values)
//   Elegir()   hands the current row back through its hand-over fields and
//              answers true to close; false keeps the dialog open (after
//              saying why, if it should)
// and reads the filters with Filtro(i). The list is loaded on opening when
// `cargarAlAbrir`, otherwise by Buscar (Boton(2), or Enter in a filter
// field). A search that finds nothing says so inside the list.
//
// Controls: Etiqueta_i and the filter fields (named by the definition),
// Boton_0 Seleccionar, Boton_1 Cancelar, Boton_2 Buscar (when there are
// filters), the list named by the definition, caption bars BarraTitulo and
// BarraResultado, the label SinResultados.

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "tarvolib/Filas.h"

class CaptionBar;
class DataGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// A text of the dialog in both languages.
struct TextoFijo {
    const char* castellano;
    const char* euskera;
    QString Texto() const;  // by gsIdioma: "C" Spanish, anything else Basque
};

struct FiltroBusqueda {
    const char* nombre;  // the field's object name
    TextoFijo etiqueta;
    int longitud;        // maximum length
};

struct ColumnaBusqueda {
    TextoFijo cabecera;
    int anchoTwips;      // 0: hidden
};

struct DefinicionBusqueda {
    const char* nombre;       // the dialog's object name
    const char* lista;        // the list's object name
    TextoFijo titulo;         // caption bar at the top (and window caption)
    TextoFijo resultado;      // caption bar over the list
    std::vector<FiltroBusqueda> filtros;
    std::vector<ColumnaBusqueda> columnas;  // in the order of the list's columns
    bool cargarAlAbrir;
    bool cabecerasFila;       // the list shows row headers
};

class DialogoBusqueda : public QDialog {
    Q_OBJECT
public:
    DialogoBusqueda(const DefinicionBusqueda& definicion, QWidget* padre = nullptr);

    DataGrid* Lista() const { return lista_; }
    QLineEdit* Filtro(int indice) const { return filtros_.at(static_cast<size_t>(indice)); }
    QLabel* Etiqueta(int indice) const { return etiquetas_.at(static_cast<size_t>(indice)); }
    QPushButton* Boton(int indice) const { return boton_.at(static_cast<size_t>(indice)); }
    // Shown over the empty list after a search that found nothing.
    QLabel* SinResultados() const { return sinResultados_; }

    // Reads the list and shows its rows (Buscar).
    void Buscar();
    // Seleccionar.
    void Seleccionar();

    // The current row's value of a column (1-based), as text; empty when
    // there is no row.
    QString Valor_Actual(int columna) const;

protected:
    virtual LectorFilas Lector() const = 0;
    virtual bool Elegir() = 0;


private:
    void Configurar_Columnas();

    DefinicionBusqueda definicion_;
    CaptionBar* barraTitulo_;
    CaptionBar* barraResultado_;
    std::vector<QLabel*> etiquetas_;
    std::vector<QLineEdit*> filtros_;
    DataGrid* lista_;
    QLabel* sinResultados_;
    std::vector<QPushButton*> boton_;
};

// The button beside a field that opens a lookup: the search icon, the name
// `nombre` for screen readers and as its tip, the focus taken on a click.
// Reaching it runs no check of the field (the lookup is the way to mend what
// the check refuses); going on from it to anything but the field runs
// `comprobar` after all, and a refusal sends the focus back to the field.
QToolButton* Crear_Boton_Busqueda(QWidget* padre, QLineEdit* campo, const QString& nombre,
                                  std::function<bool()> comprobar);
