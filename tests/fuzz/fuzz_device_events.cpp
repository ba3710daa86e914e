// The X device switch: a Linux code turned into the input extension's key
// or button, the device found in the extension's list by its name, and the
// device events of the grab. The first two input bytes are the code; then
// come devices (three bytes each: id, kind, name) up to a zero byte; then
// events (four bytes each: kind, source, detail, flags), among them the
// device going and coming back under another id. Whatever comes:
// - a code has an X key or button when X can name it, and a different code
//   never gets the same one;
// - the device taken is the first physical one of that name;
// - the switch is closed exactly when the last event that counts said so
//   (a press or release of its key or button from the grabbed device, not
//   an autorepeat; an unplug releases), and closures and releases alternate.
#include "fuzz_common.h"
#include "switches/device_events.h"

#include <linux/input-event-codes.h>

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace zvl;

namespace {
using Tipo = EventoDispositivoX::Tipo;

// The Linux code of an X detail, the plain way round.
int CodigoDeDetalle(DetalleX d) {
    if (!d.boton)
        return d.detalle - 8;
    const int botones[][2] = {
        {1, BTN_LEFT}, {2, BTN_MIDDLE}, {3, BTN_RIGHT}, {8, BTN_SIDE}, {9, BTN_EXTRA}};
    for (const auto& b : botones)
        if (b[0] == d.detalle)
            return b[1];
    return -1;
}

const char* const kNombres[] = {"Pulsador", "Teclado", "Pulsador ", "", "pulsador", "Ratón"};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    if (largo < 2)
        return 0;
    const int codigo = static_cast<std::int16_t>(datos[0] | (datos[1] << 8)) % (KEY_MAX + 2);
    const std::optional<DetalleX> detalle = DetalleXDeCodigo(codigo);
    if (detalle) {
        EXIGIR(detalle->detalle >= 1 && detalle->detalle <= 255);
        EXIGIR(detalle->boton == (codigo >= BTN_MISC));
        EXIGIR(CodigoDeDetalle(*detalle) == codigo);
    } else {
        EXIGIR(codigo < 0 || (codigo < BTN_MISC && codigo + 8 > 255) ||
               (codigo >= BTN_MISC && CodigoDeDetalle({true, 1}) != codigo &&
                CodigoDeDetalle({true, 2}) != codigo && CodigoDeDetalle({true, 3}) != codigo &&
                CodigoDeDetalle({true, 8}) != codigo && CodigoDeDetalle({true, 9}) != codigo));
    }
    const DetalleX elegido = detalle.value_or(DetalleX{true, 1});

    std::size_t i = 2;
    std::vector<DispositivoListadoX> lista;
    for (; i + 3 <= largo && datos[i] != 0; i += 3)
        lista.push_back({datos[i], (datos[i + 1] & 1) != 0,
                         QString::fromUtf8(kNombres[datos[i + 2] % std::size(kNombres)])});
    ++i;
    const QString buscado = QStringLiteral("Pulsador");
    const int id = IdDeDispositivoX(lista, buscado);
    int primero = 0;
    for (const DispositivoListadoX& d : lista) {
        if (d.esclavo && d.nombre == buscado) {
            primero = d.id;
            break;
        }
    }
    EXIGIR(id == primero);

    BotonDeDispositivoX boton(elegido);
    int tomado = id;
    bool esperado = false;
    int cierres = 0, aperturas = 0;
    for (; i + 4 <= largo; i += 4) {
        const bool antes = boton.Cerrado();
        bool cambio = false;
        const std::uint8_t clase = datos[i] % 8;
        if (clase >= 5) {
            // Gone (a release), perhaps back under another id.
            esperado = false;
            cambio = boton.Poner(false);
            tomado = clase == 5 ? 0 : datos[i + 1];
        } else {
            EventoDispositivoX ev;
            ev.tipo = static_cast<Tipo>(clase);
            ev.origen = (datos[i + 1] & 0x80) ? datos[i + 1] : tomado;
            ev.detalle = (datos[i + 2] & 0x80) ? datos[i + 2] : elegido.detalle;
            ev.repeticion = (datos[i + 3] & 1) != 0;
            const bool esBoton = ev.tipo == Tipo::BotonPulsado || ev.tipo == Tipo::BotonSoltado;
            const bool abajo = ev.tipo == Tipo::BotonPulsado || ev.tipo == Tipo::TeclaPulsada;
            const bool cuenta = tomado != 0 && ev.tipo != Tipo::Otro && ev.origen == tomado &&
                                esBoton == elegido.boton && ev.detalle == elegido.detalle &&
                                !(ev.tipo == Tipo::TeclaPulsada && ev.repeticion);
            if (cuenta)
                esperado = abajo;
            cambio = boton.Evento(ev, tomado);
            if (!cuenta)
                EXIGIR(!cambio);
        }
        EXIGIR(cambio == (boton.Cerrado() != antes));
        if (cambio)
            ++(boton.Cerrado() ? cierres : aperturas);
        EXIGIR(cierres - aperturas == (boton.Cerrado() ? 1 : 0));
        EXIGIR(boton.Cerrado() == esperado);
    }
    return 0;
}
