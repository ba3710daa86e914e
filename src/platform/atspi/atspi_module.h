#pragma once

// The table of the item scanning module (the controls of the active window
// and the desktop's accessibility switch, through AT-SPI): see
// module_loader.h.

#include "platform/controls.h"

#include <memory>

namespace zvl {

struct ModuloElementos {
    // Connects to the accessibility bus; reads bounded so that a closure
    // that reads never waits more than 300 ms.
    std::unique_ptr<FuenteControles> (*crearControles)();
    std::unique_ptr<AccesibilidadEscritorio> (*crearAccesibilidad)();
};

} // namespace zvl
