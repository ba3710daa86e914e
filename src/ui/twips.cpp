/*
 * Turns twips into whole pixels at the primary screen's resolution, rounds twips into 16 bits, and
 * computes a panel's top-left corner without moving any window.
 */
#include "ui/twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace zvl {

int TwipsAPixelesEnteros(double twips, double ppp) {
    // Halves go away from zero, unlike in RedondearTwips: 7.5 twips at 96 per inch are 0.5 pixels
    // and give 1.
    return static_cast<int>(std::lround(TwipsAPixeles(twips, ppp)));
}

double PuntosPorPulgadaPantalla() {
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    return pantalla ? pantalla->logicalDotsPerInch() : 96.0;
}

QRect RectTwips(double left, double top, double ancho, double alto) {
    const double ppp = PuntosPorPulgadaPantalla();
    return QRect(TwipsAPixelesEnteros(left, ppp), TwipsAPixelesEnteros(top, ppp),
                 TwipsAPixelesEnteros(ancho, ppp), TwipsAPixelesEnteros(alto, ppp));
}

std::int16_t RedondearTwips(double twips) {
    // The clamp would let NaN through, and casting it to an integer is undefined.
    if (std::isnan(twips))
        return 0;
    const double limitado = std::clamp(twips, -32768.0, 32767.0);
    // nearbyint follows the rounding mode, which is to-nearest-even unless
    // someone changed it.
    const int previo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double redondo = std::nearbyint(limitado);
    // The rounding mode holds for the whole thread, so the caller's is put back.
    std::fesetround(previo);
    return static_cast<std::int16_t>(redondo);
}

PosicionTwips PosicionPanel(int posicionVentana, float anchoPantalla, float altoPantalla,
                            float anchoPanel, float altoPanel, std::int16_t leftLibre,
                            std::int16_t topLibre) {
    switch (posicionVentana) {
    case 1:
        return {0.0f, 0.0f};
    case 2:
        return {anchoPantalla - anchoPanel, 0.0f};
    case 3:
        return {0.0f, altoPantalla - altoPanel};
    case 4:
        return {anchoPantalla - anchoPanel, altoPantalla - altoPanel};
    case 5:
        // A panel larger than the screen gets a negative corner: 1000 wide on 800 starts at -100.
        return {(anchoPantalla - anchoPanel) / 2.0f, (altoPantalla - altoPanel) / 2.0f};
    default:
        return {static_cast<float>(leftLibre), static_cast<float>(topLibre)};
    }
}

} // namespace zvl
