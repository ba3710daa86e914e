/*
 * Works out from the clock which monitor is being shown. The index is computed from the start time
 * rather than counted up, so late or uneven ticks do not make it drift.
 */
#include "engine/monitor_choice.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zvl {

void EleccionMonitor::Empezar(std::vector<QRect> monitores, int primero, int intervaloMs,
                              double ahoraMs) {
    monitores_ = std::move(monitores);
    activa_ = !monitores_.empty();
    const int n = static_cast<int>(monitores_.size());
    primero_ = n > 0 ? std::clamp(primero, 0, n - 1) : 0;
    indice_ = primero_;
    // At least 1, because Tick divides by it.
    intervaloMs_ = std::max(1, intervaloMs);
    comienzoMs_ = ahoraMs;
}

EleccionMonitor::Resultado EleccionMonitor::Tick(double ahoraMs) {
    if (!activa_)
        return Resultado::Abandonado;
    // With 2 monitors, the second first and 1000 ms each, a tick at 2500 ms gives 2 turns and
    // index (1 + 2) % 2 = 1; at 6000 ms, 6 turns end the choice.
    const auto turnos =
        static_cast<long long>(std::floor(std::max(0.0, ahoraMs - comienzoMs_) / intervaloMs_));
    const auto n = static_cast<long long>(monitores_.size());
    if (turnos >= kVueltasMaximas * n) {
        activa_ = false;
        return Resultado::Abandonado;
    }
    indice_ = static_cast<int>((primero_ + turnos) % n);
    return Resultado::Sigue;
}

EleccionMonitor::Resultado EleccionMonitor::Cierre(double ahoraMs) {
    // Brings the index up to the closure's own time first, so a closure after the last round
    // chooses nothing.
    const Resultado r = Tick(ahoraMs);
    if (r != Resultado::Sigue)
        return r;
    activa_ = false;
    return Resultado::Elegido;
}

QRect EleccionMonitor::Mostrado() const {
    if (monitores_.empty())
        return {};
    return monitores_[static_cast<size_t>(indice_)];
}

} // namespace zvl
