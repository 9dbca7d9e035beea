#pragma once
// The print preview as a GUI test sees it: runs an action that opens the
// preview modally, waits until the preview has laid out its pages, notes what
// it shows, and closes it.

#include <QString>

#include <functional>

struct VistaPreviaVista {
    int paginas = 0;  // 0: no preview with pages showed
    QString titulo;   // the preview window's title
};

VistaPreviaVista Vista_Previa(const std::function<void()>& abrir);
