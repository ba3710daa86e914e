/*
 * Opens a Wayland connection, binds KWin's fake input from the registry and turns moves and button
 * changes into its requests. Abrir must find the global, authenticate and complete a round trip
 * before it hands the object out, so the other methods use fake_ without checking it. Motion and
 * buttons are queued and flushed without waiting; Sincronizar is the call that waits for the
 * compositor. Absolute places pass through lugar_, which calls EnviarLugar now and again later.
 */
#include "platform/wayland/kwin_connection.h"

#include "fake-input-client-protocol.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>

namespace zvl {

namespace {

// Absolute motion came with version 3.
constexpr std::uint32_t kVersionAbsoluta = 3;

struct Globales {
    org_kde_kwin_fake_input* fake = nullptr;
};

// Runs inside the round trip in Abrir, once for each global the compositor announces. The first
// fake input is kept and later ones are ignored. The bound version is capped at 3: an offer of 4
// binds 3, while an offer of 2 binds 2 and SabeMoverA then answers false.
void Anunciado(void* datos, wl_registry* registro, std::uint32_t nombre, const char* interfaz,
               std::uint32_t version) {
    auto* g = static_cast<Globales*>(datos);
    if (std::strcmp(interfaz, org_kde_kwin_fake_input_interface.name) == 0 && !g->fake)
        g->fake = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registro, nombre, &org_kde_kwin_fake_input_interface,
                             std::min<std::uint32_t>(version, kVersionAbsoluta)));
}
// libwayland calls through the listener's slots, so this one needs a function even with nothing to
// do.
void Retirado(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kOyente = {Anunciado, Retirado};

} // namespace

std::unique_ptr<FakeInputKwin> FakeInputKwin::Abrir(QString& porQue) {
    std::unique_ptr<FakeInputKwin> f(new FakeInputKwin);
    f->display_ = wl_display_connect(nullptr);
    if (!f->display_) {
        porQue = QStringLiteral("no se puede conectar con el compositor Wayland");
        return nullptr;
    }
    Globales g;
    f->registro_ = wl_display_get_registry(f->display_);
    wl_registry_add_listener(f->registro_, &kOyente, &g);
    const bool respondio = wl_display_roundtrip(f->display_) >= 0;
    // Copied out before the error check, so that the destructor of `f` releases the proxy on the
    // failure paths too.
    f->fake_ = g.fake;
    // The globals' listener held on to `g`: no later global (an output
    // plugged in) may reach it.
    wl_registry_destroy(f->registro_);
    f->registro_ = nullptr;
    if (!respondio || !f->fake_) {
        porQue = QStringLiteral("el compositor no ofrece a este programa la entrada simulada de "
                                "KWin (org_kde_kwin_fake_input; KWin la ofrece solo al programa "
                                "cuya entrada de escritorio la pide)");
        return nullptr;
    }
    // KWin ignores every event of a client that has not said who it is.
    org_kde_kwin_fake_input_authenticate(f->fake_, "ZVL", "Mover el puntero con un único pulsador");
    // The authenticate request has no reply; a round trip is what shows whether the connection
    // survived it.
    if (!f->Sincronizar()) {
        porQue = QStringLiteral("KWin rechazó la entrada simulada");
        return nullptr;
    }
    return f;
}

// Proxies go before the display they belong to, and the flush pushes out requests still queued,
// such as a button release.
FakeInputKwin::~FakeInputKwin() {
    if (fake_)
        org_kde_kwin_fake_input_destroy(fake_);
    if (registro_)
        wl_registry_destroy(registro_);
    if (display_) {
        wl_display_flush(display_);
        wl_display_disconnect(display_);
    }
}

bool FakeInputKwin::Mover(std::int32_t dx, std::int32_t dy) {
    // Without this, a repeat still pending from MoverA would pull the pointer back to the old
    // place after the relative move.
    lugar_.Olvidar();
    org_kde_kwin_fake_input_pointer_motion(fake_, wl_fixed_from_int(dx), wl_fixed_from_int(dy));
    return Enviar();
}

bool FakeInputKwin::SabeMoverA() const {
    return org_kde_kwin_fake_input_get_version(fake_) >= kVersionAbsoluta;
}

bool FakeInputKwin::MoverA(std::int32_t x, std::int32_t y) {
    return lugar_.Poner(QPoint(x, y));
}

bool FakeInputKwin::EnviarLugar(QPoint lugar) {
    org_kde_kwin_fake_input_pointer_motion_absolute(fake_, wl_fixed_from_int(lugar.x()),
                                                    wl_fixed_from_int(lugar.y()));
    return Enviar();
}

bool FakeInputKwin::Boton(std::uint32_t codigo, bool abajo) {
    org_kde_kwin_fake_input_button(
        fake_, codigo, abajo ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    return Enviar();
}

bool FakeInputKwin::Enviar() {
    return wl_display_flush(display_) >= 0 && wl_display_get_error(display_) == 0;
}

bool FakeInputKwin::Sincronizar() {
    return wl_display_roundtrip(display_) >= 0;
}

} // namespace zvl
