#pragma once

#include <QRect>

#include <vector>

namespace zvl {

// Shows the outline of one monitor over everything, letting clicks through.
class ContornoMonitor {
  public:
    virtual ~ContornoMonitor() = default;
    virtual void Mostrar(const QRect& monitor) = 0;
    virtual void Ocultar() = 0;
};

// Before the crosshair sweeps, with more than one monitor: each monitor's
// outline is shown in turn for one scan interval, from the one that holds
// the pointer on, and a closure chooses the one shown. Driven by ticks and
// closures that carry the time, like the sweep itself.
class EleccionMonitor {
  public:
    enum class Resultado { Sigue, Elegido, Abandonado };

    // Rounds over every monitor with no closure before the choice gives up.
    static constexpr int kVueltasMaximas = 3;

    // Starts over `monitores` with `primero` shown first, each for
    // `intervaloMs`; `ahoraMs` on any monotonic clock.
    void Empezar(std::vector<QRect> monitores, int primero, int intervaloMs, double ahoraMs);
    // Moves on to the monitor the clock shows; gives up after the last round.
    Resultado Tick(double ahoraMs);
    // A closure: chooses the monitor the clock shows.
    Resultado Cierre(double ahoraMs);
    void Cancelar() { activa_ = false; }

    bool Activa() const { return activa_; }
    // The monitor whose outline is shown; after Elegido, the one chosen.
    QRect Mostrado() const;
    int Indice() const { return indice_; }

  private:
    std::vector<QRect> monitores_;
    int primero_ = 0;
    int intervaloMs_ = 1;
    double comienzoMs_ = 0;
    int indice_ = 0;
    bool activa_ = false;
};

} // namespace zvl
