// A Wayland client that prints the pointer events it receives, one a line,
// for the end-to-end tests on headless compositors:
//   observer layer   a full-screen surface on the overlay layer (wlroots)
//   observer window  a full-screen xdg-shell window (any compositor)
//   observer plain   an xdg-shell window that asks for no size (a tiling
//                    compositor gives it the whole workspace)
// Lines: "ready W H", "enter X Y", "leave", "motion X Y T" (T: the event's time, ms),
// "button left|right|N press|release". Coordinates are whole surface pixels.
#define _GNU_SOURCE
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

#include <wayland-client.h>

#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

// Connects to the compositor, gives one surface either a layer or a toplevel role, and then only
// reacts to events until that surface is closed or dispatching fails. A single struct observador
// on main's stack is handed to the listeners, so it must outlive the dispatch loops. Control runs
// from the registry to the seat and from there to the pointer, whose handlers turn events into
// lines on stdout. Separately, configure events set the size and have mostrar draw the surface.
// The first commit must carry no buffer, and drawing starts only once a configure has been
// acknowledged.
#define BTN_LEFT 0x110
#define BTN_RIGHT 0x111

struct observador {
    struct wl_display* display;
    struct wl_compositor* compositor;
    struct wl_shm* shm;
    struct wl_seat* seat;
    struct wl_pointer* pointer;
    struct xdg_wm_base* wm_base;
    struct zwlr_layer_shell_v1* layer_shell;
    struct wl_surface* surface;
    struct wl_buffer* buffer;
    // Starts at 640 by 480 and changes only when a configure brings two usable dimensions, so the
    // buffer never gets a zero side.
    uint32_t ancho, alto;
    // Set after the first mostrar; main waits for it before printing "ready".
    int configurado;
    int cerrado;
    uint32_t color;
};

static void linea(const char* formato, ...) __attribute__((format(printf, 1, 2)));
// Flushes after each line because stdout is block-buffered when it is a pipe or file, and a
// waiting reader would otherwise see events late.
static void linea(const char* formato, ...) {
    va_list args;
    va_start(args, formato);
    vprintf(formato, args);
    va_end(args);
    putchar('\n');
    fflush(stdout);
}

static void puntero_enter(void* data, struct wl_pointer* p, uint32_t serial, struct wl_surface* s,
                          wl_fixed_t x, wl_fixed_t y) {
    (void)data, (void)p, (void)serial, (void)s;
    // Wayland's fixed-point values count 256ths of a pixel and the conversion drops the fraction:
    // a raw 2688 is 10.5 and prints as 10.
    linea("enter %d %d", wl_fixed_to_int(x), wl_fixed_to_int(y));
}
static void puntero_leave(void* data, struct wl_pointer* p, uint32_t serial, struct wl_surface* s) {
    (void)data, (void)p, (void)serial, (void)s;
    linea("leave");
}
static void puntero_motion(void* data, struct wl_pointer* p, uint32_t time, wl_fixed_t x,
                           wl_fixed_t y) {
    (void)data, (void)p;
    linea("motion %d %d %u", wl_fixed_to_int(x), wl_fixed_to_int(y), time);
}
static void puntero_button(void* data, struct wl_pointer* p, uint32_t serial, uint32_t time,
                           uint32_t button, uint32_t state) {
    (void)data, (void)p, (void)serial, (void)time;
    const char* que = state == WL_POINTER_BUTTON_STATE_PRESSED ? "press" : "release";
    // Other buttons keep their raw code in decimal, so 0x112 pressed prints "button 274 press".
    if (button == BTN_LEFT)
        linea("button left %s", que);
    else if (button == BTN_RIGHT)
        linea("button right %s", que);
    else
        linea("button %u %s", button, que);
}
// This handler and the other empty ones must stay in the listener: libwayland aborts the client
// when an event arrives whose entry is NULL.
static void puntero_axis(void* data, struct wl_pointer* p, uint32_t time, uint32_t axis,
                         wl_fixed_t value) {
    (void)data, (void)p, (void)time, (void)axis, (void)value;
}
static void puntero_frame(void* data, struct wl_pointer* p) {
    (void)data, (void)p;
}
static void puntero_axis_source(void* data, struct wl_pointer* p, uint32_t source) {
    (void)data, (void)p, (void)source;
}
static void puntero_axis_stop(void* data, struct wl_pointer* p, uint32_t time, uint32_t axis) {
    (void)data, (void)p, (void)time, (void)axis;
}
static void puntero_axis_discrete(void* data, struct wl_pointer* p, uint32_t axis,
                                  int32_t discrete) {
    (void)data, (void)p, (void)axis, (void)discrete;
}
static const struct wl_pointer_listener oyente_puntero = {
    .enter = puntero_enter,
    .leave = puntero_leave,
    .motion = puntero_motion,
    .button = puntero_button,
    .axis = puntero_axis,
    .frame = puntero_frame,
    .axis_source = puntero_axis_source,
    .axis_stop = puntero_axis_stop,
    .axis_discrete = puntero_axis_discrete,
};

