#pragma once
// Step 7, the last of the data wizard: the documents the entity has to
// present (its TBBSDOCU rows through the query CONENDOC), each with its
// description in the user's language and the box "ENTREGADO" that the user
// ticks for a document delivered before. A tick is stored the moment it is
// made (a click, or the space bar on the row), so nothing is pending when
// the screen is left by Anterior or Pantalla principal. It is stored only
// while the entity is there: for one another user has deleted, nothing is
// written, the user is told and goes back to the entity list.

#include "wizard/Asistente.h"

class DataGrid;
class QLabel;

class FrmDat07 : public PantallaAsistente {
    Q_OBJECT
public:
    // Columns of GridDoc: those of CONENDOC in its order.
    enum Columna {
        COL_FJ = 1, COL_NIF, COL_DISCRIMINANTE, COL_CODIGO, COL_DESCRIPCION_C, COL_DESCRIPCION_E, COL_ENTREGADO
    };

    FrmDat07();

    DataGrid* GridDoc() const { return grid_; }
    QLabel* Etiqueta(int indice) const { return indice == 0 ? etiqueta_ : nullptr; }

    void Cargar_Documentos();
    // Stores the tick of row `fila` through the library; true when stored.
    bool Marcar_Entregado(int fila, bool entregado);

    void Cargar() override { Cargar_Documentos(); }
    // Ticks are stored as they are made: nothing is left to write.
    bool Grabar_Datos() override { return true; }
    QWidget* Primer_Campo() const override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    DataGrid* grid_;
    QLabel* etiqueta_;
};
