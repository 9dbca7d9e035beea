#pragma once
// The list steps of the wizard (representatives, bank accounts,
// activities): the stored rows of one table for the entity, changed only
// through an item dialog that writes at once.
//
// A list screen hands its grid over with Establecer_Lista and connects its
// Añadir / Modificar / Borrar buttons to Operar(OPERACION_...). Operar runs
// the list side of the item-dialog convention: nothing on an empty list
// (but for Añadir), Permitir may refuse the current row, gsOperacion and the
// hand-over fields (Entregar_Fila) are set, the dialog (Crear_Dialogo) runs
// modally, and the list is reloaded whatever happened in it, unless the
// dialog found the entity gone (the user is told and goes back to the
// entity list). The selection is
// evaluated again (Evaluar_Seleccion) after every load and whenever the user
// moves it, so that button states never belong to a row no longer selected.
//
// Lists that hold rows of earlier years (validated bank accounts, activities
// declared before) name the Boolean column that marks them with
// Proteger_Anteriores: such rows show in green and the others in blue (the
// selected row keeping its kind's colour), the buttons named there are
// disabled while such a row is selected, and only adding is allowed on it.

#include <QColor>

#include <functional>
#include <vector>

#include "wizard/Asistente.h"

class DataGrid;
class QDialog;
class QLabel;
class QVBoxLayout;

class PantallaLista : public PantallaAsistente {
    Q_OBJECT
public:
    using PantallaAsistente::PantallaAsistente;

    // Loads the list and evaluates the selection.
    void Cargar() override;
    QWidget* Primer_Campo() const override;

    DataGrid* Lista() const { return lista_; }

    // The list side of the item-dialog convention for `operacion`
    // (OPERACION_ANADIR, OPERACION_MODIFICAR, OPERACION_BORRAR).
    void Operar(const QString& operacion);

    // Whether the current row is one of earlier years (see Proteger_Anteriores).
    bool Fila_Anterior() const;

protected:
    // The grid; moving its selection (click, up, down, Enter) evaluates it.
    void Establecer_Lista(DataGrid* lista);
    // Rows whose Boolean `columna` is true are of earlier years; `botones`
    // act on the current row and are disabled on them.
    void Proteger_Anteriores(int columna, std::vector<QPushButton*> botones);

    // One button of the column beside the list: its caption (catalogue key),
    // its icon resource and what a press does.
    struct BotonLista {
        int clave;
        const char* icono;
        std::function<void()> accion;
    };
    // The column of buttons beside the list, top to bottom, named
    // `nombre`_0, _1...; `botones` receives them in that order.
    QVBoxLayout* Crear_Botones(const QString& nombre, const std::vector<BotonLista>& definicion,
                               QPushButton** botones);

    virtual void Cargar_Lista() = 0;
    // Copies the current row's values into the list's hand-over fields.
    virtual void Entregar_Fila() = 0;
    // The item dialog, parented to the screen; it reads gsOperacion.
    virtual QDialog* Crear_Dialogo() = 0;
    // Whether the operation may run on the current row (rows of earlier
    // years, validated accounts...); a refusal says why itself.
    virtual bool Permitir(const QString& operacion) { Q_UNUSED(operacion); return true; }
    // Button states and colours for the selected row.
    virtual void Evaluar_Seleccion() {}

private:
    void Recargar();
    void Evaluar();

    DataGrid* lista_ = nullptr;
    int columnaAnterior_ = 0;
    std::vector<QPushButton*> botonesFila_;
};

// The colours of rows of earlier years and of rows of this application.
QColor Color_Anteriores();  // RGB(48, 152, 64)
QColor Color_Nuevas();      // RGB(89, 122, 234)

// One line of a list's colour legend: the square `shape` (its object name)
// filled with `color`, and `etiqueta` in bold, in a shade of the colour that
// reads on the screen.
QWidget* Crear_Leyenda_Color(QWidget* padre, const char* shape, QLabel* etiqueta, const QColor& color);