// A headless seat has no pointer until some virtual device exists, so the
// capability may arrive (and go) at any time.
static void asiento_capacidades(void* data, struct wl_seat* seat, uint32_t capacidades) {
    struct observador* o = data;
    const int tiene = (capacidades & WL_SEAT_CAPABILITY_POINTER) != 0;
    // Compares the capability with the pointer already held, so a repeated announcement neither
    // creates a second pointer nor prints a second line.
    if (tiene && !o->pointer) {
        o->pointer = wl_seat_get_pointer(seat);
        wl_pointer_add_listener(o->pointer, &oyente_puntero, o);
        linea("pointer");
    } else if (!tiene && o->pointer) {
        wl_pointer_release(o->pointer);
        // Clearing the field lets a later capability event obtain a fresh pointer.
        o->pointer = NULL;
        linea("nopointer");
    }
}
static void asiento_nombre(void* data, struct wl_seat* seat, const char* nombre) {
    (void)data, (void)seat, (void)nombre;
}
static const struct wl_seat_listener oyente_asiento = {asiento_capacidades, asiento_nombre};

static void wm_ping(void* data, struct xdg_wm_base* wm, uint32_t serial) {
    (void)data;
    // A client that leaves pings unanswered may be treated as unresponsive by the compositor.
    xdg_wm_base_pong(wm, serial);
}
static const struct xdg_wm_base_listener oyente_wm = {wm_ping};

static void registro_global(void* data, struct wl_registry* r, uint32_t nombre,
                            const char* interfaz, uint32_t version) {
    // Runs once per announced global; an interface that never appears leaves its field NULL, which
    // main tests. Only the first seat is kept.
    struct observador* o = data;
    if (strcmp(interfaz, wl_compositor_interface.name) == 0)
        o->compositor = wl_registry_bind(r, nombre, &wl_compositor_interface, 4);
    else if (strcmp(interfaz, wl_shm_interface.name) == 0)
        o->shm = wl_registry_bind(r, nombre, &wl_shm_interface, 1);
    else if (strcmp(interfaz, wl_seat_interface.name) == 0 && !o->seat) {
        // Takes the lower of the two versions: an offer of 3 binds 3, an offer of 7 binds 5.
        // Asking for more than is offered is a protocol error, and going above 5 could bring
        // pointer events that oyente_puntero has no entry for.
        o->seat = wl_registry_bind(r, nombre, &wl_seat_interface, version < 5 ? version : 5);
        wl_seat_add_listener(o->seat, &oyente_asiento, o);
    } else if (strcmp(interfaz, xdg_wm_base_interface.name) == 0) {
        o->wm_base = wl_registry_bind(r, nombre, &xdg_wm_base_interface, 1);
        xdg_wm_base_add_listener(o->wm_base, &oyente_wm, o);
    } else if (strcmp(interfaz, zwlr_layer_shell_v1_interface.name) == 0)
        o->layer_shell = wl_registry_bind(r, nombre, &zwlr_layer_shell_v1_interface, 1);
}
static void registro_quitado(void* data, struct wl_registry* r, uint32_t nombre) {
    (void)data, (void)r, (void)nombre;
}
static const struct wl_registry_listener oyente_registro = {registro_global, registro_quitado};

// One plain-coloured buffer of the configured size.
static struct wl_buffer* crear_buffer(struct observador* o) {
    // Four bytes per pixel: 640 by 480 gives a stride of 2560 and a size of 1228800 bytes.
    const uint32_t paso = o->ancho * 4;
    const size_t tamano = (size_t)paso * o->alto;
    const int fd = memfd_create("zvl-observer", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, (off_t)tamano) != 0)
        return NULL;
    // The mapping is shared so that the pixels written here reach the memory file the compositor
    // reads.
    uint32_t* pixeles = mmap(NULL, tamano, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixeles == MAP_FAILED) {
        close(fd);
        return NULL;
    }
    for (size_t i = 0; i < tamano / 4; ++i)
        pixeles[i] = o->color;
    munmap(pixeles, tamano);
    struct wl_shm_pool* pool = wl_shm_create_pool(o->shm, fd, (int32_t)tamano);
    struct wl_buffer* b = wl_shm_pool_create_buffer(pool, 0, (int32_t)o->ancho, (int32_t)o->alto,
                                                    (int32_t)paso, WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory alive, and libwayland duplicates the descriptor when it
    // queues the request, so pool and descriptor can both go now.
    wl_shm_pool_destroy(pool);
    close(fd);
    return b;
}

// Runs on every configure and builds a new buffer each time, since the size may have changed.
// Attach and damage are only pending state until the commit applies them together.
static void mostrar(struct observador* o) {
    if (o->buffer)
        wl_buffer_destroy(o->buffer);
    o->buffer = crear_buffer(o);
    wl_surface_attach(o->surface, o->buffer, 0, 0);
    wl_surface_damage(o->surface, 0, 0, (int32_t)o->ancho, (int32_t)o->alto);
    wl_surface_commit(o->surface);
}

