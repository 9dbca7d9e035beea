#pragma once
// Adds, modifies or deletes one legal representative of the entity (the
// item dialog of step 1), as gsOperacion says, with the representative
// handed over in gsReprDNI, gsReprLetra, gsReprNombre and gsReprTipo.
//
// The type is kept in a list that is loaded (TBBSTIPRE, ordered by COD_TIP)
// but never shown: a new representative gets the second type ("02"), a
// modified one keeps its own or gets "02" when it had none. The DNI and its
// letter identify the representative: locked when modifying. Leaving the
// DNI or the letter checks the letter against the DNI.

#include "wizard/DialogoElemento.h"

class QComboBox;
class QLabel;
class QLineEdit;

class FrmDax01 : public DialogoElemento {
    Q_OBJECT
public:
    explicit FrmDax01(QWidget* padre = nullptr);

    QLineEdit* Dato(int indice) const { return dato_[indice]; }
    QLabel* Etiqueta(int indice) const { return etiqueta_[indice]; }
    QComboBox* TipRepr() const { return tipRepr_; }

    // The DNI check: a DNI of blanks clears the letter; a letter that is not
    // the DNI's is refused (5019), cleared, and the focus goes to the DNI.
    bool Comprobar_DNI();
    // The type to store: the selected entry's position as two digits.
    QString Tipo_Elegido() const;

protected:
    void Rellenar_Campos() override;
    void Bloquear_Otros(bool bloqueado) override;
    bool Comprobar_Campos() override;
    Busqueda Existe_Elemento() override;
    bool Grabar_Elemento() override;
    bool Borrar_Elemento() override;

private:
    void Cargar_Tipos_Representante();
    void Elegir_Tipo(const QString& codigo);

    QLineEdit* dato_[3];
    QLabel* etiqueta_[3];
    QComboBox* tipRepr_;
};
