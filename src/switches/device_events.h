#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace zvl {

// What the X input extension calls the key or button of a Linux input code:
// a button number, or a keycode.
struct DetalleX {
    bool boton = false;
    int detalle = 0;
    friend bool operator==(const DetalleX&, const DetalleX&) = default;
};

// The X key or button of a Linux input code: keys below BTN_MISC, and the
// mouse buttons X numbers (left, middle, right, side, extra); nullopt for
// any other.
std::optional<DetalleX> DetalleXDeCodigo(int codigo);

// A device as the input extension lists it.
struct DispositivoListadoX {
    int id = 0;
    bool esclavo = false; // a physical keyboard or pointer, attached or floating
    QString nombre;
};

// The id of the first physical device named `nombre`; 0 when there is none.
int IdDeDispositivoX(const std::vector<DispositivoListadoX>& lista, const QString& nombre);

// A device event of the input extension, as far as the switch cares.
struct EventoDispositivoX {
    enum class Tipo { TeclaPulsada, TeclaSoltada, BotonPulsado, BotonSoltado, Otro };
    Tipo tipo = Tipo::Otro;
    int origen = 0; // the device it came from
    int detalle = 0;
    bool repeticion = false; // a key's autorepeat
};

// One key or button of one grabbed X device as the switch.
class BotonDeDispositivoX {
  public:
    explicit BotonDeDispositivoX(DetalleX detalle) : detalle_(detalle) {}
    bool Cerrado() const { return cerrado_; }
    // An event while device `id` is grabbed; returns whether the switch
    // changed. Autorepeat is no new closure.
    bool Evento(const EventoDispositivoX& ev, int id);
    bool Poner(bool cerrado);

  private:
    DetalleX detalle_;
    bool cerrado_ = false;
};

} // namespace zvl
