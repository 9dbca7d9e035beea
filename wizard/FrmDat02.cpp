/*
 * Builds step 2's form for the registered office: eight fields bound through registro_ to members
 * of a T_clsDG record, laid out in a grid, with the municipality field tied to an EnlaceMunicipio.
 * CAMPOS_SOCIAL gives each field its record member, whether it is marked as required, and its
 * input filter. Reading fills registro_.leido, and saving passes registro_ to
 * Grabar_Cambios_Entidad_Actual. A changed municipality code is checked before saving, and after
 * loading the municipality labels are filled without messages.
 */
#include "wizard/FrmDat02.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "shell/DisposicionIDen.h"
#include "wizard/FrmBuMun.h"

namespace {

// One row of the field table: a member of T_clsDG, the required marker for Colocar_Campo and the
// filter for Crear_Campo.
struct CampoDomicilio {
    std::string T_clsDG::*miembro;
    bool obligatorio;
    FiltroCampo filtro;
};

// Dato_0 to Dato_7, top to bottom; their labels are catalogue texts 552 to
// 560 (the province, 555, shows no field).
const CampoDomicilio CAMPOS_SOCIAL[FrmDat02::CAMPOS] = {
    {&T_clsDG::DAGEDOMSOCIAL, true, FiltroCampo::Mayusculas},
    {&T_clsDG::DAGECPOSSOCIAL, true, FiltroCampo::Mayusculas},
    {&T_clsDG::DAGEMUNSOCIAL, true, FiltroCampo::Mayusculas},
    {&T_clsDG::DAGEWEBSOCIAL, false, FiltroCampo::Ninguno},  // an address keeps its case
    {&T_clsDG::DAGEEMAILSOCIAL, false, FiltroCampo::Correo},
    {&T_clsDG::DAGETFNOSOCIAL, true, FiltroCampo::Mayusculas},
    {&T_clsDG::DAGETFNOSOCIAL2, false, FiltroCampo::Mayusculas},
    {&T_clsDG::DAGEFAXSOCIAL, false, FiltroCampo::Mayusculas},
};

}  // namespace

FrmDat02::FrmDat02() : PantallaFormulario(2)
{
    // Nine labels, texts 552 to 560; index 3 (text 555) is the province label with no field of its
    // own.
    for (int i = 0; i < 9; ++i)
        etiqueta_[i] = Crear_Etiqueta(i, 552 + i);
    for (int i = 0; i < CAMPOS; ++i) {
        const CampoDomicilio& c = CAMPOS_SOCIAL[i];
        dato_[i] = Crear_Campo(i, registro_(c.miembro), c.filtro);
    }
    // After a choice in the search, the focus goes to the field after the municipality, dato_[3].
    municipio_ = new EnlaceMunicipio(dato_[DATO_MUNICIPIO], dato_[DATO_MUNICIPIO + 1], Marco());

    QGridLayout* rejilla = Crear_Rejilla();
    int fila = 0;
    for (int i = 0; i < CAMPOS; ++i) {
        // Labels after the municipality's province label are one further on.
        QLabel* etiqueta = etiqueta_[i < 3 ? i : i + 1];
        if (i == DATO_MUNICIPIO) {
            Colocar_Municipio(rejilla, fila, etiqueta, etiqueta_[3], dato_[i], municipio_, true);
            // The municipality uses etiqueta_[2] and etiqueta_[3] and takes two grid rows, so fila
            // moves on by 2.
            fila += 2;
        } else {
            Colocar_Campo(rejilla, fila++, etiqueta, dato_[i], CAMPOS_SOCIAL[i].obligatorio);
        }
    }
    rejilla->setRowStretch(fila++, 1);
    rejilla->addWidget(Crear_Leyenda(Marco(), 9), fila, 0, 1, 3);

    // The search button follows the municipality code in the tab order, before the fourth field.
    std::vector<QWidget*> orden{dato_[0], dato_[1], dato_[2], municipio_->BotonMun()};
    orden.insert(orden.end(), dato_ + 3, dato_ + CAMPOS);
    orden.insert(orden.end(), {BotonAnterior(), BotonPantallaPrincipal(), BotonSiguiente()});
    Encadenar_Tabulacion(orden);
}

Lectura FrmDat02::Leer_Registro()
{
    const Lectura lectura = Leer_Entidad_Actual(registro_.leido);
    // Called whether or not the read succeeded.
    registro_.Leido();
    return lectura;
}

Cod_Grabacion FrmDat02::Escribir_Registro() { return Grabar_Cambios_Entidad_Actual(registro_); }

bool FrmDat02::Comprobar_Campos() { return Comprobar_Municipio_Cambiado(dato_[DATO_MUNICIPIO], municipio_); }

// false: on loading, an unknown code only clears the labels, with no message and no change of
// focus.
void FrmDat02::Despues_De_Cargar() { municipio_->Buscar_Municipio(dato_[DATO_MUNICIPIO]->text(), false); }
