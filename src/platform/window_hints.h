#pragma once

#include <cstdint>

namespace zvl {

// A top-level window's native handle, as QWidget::winId() gives it.
using VentanaNativa = std::uintptr_t;

// What the program asks the window manager about its own windows: the hints
// of the system its windows live on, which the program's start chooses
// (app/backends.h) and hands to the shell.
class PistasDeVentana {
  public:
    virtual ~PistasDeVentana() = default;

    // Whether the windows live where these hints reach the window manager.
    // Asked first: asking a widget for its native handle creates its native
    // window, which must not happen earlier than it would otherwise.
    virtual bool Posibles() const = 0;

    // Asks the window manager to leave a window out of the taskbar. Call
    // after the native window exists and before it is first shown.
    virtual void OmitirEnBarraDeTareas(VentanaNativa ventana) const = 0;

    // Whether the running window manager draws its minimize and maximize
    // buttons whatever the window asks, unless the window's type takes them
    // away (openbox 3.6).
    virtual bool BotonesSoloPorTipo() const = 0;

    // Asks the window manager for a title bar and a border with no minimize
    // or maximize button, and for the window to be moved but not resized,
    // minimized or maximized; closed too when `cerrar`. Where the buttons
    // follow the window's type alone (BotonesSoloPorTipo), the window becomes
    // a toolbar, the one type such a window manager draws with a close button
    // only, and which taskbars leave out by themselves.
    virtual void SoloTituloYBorde(VentanaNativa ventana, bool cerrar) const = 0;
};

// For a program whose windows live on no system that has such hints.
class SinPistasDeVentana final : public PistasDeVentana {
  public:
    bool Posibles() const override { return false; }
    void OmitirEnBarraDeTareas(VentanaNativa) const override {}
    bool BotonesSoloPorTipo() const override { return false; }
    void SoloTituloYBorde(VentanaNativa, bool) const override {}
};

} // namespace zvl
