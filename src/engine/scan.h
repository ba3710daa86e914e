#pragma once

namespace zvl {

struct Estado;
class PanelFlechas;

// One pass that carries Luz forward over disabled positions; a disabled 8
// wraps to 1 and the pass stops there.
void AjustarLuz(Estado& estado);

// The scan tick: next enabled position, then its picture. Stands still while
// the switch is held.
void TickBarrido(Estado& estado, PanelFlechas& panel);

} // namespace zvl
