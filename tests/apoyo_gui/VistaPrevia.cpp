/*
 * Polls every 20 ms while the action runs its modal preview, looking for a print preview dialog
 * whose preview widget has laid out pages. Then it notes the page count, the title and the tips of
 * the Imprimir and GuardarPdf actions, and rejects the dialog so that the action returns.
 */
#include "VistaPrevia.h"

#include <QAction>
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
        // A preview that is still laying out has no pages yet, so the timer just fires again.
        if (!widget || widget->pageCount() == 0)
            return;
        vista.paginas = widget->pageCount();
        vista.titulo = dialogo->windowTitle();
        for (const char* nombre : {"Imprimir", "GuardarPdf"})
            if (const auto* accion = dialogo->findChild<QAction*>(QLatin1String(nombre)))
                vista.ayudas << accion->toolTip();
        dialogo->reject();
    });
    vigilante.start();
    abrir();
    vigilante.stop();
    return vista;
}
