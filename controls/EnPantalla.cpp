#include "controls/EnPantalla.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

void Dentro_De_La_Pantalla(QWidget* ventana)
{
    const QScreen* pantalla = ventana ? ventana->screen() : nullptr;
    if (!pantalla)
        return;
    const QRect zona = pantalla->availableGeometry();
    const QSize marco = ventana->frameGeometry().size() - ventana->size();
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
