/*
 * Builds the lookup dialog from a DefinicionBusqueda and adds the search button placed beside a
 * field. The constructor lays out the filter rows, a Buscar button when there are filters, the
 * result grid with a hidden no-results label over it, and the Seleccionar and Cancelar footer.
 * Buscar binds the grid to the subclass's Lector, applies the column definitions again, and shows
 * the label only when a read that succeeded found no rows. Seleccionar and row activation both go
 * through Elegir, and the dialog closes only when it answers true.
 */
#include "wizard/DialogoBusqueda.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/CaptionBar.h"
#include "controls/DataGrid.h"
#include "controls/Twips.h"
#include "resources/Iconos.h"
#include "shell/Campos.h"
#include "shell/DisposicionIDen.h"
#include "shell/ModVar.h"
#include "wizard/DialogoElemento.h"

namespace {

const TextoFijo SELECCIONAR{"Seleccionar", "Aukeratu"};
const TextoFijo CANCELAR{"Cancelar", "Ezeztatu"};
const TextoFijo BUSCAR{"Buscar", "Bilatu"};
const TextoFijo SIN_RESULTADOS{"No se ha encontrado ningún resultado.", "Ez da emaitzarik aurkitu."};

// The grid's minimum height; the minimum width comes from the columns, below.
constexpr int ALTO_LISTA = 240;  // pixels

// The field's check, run when the focus goes on from its search button.
class ComprobarTrasBoton : public QObject {
public:
    ComprobarTrasBoton(QToolButton* boton, QLineEdit* campo, std::function<bool()> comprobar)
        : QObject(boton), boton_(boton), campo_(campo), comprobar_(std::move(comprobar))
    {
        boton_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == boton_ && evento->type() == QEvent::FocusOut && comprobar_) {
            const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
            QWidget* destino = QApplication::focusWidget();
            // Losing the focus to another window or a popup does not count, and neither does
            // moving to the field, to a control marked Sin_Comprobacion, or leaving a hidden or
            // read-only field; comprobar_ runs last, only when all of these hold, and a refusal
            // puts the focus back in the field.
            if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason && destino
                && destino != campo_ && !Es_Sin_Comprobacion(destino) && campo_->isVisible()
                && !campo_->isReadOnly() && !comprobar_())
                campo_->setFocus(Qt::OtherFocusReason);
        }
        // The event is never consumed, so the button still handles its own focus change.
        return QObject::eventFilter(objeto, evento);
    }

private:
    QToolButton* boton_;
    QLineEdit* campo_;
    std::function<bool()> comprobar_;
};

}  // namespace

QToolButton* Crear_Boton_Busqueda(QWidget* padre, QLineEdit* campo, const QString& nombre,
                                  std::function<bool()> comprobar)
{
    auto* boton = new QToolButton(padre);
    boton->setIcon(Icono(QStringLiteral("BUSCAR")));
    boton->setIconSize(QSize(16, 16));
    // A click gives it the focus (else its screen would take it, which
    // counts as leaving the field).
    boton->setFocusPolicy(Qt::StrongFocus);
    boton->setAccessibleName(nombre);
    boton->setToolTip(nombre);
    // Marked like Cancelar, so moving onto the button runs no check; the filter created next runs
    // the check when the focus moves on.
    Sin_Comprobacion(boton);
    new ComprobarTrasBoton(boton, campo, std::move(comprobar));
    return boton;
}

QString TextoFijo::Texto() const
{
    // Only the exact value "C" gives Spanish; any other value gives Basque.
    return QString::fromUtf8(gsIdioma == QLatin1String("C") ? castellano : euskera);
}

