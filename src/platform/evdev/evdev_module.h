#pragma once

// The table of the evdev switch module (one input device through libevdev):
// see module_loader.h.

#include "switches/switch_listener.h"
#include "switches/switch_source.h"

#include <QString>

#include <functional>
#include <memory>

namespace zvl {

struct ModuloEvdev {
    using Respaldo =
        std::function<std::unique_ptr<FuenteSwitch>(const QString& nombre, int codigo)>;
    // The key or button `codigo` of the device `dispositivo` as the switch;
    // `respaldo` (may be empty) reads the device another way when its node
    // exists but cannot be opened. nullptr with `error` saying why.
    std::unique_ptr<FuenteSwitch> (*crear)(const QString& dispositivo, const QString& codigo,
                                           std::function<void(const QString&)> avisar,
                                           Respaldo respaldo, QString& error);
    // Hears a key or button pressed on any input device it may read.
    std::unique_ptr<EscuchaSwitch> (*escuchar)();
    // Whether `codigo` names a Linux key or button.
    bool (*codigoValido)(const QString& codigo);
};

} // namespace zvl
