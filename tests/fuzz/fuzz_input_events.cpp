// The events of an input device as the device switch reads them, through
// the very reading loop the switch source runs (TeclaDeEntrada::Leer), with
// libevdev and the kernel played here as their documentation describes them.
//
// The first two input bytes choose the switch's code; every following group
// of four bytes is one thing that happens: the device sends an event (the
// switch's key with any value, another key, another type, the end of a
// report), the kernel's buffer overflows (everything unread is lost but
// what libevdev read ahead, and SYN_DROPPED takes its place), the program
// reads what is there, the device is unplugged, or it is plugged in again
// (its key held or not).
//
// The model the switch is held to: an event of its code with a value other
// than 2 (autorepeat) says whether it is closed; after SYN_DROPPED, libevdev
// syncs its state from the device's own and the switch is what the device
// holds then; an unplug is a release, and a device taken again counts from
// the state it has. Every change is announced once, closures and releases
// alternate, and after each read the switch is what the device holds.
#include "fuzz_common.h"
#include "switches/input_events.h"

#include <linux/input-event-codes.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <set>

using namespace zvl;

namespace {
using Teclas = std::map<std::uint16_t, bool>;

bool Pulsada(const Teclas& teclas, std::uint16_t codigo) {
    const auto t = teclas.find(codigo);
    return t != teclas.end() && t->second;
}

// The kernel's side of one device: the keys it holds and the client's
// buffer. A key event passes when it is an autorepeat or changes the key;
// the state changes whether or not the event reaches the buffer.
struct Nucleo {
    Teclas teclas;
    std::deque<EventoEntrada> cola;
    bool presente = true;

    void Enviar(const EventoEntrada& ev) {
        if (ev.tipo == EV_KEY && ev.valor != 2) {
            const bool pulsada = ev.valor != 0;
            if (Pulsada(teclas, ev.codigo) == pulsada)
                return;
            teclas[ev.codigo] = pulsada;
        }
        cola.push_back(ev);
    }
    // The buffer is full when the device sends more: what it held is lost,
    // but for the first `leidos` events, which libevdev had read ahead into
    // its own queue.
    void Desbordar(std::size_t leidos) {
        cola.resize(std::min(leidos, cola.size()));
        cola.push_back({EV_SYN, SYN_DROPPED, 0});
    }
};

// libevdev over one opened device, as its documentation says: in normal
// mode it hands the buffer's events and keeps its key state from them (any
// value but 0 is held); SYN_DROPPED is answered with the sync status. In
// sync mode it first discards everything unread, takes the device's state,
// and hands one event per key that differs, then a report; -EAGAIN when they
// are all handed. A normal read while a sync is due drops the sync's events
// after taking the state. A device gone fails every read.
//
// Beside it, the model: `esperado`, what the events handed so far say the
// switch is.
struct Libevdev {
    Libevdev(Nucleo& n, std::uint16_t c)
        : nucleo(&n), codigo(c), estado(n.teclas), esperado(Pulsada(n.teclas, c)) {}

    Nucleo* nucleo;
    std::uint16_t codigo;
    Teclas estado;
    enum class Sync { Ninguna, Debida, EnCurso } sync = Sync::Ninguna;
    std::deque<EventoEntrada> diferencias;
    bool esperado;

    void TomarEstado() {
        nucleo->cola.clear();
        diferencias.clear();
        std::set<std::uint16_t> codigos;
        for (const auto& [c, p] : estado)
            codigos.insert(c);
        for (const auto& [c, p] : nucleo->teclas)
            codigos.insert(c);
        for (const std::uint16_t c : codigos)
            if (Pulsada(estado, c) != Pulsada(nucleo->teclas, c))
                diferencias.push_back({EV_KEY, c, Pulsada(nucleo->teclas, c) ? 1 : 0});
        if (!diferencias.empty())
            diferencias.push_back({EV_SYN, SYN_REPORT, 0});
        estado = nucleo->teclas;
        esperado = Pulsada(estado, codigo);
    }

