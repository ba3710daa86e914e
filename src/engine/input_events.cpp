/*
 * Filters raw key events down to changes of one switch's state.
 */
#include "engine/input_events.h"

#include <linux/input-event-codes.h>

namespace zvl {

bool EsPulsacion(const EventoEntrada& ev) {
    return ev.tipo == EV_KEY && ev.valor == 1;
}

bool TeclaDeEntrada::Evento(const EventoEntrada& ev) {
    // Autorepeat has to stop here, since 2 would pass below as a closure.
    if (ev.tipo != EV_KEY || ev.codigo != codigo_ || ev.valor == 2)
        return false;
    return Poner(ev.valor != 0);
}

bool TeclaDeEntrada::Poner(bool cerrado) {
    if (cerrado == cerrado_)
        return false;
    cerrado_ = cerrado;
    return true;
}

} // namespace zvl
