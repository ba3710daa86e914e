#pragma once

class QWidget;

namespace zvl {

// Keeps a window above all others (or lets it go back among them) without
// moving, resizing or re-showing it.
void VentanaOnTop(QWidget* ventana, bool encima);

// Keeps a window out of the taskbar; call before it is first shown.
void FueraDeLaBarraDeTareas(QWidget* ventana);

} // namespace zvl
