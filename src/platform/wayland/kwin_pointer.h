#pragma once

#include "platform/wayland/virtual_pointer.h"

#include <QString>

#include <memory>

namespace zvl {

class GuardianWayland;

// The pointer of KDE Plasma's KWin through its fake input protocol. KWin
// offers that protocol only to a program whose desktop entry asks for it (see
// data/zvl.desktop). An absolute position goes through the top-left corner
// on a KWin too old for absolute motion.
class PunteroKwin final : public PunteroVirtual {
  public:
    // nullptr when no Wayland display can be reached or the compositor does
    // not offer virtual pointers; `porQue` then says which.
    static std::unique_ptr<PunteroKwin> Conectar(GuardianWayland* guardian, QString& porQue);

  private:
    using PunteroVirtual::PunteroVirtual;
};

// Releases buttons through the fake input of a new connection: what the
// watchdog does once the program that pressed them is gone, since KWin keeps
// a button held when the client that pressed it goes away.
void SoltarBotonesKwin(bool izquierdo, bool derecho);

} // namespace zvl
