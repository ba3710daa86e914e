#pragma once

#include "platform/pointer.h"

#include <QRect>

#include <optional>

namespace zvl {

// What a mode leaves the engine to do after one of its ticks or closures.
struct Desenlace {
    enum class Que {
        Sigue,     // the mode goes on; nothing new for the engine
        Mostrado,  // the direction scan showed another position
        Volver,    // the mode ended: the direction scan goes on where it is
        Colocar,   // ended on `lugar`: the pointer goes there
        Lineas,    // ended on a monitor: point scanning's lines on `pantalla`
        Cruz,      // a closure on "place the pointer"
        Elementos, // a closure on "choose a control"
    };
    Que que = Que::Sigue;
    // Colocar: the windows' pixels.
    Punto lugar{};
    // Lineas: the monitor, and where the pointer was when it was chosen.
    QRect pantalla;
    std::optional<Punto> puntero;
    // The hand is still on the switch: what comes next is shown for a whole
    // interval from its release.
    bool trasSoltar = false;
    // Volver: the mode found nothing to scan, and the panel says so.
    bool sinControles = false;

    static Desenlace De(Que que) {
        Desenlace d;
        d.que = que;
        return d;
    }
    static Desenlace Volver(bool trasSoltar = false) {
        Desenlace d = De(Que::Volver);
        d.trasSoltar = trasSoltar;
        return d;
    }
    static Desenlace Colocar(Punto lugar, bool trasSoltar = false) {
        Desenlace d = De(Que::Colocar);
        d.lugar = lugar;
        d.trasSoltar = trasSoltar;
        return d;
    }
    static Desenlace Lineas(const QRect& pantalla, std::optional<Punto> puntero) {
        Desenlace d = De(Que::Lineas);
        d.pantalla = pantalla;
        d.puntero = puntero;
        return d;
    }
};

// One way of scanning: the direction scan, the choice of a monitor, point
// scanning's lines, item scanning, each a class of its own. The engine
// starts one (each mode's own Empezar), feeds it its clock's ticks and the
// switch's closures, and does what it leaves (Desenlace). Time is the
// engine's clock in milliseconds, so tests drive a mode alone.
class ModoBarrido {
  public:
    virtual ~ModoBarrido() = default;

    virtual bool Activo() const = 0;
    // A tick of the mode's clock.
    virtual Desenlace Tick(double ahoraMs) = 0;
    // The switch closed: once a closure for every mode but the direction
    // scan, whose moves repeat on every poll tick of a held closure.
    virtual Desenlace Cierre(double ahoraMs) = 0;
    // Ends at once; what it shows goes away.
    virtual void Detener() = 0;
    // Shows where it is now.
    virtual void Mostrar() = 0;
};

} // namespace zvl
