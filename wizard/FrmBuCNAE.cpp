#include "wizard/FrmBuCNAE.h"

#include <QLineEdit>

#include "controls/DataGrid.h"
#include "controls/MessageDialog.h"
#include "shell/Consultas.h"
#include "shell/Mensajes.h"
#include "shell/ModVar.h"
#include "tarvolib/clsAdo05.h"

namespace {

// The description column takes the width of the list but for the code and
// the room of the scroll bar; the other language's description is hidden.
const DefinicionBusqueda ACTIVIDADES{
    "FrmBuCNAE",
    "GridCNAE",
    {"Búsqueda de Actividad", "Aktibitatearen bilaketa"},
    {"Resultado de la búsqueda", "Bilaketaren emaitza"},
    {{"TxtDescrip", {"Descripción", "Deskribapena"}, 50}},
    {{{"CODIGO", "CODEA"}, 800}, {{"DESCRIPCION", "DESKRIBAPENA"}, 7000}, {{"", ""}, 0}},
    false,
    true,
    false,
};

// A code without CNAE93DG cannot be chosen: "Datos incompletos." and own text 7061.
constexpr int SIN_DESCRIPCION_TITULO = 6001;
constexpr int SIN_DESCRIPCION_TEXTO = 7061;

// The text typed, found as it stands: its own %, _ and \ are no wildcards.
std::string Literal_Like(const QString& texto)
{
    QString literal;
    for (QChar c : texto) {
        if (c == u'%' || c == u'_' || c == u'\\')
            literal += u'\\';
        literal += c;
    }
    return literal.toStdString();
}

// CNAE93DG holds the Spanish description, CNAE93DE the Basque one.
bool En_Castellano() { return gsIdioma == QLatin1String("C"); }

}  // namespace

FrmBuCNAE::FrmBuCNAE(QWidget* padre) : DialogoBusqueda(ACTIVIDADES, padre) {}

QString FrmBuCNAE::Titulo() { return ACTIVIDADES.titulo.Texto(); }

void FrmBuCNAE::Consulta(std::string& sql, std::vector<Valor>& valores) const
{
    const std::string propia = En_Castellano() ? "CNAE93DG" : "CNAE93DE";
    const std::string otra = En_Castellano() ? "CNAE93DE" : "CNAE93DG";
    sql = "SELECT ID_CNAE93, " + propia + ", " + otra
          + " FROM TBBSCNAE93 WHERE CNAE93D1 IS NOT NULL AND CNAE93D1 <> ''";
    const QString filtro = TxtDescrip()->text();
    if (!filtro.trimmed().isEmpty()) {
        sql += " AND " + propia + " LIKE '%' || ? || '%' ESCAPE '\\'";
        valores.emplace_back(Literal_Like(filtro));
    }
    sql += " ORDER BY " + propia + " COLLATE NOCASE_ES, ID_CNAE93";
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
    std::optional<DescripcionCNAE> descripcion;
    Con_Conexion(RutaBaseAux(), [&](ConexionADO& conexion) {
        RecordsetADO fila;
        if (!goAdo->RsADO(fila, conexion, "SELECT CNAE93DG, CNAE93DE FROM TBBSCNAE93 WHERE ID_CNAE93 = ?",
                          {codigo.toStdString()}))
            return false;
        if (fila->RecordCount() > 0) {
            fila->MoveFirst();
            descripcion = DescripcionCNAE{QString::fromStdString(fila->Campo("CNAE93DG").Texto()),
                                          QString::fromStdString(fila->Campo("CNAE93DE").Texto())};
        }
        fila->Close();
        return true;
    });
    return descripcion;
}
