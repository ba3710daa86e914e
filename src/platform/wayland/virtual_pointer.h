#pragma once

#include "platform/pointer_base.h"

#include <memory>

namespace zvl {

class EntradaVirtual;
class GuardianWayland;

// The pointer of a compositor that takes input from a virtual device of a
// client (wlroots' virtual pointer, KWin's fake input). No Wayland client
// can read the pointer's position: moves are relative, and an absolute
// position is sent as such where the protocol can, else reached through the
// top-left corner.
class PunteroVirtual : public PunteroBase {
  public:
    ~PunteroVirtual() override;

    bool PosicionLegible() const override { return false; }
    bool LeerPosicion(Punto& posicion) override;
    bool PonerPosicion(Punto posicion) override;
    bool MoverRelativo(std::int32_t dx, std::int32_t dy) override;
    void ConocerMonitores(std::vector<Rectangulo> monitores) override;

  protected:
    PunteroVirtual(std::unique_ptr<EntradaVirtual> entrada, GuardianWayland* guardian);
    bool EnviarAlEscritorio(Boton boton, bool abajo) override;

  private:
    std::unique_ptr<EntradaVirtual> entrada_;
};

// Releases buttons through `entrada`, a connection of the watchdog's own,
// once the program that pressed them is gone; nothing when the connection
// could not be made.
void SoltarBotonesVirtuales(std::unique_ptr<EntradaVirtual> entrada, bool izquierdo, bool derecho);

} // namespace zvl
