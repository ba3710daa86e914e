#pragma once

#include "platform/button_watchdog.h"

namespace zvl {

// The watchdog of a Wayland pointer whose compositor keeps a button held when
// its client goes away. `soltar` reaches the compositor on a connection of
// its own; main.cpp, which knows the backends of the build, gives it.
class GuardianWayland final : public GuardianProceso {
  public:
    using GuardianProceso::GuardianProceso;
};

} // namespace zvl
