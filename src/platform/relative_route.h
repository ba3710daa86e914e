#pragma once

#include "platform/pointer.h"

#include <vector>

namespace zvl {

// The relative moves that bring the pointer to `destino` from wherever it
// is, on a desktop that gives no position and keeps the pointer on its
// monitors: a move that ends on a monitor goes there, however far and over
// whatever gap; one that would end off every monitor stops at the edge of
// the monitor it started on. A move of `lejos` up and left therefore ends at
// the top-left corner of the pointer's own monitor, which is not known; the
// route goes from each monitor's corner to the first monitor's in turn, the
// farthest first, so that whatever monitor the pointer starts on it ends at
// one known corner, and from there to `destino`. With no monitors known the
// desktop's corner is taken as 0,0.
std::vector<Punto> RutaRelativa(Punto destino, const std::vector<Rectangulo>& monitores,
                                std::int32_t lejos);

} // namespace zvl
