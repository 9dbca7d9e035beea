#include "wizard/ListaAsistente.h"

#include <QDialog>

#include <memory>

#include "controls/DataGrid.h"
#include "shell/ModVar.h"
#include "wizard/DialogoElemento.h"

void PantallaLista::Establecer_Lista(DataGrid* lista)
{
    lista_ = lista;
    connect(lista_, &DataGrid::SeleccionCambiada, this, [this] { Evaluar_Seleccion(); });
    connect(lista_, &DataGrid::TeclaSoltada, this, [this](int tecla) {
        if (tecla == Qt::Key_Up || tecla == Qt::Key_Down || tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
            Evaluar_Seleccion();
    });
}

void PantallaLista::Cargar() { Recargar(); }

void PantallaLista::Recargar()
{
    Cargar_Lista();
    Evaluar_Seleccion();
}

QWidget* PantallaLista::Primer_Campo() const { return lista_; }

void PantallaLista::Operar(const QString& operacion)
{
    const bool anadir = operacion == OPERACION_ANADIR;
    if (!anadir && (!lista_ || lista_->ContarFilas() == 0))
        return;
    if (!Permitir(operacion))
        return;
    gsOperacion = operacion;
    if (!anadir)
        Entregar_Fila();
    {
        std::unique_ptr<QDialog> dialogo(Crear_Dialogo());
        if (dialogo)
            dialogo->exec();
    }
    Recargar();
}
