// The evdev switch module.

#include "platform/evdev/evdev_module.h"
#include "platform/evdev/evdev_listener.h"
#include "platform/evdev/evdev_switch_source.h"
#include "platform/module_loader.h"

namespace zvl {
namespace {

// The lambdas capture nothing, so they convert to the plain function pointers of the table.
const ModuloEvdev kEvdev{
    [](const QString& dispositivo, const QString& codigo,
       std::function<void(const QString&)> avisar, ModuloEvdev::Respaldo respaldo,
       QString& error) -> std::unique_ptr<FuenteSwitch> {
        auto fuente = FuenteEvdev::Crear(dispositivo, codigo, std::move(avisar), error);
        // The fallback is set before the caller can call Abrir, whose first scan may already need
        // it. A rejected code leaves fuente null and error filled in.
        if (fuente && respaldo)
            fuente->PonerRespaldo(std::move(respaldo));
        return fuente;
    },
    []() -> std::unique_ptr<EscuchaSwitch> { return std::make_unique<EscuchaEvdev>(); },
    [](const QString& codigo) { return CodigoDeTecla(codigo) >= 0; }};

} // namespace
} // namespace zvl

ZVL_MODULO(zvl::kEvdev)
