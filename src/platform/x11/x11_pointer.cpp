#include "platform/x11/x11_pointer.h"

#include "platform/x11/button_guard.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <utility>

namespace zvl {

struct PunteroX11::Conexion {
    Display* display = nullptr;
    bool propia = true;
    ~Conexion() {
        if (display && propia)
            XCloseDisplay(display);
    }
};

std::unique_ptr<PunteroX11> PunteroX11::Conectar(GuardianBotones* guardian) {
    return Conectar(guardian, nullptr);
}

std::unique_ptr<PunteroX11> PunteroX11::Conectar(GuardianBotones* guardian, Display* prestada) {
    auto conexion = std::make_unique<Conexion>();
    conexion->display = prestada ? prestada : XOpenDisplay(nullptr);
    conexion->propia = !prestada;
    if (!conexion->display)
        return nullptr;
    int evento = 0, error = 0, mayor = 0, menor = 0;
    if (!XTestQueryExtension(conexion->display, &evento, &error, &mayor, &menor))
        return nullptr;
    return std::unique_ptr<PunteroX11>(new PunteroX11(std::move(conexion), guardian));
}

// The X server drops the release of a button that is not down by itself.
PunteroX11::PunteroX11(std::unique_ptr<Conexion> conexion, GuardianBotones* guardian)
    : PunteroBase(guardian, {.enviarSueltaNoRetenida = true}), conexion_(std::move(conexion)) {}

PunteroX11::~PunteroX11() {
    SoltarRetenidos();
}

bool PunteroX11::LeerPosicion(Punto& posicion) {
    Display* d = conexion_->display;
    Window raiz = 0, hijo = 0;
    int xRaiz = 0, yRaiz = 0, xVentana = 0, yVentana = 0;
    unsigned int mascara = 0;
    if (!XQueryPointer(d, DefaultRootWindow(d), &raiz, &hijo, &xRaiz, &yRaiz, &xVentana, &yVentana,
                       &mascara))
        return false;
    posicion = Punto{xRaiz, yRaiz};
    return true;
}

bool PunteroX11::PonerPosicion(Punto posicion) {
    Display* d = conexion_->display;
    // No clamping here: the server keeps the pointer on the screen itself.
    XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, posicion.x, posicion.y);
    XFlush(d);
    return true;
}

bool PunteroX11::MoverRelativo(std::int32_t dx, std::int32_t dy) {
    Display* d = conexion_->display;
    XWarpPointer(d, None, None, 0, 0, 0, 0, dx, dy);
    XFlush(d);
    return true;
}

bool PunteroX11::EnviarAlEscritorio(Boton boton, bool abajo) {
    Display* d = conexion_->display;
    const unsigned int numero = boton == Boton::Izquierdo ? 1 : 3;
    const bool ido = XTestFakeButtonEvent(d, numero, abajo ? True : False, CurrentTime) != 0;
    // Synchronous, so that the event has reached the server (and any of our
    // own windows under the pointer) before the yield that follows.
    XSync(d, False);
    return ido;
}

} // namespace zvl
