#include "platform/x11/device_switch_source.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <linux/input-event-codes.h>
#include <utility>

namespace zvl {

namespace {

// The X button of a Linux mouse button; 0 when X has none for it.
int BotonX(int codigo) {
    switch (codigo) {
    case BTN_LEFT:
        return 1;
    case BTN_MIDDLE:
        return 2;
    case BTN_RIGHT:
        return 3;
    case BTN_SIDE:
        return 8;
    case BTN_EXTRA:
        return 9;
    default:
        return 0;
    }
}

// X keycodes are the Linux key codes moved up by 8.
constexpr int kDesplazamientoTeclas = 8;

} // namespace

std::unique_ptr<FuenteDispositivoX11> FuenteDispositivoX11::Crear(const QString& dispositivo,
                                                                  int codigo) {
    const bool boton = codigo >= BTN_MISC;
    const int detalle = boton ? BotonX(codigo) : codigo + kDesplazamientoTeclas;
    if (codigo < 0 || detalle <= 0 || detalle > 255)
        return nullptr;
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return nullptr;
    int opcode = 0, evento = 0, error = 0, mayor = 2, menor = 0;
    if (!XQueryExtension(d, "XInputExtension", &opcode, &evento, &error) ||
        XIQueryVersion(d, &mayor, &menor) != Success) {
        XCloseDisplay(d);
        return nullptr;
    }
    return std::unique_ptr<FuenteDispositivoX11>(
        new FuenteDispositivoX11(d, opcode, dispositivo.trimmed(), boton, detalle));
}

FuenteDispositivoX11::FuenteDispositivoX11(Display* pantalla, int opcode, QString dispositivo,
                                           bool boton, int detalle)
    : pantalla_(pantalla), opcode_(opcode), dispositivo_(std::move(dispositivo)), boton_(boton),
      detalle_(detalle) {
    eventos_ =
        std::make_unique<QSocketNotifier>(ConnectionNumber(pantalla_), QSocketNotifier::Read);
    QObject::connect(eventos_.get(), &QSocketNotifier::activated, [this] { LeerEventos(); });
}

FuenteDispositivoX11::~FuenteDispositivoX11() {
    AlCambiar({});
    Cerrar();
    eventos_.reset();
    XCloseDisplay(pantalla_);
}

bool FuenteDispositivoX11::Leer(int, bool& cerrado) {
    cerrado = cerrado_;
    return true;
}

int FuenteDispositivoX11::BuscarId() const {
    int n = 0;
    XIDeviceInfo* info = XIQueryDevice(pantalla_, XIAllDevices, &n);
    int id = 0;
    for (int i = 0; i < n && id == 0; ++i) {
        const bool esclavo = info[i].use == XISlaveKeyboard || info[i].use == XISlavePointer ||
                             info[i].use == XIFloatingSlave;
        if (esclavo && QString::fromUtf8(info[i].name) == dispositivo_)
            id = info[i].deviceid;
    }
    XIFreeDeviceInfo(info);
    return id;
}

bool FuenteDispositivoX11::Presente() const {
    return BuscarId() != 0;
}

void FuenteDispositivoX11::Abrir() {
    if (!abierta_) {
        // Devices coming and going.
        unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
        XISetMask(bits, XI_HierarchyChanged);
        XIEventMask mascara{XIAllDevices, sizeof bits, bits};
        XISelectEvents(pantalla_, DefaultRootWindow(pantalla_), &mascara, 1);
        abierta_ = true;
    }
    if (id_ == 0)
        Tomar();
    XFlush(pantalla_);
    LeerEventos();
}

void FuenteDispositivoX11::Tomar() {
    const int id = BuscarId();
    if (id == 0)
        return;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_KeyPress);
    XISetMask(bits, XI_KeyRelease);
    XISetMask(bits, XI_ButtonPress);
    XISetMask(bits, XI_ButtonRelease);
    XIEventMask mascara{id, sizeof bits, bits};
    if (XIGrabDevice(pantalla_, id, DefaultRootWindow(pantalla_), CurrentTime, None, GrabModeAsync,
                     GrabModeAsync, False, &mascara) == GrabSuccess)
        id_ = id;
}

void FuenteDispositivoX11::Soltar() {
    if (id_ != 0) {
        XIUngrabDevice(pantalla_, id_, CurrentTime);
        XSync(pantalla_, False); // the device is the desktop's again when this returns
    }
    id_ = 0;
    Poner(false);
}

void FuenteDispositivoX11::Cerrar() {
    Soltar();
    abierta_ = false;
}

void FuenteDispositivoX11::LeerEventos() {
    bool jerarquia = false;
    while (XPending(pantalla_) > 0) {
        XEvent ev;
        XNextEvent(pantalla_, &ev);
        XGenericEventCookie* galleta = &ev.xcookie;
        if (galleta->type != GenericEvent || galleta->extension != opcode_ ||
            !XGetEventData(pantalla_, galleta))
            continue;
        if (galleta->evtype == XI_HierarchyChanged) {
            jerarquia = true;
        } else if (id_ != 0) {
            const auto* e = static_cast<const XIDeviceEvent*>(galleta->data);
            const bool esBoton =
                galleta->evtype == XI_ButtonPress || galleta->evtype == XI_ButtonRelease;
            const bool abajo = galleta->evtype == XI_ButtonPress || galleta->evtype == XI_KeyPress;
            // Autorepeat is no new closure.
            const bool repeticion = galleta->evtype == XI_KeyPress && (e->flags & XIKeyRepeat);
            if (e->sourceid == id_ && esBoton == boton_ && e->detail == detalle_ && !repeticion)
                Poner(abajo);
        }
        XFreeEventData(pantalla_, galleta);
    }
    if (jerarquia && abierta_) {
        if (id_ != 0 && BuscarId() != id_)
            Soltar(); // unplugged: a release
        if (id_ == 0)
            Tomar();
        XFlush(pantalla_);
    }
}

void FuenteDispositivoX11::Poner(bool cerrado) {
    if (cerrado == cerrado_)
        return;
    cerrado_ = cerrado;
    AvisarCambio();
}

} // namespace zvl
