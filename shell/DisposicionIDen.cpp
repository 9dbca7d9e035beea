/*
 * Builds, names and places the widgets the identification screens share, with positions given in
 * twips, and lays out a wizard step as one column. Preparar_Datos and the Colocar functions set
 * fixed sizes and places. Acercar_Identificador then moves widgets that Colocar_Identificador has
 * already placed, in pixels. Dar_Sitio_A_Etiquetas measures each label's size hint against the
 * current positions, so it needs the captions set and the fields placed. Disponer_Paso stacks a
 * step's pieces in a column of layouts and chains its tab order. The grid helpers find DataGrid
 * columns by name, counting from 1.
 */
#include "shell/DisposicionIDen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/CaptionBar.h"
#include "controls/DataGrid.h"

namespace {

// In twips.
constexpr int X_IZQUIERDA = 120;       // the left edge
constexpr int SEPARACION_LETRA = 15;   // between the identifier and its letter
constexpr int ANCHO_LETRA = 375;
constexpr int ANCHO_NIF = 1500;
constexpr int ANCHO_CAMPO = 7500;
constexpr int HUECO_ETIQUETA = 60;     // between a label and its field
constexpr int MARGEN_RELACION = 300;   // what the list keeps beside its column

// Margins of the rows under the strip, in pixels.
void Margenes_Fila(QHBoxLayout* fila) { fila->setContentsMargins(8, 0, 8, 0); }

}  // namespace

CaptionBar* Crear_Barra(QWidget* padre, const char* nombre)
{
    auto* barra = new CaptionBar(padre);
    barra->setObjectName(QString::fromLatin1(nombre));
    return barra;
}

QLabel* Crear_Etiqueta(QWidget* padre, int indice)
{
    auto* etiqueta = new QLabel(padre);
    etiqueta->setObjectName(QStringLiteral("Etiqueta_%1").arg(indice));
    return etiqueta;
}

QLineEdit* Crear_Dato(QWidget* padre, int indice)
{
    auto* dato = new QLineEdit(padre);
    dato->setObjectName(QStringLiteral("Dato_%1").arg(indice));
    return dato;
}

void Crear_Botones(QWidget* padre, QPushButton** botones, int cuantos)
{
    for (int i = 0; i < cuantos; ++i) {
        botones[i] = new QPushButton(padre);
        botones[i]->setObjectName(QStringLiteral("Boton_%1").arg(i));
        botones[i]->setAutoDefault(false);
        botones[i]->setMinimumWidth(100);
    }
}

QWidget* Crear_Franja_Paso(QWidget* pantalla, QLabel** etiquetas)
{
    auto* franja = new QWidget(pantalla);
    franja->setObjectName(QStringLiteral("Identificacion"));
    // The strip's height is the second row's top, one field's height and, as a bottom margin, the
    // first row's top: 600 + 315 + 120 = 1035 twips.
    franja->setFixedHeight(Pixeles(FILA_2_PASO + ALTO_CAMPO + IDENTIFICADOR_PASO.fila));
    // `etiquetas` needs five slots; labels 0 to 2 belong to the strip and 3 and 4 to the screen,
    // so the step's column can hold them over and under the list.
    for (int i = 0; i < 5; ++i)
        etiquetas[i] = Crear_Etiqueta(i < 3 ? franja : pantalla, i);
    etiquetas[ETIQUETA_TERCERA]->setWordWrap(true);
    etiquetas[ETIQUETA_CUARTA]->setWordWrap(true);
    return franja;
}

void Preparar_Datos(QLineEdit** datos)
{
    // Maximum lengths by DatoIdentificacion index: one-letter legal form, eight-character
    // identifier, one letter, 60 each for corporate name and department, 50 for the discriminant.
    const int longitudes[6] = {1, 8, 1, 60, 60, 50};
    // The bold font is derived from Dato_0's font. Dato_0 to Dato_2 and Dato_5 are used directly
    // below, so only Dato_3 and Dato_4 may be null.
    QFont negrita = datos[DATO_FJ]->font();
    negrita.setBold(true);
    for (int i = 0; i < 6; ++i) {
        if (!datos[i])
            continue;
        datos[i]->setMaxLength(longitudes[i]);
        datos[i]->setFont(negrita);
    }
    for (int i : {0, 1, 2})
        datos[i]->setAlignment(Qt::AlignCenter);
    // The letter has no label of its own.
    datos[DATO_LETRA]->setAccessibleName(Texto(508));
    datos[DATO_DISCRIMINANTE]->setVisible(false);
}

