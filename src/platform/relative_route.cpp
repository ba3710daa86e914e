#include "platform/relative_route.h"

#include <algorithm>

namespace zvl {

namespace {

// How far a monitor's corner lies from the desktop's top-left, measured so
// that every step of the route comes nearer or stays.
std::int64_t Lejania(const Rectangulo& r) {
    return std::int64_t{r.x} + r.y;
}

bool AntesQue(const Rectangulo& a, const Rectangulo& b) {
    if (Lejania(a) != Lejania(b))
        return Lejania(a) < Lejania(b);
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}

} // namespace

std::vector<Punto> RutaRelativa(Punto destino, const std::vector<Rectangulo>& monitores,
                                std::int32_t lejos) {
    const Punto alaEsquina{-lejos, -lejos};
    std::vector<Rectangulo> orden = monitores;
    std::sort(orden.begin(), orden.end(),
              [](const Rectangulo& a, const Rectangulo& b) { return AntesQue(b, a); });
    const Rectangulo primero = orden.empty() ? Rectangulo{} : orden.back();
    std::vector<Punto> ruta;
    // A move from one corner may end inside a monitor as near as the one it
    // started on when two corners lie equally far; the second round takes the
    // pointer on from there.
    const int rondas = orden.size() > 1 ? 2 : 0;
    for (int ronda = 0; ronda < rondas; ++ronda) {
        for (size_t i = 0; i + 1 < orden.size(); ++i) {
            ruta.push_back(alaEsquina);
            ruta.push_back({primero.x - orden[i].x, primero.y - orden[i].y});
        }
    }
    ruta.push_back(alaEsquina);
    ruta.push_back({destino.x - primero.x, destino.y - primero.y});
    return ruta;
}

} // namespace zvl
