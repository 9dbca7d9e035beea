#include "wizard/FrmBuCNAE.h"

#include <QLineEdit>

#include "controls/DataGrid.h"
#include "controls/MessageDialog.h"
#include "shell/Mensajes.h"
#include "shell/ModVar.h"
#include "tarvolib/clsTARVO.h"

namespace {

// The description column takes the width of the list but for the code and
// the room of the scroll bar; the other language's description is hidden.
const DefinicionBusqueda ACTIVIDADES{
    "FrmBuCNAE",
    "GridCNAE",
    {"Búsqueda de Actividad", "Jardueraren bilaketa"},
    {"Resultado de la búsqueda", "Bilaketaren emaitza"},
    {{"TxtDescrip", {"Descripción", "Deskribapena"}, 50}},
    {{{"CÓDIGO", "KODEA"}, 800}, {{"DESCRIPCIÓN", "DESKRIBAPENA"}, 7000}, {{"", ""}, 0}},
    false,
    false,
};

// A code without CNAE93DG cannot be chosen: "Datos incompletos." and own text 7061.
constexpr int SIN_DESCRIPCION_TITULO = 6001;
constexpr int SIN_DESCRIPCION_TEXTO = 7061;

// CNAE93DG holds the Spanish description, CNAE93DE the Basque one.
bool En_Castellano() { return gsIdioma == QLatin1String("C"); }

}  // namespace

FrmBuCNAE::FrmBuCNAE(QWidget* padre) : DialogoBusqueda(ACTIVIDADES, padre) {}

QString FrmBuCNAE::Titulo() { return ACTIVIDADES.titulo.Texto(); }

LectorFilas FrmBuCNAE::Lector() const
{
    // The text as typed, found as it stands; one of blanks only asks nothing.
    const QString filtro = TxtDescrip()->text();
    return [texto = filtro.trimmed().isEmpty() ? std::string() : filtro.toStdString(), castellano = En_Castellano(),
            base = RutaBaseAux().toStdString(), contrasena = gsContrasena.toStdString()](FilasLista& lista) {
        return clsTARVO().Buscar_CNAE93(texto, castellano, base, lista, contrasena);
    };
}

bool FrmBuCNAE::Elegir()
{
    if (Lista()->ContarFilas() == 0)
        return false;
    const int dg = En_Castellano() ? COL_DESCRIPCION : COL_OTRA;
    const int de = En_Castellano() ? COL_OTRA : COL_DESCRIPCION;
    if (Lista()->ValorColumna(dg).EsNulo()) {
        Mensaje(SIN_DESCRIPCION_TITULO, SIN_DESCRIPCION_TEXTO, MessageDialog::AVISO, MessageDialog::ACEPTAR);
        return false;
    }
    gsCnaeCodigo = Valor_Actual(COL_CODIGO);
    gsCnae93DE = Valor_Actual(de);
    gsCnae93DG = Valor_Actual(dg);
    gbCnaeElegido = true;
    return true;
}

QString DescripcionCNAE::Texto() const { return dg + QStringLiteral(" - ") + de; }

std::optional<DescripcionCNAE> Leer_CNAE93(const QString& codigo)
{
    // A failed read has been reported and finds nothing.
    T_clsCNAE93 fila;
    if (!clsTARVO()
             .Recuperar_CNAE93(codigo.toStdString(), RutaBaseAux().toStdString(), fila, gsContrasena.toStdString())
             .value_or(false))
        return std::nullopt;
    return DescripcionCNAE{QString::fromStdString(fila.CNAE93DG), QString::fromStdString(fila.CNAE93DE)};
}
