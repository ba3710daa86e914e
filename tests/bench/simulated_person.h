#pragma once

// The simulated person of the reach benchmarks, shared by bench_reach and
// bench_items (the engine on a virtual clock) and `probe reach` (the real
// program on a desktop): what the person is like, and how it times the stop of a moving
// line from what it saw of it. Each side keeps its own eye and hands; only
// the timing of lines is the same on both.

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

namespace zvl::simulado {

inline constexpr double kNunca = std::numeric_limits<double>::infinity();
// The intention of a closure meant to stop a moving line.
inline constexpr int kLinea = 0;

// What the simulated person is like.
struct Persona {
    double reaccionMs = 400;
    double errorMs = 80; // sd of the moment of every action
    int vistazoMs = 25;  // how often the eye takes the screen in
    // sd of judging whether the pointer's tip lies inside the target's edge;
    // drawn once per pointer place.
    double percepcionPx = 1.5;
    // Chance that the picture shown just before the wanted one is taken for
    // it (a closure that anticipates the scan).
    double confusion = 0.01;
    double sostenerMs = 150; // hold of a closure that is not a move
    // No action comes sooner than this after what it answers, whatever the
    // timing error.
    double minimoMs = 150;
};

// A closure on its way: when, what for and, for a line, the pass it is
// meant for.
struct Cierre {
    double en;
    int intencion;
    int pasada = 0;
};

// The stretch of screen the lines sweep, as the person sees it: the
// monitor they are drawn on.
struct Zona {
    int izquierda = 0;
    int arriba = 0;
    int ancho = 0;
    int alto = 0;
};

// A moving line: the person times the stop from the speed it saw on this
// pass, deciding no later than a reaction time before it. A line too close
// to the target to be timed is timed on its next pass: until the line is
// seen to start again, its pass is taken to span the stretch it sweeps;
// after that, the stretch seen. A line whose passes never reach the target
// is left to give up.
class SeguidorDeLinea {
  public:
    // `traza`: where every pass seen is written, or nullptr.
    SeguidorDeLinea(const Persona& p, std::FILE* traza) : p_(p), traza_(traza) {}

    // The timing error of the first pass, drawn before it shows.
    void PrimerError(double error) { errorSiguiente_ = error; }
    // No line on the screen.
    void SinLineas() {
        lineaVista_ = false;
        faseNueva_ = false;
    }
    // A stop was made: what shows next belongs to the next line or pass.
    void Parado() { faseNueva_ = true; }

    // One look at the lines, aiming at (ox, oy). `cerrado`: the switch is
    // held. `cierre` is the person's closure on its way, which this may set
    // or drop; `error()` draws a timing error.
    template <class Error>
    void Ver(std::optional<int> lineaV, std::optional<int> lineaH, const Zona& zona, double ox,
             double oy, double t, bool cerrado, std::optional<Cierre>& cierre, Error&& error) {
        const bool horizontal = lineaH.has_value();
        const int lugar = horizontal ? *lineaH : *lineaV;
        const double meta = horizontal ? oy : ox;
        const bool otraLinea = !lineaVista_ || horizontal != horizontalVista_;
        if (otraLinea || lugar < pasada_.ultimo) {
            if (otraLinea || faseNueva_) {
                horizontalVista_ = horizontal;
                desde_ = horizontal ? zona.arriba : zona.izquierda;
                hasta_ = desde_ + (horizontal ? zona.alto : zona.ancho);
                vuelta_ = false;
                rendido_ = false;
                faseNueva_ = false;
                velocidad_ = 0;
            } else {
                const bool primera = !vuelta_;
                desde_ = primera ? lugar : std::min(desde_, lugar);
                hasta_ = primera ? pasada_.ultimo : std::max(hasta_, pasada_.ultimo);
                vuelta_ = true;
                rendido_ = meta > hasta_ + 2 || meta < desde_ - 2;
                // A stop meant for the pass that just ended comes too late;
                // one timed over a pass taken to span the screen is wrong.
                if (cierre && (rendido_ || primera || cierre->pasada <= pasadas_) &&
                    cierre->en - t >= p_.reaccionMs)
                    cierre.reset();
            }
            ++pasadas_;
            lineaVista_ = true;
            pasada_ = Pasada{t, lugar, lugar, errorSiguiente_};
            errorSiguiente_ = error();
            if (traza_)
                std::fprintf(traza_, "  t=%.0f %s line at %d, its pass %d to %d%s\n", t,
                             horizontal ? "horizontal" : "vertical", lugar, desde_, hasta_,
                             rendido_ ? ", out of reach" : "");
        }
        pasada_.ultimo = lugar;
        if (vuelta_) {
            desde_ = std::min(desde_, lugar);
            hasta_ = std::max(hasta_, lugar);
        }
        if (cerrado || faseNueva_ || rendido_)
            return;
        const double dt = t - pasada_.t0;
        if (dt >= 50 && lugar > pasada_.inicio)
            velocidad_ = (lugar - pasada_.inicio) / dt;
        if (velocidad_ <= 0)
            return;
        // A plan is only ever refined for the same pass, and only while there
        // is still a reaction time to go.
        const double reaccion = p_.reaccionMs;
        const std::optional<double> estaPasada =
            lugar <= meta ? std::optional(t + (meta - lugar) / velocidad_) : std::nullopt;
        const double siguiente = t + ((hasta_ - lugar) + (meta - desde_)) / velocidad_;
        const bool planEsta = cierre && cierre->pasada == pasadas_;
        const bool planSiguiente = cierre && cierre->pasada == pasadas_ + 1;
        // Never sooner after the look than a hand can follow it.
        const double antes = t + p_.minimoMs;
        if (estaPasada && *estaPasada - t >= reaccion && !planSiguiente)
            cierre = Cierre{std::max(antes, *estaPasada + pasada_.error), kLinea, pasadas_};
        else if (!planEsta && siguiente - t >= reaccion)
            cierre = Cierre{std::max(antes, siguiente + errorSiguiente_), kLinea, pasadas_ + 1};
    }

  private:
    struct Pasada {
        double t0 = 0;
        int inicio = 0;
        int ultimo = 0;
        double error = 0;
    };

    Persona p_;
    std::FILE* traza_;
    bool lineaVista_ = false;
    bool horizontalVista_ = false;
    bool faseNueva_ = false;
    bool rendido_ = false;
    bool vuelta_ = false; // the line was seen to start again in this phase
    int desde_ = 0;       // the stretch its passes sweep
    int hasta_ = 0;
    double velocidad_ = 0; // pixels per millisecond
    int pasadas_ = 0;      // passes seen, over all lines
    double errorSiguiente_ = 0;
    Pasada pasada_;
};

} // namespace zvl::simulado
