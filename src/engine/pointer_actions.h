#pragma once

#include "engine/yield.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace zvl {

struct Estado;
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

// Turns a switch closure into pointer movement and button events.
class AccionesPuntero {
  public:
    // `ceder` runs after each button event sent (see yield.h).
    AccionesPuntero(Estado& estado, Puntero& puntero, PanelFlechas& panel,
                    Cesion ceder = CederAlPrograma);

    // Performs the action of the current scan position. Called by the switch
    // poll on every tick that reads the switch closed.
    void ActivarSwitch1();
    void MoverMouse(std::int32_t x, std::int32_t y);
    // Sends the button sequence of a code; each step runs even if the one
    // before it failed.
    void AccionMouse(std::int16_t codigo);
    // Blinks the drag indicator while a drag is in progress.
    void TickParpadeo();
    // What a closure on "place the pointer" starts: the crosshair sweep.
    void AlPedirCruz(std::function<void()> empezar) { empezarCruz_ = std::move(empezar); }
    // What a closure on "choose a control" starts: the item scan.
    void AlPedirElementos(std::function<void()> empezar) { empezarElementos_ = std::move(empezar); }
    // The step of a move: Paso, grown while the switch is held when the
    // profile asks for acceleration.
    std::int32_t PasoActual() const;
    // The monitors a move stays on; none: moves are not held back.
    void PonerMonitores(const DisposicionMonitores* monitores) { monitores_ = monitores; }

  private:
    void EnviarYCeder(bool izquierdo, bool abajo);
    void OcultarArrastreSiCargado();

    Estado& estado_;
    Puntero& puntero_;
    PanelFlechas& panel_;
    Cesion ceder_;
    std::function<void()> empezarCruz_;
    std::function<void()> empezarElementos_;
    const DisposicionMonitores* monitores_ = nullptr;
    // Poll ticks of the current closure so far; counts the hold of a move.
    int ticksSostenido_ = 0;
};

// How many times Paso a move takes after `ticks` poll ticks of one held
// closure: doubling every second (20 ticks of 50 ms), up to eight.
std::int32_t FactorAceleracion(int ticks);

} // namespace zvl
