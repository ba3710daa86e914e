#pragma once

namespace zvl {

struct Estado;
class PanelFlechas;

// One pass that carries Luz forward over disabled positions; a disabled 8
// wraps to 1 and the pass stops there (to 9 when "place the pointer" is on,
// else to 10 when "choose a control" is on; each is always enabled then).
void AjustarLuz(Estado& estado);

// The last scan position: 8, 9 with "place the pointer", 10 with "choose a
// control".
int UltimaPosicion(const Estado& estado);

// The scan tick: next enabled position, then its picture. Stands still while
// the switch is held.
void TickBarrido(Estado& estado, PanelFlechas& panel);

// The scan interval the timer runs at: the profile's, lengthened for a
// person whose reaction time is set so that a closure late by three of its
// sd (a fifth of it each), a look and a poll still finds its position shown.
// Never shorter than the profile's; only with point scanning on.
int IntervaloDeBarridoEfectivo(const Estado& estado);
// The same for a reaction time of `reaccionMs` in place of the profile's.
int IntervaloDeBarridoEfectivo(const Estado& estado, int reaccionMs);

// After a closure started an action at a click-type position (5 to 8) with
// point scanning on, the scan goes back to "place the pointer": the next
// target starts there. Returns whether it moved.
bool VolverACruzTrasAccion(Estado& estado);

} // namespace zvl
