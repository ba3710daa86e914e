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
      sondeo_(estado, fuente, [this] {
          acciones_.ActivarSwitch1();
          ActualizarParpadeo();
      }) {
    QObject::connect(&timers_.tmrLuces, &QTimer::timeout, [this] { TickBarrido(); });
    QObject::connect(&timers_.tmrLuzParpadeo, &QTimer::timeout, [this] { TickParpadeo(); });
    QObject::connect(&timers_.tmrSwitch, &QTimer::timeout, [this] { TickSondeo(); });
    fuente_.AlCambiar([this] { AlCambiarSwitch(); });
}

void Motor::IniciarBarrido() {
    estado_.Luz = 1;
    estado_.SwitchPresionado = Falso;
    barriendo_ = true;
    timers_.Habilitar();
    SoltarArrastre();
    // The first position shown is a step too.
    if (alPaso_)
        alPaso_(estado_.Luz);
}

void Motor::Detener() {
    barriendo_ = false;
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

void Motor::TickSondeo() {
    enSondeo_ = true;
    sondeo_.Tick();
    enSondeo_ = false;
    ActualizarSondeo();
}

void Motor::SoltarArrastre() {
    acciones_.AccionMouse(SoltarIzquierdo);
    estado_.Arrastrando = Falso;
    panel_.OcultarArrastre();
    ActualizarParpadeo();
}

void Motor::AlCambiarSwitch() {
    // Act on the change at once, and count the 50 ms repetition from it. A
    // change heard inside the yields of a tick's action finds the switch
    // closed and the poll running: that poll's next tick sees it.
    if (!barriendo_ || enSondeo_)
        return;
    timers_.tmrSwitch.start();
    TickSondeo();
}

void Motor::ActualizarParpadeo() {
    // Started at the drag's start, the first blink tick comes one interval
    // later and shows the indicator, as with a timer that runs all along; a
    // running timer keeps its phase.
    QTimer& parpadeo = timers_.tmrLuzParpadeo;
    if (barriendo_ && estado_.Arrastrando != 0) {
        if (!parpadeo.isActive())
            parpadeo.start();
    } else {
        parpadeo.stop();
    }
}

void Motor::ActualizarSondeo() {
    // At rest: the last tick read the switch open (the latches released) and
    // powered it, and the source will report its next closure. A tick that
    // ended early leaves the latches as they were and the poll running.
    if (!barriendo_)
        return;
    QTimer& sondeo = timers_.tmrSwitch;
    if (estado_.SwitchPresionado == 0 && fuente_.AvisaTodoCambio())
        sondeo.stop();
    else if (!sondeo.isActive())
        sondeo.start();
}

} // namespace zvl
