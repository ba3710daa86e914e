#pragma once

#include "platform/held_buttons.h"
#include "platform/pointer.h"

namespace zvl {

class GuardianProceso;

// What a desktop makes of a button event that should not, or did not, go.
struct ReglasBotones {
    // An X server drops the release of a button that is not down; a Wayland
    // compositor passes it to the window under the pointer as a stray event,
    // and the kernel drops it from a uinput device. When false, such a
    // release is not sent.
    bool enviarSueltaNoRetenida = false;
    // Whether a press that reported failure may still have reached the
    // desktop, and so must be released on the way out like any other.
    bool pulsacionFallidaRetenida = true;
};

// The part of a pointer that is the same on every desktop: which buttons are
// held, the watchdog told of each button event in the one safe order, and
// the release of what is still held on every way out. A backend brings its
// connection and the calls that reach its desktop.
class PunteroBase : public Puntero {
  public:
    ~PunteroBase() override;

    bool EnviarBoton(Boton boton, bool abajo) final;
    void SoltarRetenidos() final;

  protected:
    // `guardian` may be null: a desktop that lets go of a client's buttons
    // when it goes away needs no watchdog.
    PunteroBase(GuardianProceso* guardian, ReglasBotones reglas);

    // Sends one button event and returns once it has reached the desktop, so
    // that any of our own windows under the pointer has it before the
    // engine's yield that follows. The connection must still be open: every
    // backend calls SoltarRetenidos in its own destructor, since by the time
    // this class's runs the backend's part is gone.
    virtual bool EnviarAlEscritorio(Boton boton, bool abajo) = 0;
    // Whether `boton` is held, as this base counts it.
    bool Retenido(Boton boton) const { return retenidos_.Retenido(boton); }

  private:
    GuardianProceso* guardian_;
    ReglasBotones reglas_;
    BotonesRetenidos retenidos_;
};

} // namespace zvl
