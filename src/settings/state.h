#pragma once

#include "platform/pointer.h"
#include "settings/profile_settings.h"
#include "settings/reach_settings.h"

#include <cstdint>

namespace zvl {

// The engine's state: the current profile's settings, a working copy of its
// record that the windows edit, and the scan's run-time latches. The windows
// keep their own flags. Everything starts at zero; selecting a profile fills
// the settings.
struct Estado : AjustesPerfil {
    // The profile's settings kept in zvl.ini.
    AjustesAlcance Alcance;
    // Runtime state; never stored.
    std::uint8_t Luz = 0;
    Booleano SwitchPresionado = Falso;
    Booleano AccionHecha = Falso;
    Booleano Switch2Enganchado = Falso;
    Booleano Arrastrando = Falso;
    std::int16_t UsuarioActual = 0;
    Punto PosicionMouse;
};

// The enable flag of scan position 1..10; false for any other position.
bool PosicionHabilitada(const Estado& estado, int posicion);

// The one shared state of the process.
extern Estado estado;

} // namespace zvl
