#pragma once
// What every screen is held to, checked on a shown screen (or dialog):
//
//  - no caption is clipped: the text of each visible label, push or tool
//    button, option button, check box and frame title fits its width (font
//    metrics, with the style's margins, indicator and icon), and a wrapping
//    label fits its height;
//  - no control (label with text, button, field, drop-down list, list, frame)
//    is cut off by its window or a widget around it: a screen given less room
//    than it needs;
//  - no two shown widgets of one parent overlap;
//  - every visible, enabled control that takes the focus has an accessible
//    name: its own caption, or the text of the label whose buddy it is
//    (QLabel::setBuddy), or one given with setAccessibleName;
//  - every text reads on its background: contrast of at least 4.5:1 between
//    the colour it is drawn in and the colour under it, disabled controls
//    included, and the selected row of every grid.
//
// Usage in a suite, on the screen as the user sees it:
//     const QStringList faltas = Comprobar_Pantalla(pantalla);
//     QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));

#include <QStringList>

class QWidget;

// One line per fault, naming the widget by its object name path; empty when
// the screen passes.
QStringList Comprobar_Pantalla(QWidget* pantalla);
