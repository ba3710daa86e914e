#pragma once

#include "platform/pointer.h"

#include <cstdint>

namespace zvl {

// Booleans are 16-bit values, 0 false and -1 true, as in the profile file.
using Booleano = std::int16_t;
inline constexpr Booleano Verdadero = -1;
inline constexpr Booleano Falso = 0;

inline constexpr Booleano ComoBooleano(bool valor) {
    return valor ? Verdadero : Falso;
}

// The process-wide state through which the engine and the windows coordinate.
// Everything starts at zero; selecting a profile fills the settings.
struct Estado {
    // Settings of the current profile (a working copy of its record).
    std::uint8_t Paso = 0;
    std::int16_t IntervaloDeBarrido = 0;
    std::int16_t IntervaloDeParpadeo = 0;
    Booleano Izquierda = Falso;  // scan position 4
    Booleano Derecha = Falso;    // scan position 2
    Booleano Arriba = Falso;     // scan position 1
    Booleano Abajo = Falso;      // scan position 3
    Booleano Click = Falso;      // scan position 5
    Booleano DobleClick = Falso; // scan position 6
    Booleano Arrastrar = Falso;  // scan position 7
    Booleano BDerecho = Falso;   // scan position 8
    std::uint8_t SwitchUsado = 0;
    std::uint8_t Puerto = 0;
    std::uint8_t PosicionVentana = 0;
    std::int16_t LeftLibre = 0;
    std::int16_t TopLibre = 0;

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

// The enable flag of scan position 1..8; false for any other position.
bool PosicionHabilitada(const Estado& estado, int posicion);

// The one shared state of the process.
extern Estado estado;

} // namespace zvl
