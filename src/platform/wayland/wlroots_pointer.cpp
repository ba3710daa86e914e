#include "platform/wayland/wlroots_pointer.h"

#include "platform/wayland/linux_buttons.h"
#include "platform/wayland/wayland_button_guard.h"
#include "platform/wayland/wlroots_connection.h"

#include <utility>

namespace zvl {

struct PunteroWlroots::Conexion {
    std::unique_ptr<VirtualWlroots> virtual_;
};

std::unique_ptr<PunteroWlroots>
PunteroWlroots::Conectar(std::function<void()> ceder, GuardianWayland* guardian, QString& porQue) {
    auto conexion = std::make_unique<Conexion>();
    conexion->virtual_ = VirtualWlroots::Abrir(porQue);
    if (!conexion->virtual_)
        return nullptr;
    return std::unique_ptr<PunteroWlroots>(
        new PunteroWlroots(std::move(conexion), std::move(ceder), guardian));
}

PunteroWlroots::PunteroWlroots(std::unique_ptr<Conexion> conexion, std::function<void()> ceder,
                               GuardianWayland* guardian)
    : conexion_(std::move(conexion)), ceder_(std::move(ceder)), guardian_(guardian) {}

PunteroWlroots::~PunteroWlroots() {
    SoltarRetenidos();
}

bool PunteroWlroots::LeerPosicion(Punto&) {
    return false;
}

bool PunteroWlroots::PonerPosicion(Punto posicion) {
    return conexion_->virtual_->Mover(kHastaLaEsquina, kHastaLaEsquina) &&
           conexion_->virtual_->Mover(posicion.x, posicion.y);
}

bool PunteroWlroots::MoverRelativo(std::int32_t dx, std::int32_t dy) {
    return conexion_->virtual_->Mover(dx, dy);
}

bool PunteroWlroots::EnviarBoton(Boton boton, bool abajo) {
    // An X server drops the release of a button that is not down; a Wayland
    // compositor passes it to the window under the pointer as a stray event.
    if (!abajo && !(boton == Boton::Izquierdo ? izquierdoRetenido_ : derechoRetenido_))
        return true;
    const bool izquierdo = boton == Boton::Izquierdo;
    // The watchdog hears of a press before the compositor does, so that no
    // moment exists in which a held button is unknown to it.
    if (guardian_ && abajo)
        guardian_->Informar(izquierdo, true);
    // Waited for, so that the button has reached the compositor (and any of
    // our own windows under the pointer) before the yield that follows.
    const bool enviado =
        conexion_->virtual_->Boton(CodigoLinux(boton), abajo) && conexion_->virtual_->Sincronizar();
    (izquierdo ? izquierdoRetenido_ : derechoRetenido_) = abajo;
    if (guardian_ && !abajo)
        guardian_->Informar(izquierdo, false);
    return enviado;
}

void PunteroWlroots::Ceder() {
    if (ceder_)
        ceder_();
}

void PunteroWlroots::SoltarRetenidos() {
    if (izquierdoRetenido_)
        EnviarBoton(Boton::Izquierdo, false);
    if (derechoRetenido_)
        EnviarBoton(Boton::Derecho, false);
}

void SoltarBotonesWlroots(bool izquierdo, bool derecho) {
    QString porQue;
    const std::unique_ptr<VirtualWlroots> v = VirtualWlroots::Abrir(porQue);
    if (!v)
        return;
    if (izquierdo)
        v->Boton(kBtnLeft, false);
    if (derecho)
        v->Boton(kBtnRight, false);
    v->Sincronizar();
}

} // namespace zvl
