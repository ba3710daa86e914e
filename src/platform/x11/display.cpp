/*
 * Probes the X server by opening a connection and closing it at once.
 */
#include "platform/x11/display.h"

#include <X11/Xlib.h>

namespace zvl {

bool PantallaX11Alcanzable() {
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    XCloseDisplay(d);
    return true;
}

} // namespace zvl
