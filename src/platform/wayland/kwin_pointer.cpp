/*
 * Joins KWin's fake input connection to the shared virtual pointer, and opens a separate
 * short-lived connection to release buttons; a failed opening there is a null that
 * SoltarBotonesVirtuales accepts.
 */
#include "platform/wayland/kwin_pointer.h"

#include "platform/wayland/kwin_connection.h"

#include <utility>

namespace zvl {

std::unique_ptr<PunteroKwin> PunteroKwin::Conectar(GuardianWayland* guardian, QString& porQue) {
    auto fake = FakeInputKwin::Abrir(porQue);
    if (!fake)
        return nullptr;
    return std::unique_ptr<PunteroKwin>(new PunteroKwin(std::move(fake), guardian));
}

void SoltarBotonesKwin(bool izquierdo, bool derecho) {
    QString porQue;
    SoltarBotonesVirtuales(FakeInputKwin::Abrir(porQue), izquierdo, derecho);
}

} // namespace zvl
