#pragma once

#include <QPoint>

namespace zvl {

// Puts one of the program's own windows at a place of the desktop, for a
// desktop whose window manager places X windows by a rule of its own
// whatever the window asks for.
class ColocadorVentanas {
  public:
    virtual ~ColocadorVentanas() = default;
    // `ventanaX`: the X window; `lugar`: its top-left corner, without any
    // frame. False while the desktop does not know the window yet.
    virtual bool Colocar(unsigned long ventanaX, QPoint lugar) = 0;
};

} // namespace zvl
