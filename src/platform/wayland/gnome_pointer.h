#pragma once

#include "platform/pointer_base.h"

#include <QString>

#include <memory>
#include <vector>

namespace zvl {

// The pointer of a GNOME desktop through mutter's remote-desktop interface
// on the session bus, in a session of our own. The session ends when our bus
// connection closes, whatever way the program ends. No position can be read:
// moves are relative, and an absolute position is reached through a
// monitor's top-left corner (mutter keeps a relative move that would leave
// every monitor on the monitor it started on).
class PunteroGnome final : public PunteroBase {
  public:
    // nullptr when the session bus or mutter's interface cannot be reached,
    // or mutter refuses the session; `porQue` then says which.
    static std::unique_ptr<PunteroGnome> Conectar(QString& porQue);
    ~PunteroGnome() override;

    bool PosicionLegible() const override { return false; }
    bool LeerPosicion(Punto& posicion) override;
    bool PonerPosicion(Punto posicion) override;
    bool MoverRelativo(std::int32_t dx, std::int32_t dy) override;
    void ConocerMonitores(std::vector<Rectangulo> monitores) override {
        monitores_ = std::move(monitores);
    }

  protected:
    bool EnviarAlEscritorio(Boton boton, bool abajo) override;

  private:
    struct Sesion;
    explicit PunteroGnome(std::unique_ptr<Sesion> sesion);

    std::unique_ptr<Sesion> sesion_;
    std::vector<Rectangulo> monitores_;
};

} // namespace zvl
