#pragma once

#include <cstdint>

namespace zvl {

// Pointer position in screen pixels; signed so that positions off the
// screen's edges pass through unchanged.
struct Punto {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Punto&, const Punto&) = default;
};

enum class Boton { Izquierdo, Derecho };

// The four pointer operations the engine needs from the desktop. Every
// operation reports failure by returning false; callers decide whether to
// care (the engine mostly does not).
class Puntero {
  public:
    virtual ~Puntero() = default;
    virtual bool LeerPosicion(Punto& posicion) = 0;
    virtual bool PonerPosicion(Punto posicion) = 0;
    // Sends one button event at the pointer's current position.
    virtual bool EnviarBoton(Boton boton, bool abajo) = 0;
    // Lets the program's own pending events run (timer ticks, painting, a
    // synthetic click landing on one of our windows).
    virtual void Ceder() = 0;
};

} // namespace zvl
