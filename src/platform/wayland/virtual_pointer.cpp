/*
 * Carries out pointer operations on whatever EntradaVirtual it owns, so one class serves protocols
 * with and without absolute motion. Button changes wait for the compositor; moves return without
 * that wait.
 */
#include "platform/wayland/virtual_pointer.h"

#include "platform/wayland/linux_buttons.h"
#include "platform/wayland/virtual_input.h"
#include "platform/wayland/wayland_button_guard.h"

#include <utility>

namespace zvl {

PunteroVirtual::PunteroVirtual(std::unique_ptr<EntradaVirtual> entrada, GuardianWayland* guardian)
    : PunteroBase(guardian, {}), entrada_(std::move(entrada)) {}

PunteroVirtual::~PunteroVirtual() {
    // Has to happen here, while entrada_ still exists; it is already destroyed when the base
    // destructor runs.
    SoltarRetenidos();
}

bool PunteroVirtual::LeerPosicion(Punto&) {
    return false;
}

bool PunteroVirtual::PonerPosicion(Punto posicion) {
    if (entrada_->SabeMoverA())
        return entrada_->MoverA(posicion.x, posicion.y);
    // For (500, 300) the first move pins the pointer to the corner at (0, 0) and the second adds
    // 500 and 300. The order is essential, since the second is relative.
    return entrada_->Mover(kHastaLaEsquina, kHastaLaEsquina) &&
           entrada_->Mover(posicion.x, posicion.y);
}

void PunteroVirtual::ConocerMonitores(std::vector<Rectangulo> monitores) {
    entrada_->ConocerMonitores(monitores);
}

bool PunteroVirtual::MoverRelativo(std::int32_t dx, std::int32_t dy) {
    return entrada_->Mover(dx, dy);
}

bool PunteroVirtual::EnviarAlEscritorio(Boton boton, bool abajo) {
    // Waited for, so that the button has reached the compositor (and any of
    // our own windows under the pointer) before the yield that follows.
    return entrada_->Boton(CodigoLinux(boton), abajo) && entrada_->Sincronizar();
}

void SoltarBotonesVirtuales(std::unique_ptr<EntradaVirtual> entrada, bool izquierdo, bool derecho) {
    if (!entrada)
        return;
    if (izquierdo)
        entrada->Boton(kBtnLeft, false);
    if (derecho)
        entrada->Boton(kBtnRight, false);
    // Waits for the releases to be handled before `entrada` closes its connection on return.
    entrada->Sincronizar();
}

} // namespace zvl
