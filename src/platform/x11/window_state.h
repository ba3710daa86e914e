#pragma once

namespace zvl {

// Asks the window manager to leave a window out of the taskbar. Call after
// the native window exists and before it is first shown.
void OmitirEnBarraDeTareas(unsigned long ventanaX11);

// Whether the running window manager draws its minimize and maximize buttons
// whatever the Motif hints ask (openbox 3.6: only the window's type takes
// them away).
bool BotonesSoloPorTipo();

// Asks the window manager for a title bar and a border with no minimize or
// maximize button, and for the window to be moved but not resized,
// minimized or maximized; closed too when `cerrar`. Where the buttons follow
// the window's type alone (BotonesSoloPorTipo), the window becomes a toolbar,
// the one type such a window manager draws with a close button only, and
// which taskbars leave out by themselves.
void SoloTituloYBorde(unsigned long ventanaX11, bool cerrar);

} // namespace zvl
