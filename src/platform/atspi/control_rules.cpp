/*
 * Geometry tests that decide which reported controls are usable: whether positions mean anything,
 * whether the pointer can reach a control, and which controls merely repeat another. The functions
 * share no state and work only on their arguments.
 */
#include "platform/atspi/control_rules.h"

#include <algorithm>

namespace zvl {

bool PosicionesFiables(bool sesionWayland, const std::vector<QRect>& rects) {
    if (sesionWayland)
        return false;
    // A single rectangle has nothing to be compared with, so it is believed.
    if (rects.size() < 2)
        return true;
    const QPoint esquina = rects.front().topLeft();
    return !std::all_of(rects.begin(), rects.end(),
                        [&](const QRect& r) { return r.topLeft() == esquina; });
}

bool Alcanzable(const QRect& rect, const QRect& ventana, const std::vector<QRect>& pantallas) {
    if (rect.isEmpty())
        return false;
    const QPoint centro = rect.center();
    if (!ventana.contains(centro))
        return false;
    return std::any_of(pantallas.begin(), pantallas.end(),
                       [&](const QRect& p) { return p.contains(centro); });
}

namespace {
// `interior` repeats `exterior`: it lies inside it and covers its centre.
bool Repite(const QRect& interior, const QRect& exterior) {
    // An exterior of 100x40 at 0,0 has its centre at 49,19. An 80x30 interior at 10,5 covers that
    // point and repeats it; a 20x40 one at 0,0 does not.
    return exterior.contains(interior) && interior.contains(exterior.center());
}
} // namespace

std::vector<Control> SinAnidados(std::vector<Control> controles) {
    std::vector<bool> fuera(controles.size(), false);
    for (size_t i = 0; i < controles.size(); ++i) {
        // A control already dropped cannot drop another, and the search stops once i itself is
        // out.
        for (size_t j = 0; j < controles.size() && !fuera[i]; ++j) {
            if (i == j || fuera[j] || !Repite(controles[i].rect, controles[j].rect))
                continue;
            // Equal rectangles repeat each other: the later one goes.
            const bool iguales = controles[i].rect == controles[j].rect;
            // With equal rectangles at 0 and 1, i = 0 stays because 0 > 1 is false, and i = 1
            // goes.
            fuera[i] = !iguales || i > j;
        }
    }
    std::vector<Control> quedan;
    for (size_t i = 0; i < controles.size(); ++i)
        if (!fuera[i])
            quedan.push_back(std::move(controles[i]));
    return quedan;
}

} // namespace zvl
