#pragma once

namespace zvl {

// Asks the window manager to leave a window out of the taskbar. Call after
// the native window exists and before it is first shown.
void OmitirEnBarraDeTareas(unsigned long ventanaX11);

} // namespace zvl
