#pragma once

// The table of the X11 switch module (a key grabbed on the desktop, one
// keyboard or mouse grabbed whole, through XInput2): see module_loader.h.

#include "switches/switch_listener.h"
#include "switches/switch_source.h"

#include <QString>

#include <functional>
#include <memory>

namespace zvl {

struct ModuloSwitchX11 {
    // The key `tecla` as the switch; nullptr with `error` saying why.
    std::unique_ptr<FuenteSwitch> (*crearTecla)(const QString& tecla,
                                                std::function<void(const QString&)> avisar,
                                                QString& error);
    // The device named `dispositivo` grabbed whole, its key or button `codigo`
    // as the switch; nullptr when X has no such device.
    std::unique_ptr<FuenteSwitch> (*crearDispositivo)(const QString& dispositivo, int codigo);
    // Hears a key pressed anywhere on the desktop.
    std::unique_ptr<EscuchaSwitch> (*escuchar)();
    bool (*esNombreDeTecla)(const QString& tecla);
    bool (*esTeclaDeEscritura)(const QString& tecla);
};

} // namespace zvl
