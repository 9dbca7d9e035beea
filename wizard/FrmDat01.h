#pragma once
// Step 1 of the data wizard: the entity's legal representatives (TBBSREPR),
// listed here and added, modified or deleted one at a time in FrmDax01. The
// screen itself never writes. The list shows each one's type, and a
// representative that lacks its letter, name or type (which keeps the entity
// incomplete) in dark red, "(sin indicar)" in place of a missing type:
// Modificar gives it one.

#include <vector>

#include "wizard/FrmDax01.h"
#include "wizard/ListaAsistente.h"

class DataGrid;
class QPushButton;

class FrmDat01 : public PantallaLista {
    Q_OBJECT
public:
    // Columns of GridRepr, in the order of the query.
    enum Columna { COL_FJ = 1, COL_NIF, COL_DISCRIMINANTE, COL_DNI, COL_LETRA, COL_NOMBRE, COL_TIPO, COL_INCOMPLETO };

    FrmDat01();

    DataGrid* GridRepr() const { return Lista(); }
    QPushButton* BotRepr(int indice) const { return botRepr_[indice]; }

    void Cargar_Representantes();
    // What the list shows for a type code: its description, "(sin indicar)"
    // for none, the code itself when it counts no type.
    QString Descripcion_Tipo(const QString& codigo) const;

protected:
    void Cargar_Lista() override { Cargar_Representantes(); }
    void Entregar_Fila() override;
    QDialog* Crear_Dialogo() override;

private:
    QPushButton* botRepr_[3];
    // The types' descriptions, read once (empty when they cannot be read).
    std::vector<TipoRepresentante> tipos_;
};
