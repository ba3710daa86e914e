// The uinput module: a virtual absolute pointer made by the kernel.

#include "platform/module_loader.h"
#include "platform/pointer_module.h"
#include "platform/uinput/uinput_pointer.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace zvl {
namespace {

// The box around every screen in the desktop's pixels, where the engine's
// places arrive. The toolkit keeps a screen's corner where the desktop has
// it and divides its size by the pixel ratio.
Escritorio EscritorioEntero() {
    QRect caja;
    for (const QScreen* pantalla : QGuiApplication::screens()) {
        const QRect area = pantalla->geometry();
        const double f = pantalla->devicePixelRatio();
        caja = caja.united(
            QRect(area.topLeft(), QSize(static_cast<int>(std::lround(area.width() * f)),
                                        static_cast<int>(std::lround(area.height() * f)))));
    }
    if (caja.isEmpty())
        caja = QRect(0, 0, 1, 1);
    return {{caja.x(), caja.y()}, caja.width(), caja.height()};
}

const ModuloPuntero kUinput{[](GuardianProceso*, QString& porQue) -> std::unique_ptr<Puntero> {
                                return PunteroUinput::Conectar(EscritorioEntero(), porQue);
                            },
                            nullptr, nullptr, nullptr};

} // namespace
} // namespace zvl

ZVL_MODULO(zvl::kUinput)
