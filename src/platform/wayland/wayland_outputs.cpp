/*
 * Collects the compositor's monitors with their logical rectangles and finds the one holding a
 * point. Anunciado takes the registry's globals first; Completar then asks for each monitor's
 * geometry and waits, and the listener callbacks fill in `logica`. Todas and En give useful
 * rectangles only after that, and their pointers belong to this object.
 */
#include "platform/wayland/wayland_outputs.h"

#include "xdg-output-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <cstring>

namespace zvl {

namespace {
using Salida = SalidasWayland::Salida;

// `datos` is the Salida given to the listener in Completar. Position and size come as separate
// events, so each callback changes only its own half of the rectangle.
void Lugar(void* datos, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
    static_cast<Salida*>(datos)->logica.moveTo(x, y);
}
void Tamano(void* datos, zxdg_output_v1*, std::int32_t ancho, std::int32_t alto) {
    static_cast<Salida*>(datos)->logica.setSize(QSize(ancho, alto));
}
void Hecho(void*, zxdg_output_v1*) {}
void Nombre(void*, zxdg_output_v1*, const char*) {}
void Descripcion(void*, zxdg_output_v1*, const char*) {}
const zxdg_output_v1_listener kOyenteSalida = {Lugar, Tamano, Hecho, Nombre, Descripcion};
} // namespace

SalidasWayland::~SalidasWayland() {
    // Each xdg output goes before the wl_output it describes, and the manager last. All of this
    // must happen while the display is still connected.
    for (const auto& s : salidas_) {
        if (s->xdg)
            zxdg_output_v1_destroy(s->xdg);
        if (s->salida)
            wl_output_destroy(s->salida);
    }
    if (gestor_)
        zxdg_output_manager_v1_destroy(gestor_);
}

bool SalidasWayland::Anunciado(wl_registry* registro, std::uint32_t nombre, const char* interfaz,
                               std::uint32_t version) {
    if (std::strcmp(interfaz, wl_output_interface.name) == 0) {
        auto s = std::make_unique<Salida>();
        s->salida =
            static_cast<wl_output*>(wl_registry_bind(registro, nombre, &wl_output_interface, 1));
        salidas_.push_back(std::move(s));
        // True tells the caller that the global was taken here; false leaves it for someone else.
        return true;
    }
    if (std::strcmp(interfaz, zxdg_output_manager_v1_interface.name) == 0) {
        gestor_ = static_cast<zxdg_output_manager_v1*>(wl_registry_bind(
            registro, nombre, &zxdg_output_manager_v1_interface, version < 2 ? version : 2));
        return true;
    }
    return false;
}

bool SalidasWayland::Completar(wl_display* display) {
    // Globals can be announced in any order, so the xdg outputs are requested here, once both
    // manager and monitors are known.
    if (!gestor_ || salidas_.empty())
        return false;
    for (const auto& s : salidas_) {
        s->xdg = zxdg_output_manager_v1_get_xdg_output(gestor_, s->salida);
        // The raw pointer stays valid because each Salida is held by its own unique_ptr, even if
        // the vector reallocates.
        zxdg_output_v1_add_listener(s->xdg, &kOyenteSalida, s.get());
    }
    return wl_display_roundtrip(display) >= 0;
}

std::vector<const Salida*> SalidasWayland::Todas() const {
    std::vector<const Salida*> todas;
    for (const auto& s : salidas_)
        todas.push_back(s.get());
    return todas;
}

const Salida* SalidasWayland::En(QPoint p) const {
    // With two monitors 1920 wide, at x 0 and x 1920, a point at x 2000 finds the second. Where
    // monitors overlap, the first announced wins; a point outside them gives nullptr.
    for (const auto& s : salidas_)
        if (s->logica.contains(p))
            return s.get();
    return nullptr;
}

} // namespace zvl
