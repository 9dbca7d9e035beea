/*
 * Builds the account list of wizard step 5 and fills it from the entity's active accounts, with
 * the IBAN added as an extra formatted column. The base list screen runs the operations: the
 * buttons call Operar, Entregar_Fila copies the selected row into the shared cuenta globals, and
 * Crear_Dialogo opens FrmDax05. Cargar_Cuentas activates the layout before it measures, so the
 * widths it hands out match the list's current size.
 */
#include "wizard/FrmDat05.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "controls/DataGrid.h"
#include "shell/Anfitrion.h"
#include "shell/Catalogo.h"
#include "shell/Consultas.h"
#include "shell/DisposicionIDen.h"
#include "shell/ModVar.h"
#include "tarvolib/clsTARVO.h"
#include "wizard/DialogoElemento.h"
#include "wizard/FichaAcreedor.h"
#include "wizard/FrmDax05.h"
#include "wizard/ModCuenta.h"

namespace {

// In twips.
constexpr int ANCHO_CODIGO = 1500;
// These are width targets for the code columns and the account number. The IBAN has no target, so
// it keeps its content width and is never the column that gives way.
constexpr int ANCHO_CUENTA = 3500;

// Positions in botCuen_, in the order the buttons are passed to Crear_Botones.
enum Boton { ANADIR = 0, MODIFICAR = 1, BORRAR = 2, IMPRIMIR = 3 };

}  // namespace

FrmDat05::FrmDat05() : PantallaLista(5)
{
    auto* lista = new DataGrid(Marco());
    lista->setObjectName(QStringLiteral("GridCuba"));
    lista->MostrarCabecerasFila(true);
    lista->Vista()->setAccessibleName(Texto(600));
    QFont negrita = lista->Vista()->font();
    negrita.setBold(true);
    lista->Vista()->setFont(negrita);
    Establecer_Lista(lista);

    QVBoxLayout* botones = Crear_Botones(QStringLiteral("BotCuen"),
                                         {{9032, "NUEVO", [this] { Operar(OPERACION_ANADIR); }},
                                          {9012, "MODIFICAR", [] {}},
                                          {9013, "BORRAR", [this] { Operar(OPERACION_BORRAR); }},
                                          {9037, "IMPRIMIR", [this] { Imprimir_Ficha(); }}},
                                         botCuen_);
    // Accounts are not modified here: Borrar and Imprimir Ficha move up.
    botCuen_[MODIFICAR]->hide();
    // Borrar and Imprimir are tied to column COL_CGAS through Proteger_Anteriores. Imprimir_Ficha
    // also refuses any row that Fila_Anterior reports.
    Proteger_Anteriores(COL_CGAS, {botCuen_[BORRAR], botCuen_[IMPRIMIR]});

    for (int i = 0; i < 3; ++i) {
        etiqueta_[i] = new QLabel(Texto(608 + i), Marco());
        etiqueta_[i]->setObjectName(QStringLiteral("Etiqueta_%1").arg(i));
    }
    etiqueta_[2]->setWordWrap(true);
    QFont nota = etiqueta_[2]->font();
    nota.setBold(true);
    etiqueta_[2]->setFont(nota);

    auto* fila = new QHBoxLayout;
    fila->addWidget(lista, 1);
    fila->addLayout(botones);
    auto* columna = new QVBoxLayout(Marco());
    columna->setContentsMargins(12, 12, 12, 12);
    columna->addLayout(fila, 1);
    columna->addWidget(Crear_Leyenda_Color(Marco(), "Shape1", etiqueta_[0], Color_Anteriores()));
    columna->addWidget(Crear_Leyenda_Color(Marco(), "Shape2", etiqueta_[1], Color_Nuevas()));
    columna->addWidget(etiqueta_[2]);
    columna->addWidget(Crear_Leyenda(Marco(), 9));

    Encadenar_Tabulacion({lista, botCuen_[ANADIR], botCuen_[BORRAR], botCuen_[IMPRIMIR], BotonAnterior(),
                          BotonPantallaPrincipal(), BotonSiguiente()});
}

