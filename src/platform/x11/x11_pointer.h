#pragma once

#include "platform/pointer_base.h"

#include <memory>

struct _XDisplay;

namespace zvl {

class GuardianBotones;

// The pointer of the whole X desktop: position through Xlib, buttons through
// the XTest extension.
class PunteroX11 final : public PunteroBase {
  public:
    // Returns nullptr when no X display can be reached or XTest is missing.
    static std::unique_ptr<PunteroX11> Conectar(GuardianBotones* guardian = nullptr);
    // The same on `prestada`, a connection someone else owns and keeps open
    // longer than the pointer (the windows' own, so that the program needs
    // no second one).
    static std::unique_ptr<PunteroX11> Conectar(GuardianBotones* guardian, ::_XDisplay* prestada);
    ~PunteroX11() override;

    bool LeerPosicion(Punto& posicion) override;
    bool PonerPosicion(Punto posicion) override;
    bool MoverRelativo(std::int32_t dx, std::int32_t dy) override;

  protected:
    bool EnviarAlEscritorio(Boton boton, bool abajo) override;

  private:
    struct Conexion;
    PunteroX11(std::unique_ptr<Conexion> conexion, GuardianBotones* guardian);

    std::unique_ptr<Conexion> conexion_;
};

} // namespace zvl
