#pragma once
// The print preview as a GUI test sees it: runs an action that opens the
// preview modally, waits until the preview has laid out its pages, notes what
// it shows, and closes it.

#include <QString>
#include <QStringList>

#include <functional>

struct VistaPreviaVista {
    int paginas = 0;  // 0: no preview with pages showed
    QString titulo;   // the preview window's title
    QStringList ayudas;  // the tips of its Print and Save as PDF, in that order
};

VistaPreviaVista Vista_Previa(const std::function<void()>& abrir);
