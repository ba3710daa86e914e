/*
 * Empties the queue of key events and turns those of one keycode into changes of a single closed
 * state, reporting a change only when that state flips.
 */
#include "switches/key_events.h"

namespace zvl {

bool TeclaDeX::EsDeLaTecla(const EventoTeclaX& ev) const {
    return ev.tipo != EventoTeclaX::Tipo::Otro && ev.codigo == codigo_;
}

void TeclaDeX::Leer(const std::function<std::optional<EventoTeclaX>()>& sacar,
                    const std::function<std::optional<EventoTeclaX>()>& mirar,
                    const std::function<void(bool)>& cambio) {
    while (const std::optional<EventoTeclaX> ev = sacar()) {
        if (!EsDeLaTecla(*ev))
            continue;
        if (ev->tipo == EventoTeclaX::Tipo::Soltada) {
            // The next event is only looked at, because it may be another key's or a real press,
            // which the loop must still take. A release and press both at 500 are dropped; with
            // the press at 501, both count.
            const std::optional<EventoTeclaX> siguiente = mirar();
            if (siguiente && siguiente->tipo == EventoTeclaX::Tipo::Pulsada &&
                siguiente->codigo == ev->codigo && siguiente->tiempo == ev->tiempo) {
                sacar();
                continue;
            }
        }
        if (Poner(ev->tipo == EventoTeclaX::Tipo::Pulsada) && cambio)
            cambio(cerrado_);
    }
}

bool TeclaDeX::Poner(bool cerrado) {
    if (cerrado == cerrado_)
        return false;
    cerrado_ = cerrado;
    return true;
}

} // namespace zvl
