#pragma once

#include "platform/window_hints.h"

namespace zvl {

// The window hints on X11: the window manager's properties of each window,
// written on a connection of their own.
class PistasDeVentanaX11 final : public PistasDeVentana {
  public:
    bool Posibles() const override;
    void OmitirEnBarraDeTareas(VentanaNativa ventana) const override;
    bool BotonesSoloPorTipo() const override;
    void SoloTituloYBorde(VentanaNativa ventana, bool cerrar) const override;
};

} // namespace zvl
