#pragma once
// Step 5 of the data wizard: the entity's active bank accounts (TBBSCUBA),
// validated ones of earlier years in green, new ones in blue, each with its
// IBAN. Accounts are added and removed in FrmDax05 (never modified: the
// Modificar button stays hidden); a new account's creditor form is printed
// from here. A validated account can be neither removed nor printed.

#include "wizard/ListaAsistente.h"

class DataGrid;
class QLabel;
class QPushButton;

class FrmDat05 : public PantallaLista {
    Q_OBJECT
public:
    // Columns of GridCuba: those of TBBSCUBA in its order, then the IBAN.
    enum Columna {
        COL_FJ = 1, COL_NIF, COL_DISCRIMINANTE, COL_NCU, COL_CEF, COL_CS, COL_DIGC, COL_NCB, COL_CGAS, COL_ACT,
        COL_IBAN
    };

    FrmDat05();

    DataGrid* GridCuba() const { return Lista(); }
    QPushButton* BotCuen(int indice) const { return botCuen_[indice]; }
    QLabel* Etiqueta(int indice) const;

    void Cargar_Cuentas();

    // The creditor form of the selected new account in the print preview;
    // with `rutaPdf`, written to that PDF file instead. Nothing on an empty
    // list or a validated account; false when nothing was printed.
    bool Imprimir_Ficha(const QString& rutaPdf = {});

protected:
    void Cargar_Lista() override { Cargar_Cuentas(); }
    void Entregar_Fila() override;
    QDialog* Crear_Dialogo() override;

private:
    QPushButton* botCuen_[4];
    QLabel* etiqueta_[3];
};
