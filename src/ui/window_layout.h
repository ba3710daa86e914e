#pragma once

#include <QFont>
#include <QList>
#include <QMargins>
#include <QSize>

class QWidget;

namespace zvl {

// A font by family and point size, as the windows' design gives it.
QFont Fuente(const char* familia, double puntos, bool negrita = false);

// Places a window in the middle of the primary screen; a window whose frame
// would then stick out of the screen's free area (a taskbar's place left
// out) is moved inside it as far as it fits.
void CentrarEnPantalla(QWidget& ventana);

// The window manager's frame around a window: known once some window of the
// program is on screen, guessed from the style before.
QMargins MargenesMarco(const QWidget& ventana);
// The largest inside of a window that keeps its frame within the free area
// of its screen.
QSize TamanoMaximoCliente(const QWidget& ventana);

// For a window laid out by hand at a fixed size: where that size does not
// fit on the screen (twice the density on a small screen), the window's
// children move into a scroll area and the window takes the size that
// fits; `fijos` (the buttons that close it) stay visible in a row under the
// scroll area. Where it fits, nothing changes. True when it scrolls.
bool CaberEnPantalla(QWidget& ventana, const QList<QWidget*>& fijos = {});
// For a window with a layout: where its preferred size does not fit on the
// screen, `contenido` (a widget of that layout) scrolls in its place, and
// the rest of the layout stays visible. True when it scrolls.
bool DesplazarSiNoCabe(QWidget& ventana, QWidget& contenido);

} // namespace zvl
