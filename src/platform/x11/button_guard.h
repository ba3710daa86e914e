#pragma once

#include "platform/button_watchdog.h"

namespace zvl {

// The watchdog of the X11 pointer: once the program is gone (a lost X
// connection among the ways) it releases on the X server whatever was still
// held.
class GuardianBotones final : public GuardianProceso {
  public:
    // Forks the watchdog. Call before any other thread exists.
    GuardianBotones();
};

} // namespace zvl