QLabel* FrmDat05::Etiqueta(int indice) const { return etiqueta_[indice]; }

void FrmDat05::Cargar_Cuentas()
{
    DataGrid* lista = Lista();
    lista->Enlazar(Lector_Entidad(&clsTARVO::Leer_Cuentas_Activas));
    for (int c : {COL_FJ, COL_NIF, COL_DISCRIMINANTE, COL_NCU, COL_CGAS, COL_ACT})
        lista->EstablecerVisible(c, false);
    for (int i = 0; i < 4; ++i)
        lista->EstablecerTitulo(COL_CEF + i, Texto(601 + i));
    lista->EstablecerTitulo(COL_IBAN, QStringLiteral("IBAN"));
    lista->EstablecerFormato(COL_IBAN, [](const QString& ccc) { return IBAN_Impreso(IBAN_Cuenta(ccc)); });
    // What the texts need in this font, then as much of the drawn widths as
    // the list has room for: the whole IBAN shows without scrolling.
    if (layout())
        layout()->activate();
    // libre is the room left once every visible column has its content width. It goes negative
    // when the texts alone overflow the list.
    int libre = lista->AnchoUtil();
    for (int c : {COL_CEF, COL_CS, COL_DIGC, COL_NCB, COL_IBAN}) {
        lista->AjustarAlContenido(c);
        libre -= lista->Ancho(c);
    }
    // Each column then grows toward its twips target, in this order, but only by what libre still
    // holds. Suppose the targets are 100 px and there are 100 px free. A CEF of 40 gets 60,
    // leaving 40. A CS of 40 then gets those 40, and DIGC and NCB stay at their content width. A
    // column already wider than its target never shrinks, because the lower bound is 0.
    for (const auto& [c, twips] : {std::pair{COL_CEF, ANCHO_CODIGO}, std::pair{COL_CS, ANCHO_CODIGO},
                                   std::pair{COL_DIGC, ANCHO_CODIGO}, std::pair{COL_NCB, ANCHO_CUENTA}}) {
        // std::max keeps the upper bound no lower than the lower one, as std::clamp requires, once
        // libre has gone negative.
        const int mas = std::clamp(Pixeles(twips) - lista->Ancho(c), 0, std::max(libre, 0));
        lista->EstablecerAncho(c, lista->Ancho(c) + mas);
        libre -= mas;
    }
}

void FrmDat05::Entregar_Fila()
{
    const auto texto = [this](int columna) { return QString::fromStdString(Lista()->ValorColumna(columna).Texto()); };
    // NCU is read from its hidden column. All six values are taken from the selected row.
    glCuentaNCU = static_cast<qint32>(Lista()->ValorColumna(COL_NCU).Entero());
    gsCuentaCEF = texto(COL_CEF);
    gsCuentaCS = texto(COL_CS);
    gsCuentaDIGC = texto(COL_DIGC);
    gsCuentaNCB = texto(COL_NCB);
    gbCuentaCGAS = Lista()->ValorColumna(COL_CGAS).Booleano();
}

QDialog* FrmDat05::Crear_Dialogo() { return new FrmDax05(this); }

bool FrmDat05::Imprimir_Ficha(const QString& rutaPdf)
{
    Anfitrion* ventana = VentanaPrincipal();
    if (!ventana || Lista()->ContarFilas() == 0 || Fila_Anterior())
        return false;
    // The account number comes from the hidden COL_NCU column of the selected row. An empty
    // rutaPdf is passed on unchanged.
    const auto numero = static_cast<qint32>(Lista()->ValorColumna(COL_NCU).Entero());
    return Imprimir_Ficha_Acreedor(ventana->Control_Informe(), numero, this, rutaPdf);
}
