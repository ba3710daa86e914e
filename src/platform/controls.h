#pragma once

#include <QRect>
#include <QString>

#include <vector>

namespace zvl {

// What a person acts on in a window, as the desktop's accessibility tree
// tells it. Only these kinds are read: the rest of the tree (labels, panes,
// pictures) is never a target.
enum class RolControl {
    Boton,       // push button, and a button that opens a menu
    Alternar,    // toggle button
    Casilla,     // check box
    Opcion,      // radio button
    Menu,        // a menu, as in a menu bar
    EntradaMenu, // a menu entry, plain, check or radio
    Enlace,
    Pestana, // the tab of a page
    EntradaLista,
    EntradaArbol,
    Combo,
    Texto, // a field the person can type in
    Deslizador,
};

// One control of the active window.
struct Control {
    QString nombre;
    RolControl rol = RolControl::Boton;
    // On the desktop, in the desktop's pixels; meaningful only where
    // `posicionFiable` is set.
    QRect rect;
    // False where the toolkit cannot tell where its window is on the desktop
    // (a Wayland session: GTK 4 puts every control at 0,0, Qt measures from
    // the window): the control can then be chosen by name only and acted on
    // through `FuenteControles::Accionar`.
    bool posicionFiable = true;
    // Names the control for `FuenteControles::Accionar` until the next read.
    int id = -1;

    friend bool operator==(const Control&, const Control&) = default;
};

struct LecturaControles {
    std::vector<Control> controles;
    // False when the read stopped at its time or node limit: the controls
    // found so far are still right, only some may be missing.
    bool completa = true;
    // False when no window had the focus, or the accessibility bus was not
    // there to ask.
    bool hayVentana = false;
    double milisegundos = 0;
};

// Reads the actionable controls of the window that has the focus. The engine
// sees only this; the accessibility library stays in its backend.
class FuenteControles {
  public:
    virtual ~FuenteControles() = default;
    // The showing, visible, sensitive controls of the focused window, each
    // once; where positions can be trusted, only those inside the window and
    // on one of `pantallas`.
    virtual LecturaControles Leer(const std::vector<QRect>& pantallas) = 0;
    // Performs the default action of the control `id` of the last read
    // (press a button, open a menu, focus a field); false when it is gone.
    virtual bool Accionar(int id) = 0;
};

// The desktop's accessibility switch, the one screen readers turn on:
// toolkits expose their controls only while it is on. Held on, it is put
// back as it was when released.
class AccesibilidadEscritorio {
  public:
    virtual ~AccesibilidadEscritorio() = default;
    // Turns it on, remembering whether it was; false when the session has no
    // accessibility bus.
    virtual bool Encender() = 0;
    // Turns it back off, only if it was off before `Encender`.
    virtual void Restaurar() = 0;
};

} // namespace zvl
