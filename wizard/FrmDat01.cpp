#include "wizard/FrmDat01.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "controls/DataGrid.h"
#include "shell/Catalogo.h"
#include "shell/Consultas.h"
#include "shell/DisposicionIDen.h"
#include "shell/ModVar.h"
#include "wizard/DialogoElemento.h"
#include "wizard/FrmDax01.h"

namespace {

// In twips.
constexpr int ANCHO_DNI = 1000;
constexpr int ANCHO_LETRA = 700;
constexpr int ANCHO_NOMBRE_MINIMO = 3000;

// "D.N.I.:" as a column header: without its last character.
QString Cabecera(int clave)
{
    QString texto = Texto(clave);
    texto.chop(1);
    return texto;
}

}  // namespace

FrmDat01::FrmDat01() : PantallaLista(1)
{
    auto* lista = new DataGrid(Marco());
    lista->setObjectName(QStringLiteral("GridRepr"));
    lista->MostrarCabecerasFila(true);
    lista->Vista()->setAccessibleName(Texto(501));
    Establecer_Lista(lista);

    QVBoxLayout* botones = Crear_Botones(QStringLiteral("BotRepr"),
                                         {{9032, "NUEVO", [this] { Operar(OPERACION_ANADIR); }},
                                          {9012, "MODIFICAR", [this] { Operar(OPERACION_MODIFICAR); }},
                                          {9013, "BORRAR", [this] { Operar(OPERACION_BORRAR); }}},
                                         botRepr_);

    auto* fila = new QHBoxLayout;
    fila->addWidget(lista, 1);
    fila->addLayout(botones);
    auto* columna = new QVBoxLayout(Marco());
    columna->setContentsMargins(12, 12, 12, 12);
    columna->addLayout(fila, 1);
    columna->addWidget(Crear_Leyenda(Marco(), 0));

    Encadenar_Tabulacion({lista, botRepr_[0], botRepr_[1], botRepr_[2], BotonAnterior(), BotonPantallaPrincipal(),
                          BotonSiguiente()});
}

void FrmDat01::Cargar_Representantes()
{
    DataGrid* lista = Lista();
    Enlazar_Entidad(lista,
                    QStringLiteral("SELECT REPRFJ, REPRNIF, REPRDISCRI, REPRDNI, REPRLETRA, REPRNOMBRE, REPRTIRE "
                                   "FROM TBBSREPR WHERE REPRNIF = ? AND REPRDISCRI = ?"));
    for (int c : {COL_FJ, COL_NIF, COL_DISCRIMINANTE, COL_TIPO})
        lista->EstablecerVisible(c, false);
    lista->EstablecerTitulo(COL_DNI, Cabecera(502));
    lista->EstablecerTitulo(COL_LETRA, Texto(508));
    lista->EstablecerTitulo(COL_NOMBRE, Cabecera(503));
    // The drawn widths, or what the texts need in this font.
    for (const auto& [columna, twips] : {std::pair{COL_DNI, ANCHO_DNI}, std::pair{COL_LETRA, ANCHO_LETRA}}) {
        lista->AjustarAlContenido(columna);
        lista->EstablecerAncho(columna, std::max(lista->Ancho(columna), Pixeles(twips)));
    }
    // The name takes the rest of the list.
    if (layout())
        layout()->activate();
    lista->EstablecerAncho(COL_NOMBRE, std::max(Pixeles(ANCHO_NOMBRE_MINIMO), lista->AnchoUtil() - lista->Ancho(COL_DNI)
                                                                                  - lista->Ancho(COL_LETRA)));
}

void FrmDat01::Entregar_Fila()
{
    const auto valor = [this](int columna) { return QString::fromStdString(Lista()->ValorColumna(columna).Texto()); };
    gsReprDNI = valor(COL_DNI);
    gsReprLetra = valor(COL_LETRA);
    gsReprNombre = valor(COL_NOMBRE);
    gsReprTipo = valor(COL_TIPO);
}

QDialog* FrmDat01::Crear_Dialogo() { return new FrmDax01(this); }
