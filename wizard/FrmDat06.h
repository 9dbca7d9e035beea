#pragma once
// Step 6 of the data wizard: the entity's activities (TBBSCNAE), each a CNAE
// 93 code with the entity's own description; those declared in earlier years
// in green and fixed, those of this application in blue. Below the list, the
// selected activity's code with its CNAE 93 descriptions, and its own
// description. Activities are added, modified and deleted in FrmDax06.

#include "wizard/ListaAsistente.h"

class DataGrid;
class QLabel;
class QPushButton;

class FrmDat06 : public PantallaLista {
    Q_OBJECT
public:
    // Columns of GridCNAE: those of TBBSCNAE in its order.
    enum Columna { COL_FJ = 1, COL_NIF, COL_DISCRIMINANTE, COL_CODIGO, COL_DESCRIPCION, COL_REEF };

    FrmDat06();

    DataGrid* GridCNAE() const { return Lista(); }
    QPushButton* BotCNAE(int indice) const { return botCNAE_[indice]; }
    QLabel* Etiqueta(int indice) const { return etiqueta_[indice]; }

    void Cargar_Actividades();
    // Etiqueta(2): the code, " - " and its two CNAE 93 descriptions; empty
    // when the code is not in the table or the table cannot be read.
    void Mostrar_CNAE(const QString& codigo);

protected:
    void Cargar_Lista() override { Cargar_Actividades(); }
    void Entregar_Fila() override;
    QDialog* Crear_Dialogo() override;
    void Evaluar_Seleccion() override;

private:
    QPushButton* botCNAE_[3];
    QLabel* etiqueta_[6];
};
