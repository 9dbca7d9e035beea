/*
 * Shows the entity's documents in a grid whose only editable column is the delivered tick. Each
 * tick is written at once through Marcar_Entregado, which the grid calls as its write callback. A
 * key filter on the grid's view lets the space bar toggle the current row's tick from any column.
 * Cargar_Documentos binds the grid, hides the key columns and the description in the other
 * language, and sizes the shown description to the space left.
 */
#include "wizard/FrmDat07.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/DataGrid.h"
#include "controls/Twips.h"
#include "shell/Catalogo.h"
#include "shell/Consultas.h"
#include "shell/DisposicionIDen.h"
#include "shell/ModVar.h"
#include "tarvolib/Notificador.h"
#include "tarvolib/clsTARVO.h"

namespace {

// In twips: what the description column leaves free at the right.
constexpr int MARGEN_DESCRIPCION = 700;
constexpr int ANCHO_DESCRIPCION_MINIMO = 3000;
// Long descriptions show over several lines.
constexpr int LINEAS_FILA = 3;

}  // namespace

FrmDat07::FrmDat07() : PantallaAsistente(7)
{
    etiqueta_ = new QLabel(Texto(901), Marco());
    etiqueta_->setObjectName(QStringLiteral("Etiqueta_0"));
    etiqueta_->setWordWrap(true);

    grid_ = new DataGrid(Marco());
    grid_->setObjectName(QStringLiteral("GridDoc"));
    QTableView* vista = grid_->Vista();
    vista->setAccessibleName(Texto(900));
    vista->setWordWrap(true);
    // Rows are three times the default height, so wrapped descriptions show over several lines.
    vista->verticalHeader()->setDefaultSectionSize(vista->verticalHeader()->defaultSectionSize() * LINEAS_FILA);
    vista->installEventFilter(this);

    auto* columna = new QVBoxLayout(Marco());
    columna->setContentsMargins(12, 12, 12, 12);
    columna->addWidget(etiqueta_);
    columna->addWidget(grid_, 1);

    Encadenar_Tabulacion({grid_, BotonAnterior(), BotonPantallaPrincipal()});
    // Every cell write in the grid goes through here. The column argument is ignored, since only
    // COL_ENTREGADO is made editable.
    grid_->EstablecerEscritura(
        [this](int fila, int, const Valor& valor) { return Marcar_Entregado(fila, valor.Booleano()); });
}

bool FrmDat07::Marcar_Entregado(int fila, bool entregado)
{
    // Without the data object nothing is written, and the tick counts as not stored.
    if (!goDatos)
        return false;
    ErrorMotor error;
    const Cod_Grabacion resultado = goDatos->Marcar_Documento_Entregado(
        gsNIF.toStdString(), gsDiscriminante.toStdString(), RutaBaseDatos().toStdString(),
        grid_->ValorColumna(fila, COL_CODIGO).Texto(), entregado, gsContrasena.toStdString(), &error);
    // A library error is reported first, then a vanished entity leads away through
    // Entidad_Desaparecida. Any result other than Grabado returns false.
    if (error.Hay())
        NotificarFallo(error);
    if (resultado == Cod_Grabacion::NoExiste)
        Entidad_Desaparecida();
    return resultado == Cod_Grabacion::Grabado;
}

QWidget* FrmDat07::Primer_Campo() const { return grid_; }

void FrmDat07::Cargar_Documentos()
{
    grid_->Enlazar(Lector_Entidad(&clsTARVO::Leer_Documentos));
    for (int c : {COL_FJ, COL_NIF, COL_DISCRIMINANTE, COL_CODIGO})
        grid_->EstablecerVisible(c, false);
    grid_->EstablecerTitulo(COL_ENTREGADO, Texto(903));
    grid_->EstablecerColumnaEditable(COL_ENTREGADO);
    grid_->AjustarAlContenido(COL_ENTREGADO);
    // The user's language: its description shows, the other's is hidden.
    const bool castellano = gsIdioma == QLatin1String("C");
    const int descripcion = castellano ? COL_DESCRIPCION_C : COL_DESCRIPCION_E;
    grid_->EstablecerVisible(castellano ? COL_DESCRIPCION_E : COL_DESCRIPCION_C, false);
    grid_->EstablecerTitulo(descripcion, Texto(902));
    if (layout())
        layout()->activate();
    grid_->EstablecerAncho(descripcion, std::max(Pixeles(ANCHO_DESCRIPCION_MINIMO),
                                                 grid_->AnchoUtil() - grid_->Ancho(COL_ENTREGADO)
                                                     - Pixeles(MARGEN_DESCRIPCION)));
}

bool FrmDat07::eventFilter(QObject* objeto, QEvent* evento)
{
    // The space bar ticks the current row's box, wherever the cursor stands in it.
    if (objeto == grid_->Vista() && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Space && tecla->modifiers() == Qt::NoModifier) {
            const int fila = grid_->FilaActual();
            // Only a row above zero is toggled, but the space is consumed either way, so the view
            // never handles it itself. A space with Shift or another modifier goes on to the base
            // filter.
            if (fila > 0)
                grid_->CambiarValor(fila, COL_ENTREGADO, !grid_->ValorColumna(fila, COL_ENTREGADO).Booleano());
            return true;
        }
    }
    return PantallaAsistente::eventFilter(objeto, evento);
}
