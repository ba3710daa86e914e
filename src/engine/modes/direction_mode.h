#pragma once

#include "engine/modes/scan_mode.h"

namespace zvl {

struct AjustesPerfil;
struct EstadoBarrido;
class AccionesPuntero;
class PanelFlechas;

// The direction scan: the panel steps through the enabled positions at the
// scan interval (up, right, down, left, click, double click, drag, right
// click, then "place the pointer" and "choose a control" where the profile
// has them), and a closure does the one shown. It is the engine's mode
// whenever no other runs.
class ModoDirecciones final : public ModoBarrido {
  public:
    ModoDirecciones(EstadoBarrido& barrido, const AjustesPerfil& ajustes, AccionesPuntero& acciones,
                    PanelFlechas& panel);

    bool Activo() const override { return true; }
    // The scan tick: the next enabled position, shown (Mostrado); a held
    // switch keeps the position where it is.
    Desenlace Tick(double ahoraMs) override;
    // The action of the position shown; after a click-type action with
    // point scanning on, back to "place the pointer" (Volver).
    Desenlace Cierre(double ahoraMs) override;
    void Detener() override {}
    void Mostrar() override;

  private:
    EstadoBarrido& barrido_;
    const AjustesPerfil& ajustes_;
    AccionesPuntero& acciones_;
    PanelFlechas& panel_;
};

} // namespace zvl
