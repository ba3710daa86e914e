// The uinput module: a virtual absolute pointer made by the kernel.

#include "platform/module_loader.h"
#include "platform/pointer_module.h"
#include "platform/uinput/uinput_pointer.h"

#include <QGuiApplication>
#include <QScreen>

namespace zvl {
namespace {

// The layout of every screen, as the windows' display sees it.
Escritorio EscritorioEntero() {
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    const QRect r = pantalla ? pantalla->virtualGeometry() : QRect(0, 0, 1, 1);
    return {{r.x(), r.y()}, r.width(), r.height()};
}

const ModuloPuntero kUinput{
    [](std::function<void()> ceder, GuardianProceso*, QString& porQue) -> std::unique_ptr<Puntero> {
        return PunteroUinput::Conectar(EscritorioEntero(), std::move(ceder), porQue);
    },
    nullptr, nullptr, nullptr};

} // namespace
} // namespace zvl

ZVL_MODULO(zvl::kUinput)
