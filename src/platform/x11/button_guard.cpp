#include "platform/x11/button_guard.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace zvl {

namespace {

// Runs in the watchdog, on a display connection of its own: the program's
// went away with it.
void SoltarEnX11(bool izquierdo, bool derecho) {
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return;
    if (izquierdo)
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
    if (derecho)
        XTestFakeButtonEvent(d, 3, False, CurrentTime);
    XSync(d, False);
    XCloseDisplay(d);
}

} // namespace

GuardianBotones::GuardianBotones() : GuardianProceso(SoltarEnX11) {}

} // namespace zvl
