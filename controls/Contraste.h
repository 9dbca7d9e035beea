#pragma once
// Readability of a text on its background, measured as accessibility
// guidelines do: the contrast ratio of the two colours' relative luminances,
// from 1 (the same) to 21 (black on white). Body text needs 4.5.

#include <QColor>
#include <QPalette>

constexpr double CONTRASTE_MINIMO = 4.5;

// Relative luminance, 0 (black) to 1 (white).
double Luminancia(const QColor& color);
double Contraste(const QColor& primero, const QColor& segundo);

// The colour when it reads on `fondo`; otherwise the nearest shade of it
// (the same hue and saturation, darker on a light background, lighter on a
// dark one) that reaches `minimo`.
QColor Tono_Legible(const QColor& color, const QColor& fondo, double minimo = CONTRASTE_MINIMO);

// A pale tint of the colour: `proporcion` of it over white.
QColor Tinte(const QColor& color, double proporcion);

// The palette with the texts of disabled controls darkened (or lightened) to
// read on their backgrounds; the enabled colours stay.
QPalette Paleta_Legible(QPalette paleta);

// Once for the program: the application palette made readable (called by the
// main window).
void Instalar_Paleta_Legible();
