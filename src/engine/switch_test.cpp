#include "engine/switch_test.h"

#include "engine/scan.h"
#include "switches/switch_source.h"

#include <utility>

namespace zvl {

PruebaSwitches::PruebaSwitches(EstadoBarrido& barrido, FuenteSwitch& fuente,
                               std::function<void(int, bool)> marcar,
                               std::function<void(int)> seleccionar)
    : barrido_(barrido), fuente_(fuente), marcar_(std::move(marcar)),
      seleccionar_(std::move(seleccionar)) {}

// False when a line operation failed: the tick ends there.
bool PruebaSwitches::ProbarSwitch(int numero, std::int16_t& enganchado) {
    bool cerrado = false;
    if (!fuente_.Leer(numero, cerrado))
        return false;
    if (cerrado && enganchado == 0) {
        if (ventanaAbierta_) {
            marcar_(numero, true);
            // Only a source with two switches (the serial one) has one
            // to choose.
            if (fuente_.Switches() >= 2)
                seleccionar_(numero);
        }
        enganchado = Verdadero;
    } else {
        if (!fuente_.Leer(numero, cerrado))
            return false;
        if (!cerrado) {
            if (ventanaAbierta_)
                marcar_(numero, false);
            enganchado = Falso;
        }
    }
    return fuente_.Alimentar(numero);
}

void PruebaSwitches::Tick() {
    // Switch 1 shares its latch with the poll's one-shot latch.
    if (!ProbarSwitch(1, barrido_.AccionHecha))
        return;
    if (fuente_.Switches() >= 2)
        ProbarSwitch(2, switch2Enganchado_);
}

} // namespace zvl
