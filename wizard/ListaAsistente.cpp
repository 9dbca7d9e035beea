/*
 * Runs the wizard's list screens: a DataGrid whose selection drives the buttons, optional
 * protection of earlier-year rows marked by a Boolean column, and the item dialog for add, modify
 * or delete. Establecer_Lista must come first, since the other methods read lista_.
 * Proteger_Anteriores names the marking column and the buttons that such rows disable. After each
 * dialog the list is reloaded, unless the dialog returned SIN_ENTIDAD.
 */
#include "wizard/ListaAsistente.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "controls/Contraste.h"
#include "controls/DataGrid.h"
#include "resources/Iconos.h"
#include "shell/Catalogo.h"
#include "shell/ModVar.h"
#include "wizard/DialogoElemento.h"

void PantallaLista::Establecer_Lista(DataGrid* lista)
{
    lista_ = lista;
    // Evaluar runs on every selection change and also when Up, Down or Enter is released in the
    // grid.
    connect(lista_, &DataGrid::SeleccionCambiada, this, [this] { Evaluar(); });
    connect(lista_, &DataGrid::TeclaSoltada, this, [this](int tecla) {
        if (tecla == Qt::Key_Up || tecla == Qt::Key_Down || tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
            Evaluar();
    });
}

void PantallaLista::Proteger_Anteriores(int columna, std::vector<QPushButton*> botones)
{
    columnaAnterior_ = columna;
    botonesFila_ = std::move(botones);
}

// Writes button i into botones[i], so the caller's array must hold at least definicion.size()
// pointers. Buttons are named "nombre_i" in order.
QVBoxLayout* PantallaLista::Crear_Botones(const QString& nombre, const std::vector<BotonLista>& definicion,
                                          QPushButton** botones)
{
    auto* columna = new QVBoxLayout;
    for (size_t i = 0; i < definicion.size(); ++i) {
        const BotonLista& d = definicion[i];
        auto* boton = new QPushButton(Icono(QString::fromLatin1(d.icono)), Texto(d.clave), Marco());
        boton->setObjectName(QStringLiteral("%1_%2").arg(nombre).arg(i));
        boton->setAutoDefault(false);
        boton->setMinimumWidth(120);
        connect(boton, &QPushButton::clicked, this, d.accion);
        columna->addWidget(boton);
        botones[i] = boton;
    }
    columna->addStretch();
    return columna;
}

bool PantallaLista::Fila_Anterior() const
{
    // A column of 0 or below means no protection; otherwise a row counts as earlier only when its
    // Boolean in that column is true.
    return columnaAnterior_ > 0 && lista_ && lista_->ContarFilas() > 0
           && lista_->ValorColumna(columnaAnterior_).Booleano();
}

void PantallaLista::Cargar() { Recargar(); }

void PantallaLista::Recargar()
{
    Cargar_Lista();
    // Rows are coloured by kind after every load, and Evaluar then brings the buttons in line with
    // the current row.
    if (columnaAnterior_ > 0)
        lista_->EstablecerEstilos(columnaAnterior_, Color_Anteriores(), Color_Nuevas());
    Evaluar();
}

void PantallaLista::Evaluar()
{
    // With protection on, the selection colour follows the current row and the row buttons are
    // disabled on an earlier row. Evaluar_Seleccion runs in every case.
    if (columnaAnterior_ > 0) {
        const bool anterior = Fila_Anterior();
        lista_->EstablecerColorSeleccion(anterior ? Color_Anteriores() : Color_Nuevas());
        for (QPushButton* boton : botonesFila_)
            boton->setEnabled(!anterior);
    }
    Evaluar_Seleccion();
}

QWidget* PantallaLista::Primer_Campo() const { return lista_; }

void PantallaLista::Operar(const QString& operacion)
{
    const bool anadir = operacion == OPERACION_ANADIR;
    // Adding works on an empty list, while modify and delete need a row.
    if (!anadir && (!lista_ || lista_->ContarFilas() == 0))
        return;
    // A row of earlier years stays as it is, whatever the buttons show.
    if (!anadir && Fila_Anterior())
        return;
    if (!Permitir(operacion))
        return;
    gsOperacion = operacion;
    // Only operations on an existing row hand that row over, after gsOperacion has been set.
    if (!anadir)
        Entregar_Fila();
    int resultado = QDialog::Rejected;
    {
        // The dialog is deleted when this block ends. A null dialog leaves Rejected, which still
        // leads to a reload.
        std::unique_ptr<QDialog> dialogo(Crear_Dialogo());
        if (dialogo)
            resultado = dialogo->exec();
    }
    // The dialog found the entity gone and wrote nothing: the list has
    // nothing left to show.
    if (resultado == DialogoElemento::SIN_ENTIDAD) {
        Entidad_Desaparecida();
        return;
    }
    Recargar();
}

QColor Color_Anteriores() { return QColor(48, 152, 64); }
QColor Color_Nuevas() { return QColor(89, 122, 234); }

QWidget* Crear_Leyenda_Color(QWidget* padre, const char* shape, QLabel* etiqueta, const QColor& color)
{
    auto* linea = new QWidget(padre);
    auto* fila = new QHBoxLayout(linea);
    fila->setContentsMargins(0, 0, 0, 0);
    auto* cuadro = new QFrame(linea);
    cuadro->setObjectName(QString::fromLatin1(shape));
    cuadro->setFixedSize(24, 16);
    cuadro->setFrameShape(QFrame::Box);
    cuadro->setAutoFillBackground(true);
    QPalette relleno = cuadro->palette();
    relleno.setColor(QPalette::Window, color);
    cuadro->setPalette(relleno);
    // The caller's label is moved into the new line so it sits beside the swatch.
    etiqueta->setParent(linea);
    etiqueta->setWordWrap(true);
    QFont negrita = etiqueta->font();
    negrita.setBold(true);
    etiqueta->setFont(negrita);
    QPalette texto = etiqueta->palette();
    // Tono_Legible derives the caption colour from the swatch colour and the parent's window
    // colour.
    texto.setColor(QPalette::WindowText,
                   Tono_Legible(color, padre->palette().color(QPalette::Window)));
    etiqueta->setPalette(texto);
    fila->addWidget(cuadro, 0, Qt::AlignTop);
    fila->addWidget(etiqueta, 1);
    return linea;
}
