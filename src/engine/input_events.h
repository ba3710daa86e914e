#pragma once

#include <cstdint>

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

  private:
    bool Poner(bool cerrado);

    int codigo_;
    bool cerrado_ = false;
};

} // namespace zvl
