#include "platform/x11/window_state.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <array>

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

void SoloTituloYBorde(unsigned long ventanaX11, bool cerrar) {
    // The Motif window manager hints: which of the two sets below count,
    // then the functions and the decorations.
    constexpr long kHayFunciones = 1L << 0;
    constexpr long kHayDecoraciones = 1L << 1;
    constexpr long kMover = 1L << 2;
    constexpr long kCerrar = 1L << 5;
    constexpr long kBorde = 1L << 1;
    constexpr long kTitulo = 1L << 3;
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return;
    // Qt writes the functions alone, which most window managers ignore when
    // they draw the buttons; the decorations are what takes them away.
    std::array<long, 5> pistas = {kHayFunciones | kHayDecoraciones, kMover | (cerrar ? kCerrar : 0),
                                  kBorde | kTitulo, 0, 0};
    Atom motif = XInternAtom(d, "_MOTIF_WM_HINTS", False);
    XChangeProperty(d, ventanaX11, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(pistas.data()),
                    static_cast<int>(pistas.size()));
    XSync(d, False);
    XCloseDisplay(d);
}

} // namespace zvl
