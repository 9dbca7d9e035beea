#pragma once
// Step 2 of the data wizard: the entity's registered office, columns of its
// TBBSDAGE row, read as a record (T_clsDG) of which a save writes the fields
// changed here. The municipality is typed as its code or found with the
// search; its name and province show beside it. A changed code is checked
// again before it is saved.

#include "tarvolib/Registros.h"
#include "wizard/FormularioAsistente.h"

class EnlaceMunicipio;
class QLabel;
class QLineEdit;

class FrmDat02 : public PantallaFormulario {
    Q_OBJECT
public:
    static constexpr int CAMPOS = 8;
    static constexpr int DATO_MUNICIPIO = 2;

    FrmDat02();

    QLineEdit* Dato(int indice) const { return dato_[indice]; }
    QLabel* Etiqueta(int indice) const { return etiqueta_[indice]; }
    EnlaceMunicipio* Municipio() const { return municipio_; }
    const T_clsDG& Registro() const { return registro_.leido; }

protected:
    Lectura Leer_Registro() override;
    Cod_Grabacion Escribir_Registro() override;
    bool Comprobar_Campos() override;
    void Despues_De_Cargar() override;

private:
    RegistrosFormulario<T_clsDG> registro_;
    QLineEdit* dato_[CAMPOS];
    QLabel* etiqueta_[9];  // the legend is Etiqueta_9
    EnlaceMunicipio* municipio_;
};
