#pragma once

#include <functional>

namespace zvl {

// What the pointer actions run after each button event they send, so that
// the program's own windows and timers are not held up by a click: a click
// on our own panel reaches it, and a scan tick or a blink tick may run in
// the middle of a closure's action. The action's order is what keeps that
// safe. Before the first yield the dispatcher sets SwitchPresionado and, for
// the click-type positions, AccionHecha: a scan tick inside it leaves Luz
// where the closure found it, and a second dispatcher call for the same
// closure finds the latch set and sends nothing. The release that ends a
// drag hides the indicator and clears Arrastrando before it is sent, so a
// blink tick inside its yield cannot show the indicator again.
using Cesion = std::function<void()>;

// The program's yield: the application's pending events run.
void CederAlPrograma();

} // namespace zvl
