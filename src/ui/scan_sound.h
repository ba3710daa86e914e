#pragma once

#include <QString>

#include <functional>

namespace zvl {

class Sonidos;

// What the user hears at each scan step, by the profile's `Sonido`: nothing
// ("no", and any value the program does not know), a click ("tic") or the
// name of the action now shown ("voz").
class SonidoDelBarrido {
  public:
    // `modo` gives the current profile's setting.
    SonidoDelBarrido(Sonidos& sonidos, std::function<QString()> modo);

    // The scan now shows position `luz`.
    void Paso(int luz);

  private:
    Sonidos& sonidos_;
    std::function<QString()> modo_;
};

} // namespace zvl
