#pragma once

#include "platform/pointer.h"

#include <cstdint>

namespace zvl {

// Wayland compositors name buttons by the Linux input event codes.
inline constexpr std::uint32_t kBtnLeft = 0x110;
inline constexpr std::uint32_t kBtnRight = 0x111;

constexpr std::uint32_t CodigoLinux(Boton boton) {
    return boton == Boton::Izquierdo ? kBtnLeft : kBtnRight;
}

// A relative move this large reaches the top-left corner of any desktop: the
// compositor stops the pointer at the layout's edge.
inline constexpr std::int32_t kHastaLaEsquina = -100000;

} // namespace zvl
