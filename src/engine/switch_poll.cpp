#include "engine/switch_poll.h"

#include "engine/scan.h"
#include "switches/switch_source.h"

#include <utility>

namespace zvl {

SondeoSwitch::SondeoSwitch(EstadoBarrido& barrido, FuenteSwitch& fuente,
                           std::function<void()> activarSwitch)
    : barrido_(barrido), fuente_(fuente), activarSwitch_(std::move(activarSwitch)) {}

void SondeoSwitch::Tick(std::optional<bool> avisado) {
    const int numeroSwitch = fuente_.SwitchElegido();
    if (numeroSwitch == 0)
        return;
    // Any failing step ends the tick silently; the next tick starts afresh.
    bool cerrado = avisado.value_or(false);
    if (!avisado && !fuente_.Leer(numeroSwitch, cerrado))
        return;
    if (cerrado) {
        activarSwitch_();
    } else {
        // A second reading guards against a contact that closed between the
        // two: only an open switch read twice re-arms the latches. A state
        // the source handed needs none: a closure after it is a notice of
        // its own.
        if (!avisado && !fuente_.Leer(numeroSwitch, cerrado))
            return;
        if (!cerrado) {
            barrido_.AccionHecha = Falso;
            barrido_.SwitchPresionado = Falso;
        }
    }
    // Powered after the reading, so the first tick after opening reads a line
    // that is not powered yet.
    fuente_.Alimentar(numeroSwitch);
}

} // namespace zvl
