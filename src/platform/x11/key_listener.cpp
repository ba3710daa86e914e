/*
 * Reports the name of a key pressed on the X desktop, using raw XInput 2 events. Crear opens a
 * connection that the object then owns, Empezar selects the events and watches the socket, and
 * Leer hands the first press that has a name to the callback.
 */
#include "platform/x11/key_listener.h"

#include "platform/x11/xinput_display.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <utility>

namespace zvl {

std::unique_ptr<EscuchaTeclaX11> EscuchaTeclaX11::Crear() {
    int opcode = 0;
    Display* d = AbrirPantallaConXInput2(opcode);
    if (!d)
        return nullptr;
    return std::unique_ptr<EscuchaTeclaX11>(new EscuchaTeclaX11(d, opcode));
}

EscuchaTeclaX11::EscuchaTeclaX11(Display* pantalla, int opcode)
    : pantalla_(pantalla), opcode_(opcode) {}

EscuchaTeclaX11::~EscuchaTeclaX11() {
    // The notifier watches the connection's descriptor, so it must go before the connection
    // closes.
    aviso_.reset();
    XCloseDisplay(pantalla_);
}

void EscuchaTeclaX11::Empezar(std::function<void(const PulsacionOida&)> oida) {
    oida_ = std::move(oida);
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XIEventMask mascara{XIAllMasterDevices, sizeof bits, bits};
    XISelectEvents(pantalla_, DefaultRootWindow(pantalla_), &mascara, 1);
    // Sends the buffered selection now; otherwise it could sit in Xlib's buffer while the event
    // loop waits on the socket.
    XFlush(pantalla_);
    aviso_ = std::make_unique<QSocketNotifier>(ConnectionNumber(pantalla_), QSocketNotifier::Read);
    QObject::connect(aviso_.get(), &QSocketNotifier::activated, [this] { Leer(); });
}

void EscuchaTeclaX11::Leer() {
    while (XPending(pantalla_) > 0) {
        XEvent ev;
        XNextEvent(pantalla_, &ev);
        XGenericEventCookie* galleta = &ev.xcookie;
        if (galleta->type != GenericEvent || galleta->extension != opcode_ ||
            !XGetEventData(pantalla_, galleta))
            continue;
        KeySym simbolo = NoSymbol;
        if (galleta->evtype == XI_RawKeyPress) {
            const auto* crudo = static_cast<const XIRawEvent*>(galleta->data);
            // Group 0, level 0 is the key's unshifted symbol, so Shift with the A key still gives
            // "a".
            simbolo = XkbKeycodeToKeysym(pantalla_, static_cast<KeyCode>(crudo->detail), 0, 0);
        }
        // Freed before the callback runs, because the callback may destroy the listener and its
        // connection.
        XFreeEventData(pantalla_, galleta);
        const char* nombre = simbolo != NoSymbol ? XKeysymToString(simbolo) : nullptr;
        if (!nombre)
            continue;
        PulsacionOida oida;
        oida.tecla = QString::fromLatin1(nombre);
        if (oida_)
            oida_(oida);
        return; // the listener may be gone now
    }
}

} // namespace zvl
