#pragma once

#include <memory>

class QCoreApplication;
class QWidget;

namespace zvl {

class PistasDeVentana;

// Hands the windows of `app` the window manager's hints of the system they
// live on, kept as long as `app`; hints handed before give way. Until then
// (the tests' windows) the functions below ask the window manager nothing.
void InstalarPistasDeVentana(QCoreApplication& app, std::unique_ptr<PistasDeVentana> pistas);

// Keeps a window above all others (or lets it go back among them) without
// moving, resizing or re-showing it.
void VentanaOnTop(QWidget* ventana, bool encima);

// Whether a window of this program is shown above all others; a box opened
// then must be kept above too, or it opens under that window.
bool HayVentanaOnTop();

// Keeps a window out of the taskbar; call before it is first shown.
void FueraDeLaBarraDeTareas(QWidget* ventana);

// Keeps a window out of the taskbar while the window manager's window
// switcher (Alt+Tab) still reaches it; call before every showing, with
// SoloBarraDeTitulo.
void FueraDeLaBarraConAltTab(QWidget* ventana);

// A title bar and a border without minimize or maximize buttons; the window
// may be closed only when `cerrar` (openbox keeps its close button anyway).
// Qt writes its own hints whenever the window's flags change (VentanaOnTop
// too) and window managers forget a hidden window's: call before every
// showing and after such a change.
void SoloBarraDeTitulo(QWidget* ventana, bool cerrar);

} // namespace zvl
