#include "platform/x11/window_state.h"

#include <QGuiApplication>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <array>
#include <cstring>

namespace zvl {

bool PistasDeVentanaX11::Posibles() const {
    // Qt's other platforms (offscreen in the tests) have no X window behind
    // a native handle.
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

void PistasDeVentanaX11::OmitirEnBarraDeTareas(VentanaNativa ventana) const {
    const Window ventanaX11 = ventana;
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

namespace {
// The name the window manager gives itself on its check window.
bool GestorLlamado(Display* d, const char* nombre) {
    Atom comprobacion = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    Atom nombreNet = XInternAtom(d, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom tipo = None;
    int formato = 0;
    unsigned long cuantos = 0;
    unsigned long resto = 0;
    unsigned char* datos = nullptr;
    if (XGetWindowProperty(d, DefaultRootWindow(d), comprobacion, 0, 1, False, XA_WINDOW, &tipo,
                           &formato, &cuantos, &resto, &datos) != Success)
        return false;
    Window gestor = None;
    if (datos && formato == 32 && cuantos == 1)
        gestor = *reinterpret_cast<Window*>(datos);
    if (datos)
        XFree(datos);
    if (gestor == None)
        return false;
    datos = nullptr;
    if (XGetWindowProperty(d, gestor, nombreNet, 0, 64, False, utf8, &tipo, &formato, &cuantos,
                           &resto, &datos) != Success)
        return false;
    const bool es = datos && formato == 8 && std::strlen(nombre) == cuantos &&
                    std::memcmp(datos, nombre, cuantos) == 0;
    if (datos)
        XFree(datos);
    return es;
}

void TipoBarraDeHerramientas(Display* d, Window ventanaX11) {
    Atom tipo = XInternAtom(d, "_NET_WM_WINDOW_TYPE", False);
    Atom barra = XInternAtom(d, "_NET_WM_WINDOW_TYPE_TOOLBAR", False);
    XChangeProperty(d, ventanaX11, tipo, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&barra), 1);
}
} // namespace

bool PistasDeVentanaX11::BotonesSoloPorTipo() const {
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    const bool openbox = GestorLlamado(d, "Openbox");
    XCloseDisplay(d);
    return openbox;
}

void PistasDeVentanaX11::SoloTituloYBorde(VentanaNativa ventana, bool cerrar) const {
    const Window ventanaX11 = ventana;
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
    // openbox reads the window's type again when the Motif hints change, so
    // the type goes first; Qt rewrites it whenever the window's flags change.
    if (GestorLlamado(d, "Openbox"))
        TipoBarraDeHerramientas(d, ventanaX11);
    Atom motif = XInternAtom(d, "_MOTIF_WM_HINTS", False);
    XChangeProperty(d, ventanaX11, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(pistas.data()),
                    static_cast<int>(pistas.size()));
    XSync(d, False);
    XCloseDisplay(d);
}

} // namespace zvl
