#include "engine/motor.h"

#include "engine/scan.h"
#include "engine/state.h"
#include "platform/pointer.h"
#include "platform/switch_source.h"

namespace zvl {

void Motor::PanelConectado::MostrarLuz() {
    if (panel_)
        panel_->MostrarLuz();
}

void Motor::PanelConectado::OcultarArrastre() {
    if (panel_)
        panel_->OcultarArrastre();
}

void Motor::PanelConectado::PonerArrastreVisible(bool visible) {
    if (panel_)
        panel_->PonerArrastreVisible(visible);
}

Motor::Motor(Estado& estado, Puntero& puntero, FuenteSwitch& fuente)
    : estado_(estado), puntero_(puntero), fuente_(fuente), acciones_(estado, puntero, panel_),
      sondeo_(estado, fuente, [this] { acciones_.ActivarSwitch1(); }) {
    QObject::connect(&timers_.tmrLuces, &QTimer::timeout, [this] { TickBarrido(); });
    QObject::connect(&timers_.tmrLuzParpadeo, &QTimer::timeout, [this] { TickParpadeo(); });
    QObject::connect(&timers_.tmrSwitch, &QTimer::timeout, [this] { TickSondeo(); });
    fuente_.AlCambiar([this] { AlCambiarSwitch(); });
}

void Motor::IniciarBarrido() {
    estado_.Luz = 1;
    estado_.SwitchPresionado = Falso;
    timers_.Habilitar();
    SoltarArrastre();
    // The first position shown is a step too.
    if (alPaso_)
        alPaso_(estado_.Luz);
}

void Motor::Detener() {
    timers_.Deshabilitar();
}

void Motor::Reiniciar() {
    estado_.Luz = 1;
    estado_.SwitchPresionado = Falso;
    AplicarIntervalos();
    SoltarArrastre();
}

void Motor::AplicarIntervalos() {
    timers_.PonerIntervalos(estado_.IntervaloDeBarrido, estado_.IntervaloDeParpadeo);
}

void Motor::SoltarBotones() {
    puntero_.SoltarRetenidos();
}

void Motor::TickBarrido() {
    // A held switch keeps the scan where it is: no step to tell.
    const bool paso = estado_.SwitchPresionado == 0;
    zvl::TickBarrido(estado_, panel_);
    if (paso && alPaso_)
        alPaso_(estado_.Luz);
}

void Motor::SoltarArrastre() {
    acciones_.AccionMouse(SoltarIzquierdo);
    estado_.Arrastrando = Falso;
    panel_.OcultarArrastre();
}

void Motor::AlCambiarSwitch() {
    // Act on the change at once, and count the 50 ms repetition from it.
    if (!timers_.tmrSwitch.isActive())
        return;
    timers_.tmrSwitch.start();
    TickSondeo();
}

} // namespace zvl
