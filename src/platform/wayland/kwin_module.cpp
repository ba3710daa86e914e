// The KWin module: the fake input pointer.

#include "platform/module_loader.h"
#include "platform/pointer_module.h"
#include "platform/wayland/kwin_pointer.h"
#include "platform/wayland/wayland_button_guard.h"

namespace zvl {
namespace {

const ModuloPuntero kKwin{
    [](GuardianProceso* guardian, QString& porQue) -> std::unique_ptr<Puntero> {
        return PunteroKwin::Conectar(static_cast<GuardianWayland*>(guardian), porQue);
    },
    SoltarBotonesKwin, nullptr, nullptr};

} // namespace
} // namespace zvl

ZVL_MODULO(zvl::kKwin)
