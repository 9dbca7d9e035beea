#pragma once
// Step 3 of the data wizard: the entity's tax address, columns of its
// TBBSDAGE row, read and saved like the registered office of step 2.
// "Recuperar" copies the registered office as it was stored when the screen
// opened (step 2 writes before step 3 opens).

#include "tarvolib/Registros.h"
#include "wizard/FormularioAsistente.h"

class EnlaceMunicipio;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmDat03 : public PantallaFormulario {
    Q_OBJECT
public:
    static constexpr int CAMPOS = BloqueDomicilio::CAMPOS;
    static constexpr int DATO_MUNICIPIO = BloqueDomicilio::MUNICIPIO;

    FrmDat03();

    QLineEdit* Dato(int indice) const { return domicilio_.dato[indice]; }
    // Etiqueta_0 to Etiqueta_7 the fields' (the province's fourth), 8 the
    // hint, 9 the legend.
    QLabel* Etiqueta(int indice) const;
    EnlaceMunicipio* Municipio() const { return domicilio_.municipio; }
    QPushButton* BotonRecuperar() const { return BotonPropio(0); }
    const T_clsDG& Registro() const { return registro_.leido; }

    // Fills the tax address from the registered office of the record read
    // on opening; nothing when that read failed (the record is empty).
    void Recuperar_Domicilio_Social();

protected:
    Lectura Leer_Registro() override;
    Cod_Grabacion Escribir_Registro() override;
    bool Comprobar_Campos() override;
    void Despues_De_Cargar() override;

private:
    RegistrosFormulario<T_clsDG> registro_;
    BloqueDomicilio domicilio_;
};
