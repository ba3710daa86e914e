#pragma once

#include "settings/sound_setting.h"

#include <QString>

namespace zvl {

class Sonidos;

// Tells the user, once in a run of the program, that the service a sound
// needs is missing: the sound server for the click, the speech service for
// the voice. The program goes on silently either way.
class AvisoFaltaSonido {
  public:
    // Without `sonidos` (a program built without sound) every sound is
    // missing.
    explicit AvisoFaltaSonido(Sonidos* sonidos);

    bool Disponible(ModoSonido modo) const;
    // The message for `modo` when its service is missing and the user has
    // not been told yet; empty otherwise. Asking marks it told.
    QString PorDecir(ModoSonido modo);

    Sonidos* Servicio() const { return sonidos_; }

  private:
    Sonidos* sonidos_;
    bool ticDicho_ = false;
    bool vozDicha_ = false;
};

} // namespace zvl
