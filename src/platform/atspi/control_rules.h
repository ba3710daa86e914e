#pragma once

#include "platform/controls.h"

#include <QRect>

#include <vector>

namespace zvl {

// What the accessibility reader keeps of what the tree reports: plain rules on
// plain values, so that they are tested without a desktop.

// Whether the rectangles a toolkit reports can be trusted as places on the
// desktop: not in a Wayland session, where a client never learns where its
// window is, nor when every control claims the same corner (GTK 4 puts them
// all at 0,0).
bool PosicionesFiables(bool sesionWayland, const std::vector<QRect>& rects);

// A control the pointer can reach: its centre, where the pointer goes, lies
// inside its window and on one of the screens.
bool Alcanzable(const QRect& rect, const QRect& ventana, const std::vector<QRect>& pantallas);

// Drops the controls that repeat another: one lying inside another whose
// centre it covers, so that the pointer at either centre lands on the same
// place (a check box inside its list entry, a button inside a combo box).
// The outer one stays; of two with the same rectangle, the first. The order
// of the rest is kept.
std::vector<Control> SinAnidados(std::vector<Control> controles);

} // namespace zvl
