/*
 * Runs the scan, blink and poll timers as one set, though `PonerIntervalos` leaves the poll's pace
 * alone.
 */
#include "engine/engine_timers.h"

namespace zvl {

namespace {
void Preparar(QTimer& timer, int intervalo) {
    // Qt's default coarse timer may be off by 5%, which is 50 ms on the 1000 ms scan tick.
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
    // Calling this on running timers begins their intervals afresh.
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

namespace {
// Setting a running timer's interval starts it again: only on a change.
void CambiarIntervalo(QTimer& timer, int intervalo) {
    if (timer.interval() != intervalo)
        timer.setInterval(intervalo);
}
} // namespace

// On stopped timers this only stores the intervals for the next `Habilitar`.
void TemporizadoresMotor::PonerIntervalos(int barrido, int parpadeo) {
    CambiarIntervalo(tmrLuces, barrido);
    CambiarIntervalo(tmrLuzParpadeo, parpadeo);
}

} // namespace zvl
