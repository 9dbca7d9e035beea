#pragma once
// Adds or removes one bank account of the entity (the item dialog of step 5),
// as gsOperacion says; for removing, the account comes in gsCuentaCEF,
// gsCuentaCS, gsCuentaDIGC, gsCuentaNCB, glCuentaNCU and gbCuentaCGAS.
//
// The four codes take digits only; Enter moves on as Tab does. Leaving a
// field checks it (digits, full length) and, once all four are filled, the
// two check digits; accepting checks them all again before anything is
// written. Adding an account the entity has already: a validated one
// (withdrawn or not) is restored under its own number, a new one is refused
// (5028). Removing withdraws a validated account and deletes a new one.
//
// Under the codes, as the bank code is typed, the bank's name from the Bank
// of Spain's register (LblBANCO) and, for a code the register does not know
// or a bank withdrawn before the programme's year, a notice (LblAVISOBANCO).
// Neither refuses anything; without the register (an older installation)
// both stay empty.

#include <optional>

#include "tarvolib/Conexion.h"
#include "wizard/DialogoElemento.h"

class QLabel;
class QLineEdit;

class FrmDax05 : public DialogoElemento {
    Q_OBJECT
public:
    enum Campo { ENTIDAD = 0, SUCURSAL = 1, DC = 2, CUENTA = 3 };

    explicit FrmDax05(QWidget* padre = nullptr);

    QLineEdit* Dato(int indice) const { return dato_[indice]; }
    QLabel* Etiqueta(int indice) const { return etiqueta_[indice]; }
    QLabel* LblBANCO() const { return banco_; }
    QLabel* LblAVISOBANCO() const { return avisoBanco_; }

    // The check of field `campo` when it is left: false (after the message)
    // when it is refused; a wrong D.C. is emptied.
    bool Comprobar_Campo(int campo);

    // Whether the entity has an account with the four codes typed, active or
    // withdrawn; when found, glCuentaNCU and gbCuentaCGAS take its values.
    // Nothing when the look-up failed.
    std::optional<bool> Existe_Cuenta();
    // Stores the account through the library, which checks the entity in the
    // same write transaction: an account the entity has already is made
    // active again when it is validated, a new one is stored under the next
    // number (glCuentaNCU), taken and used under one lock so that two users
    // adding an account at once get two numbers. The same account recorded
    // meanwhile as new is refused (5028); another user's save in the way
    // past the wait is said in the user's language.
    Escritura Grabar_Cuenta();
    // Withdraws (validated) or deletes (new) account glCuentaNCU.
    Escritura Borrar_Cuenta();

protected:
    void Rellenar_Campos() override;
    bool Comprobar_Campos() override;
    Busqueda Existe_Elemento() override;
    Escritura Grabar_Elemento() override;
    Escritura Borrar_Elemento() override { return Borrar_Cuenta(); }

private:
    // The bank of the code in the field, from the register, into the labels.
    void Mostrar_Banco();
    // A store the engine refused, told to the user.
    void Informar_Fallo(const ErrorMotor& error);
    // Digits and length of one field, with its message when refused.
    bool Comprobar_Formato(int campo);
    // The check digits against the other three codes, once all four are
    // numbers; a wrong D.C. is refused (5026) and emptied.
    bool Comprobar_Digitos_Control();

    QLineEdit* dato_[4];
    QLabel* etiqueta_[4];
    QLabel* banco_;
    QLabel* avisoBanco_;
};
