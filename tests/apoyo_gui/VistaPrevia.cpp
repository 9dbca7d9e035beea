#include "VistaPrevia.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>

VistaPreviaVista Vista_Previa(const std::function<void()>& abrir)
{
    VistaPreviaVista vista;
    QTimer vigilante;
    vigilante.setInterval(20);
    QObject::connect(&vigilante, &QTimer::timeout, [&] {
        auto* dialogo = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        auto* widget = dialogo ? dialogo->findChild<QPrintPreviewWidget*>() : nullptr;
        if (!widget || widget->pageCount() == 0)
            return;
        vista.paginas = widget->pageCount();
        vista.titulo = dialogo->windowTitle();
        dialogo->reject();
    });
    vigilante.start();
    abrir();
    vigilante.stop();
    return vista;
}
