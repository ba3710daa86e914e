#pragma once

#include "platform/pointer.h"

#include <QString>

#include <functional>
#include <memory>

namespace zvl {

class FakeInputKwin;
class GuardianWayland;

// The pointer of KDE Plasma's KWin through its fake input protocol, on a
// Wayland connection of our own. KWin offers that protocol only to a program
// whose desktop entry asks for it (see data/zvl.desktop). No Wayland client
// can read the pointer's position: moves are relative, and an absolute
// position is sent as such (through the top-left corner on a KWin too old
// for absolute motion).
class PunteroKwin final : public Puntero {
  public:
    // nullptr when no Wayland display can be reached or the compositor does
    // not offer virtual pointers; `porQue` then says which.
    static std::unique_ptr<PunteroKwin> Conectar(std::function<void()> ceder,
                                                 GuardianWayland* guardian, QString& porQue);
    ~PunteroKwin() override;

    bool PosicionLegible() const override { return false; }
    bool LeerPosicion(Punto& posicion) override;
    bool PonerPosicion(Punto posicion) override;
    bool MoverRelativo(std::int32_t dx, std::int32_t dy) override;
    bool EnviarBoton(Boton boton, bool abajo) override;
    void Ceder() override;
    void SoltarRetenidos() override;

  private:
    PunteroKwin(std::unique_ptr<FakeInputKwin> fake, std::function<void()> ceder,
                GuardianWayland* guardian);

    std::unique_ptr<FakeInputKwin> fake_;
    std::function<void()> ceder_;
    GuardianWayland* guardian_;
    bool izquierdoRetenido_ = false;
    bool derechoRetenido_ = false;
};

// Releases buttons through the fake input of a new connection: what the
// watchdog does once the program that pressed them is gone, since KWin keeps
// a button held when the client that pressed it goes away.
void SoltarBotonesKwin(bool izquierdo, bool derecho);

} // namespace zvl