DialogoBusqueda::DialogoBusqueda(const DefinicionBusqueda& definicion, QWidget* padre)
    : QDialog(padre), definicion_(definicion)
{
    setObjectName(QString::fromLatin1(definicion_.nombre));
    setWindowTitle(definicion_.titulo.Texto());

    barraTitulo_ = new CaptionBar(this);
    barraTitulo_->setObjectName(QStringLiteral("BarraTitulo"));
    barraTitulo_->EstablecerTitulo(definicion_.titulo.Texto());
    barraResultado_ = new CaptionBar(this);
    barraResultado_->setObjectName(QStringLiteral("BarraResultado"));
    barraResultado_->EstablecerTitulo(definicion_.resultado.Texto());

    // Without filters there is nothing to search for, so only Seleccionar and Cancelar exist and
    // Boton(2) is out of range.
    const int botones = definicion_.filtros.empty() ? 2 : 3;
    for (int i = 0; i < botones; ++i) {
        auto* boton = new QPushButton(this);
        boton->setObjectName(QStringLiteral("Boton_%1").arg(i));
        boton->setAutoDefault(false);
        boton->setMinimumWidth(110);
        boton_.push_back(boton);
    }
    boton_[0]->setText(SELECCIONAR.Texto());
    boton_[1]->setText(CANCELAR.Texto());
    // The filter of a search button skips its check when the focus goes to a control marked this
    // way, so going to Cancelar is never held up.
    Sin_Comprobacion(boton_[1]);

    auto* filtros = new QGridLayout;
    filtros->setContentsMargins(8, 0, 8, 0);
    filtros->setColumnStretch(1, 1);
    int fila = 0;
    for (const FiltroBusqueda& f : definicion_.filtros) {
        auto* etiqueta = new QLabel(f.etiqueta.Texto(), this);
        etiqueta->setObjectName(QStringLiteral("Etiqueta_%1").arg(fila));
        auto* campo = new QLineEdit(this);
        campo->setObjectName(QString::fromLatin1(f.nombre));
        campo->setMaxLength(f.longitud);
        etiqueta->setBuddy(campo);
        // Enter in any filter runs the same search as the Buscar button.
        PrepararCampo(campo);
        connect(campo, &QLineEdit::returnPressed, this, &DialogoBusqueda::Buscar);
        filtros->addWidget(etiqueta, fila, 0);
        filtros->addWidget(campo, fila, 1);
        etiquetas_.push_back(etiqueta);
        filtros_.push_back(campo);
        ++fila;
    }
    if (botones == 3) {
        boton_[2]->setText(BUSCAR.Texto());
        // Buscar spans every filter row in column 2; with two filters it covers rows 0 and 1,
        // centred between them.
        filtros->addWidget(boton_[2], 0, 2, fila, 1, Qt::AlignVCenter);
        connect(boton_[2], &QPushButton::clicked, this, &DialogoBusqueda::Buscar);
    }

    lista_ = new DataGrid(this);
    lista_->setObjectName(QString::fromLatin1(definicion_.lista));
    int ancho = 0;
    // The sum of the column widths in pixels; hidden columns have 0 twips and so add nothing.
    for (const ColumnaBusqueda& c : definicion_.columnas)
        ancho += Pixeles(c.anchoTwips);
    lista_->MostrarCabecerasFila(definicion_.cabecerasFila);
    // Row headers wide enough for the number of any list it may show.
    constexpr int FILAS_MAXIMAS = 99999;
    // For example, columns converting to 100 and 200 pixels give 340 plus the row-header width
    // needed for 99999 rows.
    lista_->setMinimumSize(ancho + 40 + lista_->AnchoCabecerasFila(FILAS_MAXIMAS), ALTO_LISTA);
    lista_->Vista()->setAccessibleName(definicion_.resultado.Texto());
    // A child of the viewport with its own layout, so it sits centred over the empty rows and is
    // hidden until a search finds nothing.
    sinResultados_ = new QLabel(SIN_RESULTADOS.Texto(), lista_->Vista()->viewport());
    sinResultados_->setObjectName(QStringLiteral("SinResultados"));
    sinResultados_->setAlignment(Qt::AlignCenter);
    sinResultados_->setWordWrap(true);
    (new QVBoxLayout(lista_->Vista()->viewport()))->addWidget(sinResultados_);
    sinResultados_->hide();

    auto* pie = new QHBoxLayout;
    pie->setContentsMargins(8, 0, 8, 0);
    pie->addStretch();
    pie->addWidget(boton_[0]);
    pie->addWidget(boton_[1]);

    auto* lista = new QHBoxLayout;
    lista->setContentsMargins(8, 0, 8, 0);
    lista->addWidget(lista_);

    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 8);
    columna->setSpacing(6);
    columna->addWidget(barraTitulo_);
    // With no filters, the filter layout is left out and the result bar follows the title bar.
    if (fila > 0)
        columna->addLayout(filtros);
    columna->addWidget(barraResultado_);
    columna->addLayout(lista, 1);
    columna->addLayout(pie);

    connect(boton_[0], &QPushButton::clicked, this, &DialogoBusqueda::Seleccionar);
    connect(boton_[1], &QPushButton::clicked, this, &QDialog::reject);
    // Enter on a row, or a double click, chooses it, as Seleccionar does.
    connect(lista_->Vista(), &QAbstractItemView::activated, this, &DialogoBusqueda::Seleccionar);

    // Tab: the filters, Buscar, the list, Seleccionar, Cancelar.
    std::vector<QWidget*> orden(filtros_.begin(), filtros_.end());
    if (botones == 3)
        orden.push_back(boton_[2]);
    orden.insert(orden.end(), {lista_, boton_[0], boton_[1]});
    Encadenar_Tabulacion(orden);

    // Runs after the layout on this exists, so the fixed-size constraint is applied.
    Preparar_Dialogo(this);
    // Before any read the grid may have fewer columns than defined; the loop stops at the ones it
    // has.
    Configurar_Columnas();
    if (definicion_.cargarAlAbrir) {
        // The reading belongs to the lookup, which exists once this returns.
        QMetaObject::invokeMethod(this, &DialogoBusqueda::Buscar, Qt::QueuedConnection);
    }
    (filtros_.empty() ? static_cast<QWidget*>(lista_) : filtros_.front())->setFocus(Qt::OtherFocusReason);
}

