#pragma once

#include "platform/pointer.h"

#include <QString>

#include <functional>
#include <memory>

namespace zvl {

class GuardianWayland;

// The pointer of a wlroots compositor (sway, labwc, wayfire) through its
// virtual pointer protocol, on a Wayland connection of our own. No Wayland
// client can read the pointer's position: moves are relative, and an
// absolute position is reached through the top-left corner.
class PunteroWlroots final : public Puntero {
  public:
    // nullptr when no Wayland display can be reached or the compositor does
    // not offer virtual pointers; `porQue` then says which.
    static std::unique_ptr<PunteroWlroots> Conectar(std::function<void()> ceder,
                                                    GuardianWayland* guardian, QString& porQue);
    ~PunteroWlroots() override;

    bool PosicionLegible() const override { return false; }
    bool LeerPosicion(Punto& posicion) override;
    bool PonerPosicion(Punto posicion) override;
    bool MoverRelativo(std::int32_t dx, std::int32_t dy) override;
    bool EnviarBoton(Boton boton, bool abajo) override;
    void Ceder() override;
    void SoltarRetenidos() override;

  private:
    struct Conexion;
    PunteroWlroots(std::unique_ptr<Conexion> conexion, std::function<void()> ceder,
                   GuardianWayland* guardian);

    std::unique_ptr<Conexion> conexion_;
    std::function<void()> ceder_;
    GuardianWayland* guardian_;
    bool izquierdoRetenido_ = false;
    bool derechoRetenido_ = false;
};

// Releases buttons through a virtual pointer of a new connection: what the
// watchdog does once the program that pressed them is gone.
void SoltarBotonesWlroots(bool izquierdo, bool derecho);

} // namespace zvl
