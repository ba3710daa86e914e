#pragma once

#include "platform/pointer.h"

#include <array>
#include <cstddef>

namespace zvl {

// Which buttons a pointer backend has pressed and not yet released. The
// pointer base keeps one for every backend, so that every way out of the
// program can let go of exactly what is still down, and a compositor that
// would pass a stray release on to a window can be spared it.
class BotonesRetenidos {
  public:
    // The held buttons in the order they are let go. A list of its own, not a
    // vector: it is read on the way out, where nothing should allocate.
    class Lista {
      public:
        const Boton* begin() const { return botones_.data(); }
        const Boton* end() const { return botones_.data() + cuantos_; }
        std::size_t size() const { return cuantos_; }

      private:
        friend class BotonesRetenidos;
        std::array<Boton, 2> botones_{};
        std::size_t cuantos_ = 0;
    };

    bool Retenido(Boton boton) const { return boton == Boton::Izquierdo ? izquierdo_ : derecho_; }
    // abajo: true for a press, false for a release.
    void Anotar(Boton boton, bool abajo) {
        (boton == Boton::Izquierdo ? izquierdo_ : derecho_) = abajo;
    }
    // Left before right, as the watchdogs let go: the desktop sees the same
    // end of the program whichever of them releases.
    Lista Retenidos() const {
        Lista lista;
        if (izquierdo_)
            lista.botones_[lista.cuantos_++] = Boton::Izquierdo;
        if (derecho_)
            lista.botones_[lista.cuantos_++] = Boton::Derecho;
        return lista;
    }

  private:
    bool izquierdo_ = false;
    bool derecho_ = false;
};

} // namespace zvl
