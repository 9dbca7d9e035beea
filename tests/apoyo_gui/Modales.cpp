#include "Modales.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

bool Abre_Modal(const std::function<void()>& accion)
{
    bool abierto = false;
    QTimer::singleShot(0, [&abierto] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            abierto = true;
            modal->close();
        }
    });
    accion();
    // The check above runs after the action even when it opened nothing.
    QTest::qWait(10);
    return abierto;
}
