#pragma once

#include <cstdint>
#include <functional>

namespace zvl {

struct EstadoBarrido;
class FuenteSwitch;

// The live test of the source's switches in the options window: every 50 ms
// it reads and powers each, shows each one as pressed from the first tick that sees it
// closed to the first that sees it open, and offers a newly pressed switch of
// a source with two to the window. It never performs a pointer action and
// never changes the switch in use itself.
class PruebaSwitches {
  public:
    // marcar(n, cerrado): show switch n as pressed or not.
    // seleccionar(n): switch n of a source with two was just pressed; the
    // window alone knows whether that may choose the profile's switch.
    PruebaSwitches(EstadoBarrido& barrido, FuenteSwitch& fuente,
                   std::function<void(int, bool)> marcar, std::function<void(int)> seleccionar);

    void Tick();
    // Whether the window that shows the test is open: only then are the
    // switches marked and offered to it.
    void VentanaAbierta(bool abierta) { ventanaAbierta_ = abierta; }

  private:
    bool ProbarSwitch(int numero, std::int16_t& enganchado);

    EstadoBarrido& barrido_;
    // Switch 2 is the test's alone.
    std::int16_t switch2Enganchado_ = 0;
    FuenteSwitch& fuente_;
    std::function<void(int, bool)> marcar_;
    std::function<void(int)> seleccionar_;
    bool ventanaAbierta_ = false;
};

} // namespace zvl
