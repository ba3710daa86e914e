#pragma once

#include "settings/reach_settings.h"

#include <algorithm>
#include <deque>
#include <optional>

namespace zvl {

// The person's reaction time as its own closures on the scan show it: from
// the moment a position was shown with the hand off the switch to the
// closure taken on it. For a profile that keeps the default reaction time,
// whose person nobody has timed; a robust estimate (the median of the last
// few closures) within safe limits, so that a few odd closures (a position
// let pass, a closure meant for the position before) move it little.
class AprendizajeReaccion {
  public:
    // Closures taken before this many were seen leave the default in place.
    static constexpr int kMuestrasMinimas = 3;
    // The median of this many closures, the latest (about the last seven
    // targets of point scanning; nine moved more and did no better on the
    // reach benchmark). Of an even count, the upper of the two middle ones:
    // a reaction time taken a little long costs less than one taken short.
    static constexpr int kMuestras = 15;
    // Sooner than this no one answers what they saw: a closure meant for
    // the position before, come late.
    static constexpr int kMinimoMs = 200;
    // The estimate stays within these, whatever the closures.
    static constexpr int kMenorMs = 300;
    static constexpr int kMayorMs = 1500;

    // A position was shown at `ahoraMs`.
    void Mostrado(double ahoraMs) { desde_ = ahoraMs; }
    // The switch was let go at `ahoraMs`: the person can answer from then.
    void Soltado(double ahoraMs) {
        if (desde_)
            desde_ = std::max(*desde_, ahoraMs);
    }
    // A closure on the scan taken at `ahoraMs`, with the scan's interval at
    // `intervaloMs`: a closure later than that after the showing answered
    // something else (the scan stood still meanwhile). The delay is kept as
    // the engine sees it, the look and the switch poll's wait in it: a
    // reaction time taken a little long costs less than one taken short
    // (tried on the reach benchmark). Returns whether the estimate changed.
    bool Cierre(double ahoraMs, double intervaloMs);
    // The estimate, once enough closures were seen.
    std::optional<int> Reaccion() const { return reaccion_; }
    // The reaction time the lines and the scan are made for: the estimate
    // where the profile keeps the default, or else the profile's own.
    int EnUso(int tiempoReaccionPerfil) const {
        return tiempoReaccionPerfil == kTiempoReaccionDefecto && reaccion_ ? *reaccion_
                                                                           : tiempoReaccionPerfil;
    }
    void Olvidar();

  private:
    std::optional<double> desde_;
    std::deque<double> muestras_;
    std::optional<int> reaccion_;
};

} // namespace zvl
