#pragma once

#include "platform/pointer.h"

#include <QRect>

#include <optional>

namespace zvl {

// Point scanning: a vertical line crosses the screen from the left until a
// closure stops it, optionally a slower pass over a narrow band around that
// place, then the same with a horizontal line from the top; the crossing is
// where the pointer goes. Driven by ticks and closures that carry the time,
// so the lines' places follow from the clock alone and a test plays any
// timing by calling them directly.
class BarridoCruz {
  public:
    enum class Fase { Inactiva, Vertical, VerticalFina, Horizontal, HorizontalFina };
    enum class Resultado { Sigue, Colocado, Abandonado };

    // Passes over the same stretch with no closure before the sweep gives up.
    static constexpr int kPasadasMaximas = 3;
    // The fine pass runs at this fraction of the speed...
    static constexpr int kDivisorFino = 4;
    // ...over this fraction of the screen's side, centred where the line
    // stopped.
    static constexpr int kDivisorBanda = 8;

    // Starts over `pantalla` at `velocidad` pixels per second; `fina` adds
    // the slow pass to each line. `ahoraMs` on any monotonic clock.
    void Empezar(const QRect& pantalla, int velocidad, bool fina, double ahoraMs);
    // Moves the line on to where the clock puts it; gives up after the last
    // pass.
    Resultado Tick(double ahoraMs);
    // A closure: stops the moving line where the clock puts it.
    Resultado Cierre(double ahoraMs);
    void Cancelar() { fase_ = Fase::Inactiva; }

    bool Activa() const { return fase_ != Fase::Inactiva; }
    Fase FaseActual() const { return fase_; }
    const QRect& Pantalla() const { return pantalla_; }
    // The lines to show: the moving one and the one already stopped.
    std::optional<int> X() const;
    std::optional<int> Y() const;
    // Where the lines crossed; valid once the sweep returned Colocado.
    Punto Cruce() const { return {xParada_, yParada_}; }

  private:
    bool EsVertical() const { return fase_ == Fase::Vertical || fase_ == Fase::VerticalFina; }
    // Begins a pass of the current phase over [inicio, inicio + largo).
    void EmpezarPasada(int inicio, int largo, double velocidad, double ahoraMs);
    // The next phase after a stop at `lugar`.
    Resultado Parar(int lugar, double ahoraMs);
    // The stretch of a fine pass of `largoTotal` pixels from `borde`,
    // centred on `lugar` and kept on the screen.
    static std::pair<int, int> Banda(int borde, int largoTotal, int lugar);
    // How far the line has gone since its pass began, in pixels.
    double Recorrido(double ahoraMs) const;

    Fase fase_ = Fase::Inactiva;
    QRect pantalla_;
    double velocidad_ = 0;
    bool fina_ = false;
    int inicio_ = 0;
    int largo_ = 1;
    double velocidadPasada_ = 0;
    double comienzoMs_ = 0;
    int lugar_ = 0;
    int xParada_ = 0;
    int yParada_ = 0;
};

} // namespace zvl