static void capa_configure(void* data, struct zwlr_layer_surface_v1* capa, uint32_t serial,
                           uint32_t ancho, uint32_t alto) {
    struct observador* o = data;
    // The acknowledgement must precede the commit inside mostrar, which is then taken as the
    // answer to this configure.
    zwlr_layer_surface_v1_ack_configure(capa, serial);
    // A zero dimension leaves the choice to the client, so the previous size stays.
    if (ancho && alto) {
        o->ancho = ancho;
        o->alto = alto;
    }
    mostrar(o);
    o->configurado = 1;
}
static void capa_closed(void* data, struct zwlr_layer_surface_v1* capa) {
    (void)capa;
    ((struct observador*)data)->cerrado = 1;
}
static const struct zwlr_layer_surface_v1_listener oyente_capa = {capa_configure, capa_closed};

static void superficie_configure(void* data, struct xdg_surface* s, uint32_t serial) {
    struct observador* o = data;
    // This event closes a configure sequence: ventana_configure has already stored any new size,
    // so mostrar draws with it.
    xdg_surface_ack_configure(s, serial);
    mostrar(o);
    o->configurado = 1;
}
static const struct xdg_surface_listener oyente_superficie = {superficie_configure};

static void ventana_configure(void* data, struct xdg_toplevel* t, int32_t ancho, int32_t alto,
                              struct wl_array* estados) {
    struct observador* o = data;
    (void)t, (void)estados;
    // Zero means the client may choose; a plain window given no size therefore stays at 640 by
    // 480.
    if (ancho > 0 && alto > 0) {
        o->ancho = (uint32_t)ancho;
        o->alto = (uint32_t)alto;
    }
}
static void ventana_close(void* data, struct xdg_toplevel* t) {
    (void)t;
    ((struct observador*)data)->cerrado = 1;
}
static const struct xdg_toplevel_listener oyente_ventana = {
    .configure = ventana_configure,
    .close = ventana_close,
};

int main(int argc, char** argv) {
    // Any other argument, or none, selects the plain window.
    const int capa = argc > 1 && strcmp(argv[1], "layer") == 0;
    const int completa = argc > 1 && strcmp(argv[1], "window") == 0;
    struct observador o = {0};
    o.ancho = 640;
    o.alto = 480;
    o.color = capa ? 0xff3060a0 : 0xff40a040;
    o.display = wl_display_connect(NULL);
    if (!o.display) {
        fprintf(stderr, "observer: no Wayland display\n");
        return 1;
    }
    struct wl_registry* registro = wl_display_get_registry(o.display);
    wl_registry_add_listener(registro, &oyente_registro, &o);
    // Once this returns, the globals that existed at connection have been through registro_global,
    // so the NULL checks below are meaningful.
    wl_display_roundtrip(o.display);
    if (!o.compositor || !o.shm || !o.seat || (capa ? !o.layer_shell : !o.wm_base)) {
        fprintf(stderr, "observer: the compositor lacks an interface this mode needs\n");
        return 1;
    }
    o.surface = wl_compositor_create_surface(o.compositor);
    if (capa) {
        struct zwlr_layer_surface_v1* s = zwlr_layer_shell_v1_get_layer_surface(
            o.layer_shell, o.surface, NULL, ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "zvl-observer");
        // No size is requested, which the protocol allows only when opposite edges are anchored;
        // the compositor then supplies the dimensions in the configure.
        zwlr_layer_surface_v1_set_anchor(
            s, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                   ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
        // With -1 the surface ignores the space reserved by panels and reaches the true screen
        // edges.
        zwlr_layer_surface_v1_set_exclusive_zone(s, -1);
        zwlr_layer_surface_v1_add_listener(s, &oyente_capa, &o);
    } else {
        struct xdg_surface* s = xdg_wm_base_get_xdg_surface(o.wm_base, o.surface);
        xdg_surface_add_listener(s, &oyente_superficie, &o);
        struct xdg_toplevel* t = xdg_surface_get_toplevel(s);
        xdg_toplevel_add_listener(t, &oyente_ventana, &o);
        xdg_toplevel_set_title(t, "zvl-observer");
        xdg_toplevel_set_app_id(t, "zvl-observer");
        if (completa)
            xdg_toplevel_set_fullscreen(t, NULL);
    }
    // This commit, without a buffer, asks for the first configure; attaching one earlier would be
    // a protocol error.
    wl_surface_commit(o.surface);
    while (!o.configurado && wl_display_dispatch(o.display) >= 0) {
    }
    // Waits until the compositor has processed the commit made by mostrar, so "ready" is not
    // printed ahead of it. Pointer lines may still come before "ready".
    wl_display_roundtrip(o.display);
    linea("ready %u %u", o.ancho, o.alto);
    // Blocks between events and ends on a close request or a lost connection; both exit with 0.
    while (!o.cerrado && wl_display_dispatch(o.display) >= 0) {
    }
    return 0;
}
