#pragma once

#include "platform/pointer.h"

#include <QRect>

#include <optional>

namespace zvl {

// What the crosshair sweep needs of the screen: where the screens are and
// two lines to show over one of them. The real lines are windows; tests plug
// in a recorder.
class LineasCruz {
  public:
    virtual ~LineasCruz() = default;
    // The screen that holds `puntero`, or the main screen when the pointer's
    // place is unknown or off every screen.
    virtual QRect PantallaDe(std::optional<Punto> puntero) const = 0;
    // Shows the vertical line at `x` and the horizontal line at `y` across
    // `pantalla`; an empty one is hidden.
    virtual void Mostrar(const QRect& pantalla, std::optional<int> x, std::optional<int> y) = 0;
    virtual void Ocultar() = 0;
};

} // namespace zvl
