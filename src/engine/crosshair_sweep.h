#pragma once

#include "platform/pointer.h"
#include "settings/reach_settings.h"

#include <QRect>

#include <optional>

namespace zvl {

// How the lines of point scanning move.
struct FormaCruz {
    double velocidad = 300; // the first pass of each line, pixels per second
    bool fina = true;       // each line gains a slower second pass
    double velocidadFina = 75;
    // The second pass begins this many pixels behind where the first was
    // stopped and runs this many past it; with `atras` below zero it spans
    // an eighth of the screen's side centred on the stop instead.
    double atras = -1;
    double adelante = 0;
    // Each line starts where the pointer is and wraps round, rather than at
    // the screen's near edge.
    bool desdePuntero = false;

    friend bool operator==(const FormaCruz&, const FormaCruz&) = default;
};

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

    // The fixed shape: `velocidad` pixels per second, and with `fina` a pass
    // at a quarter of it over the centred band.
    static FormaCruz FormaFija(int velocidad, bool fina);
    // The shape for a person who reacts in `reaccionMs`: a stop can be
    // expected within about a fifth of that of the moment meant, so the
    // slow pass goes slow enough for such an error to stay inside a
    // target of 32 px, begins far enough behind the stop for the person to
    // see the line move and still time it, and the first pass goes as fast
    // as the slow pass can make up for.
    static FormaCruz FormaParaReaccion(int reaccionMs);
    // The shape the settings give: matched to `TiempoReaccion`, or with
    // that at 0 the fixed shape of `VelocidadCruz` and `CruzFina`.
    static FormaCruz FormaDe(const AjustesAlcance& ajustes);

    // Starts over `pantalla` at `velocidad` pixels per second; `fina` adds
    // the slow pass to each line. `ahoraMs` on any monotonic clock.
    void Empezar(const QRect& pantalla, int velocidad, bool fina, double ahoraMs) {
        Empezar(pantalla, FormaFija(velocidad, fina), ahoraMs);
    }
    // Starts over `pantalla` in `forma`; `puntero`, where the pointer is,
    // for a shape whose lines start from it.
    void Empezar(const QRect& pantalla, const FormaCruz& forma, double ahoraMs,
                 std::optional<Punto> puntero = std::nullopt);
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
    // Begins a pass of the current phase over [inicio, inicio + largo),
    // the line first at `desde` in it.
    void EmpezarPasada(int inicio, int largo, double velocidad, double ahoraMs,
                       std::optional<int> desde = std::nullopt);
    // The first pass of a line over `largoTotal` pixels from `borde`; `guia`
    // is the pointer's coordinate along it.
    void EmpezarLinea(int borde, int largoTotal, std::optional<int> guia, double ahoraMs);
    // The next phase after a stop at `lugar`.
    Resultado Parar(int lugar, double ahoraMs);
    // The stretch of a fine pass on a side of `largoTotal` pixels from
    // `borde`, around a stop at `lugar` and kept on the screen.
    std::pair<int, int> Banda(int borde, int largoTotal, int lugar) const;
    // How far the line has gone since its pass began, in pixels.
    double Recorrido(double ahoraMs) const;

    Fase fase_ = Fase::Inactiva;
    QRect pantalla_;
    FormaCruz forma_;
    std::optional<Punto> puntero_;
    int inicio_ = 0;
    int desfase_ = 0; // where in its stretch the pass began
    int largo_ = 1;
    double velocidadPasada_ = 0;
    double comienzoMs_ = 0;
    int lugar_ = 0;
    int xParada_ = 0;
    int yParada_ = 0;
};

} // namespace zvl
