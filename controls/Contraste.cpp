/*
 * Measures contrast the way accessibility guidelines do: each channel is linearized, the channels
 * are weighted into a luminance, and two luminances form a ratio. Tono_Legible uses that ratio to
 * find the nearest readable shade of a colour. Paleta_Legible applies Tono_Legible to the disabled
 * text roles against their own backgrounds. Instalar_Paleta_Legible sets the result as the
 * application palette.
 */
#include "controls/Contraste.h"

#include <QApplication>

#include <algorithm>
#include <cmath>

namespace {

// Turns a 0–255 sRGB channel into linear light: a straight segment near black, a 2.4 power curve
// above it; 0 gives 0, 255 gives 1.
double Lineal(int canal)
{
    const double c = canal / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

QColor Mezcla(const QColor& color, const QColor& hacia, double t)
{
    // Each channel moves fraction t from a towards b, rounded; t 0 keeps `color`, t 1 gives
    // `hacia`.
    const auto canal = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return QColor(canal(color.red(), hacia.red()), canal(color.green(), hacia.green()),
                  canal(color.blue(), hacia.blue()));
}

}  // namespace

double Luminancia(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * Lineal(rgb.red()) + 0.7152 * Lineal(rgb.green()) + 0.0722 * Lineal(rgb.blue());
}

double Contraste(const QColor& primero, const QColor& segundo)
{
    const double a = Luminancia(primero);
    const double b = Luminancia(segundo);
    // The 0.05 keeps black finite: black on white is 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor Tono_Legible(const QColor& color, const QColor& fondo, double minimo)
{
    const QColor rgb = color.toRgb();
    if (Contraste(rgb, fondo) >= minimo)
        return rgb;
    // Darker (or lighter) in the same hue and saturation, towards whichever
    // end reads better on this background.
    const bool oscurecer = Contraste(Qt::black, fondo) >= Contraste(Qt::white, fondo);
    const QColor hsl = rgb.toHsl();
    const int paso = oscurecer ? -1 : 1;
    // One lightness unit per step, starting just past the colour's own and stopping at 0 or 255.
    for (int luz = hsl.lightness() + paso; luz >= 0 && luz <= 255; luz += paso) {
        const QColor tono = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), luz).toRgb();
        if (Contraste(tono, fondo) >= minimo)
            return tono;
    }
    // Reached only when no shade meets `minimo`; the end colour is returned without being checked.
    return oscurecer ? QColor(Qt::black) : QColor(Qt::white);
}

QColor Tinte(const QColor& color, double proporcion)
{
    // Blends from white towards the colour: (0,51,102) at 0.2 gives (204,214,224).
    return Mezcla(QColor(Qt::white), color.toRgb(), proporcion);
}

QPalette Paleta_Legible(QPalette paleta)
{
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> PARES[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::Text, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button},
    };
    // Only the Disabled group is rewritten, each text role measured against its paired background
    // role.
    for (const auto& [texto, fondo] : PARES)
        paleta.setColor(QPalette::Disabled, texto,
                        Tono_Legible(paleta.color(QPalette::Disabled, texto), paleta.color(QPalette::Disabled, fondo)));
    return paleta;
}

void Instalar_Paleta_Legible() { QApplication::setPalette(Paleta_Legible(QApplication::palette())); }
