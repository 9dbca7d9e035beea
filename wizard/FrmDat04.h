#pragma once
// Step 4 of the data wizard: the person responsible for notifications (DNI,
// its letter, name) and the address notifications go to, the entity's
// TBBSPECO row read as a record (T_clsPC) of which a save writes the fields
// changed here (an entity without the row gets it). Two "Recuperar" buttons
// fill a section from what is recorded: the person from a representative
// picked in FrmREPR, the address from the stored registered office.
//
// The DNI and its letter are checked when either is left and again before
// they are written, since Anterior and a copied representative pass by the
// check on leaving: a wrong letter then stops the step with message 5019
// (letter cleared, focus in the DNI), as leaving the field would have; a
// second press goes on with the letter empty. A DNI or letter of blanks only
// is written as the empty text, which the completeness check counts as
// missing. A changed municipality code is checked again before it is saved.

#include "tarvolib/Registros.h"
#include "wizard/FormularioAsistente.h"

class EnlaceMunicipio;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmDat04 : public PantallaFormulario {
    Q_OBJECT
public:
    static constexpr int CAMPOS = 3 + BloqueDomicilio::CAMPOS;
    enum { DATO_DNI = 0, DATO_LETRA = 1, DATO_NOMBRE = 2, DATO_DOMICILIO = 3 };
    static constexpr int DATO_MUNICIPIO = DATO_DOMICILIO + BloqueDomicilio::MUNICIPIO;

    FrmDat04();

    QLineEdit* Dato(int indice) const;
    // Etiqueta_0 and 1 the person's, 2 to 9 the address's (the province's
    // sixth), 10 and 11 the hints, 12 and 13 the legends.
    QLabel* Etiqueta(int indice) const;
    EnlaceMunicipio* Municipio() const { return domicilio_.municipio; }
    QPushButton* RecuperarPersona() const { return BotonPropio(0); }
    QPushButton* RecuperarDomicilio() const { return BotonPropio(1); }
    const T_clsPC& Registro() const { return registro_.leido; }

    // Button 2: the person from the representative picked in FrmREPR.
    void Recuperar_Representante();
    // Button 3: the address from the registered office as now stored;
    // nothing when it cannot be read.
    void Recuperar_Domicilio_Social();
    // The DNI check, on leaving the DNI or its letter.
    bool Comprobar_DNI();

protected:
    Lectura Leer_Registro() override;
    Cod_Grabacion Escribir_Registro() override;
    bool Comprobar_Campos() override;
    void Despues_De_Cargar() override;

private:
    RegistrosFormulario<T_clsPC> registro_;
    QLineEdit* persona_[3];
    QLabel* etiqueta_[2];
    BloqueDomicilio domicilio_;
};
