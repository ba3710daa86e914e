#pragma once

namespace zvl {

struct Estado;
class PanelFlechas;

// One pass that carries Luz forward over disabled positions; a disabled 8
// wraps to 1 and the pass stops there (to 9 when "place the pointer" is on,
// which is always enabled then).
void AjustarLuz(Estado& estado);

// The last scan position: 8, or 9 with "place the pointer".
int UltimaPosicion(const Estado& estado);

// The scan tick: next enabled position, then its picture. Stands still while
// the switch is held.
void TickBarrido(Estado& estado, PanelFlechas& panel);

} // namespace zvl
