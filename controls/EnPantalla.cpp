#include "controls/EnPantalla.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace {

const QString AREA_CONTENIDO = QStringLiteral("ContenidoDesplazable");

// The contents of a dialog (its layout with every widget in it) go into a
// scroll area that fills the dialog, which then may be of any size: a dialog
// whose smallest size is larger than the screen's area is made to fit it,
// and what it no longer shows is reached by scrolling (Tab scrolls to the
// control it reaches). False when the dialog has no layout to move.
bool Contenido_Desplazable(QWidget* dialogo)
{
    if (dialogo->findChild<QScrollArea*>(AREA_CONTENIDO, Qt::FindDirectChildrenOnly))
        return true;
    QLayout* disposicion = dialogo->layout();
    if (!disposicion)
        return false;
    auto* contenido = new QWidget;
    contenido->setObjectName(QStringLiteral("Contenido"));
    // Takes the layout, and the widgets it holds, from the dialog.
    contenido->setLayout(disposicion);
    auto* area = new QScrollArea(dialogo);
    area->setObjectName(AREA_CONTENIDO);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(contenido);
    auto* unica = new QVBoxLayout(dialogo);
    unica->setContentsMargins(0, 0, 0, 0);
    unica->addWidget(area);
    dialogo->setMinimumSize(0, 0);
    dialogo->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return true;
}

}  // namespace

void Dentro_De_La_Pantalla(QWidget* ventana)
{
    const QScreen* pantalla = ventana ? ventana->screen() : nullptr;
    if (!pantalla)
        return;
    const QRect zona = pantalla->availableGeometry();
    const QSize marco = ventana->frameGeometry().size() - ventana->size();
    const QSize minimo = ventana->minimumSize().expandedTo(ventana->minimumSizeHint());
    if ((minimo.width() > zona.width() - marco.width() || minimo.height() > zona.height() - marco.height())
        && qobject_cast<QDialog*>(ventana)) {
        const QSize antes = ventana->size();
        if (Contenido_Desplazable(ventana)) {
            // Room for the scroll bars, so that only the side that does not fit scrolls.
            const int barra = ventana->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ventana);
            ventana->resize((antes + QSize(barra, barra)).boundedTo(zona.size() - marco));
        }
    }
    const QSize cabe = (zona.size() - marco).expandedTo(ventana->minimumSize());
    if (ventana->width() > cabe.width() || ventana->height() > cabe.height())
        ventana->resize(ventana->size().boundedTo(cabe));
    const QRect fuera = ventana->frameGeometry();
    const int x = std::max(zona.left(), std::min(fuera.left(), zona.right() + 1 - fuera.width()));
    const int y = std::max(zona.top(), std::min(fuera.top(), zona.bottom() + 1 - fuera.height()));
    if (x != fuera.left() || y != fuera.top())
        ventana->move(x, y);
}

namespace {

class FiltroPantalla : public QObject {
public:
    static FiltroPantalla& Instancia()
    {
        static auto* filtro = [] {
            auto* f = new FiltroPantalla(qApp);
            qApp->installEventFilter(f);
            return f;
        }();
        return *filtro;
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Show) {
            auto* dialogo = qobject_cast<QDialog*>(objeto);
            if (dialogo && dialogo->isWindow()) {
                Dentro_De_La_Pantalla(dialogo);
                // Again once the window system has placed it (and framed it).
                QTimer::singleShot(0, dialogo, [dialogo] { Dentro_De_La_Pantalla(dialogo); });
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    using QObject::QObject;
};

}  // namespace

void Instalar_Ventanas_En_Pantalla() { FiltroPantalla::Instancia(); }
