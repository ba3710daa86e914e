#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace zvl {

// The ways this program knows to drive a desktop's pointer.
enum class ModoPuntero { X11, Wlroots, Gnome, Kwin, Uinput };

// What the session's environment says about the desktop.
struct EntornoSesion {
    QString waylandDisplay; // WAYLAND_DISPLAY
    QString tipoSesion;     // XDG_SESSION_TYPE
    QString escritorio;     // XDG_CURRENT_DESKTOP, names separated by ':'
};

EntornoSesion EntornoDeEsteProceso();

// On a Wayland session XTest reaches only the programs under XWayland, so it
// must never be chosen there by itself.
bool SesionWayland(const EntornoSesion& entorno);

// The backends to try, in order, until one works. `forzado` is the backend
// zvl.ini's `Puntero` names, alone; without one the program chooses from the
// session. uinput comes last everywhere: it works on any desktop but cannot
// know where another mouse left the pointer.
std::vector<ModoPuntero> OrdenPunteros(const EntornoSesion& entorno,
                                       std::optional<ModoPuntero> forzado);

} // namespace zvl
