#pragma once

#include <functional>
#include <optional>
#include <utility>

namespace zvl {

// Where the user's switch is read from. A source may tell several switches
// apart (a serial port has two); the current profile uses one of them. Every
// operation reports failure by returning false and shows nothing to the user.
class FuenteSwitch {
  public:
    virtual ~FuenteSwitch() = default;

    // How many switches the source tells apart, numbered from 1.
    virtual int Switches() const = 0;
    // The switch the current profile uses; 0 when it uses none that this
    // source can read.
    virtual int SwitchElegido() const = 0;
    // Whether switch `numero` is closed now.
    virtual bool Leer(int numero, bool& cerrado) = 0;
    // Keeps switch `numero` ready to be read (a serial contact needs its
    // output line asserted); sources that need nothing succeed at once.
    virtual bool Alimentar(int numero) = 0;
    // Opens, or reopens, the source on the current profile's settings;
    // failures are ignored.
    virtual void Abrir() = 0;
    virtual void Cerrar() = 0;
    // Whether the switch can be read at all now (a device that is unplugged
    // or not found yet cannot); the live test shows it.
    virtual bool Conectado() const { return true; }

    // Sources that deliver events call `aviso` as soon as a switch changes,
    // so that the engine need not wait for its next poll. A source that
    // knows the chosen switch's new state at the event hands it (`cerrado`,
    // what `Leer(SwitchElegido())` would give at that moment), and the
    // engine takes it instead of reading; nullopt when it does not know it,
    // and the engine reads.
    using Aviso = std::function<void(std::optional<bool> cerrado)>;
    void AlCambiar(Aviso aviso) { aviso_ = std::move(aviso); }
    // Whether, right now, every change of the switches is reported that way,
    // so that the engine need not poll while they rest.
    virtual bool AvisaTodoCambio() const { return false; }

  protected:
    void AvisarCambio(std::optional<bool> cerrado = std::nullopt) {
        if (aviso_)
            aviso_(cerrado);
    }

  private:
    Aviso aviso_;
};

} // namespace zvl
