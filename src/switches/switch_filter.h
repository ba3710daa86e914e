#pragma once

#include "settings/switch_settings.h"

#include <cstdint>

namespace zvl {

// The two timing filters of a switch, driven by time stamps in milliseconds
// of one monotonic clock. Both off (0) leave the switch as it is.
//
// - aceptacion: a closure counts only once it has lasted this long; a
//   shorter one is ignored.
// - repeticion: a closure that starts this soon after the release of the
//   last closure that counted is ignored for as long as it lasts (tremor,
//   bounce). Ignored closures do not move that release.
class FiltroSwitch {
  public:
    using Tiempos = TiemposFiltro;

    void PonerTiempos(Tiempos tiempos);
    Tiempos TiemposPuestos() const { return tiempos_; }
    // Forgets every closure and release seen.
    void Reiniciar();

    // The switch read as `crudo` at time `ms`; returns whether it counts as
    // closed. Calls may repeat the same reading.
    bool Actualizar(bool crudo, std::int64_t ms);
    // The time at which the closure now held will count, when it waits for
    // its acceptance time; -1 otherwise.
    std::int64_t Pendiente() const;

  private:
    Tiempos tiempos_;
    bool crudo_ = false;
    bool aceptada_ = false;
    bool ignorada_ = false;
    std::int64_t inicio_ = 0;
    bool haySuelta_ = false;
    std::int64_t ultimaSuelta_ = 0;
};

} // namespace zvl
