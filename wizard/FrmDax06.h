#pragma once
// Adds an activity of the entity, changes its description or deletes it (the
// item dialog of step 6), as gsOperacion says, with the activity handed over
// in gsCnaeCodigo and gsCnaeDescripcion.
//
// The code takes three digits and must be a CNAE 93 code; its two
// descriptions show beside it, and the search button finds it by words
// (FrmBuCNAE). The code identifies the activity: locked when modifying, and
// an entity never has two activities with one code (5030, whether the first
// is of earlier years or not).

#include "wizard/DialogoElemento.h"

class QLabel;
class QLineEdit;
class QToolButton;

class FrmDax06 : public DialogoElemento {
    Q_OBJECT
public:
    enum Campo { CODIGO = 0, DESCRIPCION = 1 };

    explicit FrmDax06(QWidget* padre = nullptr);

    QLineEdit* Dato(int indice) const { return dato_[indice]; }
    QLabel* Etiqueta(int indice) const { return etiqueta_[indice]; }
    QToolButton* BotonBuscar() const { return buscar_; }

    // The check of the code when it is left: empty clears the descriptions;
    // not all digits (5021), not three (5033) or a code that is not in the
    // table (5020) refuse it, the last two clearing the descriptions.
    bool Comprobar_Codigo();
    // Shows the code's descriptions; with `mensaje`, says when it is not
    // there (5020). False when it is not.
    bool Buscar_CNAE(const QString& codigo, bool mensaje = true);
    // The search button: the search, and its choice into the code.
    void Buscar_Actividades();

protected:
    void Rellenar_Campos() override;
    bool Comprobar_Campos() override;
    Busqueda Existe_Elemento() override;
    Escritura Grabar_Elemento() override;
    Escritura Borrar_Elemento() override;

private:
    void Mostrar_Descripciones(const QString& texto);

    QLineEdit* dato_[2];
    QLabel* etiqueta_[3];
    QToolButton* buscar_;
};
