#include "platform/wayland/kwin_pointer.h"

#include "platform/wayland/kwin_connection.h"
#include "platform/wayland/linux_buttons.h"
#include "platform/wayland/wayland_button_guard.h"

#include <utility>

namespace zvl {

std::unique_ptr<PunteroKwin> PunteroKwin::Conectar(std::function<void()> ceder,
                                                   GuardianWayland* guardian, QString& porQue) {
    auto fake = FakeInputKwin::Abrir(porQue);
    if (!fake)
        return nullptr;
    return std::unique_ptr<PunteroKwin>(
        new PunteroKwin(std::move(fake), std::move(ceder), guardian));
}

PunteroKwin::PunteroKwin(std::unique_ptr<FakeInputKwin> fake, std::function<void()> ceder,
                         GuardianWayland* guardian)
    : fake_(std::move(fake)), ceder_(std::move(ceder)), guardian_(guardian) {}

PunteroKwin::~PunteroKwin() {
    SoltarRetenidos();
}

bool PunteroKwin::LeerPosicion(Punto&) {
    return false;
}

bool PunteroKwin::PonerPosicion(Punto posicion) {
    if (fake_->SabeMoverA())
        return fake_->MoverA(posicion.x, posicion.y);
    return fake_->Mover(kHastaLaEsquina, kHastaLaEsquina) && fake_->Mover(posicion.x, posicion.y);
}

bool PunteroKwin::MoverRelativo(std::int32_t dx, std::int32_t dy) {
    return fake_->Mover(dx, dy);
}

bool PunteroKwin::EnviarBoton(Boton boton, bool abajo) {
    // An X server drops the release of a button that is not down; KWin passes
    // it to the window under the pointer as a stray event.
    if (!abajo && !(boton == Boton::Izquierdo ? izquierdoRetenido_ : derechoRetenido_))
        return true;
    const bool izquierdo = boton == Boton::Izquierdo;
    // The watchdog hears of a press before the compositor does, so that no
    // moment exists in which a held button is unknown to it.
    if (guardian_ && abajo)
        guardian_->Informar(izquierdo, true);
    // Waited for, so that the button has reached the compositor (and any of
    // our own windows under the pointer) before the yield that follows.
    const bool enviado = fake_->Boton(CodigoLinux(boton), abajo) && fake_->Sincronizar();
    (izquierdo ? izquierdoRetenido_ : derechoRetenido_) = abajo;
    if (guardian_ && !abajo)
        guardian_->Informar(izquierdo, false);
    return enviado;
}

void PunteroKwin::Ceder() {
    if (ceder_)
        ceder_();
}

void PunteroKwin::SoltarRetenidos() {
    if (izquierdoRetenido_)
        EnviarBoton(Boton::Izquierdo, false);
    if (derechoRetenido_)
        EnviarBoton(Boton::Derecho, false);
}

void SoltarBotonesKwin(bool izquierdo, bool derecho) {
    QString porQue;
    const std::unique_ptr<FakeInputKwin> v = FakeInputKwin::Abrir(porQue);
    if (!v)
        return;
    if (izquierdo)
        v->Boton(kBtnLeft, false);
    if (derecho)
        v->Boton(kBtnRight, false);
    v->Sincronizar();
}

} // namespace zvl
