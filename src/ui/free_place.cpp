#include "ui/free_place.h"

#include "ui/panel_placement.h"

namespace zvl {

QPoint LugarLibre::Ajustar(const QRect& marco, const std::vector<QRect>& monitores) {
    // Moved by hand since it was pushed: that is the chosen place now.
    if (elegido_ && marco.topLeft() != empujado_)
        elegido_.reset();
    const QPoint elegido = elegido_.value_or(marco.topLeft());
    const QPoint lugar = DentroDeUnMonitor(QRect(elegido, marco.size()), monitores);
    if (lugar == elegido) {
        elegido_.reset();
    } else {
        elegido_ = elegido;
        empujado_ = lugar;
    }
    return lugar;
}

QPoint LugarLibre::AGuardar(QPoint ahora) const {
    return elegido_ && ahora == empujado_ ? *elegido_ : ahora;
}

} // namespace zvl
