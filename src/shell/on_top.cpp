#include "shell/on_top.h"

#include "platform/window_hints.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace zvl {

namespace {
VentanaNativa Nativa(QWidget* ventana) {
    return static_cast<VentanaNativa>(ventana->winId());
}
} // namespace

void VentanaOnTop(QWidget* ventana, bool encima) {
    if (!ventana)
        return;
    // Through the native window: QWidget::setWindowFlags would hide it.
    if (QWindow* nativa = ventana->windowHandle())
        nativa->setFlag(Qt::WindowStaysOnTopHint, encima);
    else
        ventana->setWindowFlag(Qt::WindowStaysOnTopHint, encima);
}

bool HayVentanaOnTop() {
    const auto ventanas = QApplication::topLevelWidgets();
    return std::any_of(ventanas.begin(), ventanas.end(), [](const QWidget* ventana) {
        // VentanaOnTop sets the flag on the native window alone.
        const QWindow* nativa = ventana->windowHandle();
        const Qt::WindowFlags banderas = nativa ? nativa->flags() : ventana->windowFlags();
        return ventana->isVisible() && (banderas & Qt::WindowStaysOnTopHint);
    });
}

void FueraDeLaBarraDeTareas(QWidget* ventana) {
    if (!ventana || !PistasDeVentanaPosibles())
        return;
    OmitirEnBarraDeTareas(Nativa(ventana));
}

void FueraDeLaBarraConAltTab(QWidget* ventana) {
    if (!ventana || !PistasDeVentanaPosibles())
        return;
    // Out of the taskbar is out of openbox's Alt+Tab too; there the window
    // is a toolbar (SoloBarraDeTitulo), which its taskbars leave out anyway.
    if (!BotonesSoloPorTipo())
        OmitirEnBarraDeTareas(Nativa(ventana));
}

void SoloBarraDeTitulo(QWidget* ventana, bool cerrar) {
    if (!ventana || !PistasDeVentanaPosibles())
        return;
    SoloTituloYBorde(Nativa(ventana), cerrar);
}

} // namespace zvl
