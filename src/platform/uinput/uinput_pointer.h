#pragma once

#include "platform/pointer_base.h"

#include <QString>

#include <memory>

namespace zvl {

// The whole screen layout in pixels: where absolute positions may land.
struct Escritorio {
    Punto origen;
    std::int32_t ancho = 0;
    std::int32_t alto = 0;
};

// A virtual absolute pointer made by the kernel's uinput. It works under
// every compositor and on X11, but nothing lets it read where the pointer
// is: it remembers the position it set itself, starting from the layout's
// top-left corner, and reports that one as the pointer's position. Every
// step is then exactly the step asked for (absolute devices get no pointer
// acceleration). When another mouse moves the pointer, the next step starts
// again from where this device left it.
class PunteroUinput final : public PunteroBase {
  public:
    // nullptr when /dev/uinput cannot be opened or refuses the device;
    // `porQue` then says why.
    static std::unique_ptr<PunteroUinput> Conectar(Escritorio escritorio, QString& porQue);
    ~PunteroUinput() override;

    bool PosicionLegible() const override { return true; }
    bool LeerPosicion(Punto& posicion) override;
    bool PonerPosicion(Punto posicion) override;
    bool MoverRelativo(std::int32_t dx, std::int32_t dy) override;

  protected:
    bool EnviarAlEscritorio(Boton boton, bool abajo) override;

  private:
    struct Dispositivo;
    PunteroUinput(std::unique_ptr<Dispositivo> dispositivo, Escritorio escritorio);
    Punto DentroDelEscritorio(Punto posicion) const;

    std::unique_ptr<Dispositivo> dispositivo_;
    Escritorio escritorio_;
    Punto posicion_;
};

} // namespace zvl
