#pragma once

#include "engine/item_list.h"

namespace zvl {

// What the engine needs of the arrow panel. The real panel is a window; tests
// plug in a recorder.
class PanelFlechas {
  public:
    virtual ~PanelFlechas() = default;
    virtual bool Cargado() const = 0;
    // Shows the picture of scan position `luz`.
    virtual void MostrarLuz(int luz) = 0;
    // Hides the drag indicator; loads the panel (hidden) when it is not loaded.
    virtual void OcultarArrastre() = 0;
    virtual bool ArrastreVisible() const = 0;
    virtual void PonerArrastreVisible(bool visible) = 0;
    // "Choose a control" found none in the active window: the panel says
    // so, since no outline appears to show it. A panel with nothing to say
    // ignores it.
    virtual void AvisarSinControles() {}
    // Where no outline can show the control scanned, its name does: the
    // list of names beside the panel, and the highlighted one said to
    // assistive technology. A panel with no list ignores them.
    virtual void MostrarLista(const ListaElementos& /*lista*/) {}
    virtual void OcultarLista() {}
};

} // namespace zvl
