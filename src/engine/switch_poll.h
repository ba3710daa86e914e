#pragma once

#include <functional>

namespace zvl {

struct EstadoBarrido;
class FuenteSwitch;

// The switch poll: every 50 ms it reads the profile's switch, runs the action
// dispatcher while the switch is closed and re-arms the latches when it opens.
class SondeoSwitch {
  public:
    SondeoSwitch(EstadoBarrido& barrido, FuenteSwitch& fuente, std::function<void()> activarSwitch);

    void Tick();

  private:
    EstadoBarrido& barrido_;
    FuenteSwitch& fuente_;
    std::function<void()> activarSwitch_;
};

} // namespace zvl
