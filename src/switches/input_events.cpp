#include "switches/input_events.h"

#include <linux/input-event-codes.h>

namespace zvl {

bool EsPulsacion(const EventoEntrada& ev) {
    return ev.tipo == EV_KEY && ev.valor == 1;
}

bool TeclaDeEntrada::Evento(const EventoEntrada& ev) {
    if (ev.tipo != EV_KEY || ev.codigo != codigo_ || ev.valor == 2)
        return false;
    return Poner(ev.valor != 0);
}

bool TeclaDeEntrada::Leer(
    const std::function<RespuestaLectura(bool sincronizar, EventoEntrada& ev)>& siguiente,
    const std::function<bool()>& pulsada, const std::function<void()>& cambio) {
    bool sincronizando = false;
    EventoEntrada ev;
    for (;;) {
        switch (siguiente(sincronizando, ev)) {
        case RespuestaLectura::Nada:
            if (!sincronizando)
                return true;
            // The sync is over: libevdev holds the device's own state, the
            // truth after lost events, even when it handed no event for the
            // key. Before the sync, its state is only that of the events it
            // handed, where an autorepeat of a released key counts as held.
            sincronizando = false;
            if (Sincronizar(pulsada()))
                cambio();
            break;
        case RespuestaLectura::Sincronia:
            // Events were lost (SYN_DROPPED); or, in sync mode, one event
            // of the synced state, which the sync's end takes as a whole.
            sincronizando = true;
            break;
        case RespuestaLectura::Fallo:
            return false; // unplugged
        case RespuestaLectura::Evento:
            if (Evento(ev))
                cambio();
            break;
        }
    }
}

bool TeclaDeEntrada::Poner(bool cerrado) {
    if (cerrado == cerrado_)
        return false;
    cerrado_ = cerrado;
    return true;
}

} // namespace zvl
