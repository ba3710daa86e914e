/*
 * Turns one key or button of a chosen X input device into a switch that is open or closed. The
 * device is found by name and grabbed through XInput2 on a display connection of its own, whose
 * socket wakes the event reading. Key and button events update the switch state, and changes are
 * announced to the listener. Hierarchy events make it let go of a device that was unplugged and
 * grab it again when it returns, possibly under another id.
 */
#include "platform/x11/device_switch_source.h"

#include "platform/x11/xinput_display.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <utility>
#include <vector>

namespace zvl {

namespace {

// Only the key and button events the grab asks for carry a device event.
EventoDispositivoX EventoDeGalleta(const XGenericEventCookie& galleta) {
    using Tipo = EventoDispositivoX::Tipo;
    EventoDispositivoX ev;
    switch (galleta.evtype) {
    case XI_KeyPress:
        ev.tipo = Tipo::TeclaPulsada;
        break;
    case XI_KeyRelease:
        ev.tipo = Tipo::TeclaSoltada;
        break;
    case XI_ButtonPress:
        ev.tipo = Tipo::BotonPulsado;
        break;
    case XI_ButtonRelease:
        ev.tipo = Tipo::BotonSoltado;
        break;
    default:
        // Other event types carry data of another layout, so it is left unread.
        return ev;
    }
    const auto* e = static_cast<const XIDeviceEvent*>(galleta.data);
    ev.origen = e->sourceid;
    ev.detalle = e->detail;
    ev.repeticion = (e->flags & XIKeyRepeat) != 0;
    return ev;
}

} // namespace

std::unique_ptr<FuenteDispositivoX11> FuenteDispositivoX11::Crear(const QString& dispositivo,
                                                                  int codigo) {
    // Checked before connecting, so that a code with no X counterpart opens no display. The
    // display opened below then belongs to the new object.
    const std::optional<DetalleX> detalle = DetalleXDeCodigo(codigo);
    if (!detalle)
        return nullptr;
    int opcode = 0;
    Display* d = AbrirPantallaConXInput2(opcode);
    if (!d)
        return nullptr;
    return std::unique_ptr<FuenteDispositivoX11>(
        new FuenteDispositivoX11(d, opcode, dispositivo.trimmed(), *detalle));
}

FuenteDispositivoX11::FuenteDispositivoX11(Display* pantalla, int opcode, QString dispositivo,
                                           DetalleX detalle)
    : pantalla_(pantalla), opcode_(opcode), dispositivo_(std::move(dispositivo)), boton_(detalle) {
    eventos_ =
        std::make_unique<QSocketNotifier>(ConnectionNumber(pantalla_), QSocketNotifier::Read);
    QObject::connect(eventos_.get(), &QSocketNotifier::activated, [this] { LeerEventos(); });
}

FuenteDispositivoX11::~FuenteDispositivoX11() {
    // The callback is dropped first, since Cerrar may announce a release while the object is going
    // away. The notifier must go before the display closes its socket.
    AlCambiar({});
    Cerrar();
    eventos_.reset();
    XCloseDisplay(pantalla_);
}

bool FuenteDispositivoX11::Leer(int, bool& cerrado) {
    // Answers from the state the events have built up, without asking the server.
    cerrado = boton_.Cerrado();
    return true;
}

// Looks the name up afresh each time, because a device plugged in again may get another id. 0
// stands for not found.
int FuenteDispositivoX11::BuscarId() const {
    int n = 0;
    XIDeviceInfo* info = XIQueryDevice(pantalla_, XIAllDevices, &n);
    std::vector<DispositivoListadoX> lista;
    for (int i = 0; i < n; ++i) {
        const bool esclavo = info[i].use == XISlaveKeyboard || info[i].use == XISlavePointer ||
                             info[i].use == XIFloatingSlave;
        lista.push_back({info[i].deviceid, esclavo, QString::fromUtf8(info[i].name)});
    }
    XIFreeDeviceInfo(info);
    return IdDeDispositivoX(lista, dispositivo_);
}

bool FuenteDispositivoX11::Presente() const {
    return BuscarId() != 0;
}

void FuenteDispositivoX11::Abrir() {
    // Can be called again: the subscription is made once, while the grab is retried as long as no
    // device is held. Subscribing comes before the search, so a device plugged in between the two
    // still raises an event.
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
    // The replies awaited in Tomar may have pulled events into Xlib's queue, where the notifier
    // would not see them.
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
    // While the grab lasts, the device's events come here and not to the desktop. `id_` is set
    // only on success, so after a refusal, such as another client's grab, the next Abrir or
    // hierarchy change tries again.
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
    // No release event arrives once the grab is gone, so a switch still held is opened here.
    Poner(false);
}

void FuenteDispositivoX11::Cerrar() {
    Soltar();
    // Hierarchy events may still arrive after this; LeerCola ignores them while this is false.
    abierta_ = false;
}

void FuenteDispositivoX11::LeerEventos() {
    // The round trips of a device that came or went may read the next
    // events into Xlib's queue, where no socket activity would announce
    // them: read on until the queue is empty.
    do {
        LeerCola();
    } while (XPending(pantalla_) > 0);
}

void FuenteDispositivoX11::LeerCola() {
    bool jerarquia = false;
    while (XPending(pantalla_) > 0) {
        XEvent ev;
        XNextEvent(pantalla_, &ev);
        XGenericEventCookie* galleta = &ev.xcookie;
        // Event data is fetched only for XInput2 events, and what is fetched must be freed below.
        if (galleta->type != GenericEvent || galleta->extension != opcode_ ||
            !XGetEventData(pantalla_, galleta))
            continue;
        if (galleta->evtype == XI_HierarchyChanged) {
            // Only marked, so that several changes in one pass cost a single search once the queue
            // is drained.
            jerarquia = true;
        } else if (id_ != 0) {
            if (boton_.Evento(EventoDeGalleta(*galleta), id_))
                AvisarCambio(boton_.Cerrado());
        }
        XFreeEventData(pantalla_, galleta);
    }
    if (jerarquia && abierta_) {
        // A device held as 12 that came back as 14 is released here and grabbed under its new id
        // just below.
        if (id_ != 0 && BuscarId() != id_)
            Soltar(); // unplugged: a release
        if (id_ == 0)
            Tomar();
        XFlush(pantalla_);
    }
}

// Sets the state without an event, and announces it only when `boton_` reports a change.
void FuenteDispositivoX11::Poner(bool cerrado) {
    if (boton_.Poner(cerrado))
        AvisarCambio(cerrado);
}

} // namespace zvl
