/*
 * Translates Linux input codes into X numbering, finds a device's id by its name, and keeps the
 * closed state of one key or button. Evento drops whatever does not concern the chosen detail and
 * hands the rest to Poner, which reports true only when the state really flips.
 */
#include "switches/device_events.h"

#include <linux/input-event-codes.h>

namespace zvl {

namespace {

// The X button of a Linux mouse button; 0 when X has none for it.
int BotonX(int codigo) {
    switch (codigo) {
    case BTN_LEFT:
        return 1;
    case BTN_MIDDLE:
        return 2;
    case BTN_RIGHT:
        return 3;
    case BTN_SIDE:
        return 8;
    case BTN_EXTRA:
        return 9;
    default:
        return 0;
    }
}

// X keycodes are the Linux key codes moved up by 8.
constexpr int kDesplazamientoTeclas = 8;

} // namespace

std::optional<DetalleX> DetalleXDeCodigo(int codigo) {
    const bool boton = codigo >= BTN_MISC;
    const int detalle = boton ? BotonX(codigo) : codigo + kDesplazamientoTeclas;
    // The code's own sign is tested too, since -3 plus 8 would pass as keycode 5. Code 30 gives
    // keycode 38; 247 gives 255, the last accepted, and 248 is refused.
    if (codigo < 0 || detalle <= 0 || detalle > 255)
        return std::nullopt;
    return DetalleX{boton, detalle};
}

int IdDeDispositivoX(const std::vector<DispositivoListadoX>& lista, const QString& nombre) {
    for (const DispositivoListadoX& d : lista)
        if (d.esclavo && d.id != 0 && d.nombre == nombre)
            return d.id;
    return 0;
}

bool BotonDeDispositivoX::Evento(const EventoDispositivoX& ev, int id) {
    using Tipo = EventoDispositivoX::Tipo;
    if (ev.tipo == Tipo::Otro || id == 0)
        return false;
    const bool esBoton = ev.tipo == Tipo::BotonPulsado || ev.tipo == Tipo::BotonSoltado;
    const bool abajo = ev.tipo == Tipo::BotonPulsado || ev.tipo == Tipo::TeclaPulsada;
    const bool repeticion = ev.tipo == Tipo::TeclaPulsada && ev.repeticion;
    // Buttons and keys share numbers, so the kind must match too: button 9 is not keycode 9.
    if (ev.origen != id || esBoton != detalle_.boton || ev.detalle != detalle_.detalle ||
        repeticion)
        return false;
    return Poner(abajo);
}

bool BotonDeDispositivoX::Poner(bool cerrado) {
    if (cerrado == cerrado_)
        return false;
    cerrado_ = cerrado;
    return true;
}

} // namespace zvl
