#pragma once

#include "platform/pointer.h"

#include <cstdint>
#include <vector>

namespace zvl {

// What a compositor's virtual input protocol offers a pointer, on a Wayland
// connection of our own: the one seam between the pointer that the wlroots
// and KWin backends share and the protocol each of them speaks.
class EntradaVirtual {
  public:
    virtual ~EntradaVirtual() = default;

    // Each returns false when the connection is lost.
    virtual bool Mover(std::int32_t dx, std::int32_t dy) = 0;
    // Absolute positions are in the global logical coordinates of the whole
    // layout; a protocol without absolute motion never offers it.
    virtual bool SabeMoverA() const { return false; }
    virtual bool MoverA(std::int32_t, std::int32_t) { return false; }
    // The monitors as they are now, before an absolute position; for a
    // protocol whose positions count from the layout's box.
    virtual void ConocerMonitores(const std::vector<Rectangulo>&) {}
    virtual bool Boton(std::uint32_t codigo, bool abajo) = 0;
    // Waits until the compositor has handled everything sent so far.
    virtual bool Sincronizar() = 0;
};

} // namespace zvl
