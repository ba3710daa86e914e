#pragma once

#include <cstdint>
#include <vector>

namespace zvl {

// Pointer position in screen pixels; signed so that positions off the
// screen's edges pass through unchanged.
struct Punto {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Punto&, const Punto&) = default;
};

// A monitor's place on the desktop, in the desktop's own pixels.
struct Rectangulo {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t ancho = 0;
    std::int32_t alto = 0;
    friend bool operator==(const Rectangulo&, const Rectangulo&) = default;
};

enum class Boton { Izquierdo, Derecho };

// The pointer operations the engine needs from the desktop. Every operation
// reports failure by returning false; callers decide whether to care (the
// engine mostly does not).
class Puntero {
  public:
    virtual ~Puntero() = default;
    // Whether this desktop lets the program read the pointer's position. When
    // it does not, moves are relative and clicks leave the pointer where it is.
    virtual bool PosicionLegible() const { return true; }
    virtual bool LeerPosicion(Punto& posicion) = 0;
    // Puts the pointer at an absolute position of the whole desktop.
    virtual bool PonerPosicion(Punto posicion) = 0;
    // Where the desktop's monitors are, told before each absolute position:
    // a desktop that keeps the pointer on the monitor it is on when a
    // relative move would leave them all needs it to reach another monitor.
    virtual void ConocerMonitores(std::vector<Rectangulo> monitores) { (void)monitores; }
    // Moves the pointer by a number of pixels.
    virtual bool MoverRelativo(std::int32_t dx, std::int32_t dy) = 0;
    // Sends one button event at the pointer's current position.
    virtual bool EnviarBoton(Boton boton, bool abajo) = 0;
    // Releases every button this pointer pressed and has not released; runs
    // on every way out of the program.
    virtual void SoltarRetenidos() = 0;
};

} // namespace zvl
