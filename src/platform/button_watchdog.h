#pragma once

#include "platform/pointer.h"

#include <functional>

namespace zvl {

// A small watchdog process that outlives a crash of the program, for a
// desktop that keeps a button held when the program that pressed it is gone.
// The program tells it which buttons it holds; when the program goes away by
// any means (exit, signal, kill, crash, a lost connection) the watchdog sees
// its pipe close and runs `soltar` with what was still held. Each backend
// brings its own `soltar`, which reaches the desktop on a connection of the
// watchdog's own.
class GuardianProceso {
  public:
    using Soltar = std::function<void(bool izquierdo, bool derecho)>;
    // Forks the watchdog. Call before any other thread exists.
    explicit GuardianProceso(Soltar soltar);
    ~GuardianProceso();
    GuardianProceso(const GuardianProceso&) = delete;
    GuardianProceso& operator=(const GuardianProceso&) = delete;

    // izquierdo: true for the left button; abajo: true while held.
    void Informar(bool izquierdo, bool abajo);
    bool Activo() const { return escritura_ >= 0; }

  private:
    int escritura_ = -1;
    int pid_ = -1;
};

// Sends one button event through `enviar` with the watchdog told of it: of a
// press before it goes, of a release after, so that no moment exists in
// which a held button is unknown to it. Without a watchdog it only sends.
template <typename Enviar>
bool EnviarConGuardian(GuardianProceso* guardian, Boton boton, bool abajo, Enviar&& enviar) {
    const bool izquierdo = boton == Boton::Izquierdo;
    if (guardian && abajo)
        guardian->Informar(izquierdo, true);
    const bool enviado = enviar();
    if (guardian && !abajo)
        guardian->Informar(izquierdo, false);
    return enviado;
}

} // namespace zvl
