/*
 * Turns one X key into a switch by grabbing it on the root window, and classifies key names. Crear
 * resolves the name to a keysym and then to a keycode, and gives the object its own connection.
 * Abrir takes the grab; from then on the socket notifier drives LeerEventos, which feeds key
 * events to tecla_, the holder of the open or closed state that Leer returns. Cerrar gives the key
 * back and leaves the switch open.
 */
#include "platform/x11/key_switch_source.h"

#include <QCoreApplication>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <optional>
#include <utility>
#include <vector>

namespace zvl {

namespace {

// Xlib calls its error handler as a plain function with no user data, so the result of the grabs
// travels through this variable. Abrir clears it first.
bool errorDeAcceso = false;

int AnotarError(Display*, XErrorEvent* e) {
    if (e->error_code == BadAccess)
        errorDeAcceso = true;
    return 0;
}

// The modifier bit that a lock key (Num_Lock, Scroll_Lock) sets; 0 when the
// keyboard has no such key.
unsigned MascaraDe(Display* d, KeySym simbolo) {
    const KeyCode codigo = XKeysymToKeycode(d, simbolo);
    if (codigo == 0)
        return 0;
    unsigned mascara = 0;
    XModifierKeymap* mapa = XGetModifierMapping(d);
    // The map has eight rows of max_keypermod keycodes, and row m stands for bit 1 << m. A
    // Num_Lock found in row 4 (Mod2) gives 16.
    for (int m = 0; m < 8; ++m)
        for (int k = 0; k < mapa->max_keypermod; ++k)
            if (mapa->modifiermap[m * mapa->max_keypermod + k] == codigo)
                mascara = 1u << m;
    XFreeModifiermap(mapa);
    return mascara;
}

// Every combination of Caps Lock, Num Lock and Scroll Lock, none included.
std::vector<unsigned> CombinacionesDeBloqueo(Display* d) {
    const unsigned bloqueos[] = {LockMask, MascaraDe(d, XK_Num_Lock), MascaraDe(d, XK_Scroll_Lock)};
    std::vector<unsigned> combinaciones{0};
    for (unsigned b : bloqueos) {
        if (b == 0)
            continue;
        // The size is fixed before the loop because the list grows inside it. With Caps Lock 2,
        // Num Lock 16 and no Scroll Lock, {0} becomes {0, 2} and then {0, 2, 16, 18}. Two locks
        // sharing a bit add no duplicates.
        const size_t n = combinaciones.size();
        for (size_t i = 0; i < n; ++i)
            if (!(combinaciones[i] & b))
                combinaciones.push_back(combinaciones[i] | b);
    }
    return combinaciones;
}

EventoTeclaX EventoDeX(const XEvent& ev) {
    EventoTeclaX e;
    // Other events come back default-constructed, not as an empty optional, which LeerEventos uses
    // for an empty queue.
    if (ev.type != KeyPress && ev.type != KeyRelease)
        return e;
    e.tipo = ev.type == KeyPress ? EventoTeclaX::Tipo::Pulsada : EventoTeclaX::Tipo::Soltada;
    e.codigo = ev.xkey.keycode;
    e.tiempo = ev.xkey.time;
    return e;
}

} // namespace

bool EsNombreDeTecla(const QString& tecla) {
    return !tecla.isEmpty() && XStringToKeysym(tecla.toLatin1().constData()) != NoSymbol;
}

bool EsTeclaDeEscritura(const QString& tecla) {
    const KeySym s = XStringToKeysym(tecla.toLatin1().constData());
    if (s == NoSymbol)
        return false;
    // Latin-1 keysyms equal their character codes, so these are numeric ranges: XK_m, 0x6D, lies
    // between XK_a, 0x61, and XK_z, 0x7A.
    return (s >= XK_a && s <= XK_z) || (s >= XK_A && s <= XK_Z) || (s >= XK_0 && s <= XK_9) ||
           s == XK_space || s == XK_Return || s == XK_Tab || s == XK_Escape || s == XK_BackSpace ||
           s == XK_Left || s == XK_Right || s == XK_Up || s == XK_Down ||
           (s >= XK_agrave && s <= XK_yacute) || s == XK_ntilde || s == XK_Ntilde;
}

std::unique_ptr<FuenteTeclaX11> FuenteTeclaX11::Crear(const QString& tecla,
                                                      std::function<void(const QString&)> avisar,
                                                      QString& error) {
    const KeySym simbolo = XStringToKeysym(tecla.trimmed().toLatin1().constData());
    if (simbolo == NoSymbol) {
        error = QCoreApplication::translate(
                    "FuenteTeclaX11", "\"%1\" no es el nombre de una tecla de X (por ejemplo F12, "
                                      "Pause o Scroll_Lock).")
                    .arg(tecla);
        return nullptr;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        error = QCoreApplication::translate(
                    "FuenteTeclaX11", "No se puede abrir la pantalla X para tomar la tecla \"%1\".")
                    .arg(tecla);
        return nullptr;
    }
    const KeyCode codigo = XKeysymToKeycode(d, simbolo);
    // A valid key name may still be absent from this keyboard. No object owns the connection yet,
    // so it is closed by hand.
    if (codigo == 0) {
        XCloseDisplay(d);
        error =
            QCoreApplication::translate("FuenteTeclaX11", "El teclado no tiene la tecla \"%1\".")
                .arg(tecla);
        return nullptr;
    }
    return std::unique_ptr<FuenteTeclaX11>(
        new FuenteTeclaX11(d, tecla.trimmed(), codigo, std::move(avisar)));
}

FuenteTeclaX11::FuenteTeclaX11(Display* pantalla, QString tecla, int codigo,
                               std::function<void(const QString&)> avisar)
    : pantalla_(pantalla), nombre_(std::move(tecla)), codigo_(codigo), avisar_(std::move(avisar)),
      tecla_(static_cast<unsigned>(codigo)) {
    // Held keys then repeat as presses alone, with one release at the end.
    Bool detectable = False;
    XkbSetDetectableAutoRepeat(pantalla_, True, &detectable);
    eventos_ =
        std::make_unique<QSocketNotifier>(ConnectionNumber(pantalla_), QSocketNotifier::Read);
    QObject::connect(eventos_.get(), &QSocketNotifier::activated, [this] { LeerEventos(); });
}

FuenteTeclaX11::~FuenteTeclaX11() {
    // The callback is emptied before Cerrar, whose Poner(false) could otherwise report a change
    // during destruction.
    AlCambiar({});
    Cerrar();
    eventos_.reset();
    XCloseDisplay(pantalla_);
}

bool FuenteTeclaX11::Leer(int, bool& cerrado) {
    cerrado = tecla_.Cerrado();
    return true;
}

void FuenteTeclaX11::Abrir() {
    if (tomada_)
        return;
    const Window raiz = DefaultRootWindow(pantalla_);
    // Requests already sent get their errors handled by the previous handler, so they cannot be
    // mistaken for a failed grab.
    XSync(pantalla_, False);
    errorDeAcceso = false;
    const auto anterior = XSetErrorHandler(AnotarError);
    // A grab matches the modifier state exactly, so one without Num Lock would miss the key while
    // Num Lock is on.
    for (unsigned mods : CombinacionesDeBloqueo(pantalla_))
        XGrabKey(pantalla_, codigo_, mods, raiz, False, GrabModeAsync, GrabModeAsync);
    // Grab errors arrive asynchronously; this waits for them while AnotarError is still installed.
    XSync(pantalla_, False);
    XSetErrorHandler(anterior);
    if (errorDeAcceso) {
        // Some combinations may have been granted before another was refused, so all are released
        // together.
        XUngrabKey(pantalla_, codigo_, AnyModifier, raiz);
        XFlush(pantalla_);
        // avisado_ is not cleared again, so later calls retry the grab without repeating the
        // message.
        if (!avisado_ && avisar_)
            avisar_(QCoreApplication::translate(
                        "FuenteTeclaX11",
                        "Otro programa ya tiene tomada la tecla \"%1\": el switch no "
                        "funcionará con ella. Cierre ese programa o elija otra tecla.")
                        .arg(nombre_));
        avisado_ = true;
        return;
    }
    tomada_ = true;
    // XSync may have moved events from the socket into Xlib's queue, where the notifier cannot see
    // them, so they are read here.
    LeerEventos();
}

void FuenteTeclaX11::Cerrar() {
    if (tomada_) {
        XUngrabKey(pantalla_, codigo_, AnyModifier, DefaultRootWindow(pantalla_));
        XSync(pantalla_, False); // the key is the desktop's again when this returns
    }
    tomada_ = false;
    // A key still held counts as released from here on, without waiting for its release event.
    Poner(false);
}

void FuenteTeclaX11::LeerEventos() {
    // Both readers check XPending first, since XNextEvent and XPeekEvent block on an empty queue.
    // This one removes the event; mirar leaves it in place.
    const auto sacar = [this]() -> std::optional<EventoTeclaX> {
        if (XPending(pantalla_) <= 0)
            return std::nullopt;
        XEvent ev;
        XNextEvent(pantalla_, &ev);
        return EventoDeX(ev);
    };
    const auto mirar = [this]() -> std::optional<EventoTeclaX> {
        if (XPending(pantalla_) <= 0)
            return std::nullopt;
        XEvent ev;
        XPeekEvent(pantalla_, &ev);
        return EventoDeX(ev);
    };
    tecla_.Leer(sacar, mirar, [this](bool cerrado) { AvisarCambio(cerrado); });
}

void FuenteTeclaX11::Poner(bool cerrado) {
    if (tecla_.Poner(cerrado))
        AvisarCambio(cerrado);
}

} // namespace zvl
