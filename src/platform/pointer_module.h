#pragma once

// The table of a pointer module (the Wayland pointers, uinput): see
// module_loader.h.

#include "platform/overlay.h"
#include "platform/pointer.h"
#include "platform/window_placer.h"

#include <QString>

#include <memory>

namespace zvl {

class GuardianProceso;

struct ModuloPuntero {
    // The pointer, or nullptr with `porQue` saying why it cannot work here.
    // `guardian` is the watchdog that releases its buttons (none: nullptr).
    std::unique_ptr<Puntero> (*conectar)(GuardianProceso* guardian, QString& porQue);
    // What the watchdog runs to release held buttons on a connection of its
    // own; nullptr: the backend needs no watchdog.
    void (*soltarBotones)(bool izquierdo, bool derecho);
    // A layer above every window and the desktop's own window placer, when
    // the backend brings them; nullptr: none.
    std::unique_ptr<CapaEncima> (*abrirCapa)();
    std::unique_ptr<ColocadorVentanas> (*abrirColocador)();
};

} // namespace zvl
