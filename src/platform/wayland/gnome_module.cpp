// The GNOME module: mutter's remote desktop on the session bus.

#include "platform/module_loader.h"
#include "platform/pointer_module.h"
#include "platform/wayland/gnome_pointer.h"

namespace zvl {
namespace {

const ModuloPuntero kGnome{[](GuardianProceso*, QString& porQue) -> std::unique_ptr<Puntero> {
                               return PunteroGnome::Conectar(porQue);
                           },
                           nullptr, nullptr, nullptr};

} // namespace
} // namespace zvl

ZVL_MODULO(zvl::kGnome)
