#pragma once
// Step 1 of the data wizard: the entity's legal representatives (TBBSREPR),
// listed here and added, modified or deleted one at a time in FrmDax01. The
// screen itself never writes.

#include "wizard/ListaAsistente.h"

class DataGrid;
class QPushButton;

class FrmDat01 : public PantallaLista {
    Q_OBJECT
public:
    // Columns of GridRepr, in the order of the query.
    enum Columna { COL_FJ = 1, COL_NIF, COL_DISCRIMINANTE, COL_DNI, COL_LETRA, COL_NOMBRE, COL_TIPO };

    FrmDat01();

    DataGrid* GridRepr() const { return Lista(); }
    QPushButton* BotRepr(int indice) const { return botRepr_[indice]; }

    void Cargar_Representantes();

protected:
    void Cargar_Lista() override { Cargar_Representantes(); }
    void Entregar_Fila() override;
    QDialog* Crear_Dialogo() override;

private:
    QPushButton* botRepr_[3];
};
