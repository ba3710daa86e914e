#pragma once

#include <QImage>
#include <QPoint>

namespace zvl {

// A picture the desktop keeps above every window, full-screen ones included,
// that lets the pointer through: how a desktop whose window stacking would
// cover the panel still shows it.
class CapaEncima {
  public:
    virtual ~CapaEncima() = default;
    // Shows `imagen` with its top-left corner at `lugar` on the desktop.
    virtual void Mostrar(const QImage& imagen, QPoint lugar) = 0;
    virtual void Ocultar() = 0;
};

} // namespace zvl
