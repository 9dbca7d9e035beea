/*
 * Builds the activity list of wizard step 6 from the entity's activities, with two grey boxes
 * beneath it that follow the selection. Evaluar_Seleccion fills the first box through
 * Mostrar_CNAE, looking the row's code up in the CNAE 93 table, and the second from the row's own
 * description. The base list screen runs add, modify and delete: Entregar_Fila puts code and
 * description into the shared globals, and Crear_Dialogo opens FrmDax06. Modify and delete are
 * tied to COL_REEF through Proteger_Anteriores.
 */
#include "wizard/FrmDat06.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/DataGrid.h"
#include "shell/Catalogo.h"
#include "shell/Consultas.h"
#include "shell/DisposicionIDen.h"
#include "shell/ModVar.h"
#include "tarvolib/clsTARVO.h"
#include "wizard/DialogoElemento.h"
#include "wizard/FrmBuCNAE.h"
#include "wizard/FrmDax06.h"

namespace {

// In twips: what the description column leaves free at the right.
constexpr int MARGEN_DESCRIPCION = 700;
// The description never gets less than this width, even when the list then has to scroll.
constexpr int ANCHO_DESCRIPCION_MINIMO = 3000;
// The two boxes under the list: lines of text they show.
constexpr int LINEAS_CAJA = 3;

const QColor AZUL_MARINO(0, 0, 128);
const QColor GRIS_CAJA(224, 224, 224);

// Positions in botCNAE_, in the order the buttons are passed to Crear_Botones.
enum Boton { ANADIR = 0, MODIFICAR = 1, BORRAR = 2 };

// A grey box with navy text that shows what the list's row holds.
void Preparar_Caja(QLabel* caja)
{
    caja->setTextFormat(Qt::PlainText);
    caja->setWordWrap(true);
    caja->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    caja->setFrameShape(QFrame::Panel);
    caja->setFrameShadow(QFrame::Sunken);
    caja->setMargin(4);
    caja->setAutoFillBackground(true);
    QPalette paleta = caja->palette();
    paleta.setColor(QPalette::Window, GRIS_CAJA);
    paleta.setColor(QPalette::WindowText, AZUL_MARINO);
    caja->setPalette(paleta);
    // Reserves room for LINEAS_CAJA lines plus margin and frame on both sides. With a line spacing
    // of 16, a margin of 4 and a frame of 2, that is 16*3 + 2*(4+2) = 60 pixels, so the box keeps
    // its height even while empty.
    caja->setMinimumHeight(caja->fontMetrics().lineSpacing() * LINEAS_CAJA + 2 * (caja->margin() + caja->frameWidth()));
}

}  // namespace

