/*
 * Builds the wlroots pointer on a newly opened virtual device, and releases buttons through a
 * separate connection; when opening fails, Conectar gives nullptr and leaves the reason in the
 * caller's string.
 */
#include "platform/wayland/wlroots_pointer.h"

#include "platform/wayland/wlroots_connection.h"

#include <utility>

namespace zvl {

std::unique_ptr<PunteroWlroots> PunteroWlroots::Conectar(GuardianWayland* guardian,
                                                         QString& porQue) {
    auto virtual_ = VirtualWlroots::Abrir(porQue);
    if (!virtual_)
        return nullptr;
    return std::unique_ptr<PunteroWlroots>(new PunteroWlroots(std::move(virtual_), guardian));
}

void SoltarBotonesWlroots(bool izquierdo, bool derecho) {
    QString porQue;
    // The reason for a failed opening is dropped, and the null device is passed on.
    SoltarBotonesVirtuales(VirtualWlroots::Abrir(porQue), izquierdo, derecho);
}

} // namespace zvl
