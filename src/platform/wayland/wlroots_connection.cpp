/*
 * Opens a Wayland connection, binds the compositor's virtual pointer manager and drives one
 * virtual pointer through it. Opening collects the globals in a roundtrip, learns the box around
 * the outputs, creates the pointer and confirms it with another roundtrip. Motion and button
 * requests then share one sending step, which ends the batch and reports whether the connection
 * still works. Absolute positions are mapped into the box, or go by relative pushes while no box
 * is known.
 */
#include "platform/wayland/wlroots_connection.h"

#include "platform/wayland/linux_buttons.h"

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <ctime>

namespace zvl {

namespace {

// Whole milliseconds: 5 s and 250000000 ns give 5250. The cast keeps the low 32 bits, so the value
// wraps about every 49.7 days.
std::uint32_t AhoraMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::uint32_t>(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

// Lives on Abrir's stack and is filled by the registry listener. `salidas` is borrowed; the bound
// proxies pass to the VirtualWlroots.
struct Globales {
    wl_registry* registro = nullptr;
    wl_seat* asiento = nullptr;
    zwlr_virtual_pointer_manager_v1* gestor = nullptr;
    SalidasWayland* salidas = nullptr;
};

void Anunciado(void* datos, wl_registry* registro, std::uint32_t nombre, const char* interfaz,
               std::uint32_t version) {
    auto* g = static_cast<Globales*>(datos);
    if (g->salidas->Anunciado(registro, nombre, interfaz, version))
        return;
    // Only the first seat announced is kept.
    if (std::strcmp(interfaz, wl_seat_interface.name) == 0 && !g->asiento)
        g->asiento =
            static_cast<wl_seat*>(wl_registry_bind(registro, nombre, &wl_seat_interface, 1));
    else if (std::strcmp(interfaz, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        g->gestor = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registro, nombre, &zwlr_virtual_pointer_manager_v1_interface, 1));
}
// libwayland aborts on an event whose listener entry is null, so removals need a handler even with
// nothing to do.
void Retirado(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kOyente = {Anunciado, Retirado};

} // namespace

std::unique_ptr<VirtualWlroots> VirtualWlroots::Abrir(QString& porQue) {
    std::unique_ptr<VirtualWlroots> v(new VirtualWlroots);
    v->display_ = wl_display_connect(nullptr);
    if (!v->display_) {
        porQue = QStringLiteral("no se puede conectar con el compositor Wayland");
        return nullptr;
    }
    Globales g;
    g.salidas = v->salidas_.get();
    v->registro_ = wl_display_get_registry(v->display_);
    wl_registry_add_listener(v->registro_, &kOyente, &g);
    const bool respondio = wl_display_roundtrip(v->display_) >= 0;
    // Handed over before the check below, so that an early return frees them through the
    // destructor.
    v->asiento_ = g.asiento;
    v->gestor_ = g.gestor;
    if (!respondio || !v->gestor_) {
        porQue = QStringLiteral("el compositor no ofrece punteros virtuales "
                                "(zwlr_virtual_pointer_manager_v1, de sway, labwc o wayfire)");
        return nullptr;
    }
    // Without the outputs' places, positions go through the layout's corner.
    if (v->salidas_->Completar(v->display_))
        for (const SalidasWayland::Salida* salida : v->salidas_->Todas())
            v->caja_ = v->caja_.united(salida->logica);
    // The globals' listener held on to `g`: no later global (an output
    // plugged in) may reach it.
    wl_registry_destroy(v->registro_);
    // Keeps the destructor from destroying the registry a second time.
    v->registro_ = nullptr;
    // With no seat given, the compositor puts the device on its default seat.
    v->puntero_ = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(v->gestor_, v->asiento_);
    // Creating the pointer only queued a request; the roundtrip brings back a protocol error if
    // the compositor refuses it.
    if (!v->Sincronizar()) {
        porQue = QStringLiteral("el compositor rechazó el puntero virtual");
        return nullptr;
    }
    return v;
}

VirtualWlroots::~VirtualWlroots() {
    // Reset by hand because members are destroyed after this body, when the connection their
    // proxies belong to would already be closed. The flush below sends the queued destroy requests
    // before the disconnect.
    salidas_.reset();
    if (puntero_)
        zwlr_virtual_pointer_v1_destroy(puntero_);
    if (gestor_)
        zwlr_virtual_pointer_manager_v1_destroy(gestor_);
    if (asiento_)
        wl_seat_destroy(asiento_);
    if (registro_)
        wl_registry_destroy(registro_);
    if (display_) {
        wl_display_flush(display_);
        wl_display_disconnect(display_);
    }
}

bool VirtualWlroots::Mover(std::int32_t dx, std::int32_t dy) {
    // After a relative motion the last absolute place no longer tells where the pointer is.
    lugar_.Olvidar();
    zwlr_virtual_pointer_v1_motion(puntero_, AhoraMs(), wl_fixed_from_int(dx),
                                   wl_fixed_from_int(dy));
    return Enviar();
}

bool VirtualWlroots::Boton(std::uint32_t codigo, bool abajo) {
    zwlr_virtual_pointer_v1_button(puntero_, AhoraMs(), codigo,
                                   abajo ? WL_POINTER_BUTTON_STATE_PRESSED
                                         : WL_POINTER_BUTTON_STATE_RELEASED);
    return Enviar();
}

bool VirtualWlroots::MoverA(std::int32_t x, std::int32_t y) {
    // Two batches: a push into the corner, then the offset from it. The second is not sent if the
    // first fails.
    if (caja_.isEmpty())
        return Mover(kHastaLaEsquina, kHastaLaEsquina) && Mover(x, y);
    return lugar_.Poner(QPoint(x, y));
}

void VirtualWlroots::ConocerMonitores(const std::vector<Rectangulo>& monitores) {
    // Built afresh, so monitors that are gone stop counting. 1920x1080 at (0,0) and 1280x1024 at
    // (1920,0) give a box of 3200x1080. An empty list keeps the box already known.
    QRect caja;
    for (const Rectangulo& m : monitores)
        caja = caja.united(QRect(m.x, m.y, m.ancho, m.alto));
    if (!caja.isEmpty())
        caja_ = caja;
}

bool VirtualWlroots::MoverEnCaja(QPoint lugar) {
    // Absolute motion spans the box around every output, in the layout's
    // logical pixels: with the box's size as the extent, x - left lands on
    // pixel x exactly. A place in a gap between outputs ends on the nearest
    // output, as the compositor keeps the pointer on them.
    const QPoint p = lugar - caja_.topLeft();
    // With a box starting at x = -1920 and 3840 wide, x = 100 is sent as 2020 of 3840. Negative
    // offsets are raised to 0, since the unsigned cast would turn them into huge values.
    zwlr_virtual_pointer_v1_motion_absolute(
        puntero_, AhoraMs(), static_cast<std::uint32_t>(std::max(0, p.x())),
        static_cast<std::uint32_t>(std::max(0, p.y())), static_cast<std::uint32_t>(caja_.width()),
        static_cast<std::uint32_t>(caja_.height()));
    return Enviar();
}

// True means the batch was written out and no error is known yet, not that the compositor has
// accepted it; Sincronizar waits for that.
bool VirtualWlroots::Enviar() {
    zwlr_virtual_pointer_v1_frame(puntero_);
    return wl_display_flush(display_) >= 0 && wl_display_get_error(display_) == 0;
}

bool VirtualWlroots::Sincronizar() {
    return wl_display_roundtrip(display_) >= 0;
}

} // namespace zvl
