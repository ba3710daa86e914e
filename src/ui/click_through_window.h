#pragma once

#include <QString>
#include <QWidget>

namespace zvl {

// A window drawn over everything that takes neither clicks nor the focus:
// the crosshair's lines, the outlines, the list of names beside the panel.
// Clicks go through it to the window under it, and the person's window
// keeps the keyboard.
inline constexpr Qt::WindowFlags kVentanaTraspasable =
    Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint |
    Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus;

// Shown without taking the focus; `titulo` names it for the desktop's tools.
inline void PrepararTraspasable(QWidget& ventana, const QString& titulo) {
    ventana.setAttribute(Qt::WA_ShowWithoutActivating);
    ventana.setFocusPolicy(Qt::NoFocus);
    ventana.setWindowTitle(titulo);
}

} // namespace zvl
