#pragma once

#include "engine/item_list.h"

#include <QRect>
#include <QWidget>

namespace zvl {

// The item scan's list of names beside the arrow panel, for where no
// outline can show the control: above everything, never taking the focus,
// letting every click through. It only draws; what it lists comes from the
// engine.
class VentanaListaElementos final : public QWidget {
    Q_OBJECT
  public:
    // Wide enough for most names; longer ones are cut with an ellipsis.
    static constexpr int kAnchoMaximo = 360;

    VentanaListaElementos();

    // Lists `lista` and takes the size it needs; shown beside `panel` (its
    // frame, in the desktop's pixels) on `pantalla`.
    void Mostrar(const ListaElementos& lista, const QRect& panel, const QRect& pantalla);

    // Where a list of `tamano` goes: right of the panel, top edges level,
    // or left of it when the right side has no room; always on `pantalla`.
    static QPoint LugarJuntoAlPanel(const QRect& panel, QSize tamano, const QRect& pantalla);

    const ListaElementos& Lista() const { return lista_; }

  protected:
    void paintEvent(QPaintEvent* evento) override;

  private:
    int AltoDeLinea() const;
    ListaElementos lista_;
};

} // namespace zvl
