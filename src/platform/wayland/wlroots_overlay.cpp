/*
 * Shows a picture above the desktop on a layer-shell surface, over a Wayland connection of its
 * own. Opening binds the globals and hooks the connection's socket into Qt's event loop, so that
 * configure, close and buffer release events are handled between calls. Showing creates the
 * surface when needed, waits for its first configure, then copies the picture into shared memory
 * and commits it. Hiding destroys the surface but keeps the connection for the next picture.
 */
#include "platform/wayland/wlroots_overlay.h"

#include "platform/wayland/wayland_outputs.h"

// The protocol names an argument `namespace`, a C++ keyword.
#define namespace namespace_
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace

#include <QSocketNotifier>

#include <wayland-client.h>

#include <cstring>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

namespace zvl {

namespace {

// Declared ahead because the listener table needs its address, while its body needs the complete
// ConexionCapa.
void Anunciado(void* datos, wl_registry* registro, std::uint32_t nombre, const char* interfaz,
               std::uint32_t version);
void Retirado(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kOyenteRegistro = {Anunciado, Retirado};

// A buffer goes away once the compositor is done with it.
void BufferLibre(void*, wl_buffer* buffer) {
    wl_buffer_destroy(buffer);
}
const wl_buffer_listener kOyenteBuffer = {BufferLibre};

} // namespace

// Owns the connection and all that is made on it. The listeners and the notifier hold its plain
// address, so it must stay at one place in memory for as long as it lives.
struct ConexionCapa {
    wl_display* display = nullptr;
    wl_registry* registro = nullptr;
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    zwlr_layer_shell_v1* capas = nullptr;
    wl_surface* superficie = nullptr;
    zwlr_layer_surface_v1* capa = nullptr;
    // The outputs, so that the copy goes on the one that holds its place.
    std::unique_ptr<SalidasWayland> salidas = std::make_unique<SalidasWayland>();
    // Borrowed from `salidas`; null when the compositor chose the output.
    wl_output* salida = nullptr;
    // Set by the first configure. Until then no buffer may be attached to the surface.
    bool configurada = false;
    // The compositor has closed the surface; the next Mostrar replaces it.
    bool cerrada = false;
    QPoint lugar{-1, -1};
    // A default QSize is invalid and so differs from the size of any real picture: a new surface
    // always gets its margins and size, even at (-1,-1).
    QSize tamano;
    std::unique_ptr<QSocketNotifier> lector;

    ~ConexionCapa() {
        // The notifier goes first, as it watches the display's socket and calls back into this
        // object. The display goes last, after every proxy made on it.
        lector.reset();
        Quitar();
        salidas.reset();
        if (capas)
            zwlr_layer_shell_v1_destroy(capas);
        if (shm)
            wl_shm_destroy(shm);
        if (compositor)
            wl_compositor_destroy(compositor);
        if (registro)
            wl_registry_destroy(registro);
        if (display)
            wl_display_disconnect(display);
    }

    // Never blocks: a roundtrip may already have read what woke the notifier.
    void Leer() {
        // Nonzero means that events already wait in the queue; they are dispatched below without
        // reading. After a zero, the read must be either carried out or cancelled.
        if (wl_display_prepare_read(display) == 0) {
            pollfd listo{wl_display_get_fd(display), POLLIN, 0};
            if (poll(&listo, 1, 0) > 0) {
                // A broken connection stays readable, so the notifier would fire without end if
                // left enabled.
                if (wl_display_read_events(display) < 0)
                    lector->setEnabled(false);
            } else {
                wl_display_cancel_read(display);
            }
        }
        wl_display_dispatch_pending(display);
    }

    // Resets all state tied to the surface, so that Mostrar starts from nothing; the connection
    // and its globals stay. With no surface it only flushes. The layer role is destroyed before
    // the surface that bears it.
    void Quitar() {
        if (capa)
            zwlr_layer_surface_v1_destroy(capa);
        if (superficie)
            wl_surface_destroy(superficie);
        capa = nullptr;
        superficie = nullptr;
        salida = nullptr;
        configurada = false;
        cerrada = false;
        lugar = {-1, -1};
        tamano = {};
        // No roundtrip follows, so without the flush the picture could stay on screen.
        if (display)
            wl_display_flush(display);
    }

