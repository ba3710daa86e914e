// The X11 switch module.

#include "platform/x11/x11_switch_module.h"
#include "platform/module_loader.h"
#include "platform/x11/device_switch_source.h"
#include "platform/x11/key_listener.h"
#include "platform/x11/key_switch_source.h"

namespace zvl {
namespace {

// The entries follow the field order of ModuloSwitchX11. Lambdas without captures convert to its
// function pointers, and they wrap each Crear because its return type is the concrete class; the
// two name tests already match their fields and go in directly.
const ModuloSwitchX11 kSwitchX11{
    [](const QString& tecla, std::function<void(const QString&)> avisar,
       QString& error) -> std::unique_ptr<FuenteSwitch> {
        return FuenteTeclaX11::Crear(tecla, std::move(avisar), error);
    },
    [](const QString& dispositivo, int codigo) -> std::unique_ptr<FuenteSwitch> {
        return FuenteDispositivoX11::Crear(dispositivo, codigo);
    },
    []() -> std::unique_ptr<EscuchaSwitch> { return EscuchaTeclaX11::Crear(); }, EsNombreDeTecla,
    EsTeclaDeEscritura};

} // namespace
} // namespace zvl

ZVL_MODULO(zvl::kSwitchX11)
