#pragma once

#include "settings/profile_settings.h"

#include <cstdint>

namespace zvl {

// The current profile's settings as the windows edit them, and which
// profile is current. The engine keeps its own copy (Motor::Aplicar) and
// its run-time state.
struct Estado : AjustesPerfil {
    std::int16_t UsuarioActual = 0;
};

// The one shared state of the process.
extern Estado estado;

} // namespace zvl
