// The wlroots module: the virtual pointer, the overlay layer and sway's
// window placer.

#include "platform/module_loader.h"
#include "platform/pointer_module.h"
#include "platform/wayland/sway_ipc.h"
#include "platform/wayland/wayland_button_guard.h"
#include "platform/wayland/wlroots_overlay.h"
#include "platform/wayland/wlroots_pointer.h"

namespace zvl {
namespace {

const ModuloPuntero kWlroots{
    [](GuardianProceso* guardian, QString& porQue) -> std::unique_ptr<Puntero> {
        return PunteroWlroots::Conectar(static_cast<GuardianWayland*>(guardian), porQue);
    },
    SoltarBotonesWlroots, []() -> std::unique_ptr<CapaEncima> { return CapaWlroots::Abrir(); },
    []() -> std::unique_ptr<ColocadorVentanas> { return ColocadorSway::Abrir(); }};

} // namespace
} // namespace zvl

ZVL_MODULO(zvl::kWlroots)