FrmDat06::FrmDat06() : PantallaLista(6)
{
    auto* lista = new DataGrid(Marco());
    lista->setObjectName(QStringLiteral("GridCNAE"));
    lista->MostrarCabecerasFila(true);
    lista->Vista()->setAccessibleName(Texto(654));
    QFont negrita = lista->Vista()->font();
    negrita.setBold(true);
    lista->Vista()->setFont(negrita);
    Establecer_Lista(lista);

    QVBoxLayout* botones = Crear_Botones(QStringLiteral("BotCNAE"),
                                         {{9032, "NUEVO", [this] { Operar(OPERACION_ANADIR); }},
                                          {9012, "MODIFICAR", [this] { Operar(OPERACION_MODIFICAR); }},
                                          {9013, "BORRAR", [this] { Operar(OPERACION_BORRAR); }}},
                                         botCNAE_);
    Proteger_Anteriores(COL_REEF, {botCNAE_[MODIFICAR], botCNAE_[BORRAR]});

    // A zero key means no text: labels 2 and 3 are the boxes, which only Evaluar_Seleccion fills.
    const int claves_etiquetas[6] = {654, 655, 0, 0, 656, 657};
    for (int i = 0; i < 6; ++i) {
        etiqueta_[i] = new QLabel(claves_etiquetas[i] ? Texto(claves_etiquetas[i]) : QString(), Marco());
        etiqueta_[i]->setObjectName(QStringLiteral("Etiqueta_%1").arg(i));
    }
    for (int i : {0, 1}) {
        QFont fuente = etiqueta_[i]->font();
        fuente.setBold(true);
        etiqueta_[i]->setFont(fuente);
        etiqueta_[i]->setWordWrap(true);
    }
    Preparar_Caja(etiqueta_[2]);
    Preparar_Caja(etiqueta_[3]);

    auto* fila = new QHBoxLayout;
    fila->addWidget(lista, 1);
    fila->addLayout(botones);
    auto* columna = new QVBoxLayout(Marco());
    columna->setContentsMargins(12, 12, 12, 12);
    columna->addWidget(etiqueta_[0]);
    columna->addLayout(fila, 1);
    columna->addWidget(etiqueta_[1]);
    columna->addWidget(etiqueta_[2]);
    columna->addWidget(etiqueta_[3]);
    columna->addWidget(Crear_Leyenda_Color(Marco(), "Shape1", etiqueta_[4], Color_Anteriores()));
    columna->addWidget(Crear_Leyenda_Color(Marco(), "Shape2", etiqueta_[5], Color_Nuevas()));
    columna->addWidget(Crear_Leyenda(Marco(), 9));

    Encadenar_Tabulacion({lista, botCNAE_[ANADIR], botCNAE_[MODIFICAR], botCNAE_[BORRAR], BotonAnterior(),
                          BotonPantallaPrincipal(), BotonSiguiente()});
}

void FrmDat06::Cargar_Actividades()
{
    DataGrid* lista = Lista();
    lista->Enlazar(Lector_Entidad(&clsTARVO::Leer_Actividades));
    for (int c : {COL_FJ, COL_NIF, COL_DISCRIMINANTE, COL_REEF})
        lista->EstablecerVisible(c, false);
    lista->EstablecerTitulo(COL_CODIGO, Texto(651));
    lista->EstablecerTitulo(COL_DESCRIPCION, Texto(652));
    lista->AjustarAlContenido(COL_CODIGO);
    // The description takes the rest of the list.
    if (layout())
        layout()->activate();
    // The code keeps its content width and the description takes the rest less the margin, but
    // never less than the minimum. Say Pixeles gives 47 for the margin and 200 for the minimum,
    // and the code is 60 wide. A list of 600 then gives the description 493, while a list of 300
    // gives 200 and scrolls.
    lista->EstablecerAncho(COL_DESCRIPCION,
                           std::max(Pixeles(ANCHO_DESCRIPCION_MINIMO),
                                    lista->AnchoUtil() - lista->Ancho(COL_CODIGO) - Pixeles(MARGEN_DESCRIPCION)));
}

void FrmDat06::Mostrar_CNAE(const QString& codigo)
{
    const std::optional<DescripcionCNAE> descripcion = Leer_CNAE93(codigo);
    // A code missing from the table, or a table that cannot be read, empties the box rather than
    // leaving the previous activity's text.
    etiqueta_[2]->setText(descripcion ? codigo + QStringLiteral(" - ") + descripcion->Texto() : QString());
}

void FrmDat06::Evaluar_Seleccion()
{
    DataGrid* lista = Lista();
    // With no activity left, nothing is selected: the boxes show nothing.
    if (lista->ContarFilas() == 0) {
        etiqueta_[2]->clear();
        etiqueta_[3]->clear();
        return;
    }
    // Both boxes come from the selected row; the first one repeats the table lookup on every call.
    Mostrar_CNAE(QString::fromStdString(lista->ValorColumna(COL_CODIGO).Texto()));
    etiqueta_[3]->setText(QString::fromStdString(lista->ValorColumna(COL_DESCRIPCION).Texto()));
}

void FrmDat06::Entregar_Fila()
{
    gsCnaeCodigo = QString::fromStdString(Lista()->ValorColumna(COL_CODIGO).Texto());
    gsCnaeDescripcion = QString::fromStdString(Lista()->ValorColumna(COL_DESCRIPCION).Texto());
}

QDialog* FrmDat06::Crear_Dialogo() { return new FrmDax06(this); }
