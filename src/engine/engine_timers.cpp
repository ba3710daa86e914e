#include "engine/engine_timers.h"

namespace zvl {

namespace {
void Preparar(QTimer& timer, int intervalo) {
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(intervalo);
}
} // namespace

TemporizadoresMotor::TemporizadoresMotor() {
    Preparar(tmrLuces, 1000);
    Preparar(tmrLuzParpadeo, 250);
    Preparar(tmrSwitch, 50);
}

void TemporizadoresMotor::Habilitar() {
    tmrLuces.start();
    tmrLuzParpadeo.start();
    tmrSwitch.start();
}

void TemporizadoresMotor::Deshabilitar() {
    tmrLuces.stop();
    tmrLuzParpadeo.stop();
    tmrSwitch.stop();
}

bool TemporizadoresMotor::Habilitados() const {
    return tmrLuces.isActive() || tmrLuzParpadeo.isActive() || tmrSwitch.isActive();
}

void TemporizadoresMotor::PonerIntervalos(int barrido, int parpadeo) {
    tmrLuces.setInterval(barrido);
    tmrLuzParpadeo.setInterval(parpadeo);
}

} // namespace zvl
