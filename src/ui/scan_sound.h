#pragma once

#include "settings/sound_setting.h"

#include <functional>

namespace zvl {

class Sonidos;

// What the user hears at each scan step, by the profile's `Sonido`: nothing,
// a click or the name of the action now shown.
class SonidoDelBarrido {
  public:
    // `modo` gives the current profile's setting.
    SonidoDelBarrido(Sonidos& sonidos, std::function<ModoSonido()> modo);

    // The scan now shows position `luz`.
    void Paso(int luz);

  private:
    Sonidos& sonidos_;
    std::function<ModoSonido()> modo_;
};

} // namespace zvl