    RespuestaLectura Siguiente(bool sincronizar, EventoEntrada& ev) {
        if (!nucleo->presente)
            return RespuestaLectura::Fallo;
        if (sincronizar) {
            if (sync == Sync::Debida) {
                TomarEstado();
                sync = Sync::EnCurso;
            }
            if (diferencias.empty()) {
                sync = Sync::Ninguna;
                return RespuestaLectura::Nada;
            }
            ev = diferencias.front();
            diferencias.pop_front();
            return RespuestaLectura::Sincronia;
        }
        if (sync == Sync::Debida)
            TomarEstado();
        diferencias.clear();
        sync = Sync::Ninguna;
        if (nucleo->cola.empty())
            return RespuestaLectura::Nada;
        ev = nucleo->cola.front();
        nucleo->cola.pop_front();
        EXIGIR(EsPulsacion(ev) == (ev.tipo == EV_KEY && ev.valor == 1));
        if (ev.tipo == EV_SYN && ev.codigo == SYN_DROPPED) {
            sync = Sync::Debida;
            return RespuestaLectura::Sincronia;
        }
        if (ev.tipo == EV_KEY) {
            estado[ev.codigo] = ev.valor != 0;
            if (ev.codigo == codigo && ev.valor != 2)
                esperado = ev.valor != 0;
        }
        return RespuestaLectura::Evento;
    }
};

// The switch, the device and its reader, and the changes announced.
struct Prueba {
    explicit Prueba(std::uint16_t c) : codigo(c), tecla(c), lib(nucleo, c) {}

    std::uint16_t codigo;
    TeclaDeEntrada tecla;
    Nucleo nucleo;
    Libevdev lib;
    bool tomado = true; // the source holds the device
    int cierres = 0;
    int aperturas = 0;

    void Anotar(bool esperado) {
        ++(tecla.Cerrado() ? cierres : aperturas);
        // Closures and releases alternate, the first a closure.
        EXIGIR(cierres - aperturas == (tecla.Cerrado() ? 1 : 0));
        EXIGIR(tecla.Cerrado() == esperado);
    }
    void Tranquilo(bool esperado) const {
        EXIGIR(cierres - aperturas == (tecla.Cerrado() ? 1 : 0));
        EXIGIR(tecla.Cerrado() == esperado);
    }

    void Leer() {
        if (!tomado)
            return;
        const bool bien = tecla.Leer(
            [this](bool sincronizar, EventoEntrada& ev) { return lib.Siguiente(sincronizar, ev); },
            [this] { return Pulsada(lib.estado, codigo); }, [this] { Anotar(lib.esperado); });
        if (!bien) {
            EXIGIR(!nucleo.presente);
            Soltar();
            return;
        }
        // Everything was read: the switch is what the device holds.
        EXIGIR(nucleo.cola.empty());
        EXIGIR(lib.esperado == Pulsada(nucleo.teclas, codigo));
        Tranquilo(lib.esperado);
    }
    // What the source does when it lets the device go.
    void Soltar() {
        tomado = false;
        if (tecla.Perder())
            Anotar(false);
        Tranquilo(false);
    }
    void Desenchufar() { nucleo.presente = false; }
    // Plugged in again and taken: a switch held then counts from now.
    void Enchufar(bool pulsada) {
        if (tomado)
            Soltar(); // the folder's watch saw it go
        nucleo = Nucleo{};
        if (pulsada)
            nucleo.teclas[codigo] = true;
        lib = Libevdev(nucleo, codigo);
        tomado = true;
        if (tecla.Sincronizar(Pulsada(lib.estado, codigo)))
            Anotar(pulsada);
        Tranquilo(pulsada);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    if (largo < 2)
        return 0;
    const int elegido = datos[0] | (datos[1] << 8);
    // Mostly the usual button, so that its events come up often.
    const auto codigo =
        static_cast<std::uint16_t>((elegido & 1) ? (elegido >> 1) % (KEY_MAX + 1) : BTN_SOUTH);
    Prueba p(codigo);
    for (std::size_t i = 2; i + 4 <= largo; i += 4) {
        const std::uint8_t a = datos[i + 1];
        const auto valor = static_cast<std::int8_t>(datos[i + 2]);
        const auto b = static_cast<std::uint16_t>(datos[i + 3] | (a << 8));
        switch (datos[i] % 10) {
        case 0:
            p.nucleo.Enviar({EV_SYN, SYN_REPORT, 0});
            break;
        case 1:
            p.nucleo.Desbordar(a % 4);
            break;
        case 2: // press, release or autorepeat
            p.nucleo.Enviar({EV_KEY, codigo, static_cast<std::uint8_t>(valor) % 3});
            break;
        case 3:
            p.nucleo.Enviar({EV_KEY, codigo, valor});
            break;
        case 4:
            p.nucleo.Enviar({EV_KEY, static_cast<std::uint16_t>(b % (KEY_MAX + 1)), valor % 3});
            break;
        case 5: { // any other type, with a state or without
            const auto tipo = static_cast<std::uint16_t>(a % EV_CNT);
            if (tipo != EV_SYN && tipo != EV_KEY)
                p.nucleo.Enviar({tipo, b, valor});
            break;
        }
        case 6:
        case 7:
            p.Leer();
            break;
        case 8:
            p.Desenchufar();
            break;
        default:
            p.Enchufar((a & 1) != 0);
            break;
        }
    }
    p.Leer();
    return 0;
}