    // Copies the picture into a new shared memory buffer, or gives nullptr when the memory can't
    // be had. The buffer destroys itself through its release listener, so the caller must not.
    wl_buffer* Buffer(const QImage& imagen) {
        // Wayland's ARGB8888 takes colours already multiplied by alpha.
        const QImage argb = imagen.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Four bytes per pixel: a 300x200 picture has rows of 1200 bytes and takes 240000 in all.
        const int paso = argb.width() * 4;
        const size_t bytes = static_cast<size_t>(paso) * static_cast<size_t>(argb.height());
        const int fd = memfd_create("zvl-panel", MFD_CLOEXEC);
        if (fd < 0)
            return nullptr;
        // A new memfd is empty, and writing to mapped pages beyond its end would raise SIGBUS.
        if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
            close(fd);
            return nullptr;
        }
        void* memoria = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (memoria == MAP_FAILED) {
            close(fd);
            return nullptr;
        }
        // Row by row, because the image's own row length may differ from `paso`.
        for (int y = 0; y < argb.height(); ++y)
            std::memcpy(static_cast<char*>(memoria) + static_cast<size_t>(y) * paso,
                        argb.constScanLine(y), static_cast<size_t>(paso));
        munmap(memoria, bytes);
        wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(bytes));
        wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, argb.width(), argb.height(), paso,
                                                      WL_SHM_FORMAT_ARGB8888);
        // The pool's memory lives on while a buffer uses it, and libwayland sent a duplicate of
        // the descriptor, so both can go now.
        wl_shm_pool_destroy(pool);
        close(fd);
        wl_buffer_add_listener(buffer, &kOyenteBuffer, nullptr);
        return buffer;
    }
};

namespace {

void Anunciado(void* datos, wl_registry* registro, std::uint32_t nombre, const char* interfaz,
               std::uint32_t version) {
    // The registry stays alive with the connection, so this can also run long after Abrir, for
    // globals that appear later.
    auto* w = static_cast<ConexionCapa*>(datos);
    if (w->salidas->Anunciado(registro, nombre, interfaz, version))
        return;
    if (std::strcmp(interfaz, wl_compositor_interface.name) == 0)
        w->compositor = static_cast<wl_compositor*>(
            wl_registry_bind(registro, nombre, &wl_compositor_interface, 4));
    else if (std::strcmp(interfaz, wl_shm_interface.name) == 0)
        w->shm = static_cast<wl_shm*>(wl_registry_bind(registro, nombre, &wl_shm_interface, 1));
    else if (std::strcmp(interfaz, zwlr_layer_shell_v1_interface.name) == 0)
        w->capas = static_cast<zwlr_layer_shell_v1*>(
            wl_registry_bind(registro, nombre, &zwlr_layer_shell_v1_interface, 1));
}

void Configurada(void* datos, zwlr_layer_surface_v1* capa, std::uint32_t serie, std::uint32_t,
                 std::uint32_t) {
    // The serial must be acknowledged before the commit that brings a buffer. The size the
    // compositor suggests is ignored: the picture sets it.
    zwlr_layer_surface_v1_ack_configure(capa, serie);
    static_cast<ConexionCapa*>(datos)->configurada = true;
}
void Cerrada(void* datos, zwlr_layer_surface_v1*) {
    // Only noted here, as this may run inside a roundtrip of Mostrar, which is still using the
    // surface.
    static_cast<ConexionCapa*>(datos)->cerrada = true;
}
const zwlr_layer_surface_v1_listener kOyenteCapa = {Configurada, Cerrada};

} // namespace

