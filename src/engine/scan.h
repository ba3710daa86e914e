#pragma once

#include "platform/pointer.h"
#include "settings/profile_settings.h"

#include <cstdint>

namespace zvl {

class PanelFlechas;

// The scan's positions, in the order the scan shows them.
namespace posicion {
inline constexpr std::uint8_t Arriba = 1;
inline constexpr std::uint8_t Derecha = 2;
inline constexpr std::uint8_t Abajo = 3;
inline constexpr std::uint8_t Izquierda = 4;
inline constexpr std::uint8_t Clic = 5;
inline constexpr std::uint8_t DobleClic = 6;
inline constexpr std::uint8_t Arrastrar = 7;
inline constexpr std::uint8_t ClicDerecho = 8;
inline constexpr std::uint8_t Cruz = kPosicionCruz;
inline constexpr std::uint8_t Elementos = kPosicionElementos;
} // namespace posicion

// The engine's run-time state: the position shown and the latches of the
// closure under way. Never stored; it starts at zero.
struct EstadoBarrido {
    std::uint8_t Luz = 0;
    // The switch is held: scan ticks leave Luz alone.
    Booleano SwitchPresionado = Falso;
    // The one action of a click-type closure was done.
    Booleano AccionHecha = Falso;
    Booleano Arrastrando = Falso;
    Punto PosicionMouse;
};

// The enable flag of scan position 1..10; false for any other position.
bool PosicionHabilitada(const AjustesPerfil& ajustes, int posicion);

// One pass that carries Luz forward over disabled positions; a disabled 8
// wraps to 1 and the pass stops there (to 9 when "place the pointer" is on,
// else to 10 when "choose a control" is on; each is always enabled then).
void AjustarLuz(EstadoBarrido& barrido, const AjustesPerfil& ajustes);

// The last scan position: 8, 9 with "place the pointer", 10 with "choose a
// control".
int UltimaPosicion(const AjustesPerfil& ajustes);

// The scan tick: next enabled position, then its picture. Stands still while
// the switch is held.
void TickBarrido(EstadoBarrido& barrido, const AjustesPerfil& ajustes, PanelFlechas& panel);

// The scan interval the timer runs at: the profile's, lengthened for a
// person whose reaction time is set so that a closure late by three of its
// sd (a fifth of it each), a look and a poll still finds its position shown.
// Never shorter than the profile's; only with point scanning on.
int IntervaloDeBarridoEfectivo(const AjustesPerfil& ajustes);
// The same for a reaction time of `reaccionMs` in place of the profile's.
int IntervaloDeBarridoEfectivo(const AjustesPerfil& ajustes, int reaccionMs);

// After a closure started an action at a click-type position (5 to 8) with
// point scanning on, the scan goes back to "place the pointer": the next
// target starts there. Returns whether it moved.
bool VolverACruzTrasAccion(EstadoBarrido& barrido, const AjustesPerfil& ajustes);

// Where the scan goes on after the pointer was placed: the first enabled
// click-type position, so that one more closure acts there; where none is,
// the position it was on.
std::uint8_t PosicionDeClic(const EstadoBarrido& barrido, const AjustesPerfil& ajustes);

} // namespace zvl