void Colocar_Identificador(QLabel** etiquetas, QLineEdit** datos, const FilaIdentificador& p)
{
    // Each label spans from the left edge to the gap before its field. With IDENTIFICADOR_PASO the
    // legal-form label is 1920 - 120 - 60 = 1740 twips wide, and its field is 375 wide at 1920.
    etiquetas[ETIQUETA_FJ]->setGeometry(
        Rectangulo(X_IZQUIERDA, p.fila, p.xCampo - X_IZQUIERDA - HUECO_ETIQUETA, ALTO_CAMPO));
    datos[DATO_FJ]->setGeometry(Rectangulo(p.xCampo, p.fila, ANCHO_LETRA, ALTO_CAMPO));
    // With IDENTIFICADOR_PASO the identifier's label is 3840 - 2640 - 60 = 1140 wide and the
    // identifier is 1500 wide at 3840, which puts its letter at 3840 + 1500 + 15 = 5355.
    etiquetas[ETIQUETA_NIF]->setGeometry(
        Rectangulo(p.xEtiquetaNif, p.fila, p.xCampoNif - p.xEtiquetaNif - HUECO_ETIQUETA, ALTO_CAMPO));
    datos[DATO_NIF]->setGeometry(Rectangulo(p.xCampoNif, p.fila, ANCHO_NIF, ALTO_CAMPO));
    datos[DATO_LETRA]->setGeometry(
        Rectangulo(p.xCampoNif + ANCHO_NIF + SEPARACION_LETRA, p.fila, ANCHO_LETRA, ALTO_CAMPO));
    etiquetas[ETIQUETA_FJ]->setBuddy(datos[DATO_FJ]);
    etiquetas[ETIQUETA_NIF]->setBuddy(datos[DATO_NIF]);
}

void Acercar_Identificador(QLabel** etiquetas, QLineEdit** datos, const FilaIdentificador& p)
{
    // Each row keeps its y. The identifier's label goes to the left edge and the identifier to the
    // legal-form field's x.
    etiquetas[ETIQUETA_NIF]->move(Pixeles(X_IZQUIERDA), etiquetas[ETIQUETA_NIF]->y());
    datos[DATO_NIF]->move(Pixeles(p.xCampo), datos[DATO_NIF]->y());
    // QRect::right() is the last pixel column, so the + 1 gives the first pixel after the
    // identifier, before the letter's gap is added.
    datos[DATO_LETRA]->move(datos[DATO_NIF]->geometry().right() + 1 + Pixeles(SEPARACION_LETRA), datos[DATO_NIF]->y());
}

void Colocar_Fila(QLabel* etiqueta, QWidget* campo, int fila, int xCampo)
{
    // The label fills the room from the left edge to 60 twips short of its field; for an xCampo of
    // 1920 that is 1740 twips.
    etiqueta->setGeometry(Rectangulo(X_IZQUIERDA, fila, xCampo - X_IZQUIERDA - HUECO_ETIQUETA, ALTO_CAMPO));
    campo->setGeometry(Rectangulo(xCampo, fila, ANCHO_CAMPO, ALTO_CAMPO));
    etiqueta->setBuddy(campo);
}