void DialogoBusqueda::Configurar_Columnas()
{
    for (size_t i = 0; i < definicion_.columnas.size(); ++i) {
        const int columna = static_cast<int>(i) + 1;
        // Columns are 1-based; definitions beyond the grid's current column count are skipped.
        if (columna > lista_->ContarColumnas())
            break;
        const ColumnaBusqueda& c = definicion_.columnas[i];
        lista_->EstablecerTitulo(columna, c.cabecera.Texto());
        // A width of 0 hides the column and leaves its width unchanged.
        lista_->EstablecerVisible(columna, c.anchoTwips > 0);
        if (c.anchoTwips > 0)
            lista_->EstablecerAnchoTwips(columna, c.anchoTwips);
    }
}

void DialogoBusqueda::Buscar()
{
    const bool leida = lista_->Enlazar(Lector());
    // Headers, visibility and widths are applied again to the columns the grid has after this
    // read.
    Configurar_Columnas();
    // A failed read has been reported; it found nothing to say so of.
    const bool vacia = leida && lista_->ContarFilas() == 0;
    sinResultados_->setVisible(vacia);
    // Screen readers get the same no-results text; after a search that found rows, or failed, it
    // is cleared.
    lista_->Vista()->setAccessibleDescription(vacia ? sinResultados_->text() : QString());
}

void DialogoBusqueda::Seleccionar()
{
    // Elegir both hands the row back and decides whether to close; on false the dialog stays open.
    if (Elegir())
        accept();
}

QString DialogoBusqueda::Valor_Actual(int columna) const
{
    // With no rows the grid is not asked for a value and the result is empty.
    if (lista_->ContarFilas() == 0)
        return {};
    return QString::fromStdString(lista_->ValorColumna(columna).Texto());
}
