#pragma once

#include <functional>

namespace zvl {

// A small watchdog process that outlives a crash of the program, for a
// Wayland pointer whose compositor keeps a button held when its client goes
// away. The program tells it which buttons it holds; when the program goes
// away by any means (exit, signal, kill, crash) the watchdog sees its pipe
// close and runs `soltar` with what was still held, on a connection of its
// own.
class GuardianWayland {
  public:
    using Soltar = std::function<void(bool izquierdo, bool derecho)>;
    // Forks the watchdog. Call before any other thread exists.
    explicit GuardianWayland(Soltar soltar);
    ~GuardianWayland();
    GuardianWayland(const GuardianWayland&) = delete;
    GuardianWayland& operator=(const GuardianWayland&) = delete;

    // izquierdo: true for the left button; abajo: true while held.
    void Informar(bool izquierdo, bool abajo);
    bool Activo() const { return escritura_ >= 0; }

  private:
    int escritura_ = -1;
    int pid_ = -1;
};

} // namespace zvl
