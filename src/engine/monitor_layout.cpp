/*
 * Converts points between the windows' pixels (`area`) and the desktop's (`escritorio`), monitor
 * by monitor. A conversion finds the monitor nearest to the point in the measure it comes from,
 * then scales the offset from that monitor's corner. PunteroEnMonitores wraps a pointer that works
 * in desktop pixels, so its callers can use the windows' pixels. With no monitors, points pass
 * through unchanged.
 */
#include "engine/monitor_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace zvl {

namespace {
// A point inside comes back as it is; right() and bottom() are the last pixels inside, so the
// result never lands one past the edge.
QPoint PuntoMasCercano(const QRect& r, QPoint p) {
    return {std::clamp(p.x(), r.left(), r.right()), std::clamp(p.y(), r.top(), r.bottom())};
}

long long DistanciaCuadrada(QPoint a, QPoint b) {
    const long long dx = a.x() - b.x();
    const long long dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

// `v` from the span [desde, desde + largoDesde) to [hacia, hacia + largoHacia).
int Escalar(int v, int desde, int largoDesde, int hacia, int largoHacia) {
    if (largoDesde <= 0)
        return hacia;
    // A pixel of the finer measure belongs to the coarser pixel that holds
    // it: round down, never onto the next one.
    const double f = static_cast<double>(largoHacia) / largoDesde;
    // The small addition keeps a product that should be whole, but came out a hair low, from
    // losing a pixel. floor also rounds down left of `desde`, where a cast alone would round
    // towards zero: -0.5 gives -1.
    return hacia + static_cast<int>(std::floor((v - desde) * f + 1e-9));
}
} // namespace

int MonitorEn(const std::vector<Monitor>& monitores, QPoint p) {
    for (size_t i = 0; i < monitores.size(); ++i)
        if (monitores[i].area.contains(p))
            return static_cast<int>(i);
    return -1;
}

namespace {
// The monitor whose rectangle `rect` (in the windows' or the desktop's
// pixels) lies nearest to `p`; -1 with none.
int MasCercanoEn(const std::vector<Monitor>& monitores, QPoint p, QRect Monitor::*rect) {
    int mejor = -1;
    long long distancia = std::numeric_limits<long long>::max();
    for (size_t i = 0; i < monitores.size(); ++i) {
        const long long d = DistanciaCuadrada(PuntoMasCercano(monitores[i].*rect, p), p);
        // Strictly less, so of two monitors equally near the first in the list wins. A point
        // inside a monitor is at distance 0.
        if (d < distancia) {
            distancia = d;
            mejor = static_cast<int>(i);
        }
    }
    return mejor;
}
} // namespace

int MonitorMasCercano(const std::vector<Monitor>& monitores, QPoint p) {
    return MasCercanoEn(monitores, p, &Monitor::area);
}

QPoint DentroDeLosMonitores(const std::vector<Monitor>& monitores, QPoint p) {
    const int i = MonitorMasCercano(monitores, p);
    return i < 0 ? p : PuntoMasCercano(monitores[static_cast<size_t>(i)].area, p);
}

// The step is scaled by the monitor it starts on and added in desktop pixels. With an area 1280
// wide at 0 over 1920 desktop pixels, a step of 10 from x 100 goes from 150 to 165 and comes back
// as 110.
QPoint MoverEnMonitores(const std::vector<Monitor>& monitores, QPoint desde, QPoint paso) {
    const int i = MonitorMasCercano(monitores, desde);
    if (i < 0)
        return desde + paso;
    const Monitor& m = monitores[static_cast<size_t>(i)];
    const double fx = m.area.width() > 0 ? double(m.escritorio.width()) / m.area.width() : 1.0;
    const double fy = m.area.height() > 0 ? double(m.escritorio.height()) / m.area.height() : 1.0;
    const Punto d = AEscritorio(monitores, desde);
    const QPoint hasta(d.x + static_cast<int>(std::lround(paso.x() * fx)),
                       d.y + static_cast<int>(std::lround(paso.y() * fy)));
    // Kept on the monitors in the desktop's pixels (there is one: `i` found
    // it).
    const int j = MasCercanoEn(monitores, hasta, &Monitor::escritorio);
    const QPoint dentro = PuntoMasCercano(monitores[static_cast<size_t>(j)].escritorio, hasta);
    return DesdeEscritorio(monitores, {dentro.x(), dentro.y()});
}

// A point outside the monitors is not clamped: it is scaled from the nearest one's corner and can
// land outside too.
Punto AEscritorio(const std::vector<Monitor>& monitores, QPoint p) {
    const int i = MonitorMasCercano(monitores, p);
    if (i < 0)
        return {p.x(), p.y()};
    const Monitor& m = monitores[static_cast<size_t>(i)];
    return {Escalar(p.x(), m.area.x(), m.area.width(), m.escritorio.x(), m.escritorio.width()),
            Escalar(p.y(), m.area.y(), m.area.height(), m.escritorio.y(), m.escritorio.height())};
}

QPoint DesdeEscritorio(const std::vector<Monitor>& monitores, Punto p) {
    const QPoint q(p.x, p.y);
    // Chosen by the desktop rectangles, since `p` is in that measure; the areas could point to
    // another monitor.
    const int mejor = MasCercanoEn(monitores, q, &Monitor::escritorio);
    if (mejor < 0)
        return q;
    const Monitor& m = monitores[static_cast<size_t>(mejor)];
    return {Escalar(p.x, m.escritorio.x(), m.escritorio.width(), m.area.x(), m.area.width()),
            Escalar(p.y, m.escritorio.y(), m.escritorio.height(), m.area.y(), m.area.height())};
}

// Desktop pixels per window pixel across the first monitor in the list; 1 where there is nothing
// to divide by.
double EscalaPrincipal(const std::vector<Monitor>& monitores) {
    if (monitores.empty() || monitores.front().area.width() <= 0)
        return 1.0;
    const Monitor& m = monitores.front();
    return static_cast<double>(m.escritorio.width()) / m.area.width();
}

QRect CajaDelEscritorio(const std::vector<Monitor>& monitores) {
    // Starts null, which united ignores, so the origin is not pulled into the box; with no
    // monitors it stays null.
    QRect caja;
    for (const Monitor& m : monitores)
        caja = caja.united(m.escritorio);
    return caja;
}

std::vector<Monitor> PunteroEnMonitores::Monitores() const {
    // Asked for again on each call, so a changed arrangement is picked up. With no source the list
    // is empty and positions go through unscaled.
    return disposicion_ ? disposicion_->Monitores() : std::vector<Monitor>{};
}

bool PunteroEnMonitores::LeerPosicion(Punto& posicion) {
    Punto enEscritorio;
    // On failure `posicion` keeps the caller's value.
    if (!puntero_.LeerPosicion(enEscritorio))
        return false;
    const QPoint p = DesdeEscritorio(Monitores(), enEscritorio);
    posicion = {p.x(), p.y()};
    return true;
}

bool PunteroEnMonitores::PonerPosicion(Punto posicion) {
    // Read once, so the rectangles handed over and the converted position come from the same
    // arrangement. The pointer gets the rectangles before the position.
    const std::vector<Monitor> monitores = Monitores();
    std::vector<Rectangulo> escritorio;
    escritorio.reserve(monitores.size());
    for (const Monitor& m : monitores)
        escritorio.push_back(
            {m.escritorio.x(), m.escritorio.y(), m.escritorio.width(), m.escritorio.height()});
    puntero_.ConocerMonitores(std::move(escritorio));
    return puntero_.PonerPosicion(AEscritorio(monitores, QPoint(posicion.x, posicion.y)));
}

bool PunteroEnMonitores::MoverRelativo(std::int32_t dx, std::int32_t dy) {
    // A relative move carries no place, so one factor serves whichever monitor the pointer is on.
    // At 1.5, a move of 1 becomes 2 and -1 becomes -2, as lround rounds halves away from zero.
    const double f = EscalaPrincipal(Monitores());
    return puntero_.MoverRelativo(static_cast<std::int32_t>(std::lround(dx * f)),
                                  static_cast<std::int32_t>(std::lround(dy * f)));
}

} // namespace zvl
