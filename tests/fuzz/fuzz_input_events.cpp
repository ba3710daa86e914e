// The events of an input device as the device switch reads them. The first
// two input bytes choose the switch's code; every following group of four
// bytes is one thing the device does: a report, lost events (SYN_DROPPED,
// after which libevdev drops the rest of the report and syncs the key's
// state), a key event of the switch's code or another, an event of another
// type, or an unplug followed by the device being taken again. Whatever
// comes, the switch is closed exactly when the last event that counts said
// so (a press or release of its code, not an autorepeat; the synced state;
// an unplug), and its closures and releases alternate.
#include "engine/input_events.h"

#include <linux/input-event-codes.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace zvl;

namespace {
// A broken rule names itself before the fuzzer records the input.
void Exigir(bool condicion, const char* regla, int linea) {
    if (condicion)
        return;
    std::fprintf(stderr, "broken at line %d: %s\n", linea, regla);
    std::abort();
}
#define EXIGIR(condicion) Exigir((condicion), #condicion, __LINE__)

// The switch beside its plain model: what the last event that counts said.
struct Prueba {
    explicit Prueba(int codigo) : tecla(codigo) {}

    TeclaDeEntrada tecla;
    bool esperado = false; // the model
    bool verdad = false;   // the key as the device has it, lost events included
    int cierres = 0;
    int aperturas = 0;

    void Anotar(bool cambio, bool antes) {
        EXIGIR(cambio == (tecla.Cerrado() != antes));
        if (cambio)
            ++(tecla.Cerrado() ? cierres : aperturas);
        // Closures and releases alternate, the first a closure.
        EXIGIR(cierres - aperturas == (tecla.Cerrado() ? 1 : 0));
        EXIGIR(tecla.Cerrado() == esperado);
    }
    void Entregar(const EventoEntrada& ev) {
        const bool antes = tecla.Cerrado();
        const bool nuestro = ev.tipo == EV_KEY && ev.codigo == tecla.Codigo();
        if (nuestro && ev.valor != 2)
            esperado = ev.valor != 0;
        const bool cambio = tecla.Evento(ev);
        if (!nuestro)
            EXIGIR(!cambio);
        Anotar(cambio, antes);
        EXIGIR(EsPulsacion(ev) == (ev.tipo == EV_KEY && ev.valor == 1));
    }
    void Sincronizar() {
        const bool antes = tecla.Cerrado();
        esperado = verdad;
        Anotar(tecla.Sincronizar(verdad), antes);
        // libevdev then hands over the change as an event: nothing new.
        const bool despues = tecla.Cerrado();
        EXIGIR(!tecla.Evento({EV_KEY, static_cast<std::uint16_t>(tecla.Codigo()), verdad}));
        EXIGIR(tecla.Cerrado() == despues);
    }
    void Perder() {
        const bool antes = tecla.Cerrado();
        esperado = false;
        Anotar(tecla.Perder(), antes);
        EXIGIR(!tecla.Cerrado());
    }
    // What the device itself holds.
    void Mover(const EventoEntrada& ev) {
        if (ev.tipo == EV_KEY && ev.codigo == tecla.Codigo())
            verdad = ev.valor != 0;
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    if (largo < 2)
        return 0;
    const int elegido = datos[0] | (datos[1] << 8);
    // Mostly the usual button, so that its events come up often.
    const int codigo = (elegido & 1) ? (elegido >> 1) % (KEY_MAX + 1) : BTN_SOUTH;
    Prueba p(codigo);
    const auto nuestro = static_cast<std::uint16_t>(codigo);
    bool perdiendo = false; // after SYN_DROPPED, until the report's end
    for (std::size_t i = 2; i + 4 <= largo; i += 4) {
        const std::uint8_t clase = datos[i] % 8;
        const std::uint8_t a = datos[i + 1];
        const auto valor = static_cast<std::int8_t>(datos[i + 2]);
        const auto b = static_cast<std::uint16_t>(datos[i + 3] | (a << 8));
        EventoEntrada ev;
        switch (clase) {
        case 0:
            ev = {EV_SYN, SYN_REPORT, 0};
            break;
        case 1:
            ev = {EV_SYN, SYN_DROPPED, 0};
            break;
        case 2:
        case 3:
            ev = {EV_KEY, nuestro, valor % 4};
            break;
        case 4:
            ev = {EV_KEY, b, valor};
            break;
        case 5:
            ev = {a, b, valor};
            break;
        case 6:
            perdiendo = false;
            p.Perder();
            p.Sincronizar(); // taken again: a key held then counts
            continue;
        default:
            ev = {static_cast<std::uint16_t>(a % EV_CNT), b, valor};
            break;
        }
        p.Mover(ev);
        if (ev.tipo == EV_SYN && ev.codigo == SYN_DROPPED) {
            perdiendo = true;
            continue;
        }
        if (perdiendo) {
            if (ev.tipo == EV_SYN && ev.codigo == SYN_REPORT) {
                perdiendo = false;
                p.Sincronizar();
            }
            continue;
        }
        p.Entregar(ev);
    }
    if (perdiendo)
        p.Sincronizar();
    return 0;
}
