#pragma once

namespace zvl {

// Asks the window manager to leave a window out of the taskbar. Call after
// the native window exists and before it is first shown.
void OmitirEnBarraDeTareas(unsigned long ventanaX11);

// Asks the window manager for a title bar and a border with no minimize or
// maximize button, and for the window to be moved but not resized,
// minimized or maximized; closed too when `cerrar`. Window managers that
// draw the buttons from these hints leave them out. openbox 3.6 does not:
// it keeps minimize and close on every decorated window, and leaves
// maximize out only because the window cannot be resized.
void SoloTituloYBorde(unsigned long ventanaX11, bool cerrar);

} // namespace zvl
