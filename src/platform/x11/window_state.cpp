#include "platform/x11/window_state.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace zvl {

void OmitirEnBarraDeTareas(unsigned long ventanaX11) {
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return;
    // On an unmapped window the state is a property that the window manager
    // reads when the window is mapped; Qt keeps atoms it does not manage.
    Atom estado = XInternAtom(d, "_NET_WM_STATE", False);
    Atom omitir = XInternAtom(d, "_NET_WM_STATE_SKIP_TASKBAR", False);
    XChangeProperty(d, ventanaX11, estado, XA_ATOM, 32, PropModeAppend,
                    reinterpret_cast<unsigned char*>(&omitir), 1);
    XSync(d, False);
    XCloseDisplay(d);
}

} // namespace zvl
