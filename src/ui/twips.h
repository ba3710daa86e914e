#pragma once

#include <QRect>

#include <cstdint>

namespace zvl {

// Window positions and sizes are kept in twips, 1/1440 of an inch, taken at
// the screen's logical resolution.
inline constexpr double kTwipsPorPulgada = 1440.0;

inline double PixelesATwips(double pixeles, double ppp) {
    return pixeles * kTwipsPorPulgada / ppp;
}
inline double TwipsAPixeles(double twips, double ppp) {
    return twips * ppp / kTwipsPorPulgada;
}
int TwipsAPixelesEnteros(double twips, double ppp);

// The logical resolution of the primary screen, points per inch.
double PuntosPorPulgadaPantalla();
// A rectangle given in twips, in pixels of the primary screen.
QRect RectTwips(double left, double top, double ancho, double alto);

// To the nearest whole twip, a tie going to the even one, held in 16 bits
// (clamped at the ends).
std::int16_t RedondearTwips(double twips);

struct PosicionTwips {
    float left = 0;
    float top = 0;
};

// Where the arrow panel goes for a placement: 1 top left, 2 top right,
// 3 bottom left, 4 bottom right, 5 centred, anything else the free position.
// Single-precision sums, halves not rounded.
PosicionTwips PosicionPanel(int posicionVentana, float anchoPantalla, float altoPantalla,
                            float anchoPanel, float altoPanel, std::int16_t leftLibre,
                            std::int16_t topLibre);

} // namespace zvl
