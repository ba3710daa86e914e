/*
 * Tracks one closure at a time from successive readings; time passes only through the calls, so a
 * held closure is accepted at the first reading on or after its due time.
 */
#include "switches/switch_filter.h"

namespace zvl {

void FiltroSwitch::PonerTiempos(Tiempos tiempos) {
    tiempos_ = tiempos;
}

void FiltroSwitch::Reiniciar() {
    crudo_ = aceptada_ = ignorada_ = haySuelta_ = false;
    inicio_ = ultimaSuelta_ = 0;
}

bool FiltroSwitch::Actualizar(bool crudo, std::int64_t ms) {
    if (crudo && !crudo_) {
        inicio_ = ms;
        aceptada_ = false;
        // Decided once, at the start: with repeticion 200 and a release at 1500, a closure at 1650
        // is ignored until released, but one at 1700 is not.
        ignorada_ = haySuelta_ && ms - ultimaSuelta_ < tiempos_.repeticion;
    }
    if (crudo && !aceptada_ && !ignorada_ && ms - inicio_ >= tiempos_.aceptacion)
        aceptada_ = true;
    if (!crudo && crudo_) {
        if (aceptada_) {
            haySuelta_ = true;
            ultimaSuelta_ = ms;
        }
        aceptada_ = ignorada_ = false;
    }
    crudo_ = crudo;
    return crudo_ && aceptada_;
}

std::int64_t FiltroSwitch::Pendiente() const {
    if (crudo_ && !aceptada_ && !ignorada_)
        return inicio_ + tiempos_.aceptacion;
    return -1;
}

} // namespace zvl
