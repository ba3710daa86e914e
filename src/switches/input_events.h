#pragma once

#include <cstdint>
#include <functional>

namespace zvl {

// One event of a Linux input device as its input_event carries it, without
// the time.
struct EventoEntrada {
    std::uint16_t tipo = 0;
    std::uint16_t codigo = 0;
    std::int32_t valor = 0;
};

// Whether the event is a key or button going down (not a release, not an
// autorepeat): what the listener asking for the switch waits for.
bool EsPulsacion(const EventoEntrada& ev);

// What libevdev_next_event answered, without libevdev's own constants.
enum class RespuestaLectura {
    Evento,    // LIBEVDEV_READ_STATUS_SUCCESS: the next event
    Sincronia, // LIBEVDEV_READ_STATUS_SYNC: events were lost (SYN_DROPPED), or,
               // in sync mode, one event of the synced state
    Nada,      // -EAGAIN: nothing more for now; in sync mode, the sync is over
    Fallo,     // any other error: the device is gone
};

// The switch as one key or button code of an input device, from the events
// libevdev hands over. Each call returns whether the switch changed, so
// that a change is announced once.
class TeclaDeEntrada {
  public:
    explicit TeclaDeEntrada(int codigo) : codigo_(codigo) {}
    int Codigo() const { return codigo_; }
    bool Cerrado() const { return cerrado_; }

    // An event of the device; autorepeat (value 2) is no new closure, and
    // events of other codes or types change nothing.
    bool Evento(const EventoEntrada& ev);
    // The key's state as the device has it: when the device is taken, and
    // after events were lost (SYN_DROPPED), when libevdev has synced.
    bool Sincronizar(bool pulsada) { return Poner(pulsada); }
    // The device is gone or given up: a release.
    bool Perder() { return Poner(false); }

    // Takes everything the device has now. `siguiente(sincronizar, ev)` is
    // libevdev_next_event with LIBEVDEV_READ_FLAG_SYNC or _NORMAL, `pulsada`
    // the key's value in libevdev's state, and `cambio` hears every change
    // of the switch. False when the device failed: its reader lets it go.
    bool Leer(const std::function<RespuestaLectura(bool sincronizar, EventoEntrada& ev)>& siguiente,
              const std::function<bool()>& pulsada, const std::function<void()>& cambio);

  private:
    bool Poner(bool cerrado);

    int codigo_;
    bool cerrado_ = false;
};

} // namespace zvl
