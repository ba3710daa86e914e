#pragma once

#include "platform/pointer.h"
#include "settings/profile_settings.h"
#include "settings/reach_settings.h"

#include <cstdint>

namespace zvl {

// The process-wide state through which the engine and the windows coordinate.
// Everything starts at zero; selecting a profile fills the settings, which
// are a working copy of the profile's record.
struct Estado : AjustesPerfil {
    // The profile's settings kept in zvl.ini.
    AjustesAlcance Alcance;
    // Runtime state; never stored.
    std::uint8_t Luz = 0;
    Booleano SwitchPresionado = Falso;
    Booleano AccionHecha = Falso;
    Booleano Switch2Enganchado = Falso;
    Booleano Arrastrando = Falso;
    Booleano Saliendo = Falso;
    Booleano OpcionesAbiertas = Falso;
    Booleano FlechasCargadas = Falso;
    Booleano AgregandoUsuario = Falso;
    Booleano ConfirmandoSalida = Falso;
    std::int16_t UsuarioActual = 0;
    Punto PosicionMouse;
};

// The enable flag of scan position 1..9; false for any other position.
bool PosicionHabilitada(const Estado& estado, int posicion);

// The one shared state of the process.
extern Estado estado;

} // namespace zvl
