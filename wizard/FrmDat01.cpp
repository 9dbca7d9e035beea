/*
 * Builds step 1's list screen: a DataGrid of representatives with New, Modify and Delete buttons
 * beside it and a legend below. Cargar_Representantes binds the library's reader for the current
 * entity, hides the key and flag columns, and titles and sizes the visible ones. It shows the type
 * column through Descripcion_Tipo, which maps a stored numeric code onto the descriptions read
 * once in the constructor. Entregar_Fila copies the current row into the gsRepr globals, and
 * Crear_Dialogo supplies a FrmDax01 for the operations.
 */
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
#include "tarvolib/clsTARVO.h"
#include "wizard/DialogoElemento.h"
#include "wizard/FrmDax01.h"

namespace {

// In twips.
constexpr int ANCHO_DNI = 1000;
// Minimum widths of the letter and name columns, turned into pixels with Pixeles.
constexpr int ANCHO_LETRA = 700;
constexpr int ANCHO_NOMBRE_MINIMO = 3000;

constexpr int SIN_INDICAR = 7021;  // "(sin indicar)", a missing type

// A representative that keeps the entity incomplete (the completeness check's rule).
const QColor ROJO_OSCURO(192, 0, 0);

// "D.N.I.:" as a column header: without its last character.
QString Cabecera(int clave)
{
    // Whatever the last character is, it goes; an empty text stays empty.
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

    // The buttons land in botRepr_ in this order (0 new, 1 modify, 2 delete), which the tab chain
    // and BotRepr rely on.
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

    // Without the types (the auxiliary database out of reach) the codes
    // show; the dialog says what failed.
    Silencio silencio;
    // Filled only here, so the descriptions are the ones read when the screen was built.
    tipos_ = Tipos_Representante().value_or(std::vector<TipoRepresentante>{});
}

void FrmDat01::Cargar_Representantes()
{
    DataGrid* lista = Lista();
    lista->Enlazar(Lector_Entidad(&clsTARVO::Leer_Representantes));
    for (int c : {COL_FJ, COL_NIF, COL_DISCRIMINANTE, COL_INCOMPLETO})
        lista->EstablecerVisible(c, false);
    lista->EstablecerTitulo(COL_DNI, Cabecera(502));
    lista->EstablecerTitulo(COL_LETRA, Texto(508));
    lista->EstablecerTitulo(COL_NOMBRE, Cabecera(503));
    lista->EstablecerTitulo(COL_TIPO, Cabecera(504));
    lista->EstablecerFormato(COL_TIPO, [this](const QString& codigo) { return Descripcion_Tipo(codigo); });
    // The normal colour is taken from the view's palette, so rows that are not incomplete follow
    // the current theme.
    lista->EstablecerEstilos(COL_INCOMPLETO, ROJO_OSCURO, lista->Vista()->palette().color(QPalette::Text));
    // The drawn widths, or what the texts need in this font.
    for (const auto& [columna, twips] : {std::pair{COL_DNI, ANCHO_DNI}, std::pair{COL_LETRA, ANCHO_LETRA}}) {
        lista->AjustarAlContenido(columna);
        // Example: if the DNI text needs 60 pixels and Pixeles(1000) gives 67, the column gets 67;
        // wider content keeps its own width.
        lista->EstablecerAncho(columna, std::max(lista->Ancho(columna), Pixeles(twips)));
    }
    lista->AjustarAlContenido(COL_TIPO);
    // The name takes the rest of the list.
    if (layout())
        layout()->activate();
    // The layout is activated just above so that AnchoUtil gives the current width. Example:
    // usable 700, others 67+47+150=264, so the name gets 436 unless Pixeles(3000) is larger.
    const int otras = lista->Ancho(COL_DNI) + lista->Ancho(COL_LETRA) + lista->Ancho(COL_TIPO);
    lista->EstablecerAncho(COL_NOMBRE, std::max(Pixeles(ANCHO_NOMBRE_MINIMO), lista->AnchoUtil() - otras));
}

QString FrmDat01::Descripcion_Tipo(const QString& codigo) const
{
    // Blank codes, even all spaces, count as no type.
    if (codigo.trimmed().isEmpty())
        return Texto(SIN_INDICAR);
    // "01" is the first type; a code that counts none shows as stored.
    bool numero = false;
    // Example: with five types read, " 03" gives the third; "00", "06" or "A1" show as stored.
    const int posicion = codigo.trimmed().toInt(&numero);
    if (!numero || posicion < 1 || posicion > static_cast<int>(tipos_.size()))
        return codigo;
    return tipos_[static_cast<size_t>(posicion - 1)].Texto();
}

void FrmDat01::Entregar_Fila()
{
    const auto valor = [this](int columna) { return QString::fromStdString(Lista()->ValorColumna(columna).Texto()); };
    // Only the four visible columns of the current row are handed over, not the hidden key
    // columns.
    gsReprDNI = valor(COL_DNI);
    gsReprLetra = valor(COL_LETRA);
    gsReprNombre = valor(COL_NOMBRE);
    gsReprTipo = valor(COL_TIPO);
}

QDialog* FrmDat01::Crear_Dialogo() { return new FrmDax01(this); }
