#include "platform/wayland/virtual_pointer.h"

#include "platform/wayland/linux_buttons.h"
#include "platform/wayland/virtual_input.h"
#include "platform/wayland/wayland_button_guard.h"

#include <utility>

namespace zvl {

PunteroVirtual::PunteroVirtual(std::unique_ptr<EntradaVirtual> entrada, std::function<void()> ceder,
                               GuardianWayland* guardian)
    : entrada_(std::move(entrada)), ceder_(std::move(ceder)), guardian_(guardian) {}

PunteroVirtual::~PunteroVirtual() {
    SoltarRetenidos();
}

bool PunteroVirtual::LeerPosicion(Punto&) {
    return false;
}

bool PunteroVirtual::PonerPosicion(Punto posicion) {
    if (entrada_->SabeMoverA())
        return entrada_->MoverA(posicion.x, posicion.y);
    return entrada_->Mover(kHastaLaEsquina, kHastaLaEsquina) &&
           entrada_->Mover(posicion.x, posicion.y);
}

bool PunteroVirtual::MoverRelativo(std::int32_t dx, std::int32_t dy) {
    return entrada_->Mover(dx, dy);
}

bool PunteroVirtual::EnviarBoton(Boton boton, bool abajo) {
    // An X server drops the release of a button that is not down; a Wayland
    // compositor passes it to the window under the pointer as a stray event.
    if (!abajo && !retenidos_.Retenido(boton))
        return true;
    const bool enviado = EnviarConGuardian(guardian_, boton, abajo, [&] {
        // Waited for, so that the button has reached the compositor (and any
        // of our own windows under the pointer) before the yield that follows.
        return entrada_->Boton(CodigoLinux(boton), abajo) && entrada_->Sincronizar();
    });
    retenidos_.Anotar(boton, abajo);
    return enviado;
}

void PunteroVirtual::Ceder() {
    if (ceder_)
        ceder_();
}

void PunteroVirtual::SoltarRetenidos() {
    for (const Boton boton : retenidos_.Retenidos())
        EnviarBoton(boton, false);
}

void SoltarBotonesVirtuales(std::unique_ptr<EntradaVirtual> entrada, bool izquierdo, bool derecho) {
    if (!entrada)
        return;
    if (izquierdo)
        entrada->Boton(kBtnLeft, false);
    if (derecho)
        entrada->Boton(kBtnRight, false);
    entrada->Sincronizar();
}

} // namespace zvl
