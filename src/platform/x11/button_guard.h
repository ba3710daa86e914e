#pragma once

namespace zvl {

// A small watchdog process that outlives a crash of the program. The program
// tells it which buttons it holds; when the program goes away by any means
// (exit, signal, kill, crash, lost X connection) the watchdog sees its pipe
// close and releases on the X server whatever was still held.
class GuardianBotones {
  public:
    // Forks the watchdog. Call before any other thread exists.
    GuardianBotones();
    ~GuardianBotones();
    GuardianBotones(const GuardianBotones&) = delete;
    GuardianBotones& operator=(const GuardianBotones&) = delete;

    // izquierdo: true for the left button; abajo: true while held.
    void Informar(bool izquierdo, bool abajo);
    bool Activo() const { return escritura_ >= 0; }

  private:
    int escritura_ = -1;
    int pid_ = -1;
};

} // namespace zvl