std::unique_ptr<CapaWlroots> CapaWlroots::Abrir() {
    auto w = std::make_unique<ConexionCapa>();
    w->display = wl_display_connect(nullptr);
    if (!w->display)
        return nullptr;
    w->registro = wl_display_get_registry(w->display);
    wl_registry_add_listener(w->registro, &kOyenteRegistro, w.get());
    // Any of the three missing makes the overlay impossible; the destructor of `w` frees whatever
    // was bound.
    if (wl_display_roundtrip(w->display) < 0 || !w->compositor || !w->shm || !w->capas)
        return nullptr;
    // Without places the compositor puts the copy on an output of its choice.
    w->salidas->Completar(w->display);
    // The compositor's events (configure, buffer release) are read as they come.
    ConexionCapa* crudo = w.get();
    w->lector =
        std::make_unique<QSocketNotifier>(wl_display_get_fd(w->display), QSocketNotifier::Read);
    // The plain pointer holds: moving the unique_ptr leaves the object in place, and the notifier
    // dies before the rest of it.
    QObject::connect(w->lector.get(), &QSocketNotifier::activated, [crudo] { crudo->Leer(); });
    return std::unique_ptr<CapaWlroots>(new CapaWlroots(std::move(w)));
}

CapaWlroots::CapaWlroots(std::unique_ptr<ConexionCapa> wayland) : wayland_(std::move(wayland)) {}

// Defined here, where ConexionCapa is complete, as the unique_ptr needs to delete it.
CapaWlroots::~CapaWlroots() = default;

void CapaWlroots::Mostrar(const QImage& imagen, QPoint lugar) {
    ConexionCapa& w = *wayland_;
    if (imagen.isNull() || wl_display_get_error(w.display) != 0)
        return;
    // A layer surface lies on one output, and its margins count from that
    // output's corner.
    const SalidasWayland::Salida* salida = w.salidas->En(lugar);
    wl_output* enSalida = salida ? salida->salida : nullptr;
    // On an output at (1920,0), the place (2000,40) gives margins of 80 and 40. With no output
    // known, the layout's position is used as it is.
    const QPoint margen = salida ? lugar - salida->logica.topLeft() : lugar;
    // A layer surface can't change output once created, so a new output takes a new surface.
    if (w.cerrada || (w.superficie && enSalida != w.salida))
        w.Quitar();
    if (!w.superficie) {
        w.salida = enSalida;
        w.superficie = wl_compositor_create_surface(w.compositor);
        // The pointer goes through: clicks reach what lies below.
        wl_region* nada = wl_compositor_create_region(w.compositor);
        wl_surface_set_input_region(w.superficie, nada);
        // The surface has its own copy of the region.
        wl_region_destroy(nada);
        w.capa = zwlr_layer_shell_v1_get_layer_surface(w.capas, w.superficie, w.salida,
                                                       ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "zvl");
        zwlr_layer_surface_v1_add_listener(w.capa, &kOyenteCapa, &w);
        zwlr_layer_surface_v1_set_anchor(w.capa, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP |
                                                     ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT);
        // Placed against the output's own corner, whatever other layers reserve.
        zwlr_layer_surface_v1_set_exclusive_zone(w.capa, -1);
        zwlr_layer_surface_v1_set_keyboard_interactivity(w.capa, 0);
    }
    // Margins and size take effect with the next commit; an unchanged place and size are not sent
    // again.
    if (lugar != w.lugar || imagen.size() != w.tamano) {
        zwlr_layer_surface_v1_set_margin(w.capa, margen.y(), 0, 0, margen.x());
        zwlr_layer_surface_v1_set_size(w.capa, static_cast<std::uint32_t>(imagen.width()),
                                       static_cast<std::uint32_t>(imagen.height()));
        w.lugar = lugar;
        w.tamano = imagen.size();
    }
    if (!w.configurada) {
        // The first commit carries no picture; the compositor answers it.
        wl_surface_commit(w.superficie);
        // The roundtrip runs Configurada. If no configure came, the next Mostrar tries again with
        // the same surface.
        if (wl_display_roundtrip(w.display) < 0 || !w.configurada)
            return;
    }
    // Without a buffer, the commit below still applies a new place, and the picture shown before
    // remains.
    if (wl_buffer* buffer = w.Buffer(imagen)) {
        wl_surface_attach(w.superficie, buffer, 0, 0);
        wl_surface_damage(w.superficie, 0, 0, imagen.width(), imagen.height());
    }
    wl_surface_commit(w.superficie);
    wl_display_flush(w.display);
}

void CapaWlroots::Ocultar() {
    wayland_->Quitar();
}

} // namespace zvl
