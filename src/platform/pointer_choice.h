#pragma once

#include <QString>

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

// The value of the key `Puntero` in the group `Programa` of zvl.ini that lets
// the program choose by itself.
inline constexpr const char* kPunteroAutomatico = "automatico";

// The backends to try, in order, until one works. `ajuste` is the key
// `Puntero`: "automatico" (or empty, or a value it does not know) chooses
// from the session; "x11", "wlroots", "gnome", "kwin" or "uinput" forces
// that one alone. uinput comes last everywhere: it works on any desktop but
// cannot know where another mouse left the pointer.
std::vector<ModoPuntero> OrdenPunteros(const EntornoSesion& entorno, const QString& ajuste);

// Whether `ajuste` is one of the values the key `Puntero` knows.
bool AjustePunteroConocido(const QString& ajuste);

// The name the key `Puntero` uses for a backend.
QString NombreModoPuntero(ModoPuntero modo);

} // namespace zvl