void Dar_Sitio_A_Etiquetas(QLabel* const* etiquetas, std::initializer_list<std::pair<int, QWidget*>> campos)
{
    std::vector<std::pair<QLabel*, QWidget*>> pares;
    for (const auto& [indice, campo] : campos)
        pares.emplace_back(etiquetas[indice], campo);
    // From left to right: room made for one label moves the fields after it.
    std::sort(pares.begin(), pares.end(), [](const auto& a, const auto& b) { return a.second->x() < b.second->x(); });
    const int hueco = Pixeles(HUECO_ETIQUETA);
    // The order sorted above still holds inside the loop, because every widget at or past a moved
    // field shifts by the same amount.
    for (const auto& [etiqueta, campo] : pares) {
        if (etiqueta->isHidden() || campo->isHidden())
            continue;
        // falta is how far the field must move right for the label's preferred width plus the gap
        // to fit before it. Example: a label at x 8 with a hint of 120, a gap of 4 and a field at
        // 110 give 8 + 120 + 4 - 110 = 22.
        const int falta = etiqueta->x() + etiqueta->sizeHint().width() + hueco - campo->x();
        if (falta <= 0)
            continue;
        const int desde = campo->x();
        // Every direct child of the field's parent at or right of the old field x moves by falta,
        // the field included. The label is left out so its left edge stays put, and widgets under
        // other parents do not move.
        for (QWidget* otro : campo->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (otro->x() >= desde && otro != etiqueta)
                otro->move(otro->x() + falta, otro->y());
        // The label is widened up to the gap; in the example, 132 - 4 - 8 = 120, which is its
        // hint.
        etiqueta->resize(campo->x() - hueco - etiqueta->x(), etiqueta->height());
    }
}

QVBoxLayout* Crear_Columna(QWidget* pantalla)
{
    auto* columna = new QVBoxLayout(pantalla);
    columna->setContentsMargins(0, 0, 0, 8);
    columna->setSpacing(4);
    return columna;
}

QHBoxLayout* Crear_Pie(const std::vector<QPushButton*>& izquierda, const std::vector<QPushButton*>& derecha)
{
    // The footer is created without a parent; whichever layout it is added to owns it, as in
    // Disponer_Paso.
    auto* pie = new QHBoxLayout;
    Margenes_Fila(pie);
    for (QPushButton* boton : izquierda)
        pie->addWidget(boton);
    // The stretch pushes the right-hand buttons against the right edge.
    pie->addStretch();
    for (QPushButton* boton : derecha)
        pie->addWidget(boton);
    return pie;
}

void Encadenar_Tabulacion(const std::vector<QWidget*>& orden)
{
    // Each widget is chained to the one before it, so fewer than two widgets set nothing.
    for (size_t i = 1; i < orden.size(); ++i)
        QWidget::setTabOrder(orden[i - 1], orden[i]);
}

void Disponer_Paso(QWidget* pantalla, const PiezasPaso& p, const std::vector<QWidget*>& primeros)
{
    auto* relacion = new QHBoxLayout;
    Margenes_Fila(relacion);
    // Stretch factor 1 gives the list the row's spare width. The button column keeps its own
    // width, and its stretch holds both buttons at the top.
    relacion->addWidget(p.relacion, 1);
    auto* eleccion = new QVBoxLayout;
    eleccion->addWidget(p.seleccionar);
    eleccion->addWidget(p.nueva);
    eleccion->addStretch();
    relacion->addLayout(eleccion);

    auto* campo = new QHBoxLayout;
    Margenes_Fila(campo);
    campo->addWidget(p.campo, 1);
    campo->addWidget(p.volver);

    QVBoxLayout* principal = Crear_Columna(pantalla);
    principal->addWidget(p.barraPaso);
    principal->addWidget(p.barraIdentificacion);
    principal->addWidget(p.identificacion);
    principal->addWidget(p.barraRelacion);
    principal->addWidget(p.notaRelacion);
    // The list's row is the only item with vertical stretch, so it takes the screen's spare
    // height.
    principal->addLayout(relacion, 1);
    principal->addWidget(p.notaCampo);
    principal->addWidget(p.barraCampo);
    principal->addLayout(campo);
    principal->addLayout(Crear_Pie(p.pieIzquierda, p.pieDerecha));

    std::vector<QWidget*> orden = primeros;
    orden.insert(orden.end(), {p.relacion, p.seleccionar, p.nueva, p.campo, p.volver});
    orden.insert(orden.end(), p.pieIzquierda.begin(), p.pieIzquierda.end());
    orden.insert(orden.end(), p.pieDerecha.begin(), p.pieDerecha.end());
    Encadenar_Tabulacion(orden);
}

void Mostrar_Solo_Columna(DataGrid* relacion, const QString& columna, int titulo)
{
    // Columns count from 1. Every column whose name is not exactly `columna` is hidden.
    for (int c = 1; c <= relacion->ContarColumnas(); ++c)
        relacion->EstablecerVisible(c, relacion->NombreColumna(c) == columna);
    // A name that is not found yields 0 or less, and then no title is set.
    if (const int c = relacion->ColumnaPorNombre(columna); c > 0)
        relacion->EstablecerTitulo(c, Texto(titulo));
}

void Ajustar_Columna(DataGrid* relacion, const QString& columna)
{
    const int c = relacion->ColumnaPorNombre(columna);
    // The column takes the list's width in twips minus 300, never below zero: a list 6000 twips
    // wide gives a column 5700 wide.
    if (c > 0)
        relacion->EstablecerAnchoTwips(c, std::max(0, Twips(relacion->width()) - MARGEN_RELACION));
}

QString Valor_Relacion(DataGrid* relacion, const char* columna)
{
    // Finds the column by name and returns the current row's value in it as text.
    return QString::fromStdString(
        relacion->ValorColumna(relacion->ColumnaPorNombre(QString::fromLatin1(columna))).Texto());
}
