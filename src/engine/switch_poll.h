#pragma once

#include <functional>

namespace zvl {

struct Estado;
class LineaSerie;

// Reads one switch of a serial line: switch 1 is RTS wired to CTS, switch 2
// DTR wired to DSR. Both return false when the line operation failed.
bool LeerSwitch(LineaSerie& linea, int numeroSwitch, bool& cerrado);
bool AlimentarSwitch(LineaSerie& linea, int numeroSwitch);

// The switch poll: every 50 ms it reads the selected switch, runs the action
// dispatcher while the switch is closed and re-arms the latches when it opens.
class SondeoSwitch {
  public:
    SondeoSwitch(Estado& estado, LineaSerie& linea, std::function<void()> activarSwitch);

    // Closes the port, selects the number and opens it; every failure ignored.
    void AbrirPuerto(int puerto);
    void CerrarPuerto();
    void Tick();

  private:
    Estado& estado_;
    LineaSerie& linea_;
    std::function<void()> activarSwitch_;
};

} // namespace zvl
