/*
 * Lists the entity's representatives in name, D.N.I. and letter columns and turns the current row
 * into the chosen representative.
 */
#include "wizard/FrmREPR.h"

#include "controls/DataGrid.h"
#include "controls/MessageDialog.h"
#include "shell/Consultas.h"
#include "shell/Mensajes.h"
#include "shell/ModVar.h"
#include "tarvolib/clsTARVO.h"

namespace {

const DefinicionBusqueda REPRESENTANTES{
    "FrmREPR",
    "GridRE",
    {"REPRESENTANTES DE LA ENTIDAD", "ERAKUNDEAREN ORDEZKARIAK"},
    {"RELACIÓN", "ZERRENDA"},
    {},
    {{{"NOMBRE", "IZENA"}, 4500}, {{"D.N.I.", "NAN"}, 1500}, {{"LETRA", "LETRA"}, 700}},
    true,
    true,
};

constexpr int SIN_DNI_TITULO = 6001;  // "Datos incompletos."
constexpr int SIN_DNI_TEXTO = 5014;   // "Debe introducir el DNI del Representante."

}  // namespace

FrmREPR::FrmREPR(QWidget* padre) : DialogoBusqueda(REPRESENTANTES, padre) {}

LectorFilas FrmREPR::Lector() const { return Lector_Entidad(&clsTARVO::Leer_Representantes_Por_DNI); }

bool FrmREPR::Elegir()
{
    // An empty list returns false without any message.
    if (Lista()->ContarFilas() == 0)
        return false;
    const QString dni = Valor_Actual(COL_DNI);
    // A DNI of blanks only is none.
    if (dni.trimmed().isEmpty()) {
        Mensaje(SIN_DNI_TITULO, SIN_DNI_TEXTO, MessageDialog::AVISO, MessageDialog::ACEPTAR);
        return false;
    }
    // The globals are set only after the D.N.I. check, so a refused row leaves the values of any
    // earlier choice as they were.
    gsReprElegidoNombre = Valor_Actual(COL_NOMBRE);
    gsReprElegidoDNI = dni;
    gsReprElegidoLetra = Valor_Actual(COL_LETRA);
    gbReprElegido = true;
    return true;
}
