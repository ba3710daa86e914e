#pragma once

#include <QPoint>
#include <QRect>

#include <optional>
#include <vector>

namespace zvl {

// The free place the person chose for the panel, kept while the monitors
// push the panel elsewhere: a panel whose monitor is gone (at a load or
// while shown) goes onto another and back when its monitor returns, and
// the place the profile keeps is still the chosen one, unless the panel was
// moved by hand meanwhile.
class LugarLibre {
  public:
    // Where the panel, whose frame is `marco`, goes on `monitores`: the
    // chosen place when one monitor holds it all, else as near as it fits.
    QPoint Ajustar(const QRect& marco, const std::vector<QRect>& monitores);
    // The place to keep for a panel whose frame is now at `ahora`.
    QPoint AGuardar(QPoint ahora) const;

  private:
    // Where the person had the panel when a monitor change moved it, and
    // where it was moved to; none while it is at the chosen place.
    std::optional<QPoint> elegido_;
    QPoint empujado_;
};

} // namespace zvl
