#pragma once

#include "platform/held_buttons.h"
#include "platform/pointer.h"

#include <functional>
#include <memory>

namespace zvl {

class GuardianBotones;

// The pointer of the whole X desktop: position through Xlib, buttons through
// the XTest extension. Keeps track of the buttons it holds so that every way
// out of the program can release them.
class PunteroX11 final : public Puntero {
  public:
    // Returns nullptr when no X display can be reached or XTest is missing.
    static std::unique_ptr<PunteroX11> Conectar(std::function<void()> ceder,
                                                GuardianBotones* guardian = nullptr);
    ~PunteroX11() override;

    bool LeerPosicion(Punto& posicion) override;
    bool PonerPosicion(Punto posicion) override;
    bool MoverRelativo(std::int32_t dx, std::int32_t dy) override;
    bool EnviarBoton(Boton boton, bool abajo) override;
    void Ceder() override;
    void SoltarRetenidos() override;

  private:
    struct Conexion;
    PunteroX11(std::unique_ptr<Conexion> conexion, std::function<void()> ceder,
               GuardianBotones* guardian);

    std::unique_ptr<Conexion> conexion_;
    std::function<void()> ceder_;
    GuardianBotones* guardian_;
    BotonesRetenidos retenidos_;
};

} // namespace zvl
