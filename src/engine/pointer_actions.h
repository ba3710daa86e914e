#pragma once

#include "engine/yield.h"
#include "platform/pointer.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace zvl {

struct AjustesPerfil;
struct EstadoBarrido;
class DisposicionMonitores;
class PanelFlechas;
class Puntero;

// Button sequences of AccionMouse.
enum CodigoAccion : std::int16_t {
    ClicIzquierdo = 0,
    ClicDerecho = 1,
    DobleClic = 2,
    PresionarIzquierdo = 3,
    SoltarIzquierdo = 4,
};

// What a closure on the scan asked for beyond the pointer: the mode of
// "place the pointer" or of "choose a control".
enum class ModoPedido { Ninguno, Cruz, Elementos };

// Turns a switch closure into pointer movement and button events.
class AccionesPuntero {
  public:
    // `ceder` runs after each button event sent (see yield.h).
    AccionesPuntero(EstadoBarrido& barrido, const AjustesPerfil& ajustes, Puntero& puntero,
                    PanelFlechas& panel, Cesion ceder = CederAlPrograma);

    // Performs the action of the current scan position. Called by the switch
    // poll on every tick that reads the switch closed; the first tick of a
    // closure on "place the pointer" or "choose a control" asks for its mode.
    ModoPedido ActivarSwitch1();
    void MoverMouse(std::int32_t x, std::int32_t y);
    // Sends the button sequence of a code; each step runs even if the one
    // before it failed.
    void AccionMouse(std::int16_t codigo);
    // Blinks the drag indicator while a drag is in progress.
    void TickParpadeo();
    // The step of a move: Paso, grown while the switch is held when the
    // profile asks for acceleration.
    std::int32_t PasoActual() const;
    // The monitors a move stays on; none: moves are not held back.
    void PonerMonitores(const DisposicionMonitores* monitores) { monitores_ = monitores; }

  private:
    void EnviarYCeder(bool izquierdo, bool abajo);
    void OcultarArrastreSiCargado();
    // The one action of a click-type closure: the left button let go of,
    // then the sequence `codigo`.
    void Clic(std::int16_t codigo);
    void AlternarArrastre();
    // Moves Luz's step from where the pointer is, on the monitors.
    Punto Mover(bool legible);

    EstadoBarrido& barrido_;
    const AjustesPerfil& ajustes_;
    Puntero& puntero_;
    PanelFlechas& panel_;
    Cesion ceder_;
    const DisposicionMonitores* monitores_ = nullptr;
    // Poll ticks of the current closure so far; counts the hold of a move.
    int ticksSostenido_ = 0;
};

// How many times Paso a move takes after `ticks` poll ticks of one held
// closure: doubling every second (20 ticks of 50 ms), up to eight.
std::int32_t FactorAceleracion(int ticks);

} // namespace zvl
