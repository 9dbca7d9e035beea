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
//    included, and the selected row of every grid;
//  - no label draws its text as markup and no tip is markup (Textos_Con_Marcado).
//
// Usage in a suite, on the screen as the user sees it:
//     const QStringList faltas = Comprobar_Pantalla(pantalla);
//     QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));

#include <QMap>
#include <QStringList>

class QWidget;

// One line per fault, naming the widget by its object name path; empty when
// the screen passes.
QStringList Comprobar_Pantalla(QWidget* pantalla);

// That last check alone: every visible label whose text would be drawn as
// rich text (Qt::RichText, or Qt::AutoText with text that looks like markup)
// and every tip that is markup, one line each.
QStringList Textos_Con_Marcado(QWidget* pantalla);

// --- The same screen in two languages ----------------------------------------
//
// What a screen gives the user to read, each text under its place: the
// widget's path (object names, or class and rank among unnamed siblings of
// that class) and what of it shows the text (text, tip, title, name for
// screen readers, a list's column header, a drop-down list's choice, a tab,
// a tool bar's action). Only
// what shows: hidden widgets and columns are left out; the cells of lists
// and the contents of fields are the user's data.
using TextosPantalla = QMap<QString, QString>;
TextosPantalla Textos_Pantalla(QWidget* pantalla);

// The texts that read the same at the same place of two snapshots of one
// screen (in Spanish and in Basque, or in English and in a translation): one
// line per text, naming its place. A text without a letter (a number, a
// mark) reads the same in any language; so does one made of the texts of
// `iguales` (codes, names, the user's data) and such marks: "B 12345674",
// with "B" and "12345674" among them.
QStringList Textos_Sin_Traducir(const TextosPantalla& una, const TextosPantalla& otra, const QStringList& iguales);

// The hints that name, between apostrophes, a button, a field or a heading
// that the screen does not show under that name (case aside): one line per
// name.
QStringList Nombres_Que_No_Se_Ven(QWidget* pantalla);
