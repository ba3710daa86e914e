#pragma once

#include <functional>
#include <optional>

namespace zvl {

// A key event of the X server, as far as the key switch cares.
struct EventoTeclaX {
    enum class Tipo { Pulsada, Soltada, Otro };
    Tipo tipo = Tipo::Otro;
    unsigned codigo = 0;      // X keycode
    unsigned long tiempo = 0; // server time, ms
};

// One X key as the switch, from the events queued for its grab. A held key
// is one closure: without detectable autorepeat the server sends a release
// and a press with the same time for every repeat, and neither is a change.
class TeclaDeX {
  public:
    explicit TeclaDeX(unsigned codigo) : codigo_(codigo) {}
    bool Cerrado() const { return cerrado_; }

    // Takes every pending event: `sacar` takes the next one and `mirar`
    // shows it without taking it (both nullopt when none is pending).
    // `cambio` hears every change of the switch.
    void Leer(const std::function<std::optional<EventoTeclaX>()>& sacar,
              const std::function<std::optional<EventoTeclaX>()>& mirar,
              const std::function<void(bool cerrado)>& cambio);
    // Returns whether the switch changed.
    bool Poner(bool cerrado);

  private:
    bool EsDeLaTecla(const EventoTeclaX& ev) const;

    unsigned codigo_;
    bool cerrado_ = false;
};

} // namespace zvl
