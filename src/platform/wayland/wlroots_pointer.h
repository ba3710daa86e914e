#pragma once

#include "platform/wayland/virtual_pointer.h"

#include <QString>

#include <memory>

namespace zvl {

class GuardianWayland;

// The pointer of a wlroots compositor (sway, labwc, wayfire) through its
// virtual pointer protocol, which has no absolute motion: an absolute
// position is reached through the top-left corner.
class PunteroWlroots final : public PunteroVirtual {
  public:
    // nullptr when no Wayland display can be reached or the compositor does
    // not offer virtual pointers; `porQue` then says which.
    static std::unique_ptr<PunteroWlroots> Conectar(GuardianWayland* guardian, QString& porQue);

  private:
    using PunteroVirtual::PunteroVirtual;
};

// Releases buttons through a virtual pointer of a new connection: what the
// watchdog does once the program that pressed them is gone.
void SoltarBotonesWlroots(bool izquierdo, bool derecho);

} // namespace zvl
