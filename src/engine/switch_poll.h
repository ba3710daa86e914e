#pragma once

#include <functional>
#include <optional>

namespace zvl {

struct EstadoBarrido;
class FuenteSwitch;

// The switch poll: every 50 ms it reads the profile's switch, runs the action
// dispatcher while the switch is closed and re-arms the latches when it opens.
class SondeoSwitch {
  public:
    SondeoSwitch(EstadoBarrido& barrido, FuenteSwitch& fuente, std::function<void()> activarSwitch);

    // `avisado`: the chosen switch's state as a source's notice handed it
    // (FuenteSwitch::AlCambiar), taken as the tick's reading, once, with no
    // read of the source. Without it the tick reads, twice when open.
    void Tick(std::optional<bool> avisado = std::nullopt);

  private:
    EstadoBarrido& barrido_;
    FuenteSwitch& fuente_;
    std::function<void()> activarSwitch_;
};

} // namespace zvl
