/*
 * Opens an X connection and hands it over only after XInput 2 has answered; the caller must close
 * it.
 */
#include "platform/x11/xinput_display.h"

#include <X11/extensions/XInput2.h>

namespace zvl {

Display* AbrirPantallaConXInput2(int& opcode) {
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return nullptr;
    // Version 2.0 is requested, and the server's answer overwrites it.
    int evento = 0, error = 0, mayor = 2, menor = 0;
    if (!XQueryExtension(d, "XInputExtension", &opcode, &evento, &error) ||
        XIQueryVersion(d, &mayor, &menor) != Success) {
        XCloseDisplay(d);
        return nullptr;
    }
    return d;
}

} // namespace zvl
