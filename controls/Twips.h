#pragma once
// The screens are laid out in twips, as they were drawn: 15 to a pixel.
// Positions and sizes are cut down to whole pixels.

#include <QRect>

constexpr int TWIPS = 15;

constexpr int Pixeles(int twips) { return twips / TWIPS; }
constexpr int Twips(int pixeles) { return pixeles * TWIPS; }

inline QRect Rectangulo(int x, int y, int ancho, int alto)
{
    return QRect(Pixeles(x), Pixeles(y), Pixeles(ancho), Pixeles(alto));
}
