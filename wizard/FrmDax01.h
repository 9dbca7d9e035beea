#pragma once
// Adds, modifies or deletes one legal representative of the entity (the
// item dialog of step 1), as gsOperacion says, with the representative
// handed over in gsReprDNI, gsReprLetra, gsReprNombre and gsReprTipo.
//
// The type is chosen in a list (TBBSTIPRE, ordered by COD_TIP) that shows
// under the name, so that a representative without one (taken over so from
// the register, which makes the entity incomplete) can be given one: a new
// representative starts with the second type ("02"), a modified one with its
// own, or "02" when it had none. The DNI and its letter identify the
// representative: locked when modifying. Leaving the DNI or the letter
// checks the letter against the DNI.

#include <optional>
#include <vector>

#include "wizard/DialogoElemento.h"

// A type of representative, in both languages.
struct TipoRepresentante {
    QString castellano;
    QString euskera;
    // In the language in force.
    QString Texto() const;
};

// The types of representative in the order their codes count them ("01" is
// the first); nothing when they cannot be read (the connection helper has
// said why).
std::optional<std::vector<TipoRepresentante>> Tipos_Representante();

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
    Escritura Grabar_Elemento() override;
    Escritura Borrar_Elemento() override;

private:
    void Cargar_Tipos_Representante();
    void Elegir_Tipo(const QString& codigo);

    QLineEdit* dato_[3];
    QLabel* etiqueta_[3];
    QComboBox* tipRepr_;
};
