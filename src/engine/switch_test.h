#pragma once

#include <cstdint>
#include <functional>

namespace zvl {

struct Estado;
class FuenteSwitch;

// The live test of the source's switches in the options window: every 50 ms
// it reads and powers each, shows each one as pressed from the first tick that sees it
// closed to the first that sees it open, and makes a newly pressed switch the
// one in use. It never performs a pointer action.
class PruebaSwitches {
  public:
    // marcar(n, cerrado): show switch n as pressed or not.
    // seleccionar(n): select switch n's option in the window.
    PruebaSwitches(Estado& estado, FuenteSwitch& fuente, std::function<void(int, bool)> marcar,
                   std::function<void(int)> seleccionar);

    void Tick();

  private:
    bool ProbarSwitch(int numero, std::int16_t& enganchado);

    Estado& estado_;
    FuenteSwitch& fuente_;
    std::function<void(int, bool)> marcar_;
    std::function<void(int)> seleccionar_;
};

} // namespace zvl
