#pragma once

#include <X11/Xlib.h>

namespace zvl {

// A connection of its own to the X display named by DISPLAY, on a server
// with the input extension at version 2 (XInput2), and the extension's
// opcode; nullptr, with nothing left open, otherwise.
Display* AbrirPantallaConXInput2(int& opcode);

} // namespace zvl
