#include "shell/on_top.h"

#include "platform/x11/window_state.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace zvl {

namespace {
bool EnX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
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
    if (!ventana || !EnX11())
        return;
    OmitirEnBarraDeTareas(static_cast<unsigned long>(ventana->winId()));
}

void FueraDeLaBarraConAltTab(QWidget* ventana) {
    if (!ventana || !EnX11())
        return;
    // Out of the taskbar is out of openbox's Alt+Tab too; there the window
    // is a toolbar (SoloBarraDeTitulo), which its taskbars leave out anyway.
    if (!BotonesSoloPorTipo())
        OmitirEnBarraDeTareas(static_cast<unsigned long>(ventana->winId()));
}

void SoloBarraDeTitulo(QWidget* ventana, bool cerrar) {
    if (!ventana || !EnX11())
        return;
    SoloTituloYBorde(static_cast<unsigned long>(ventana->winId()), cerrar);
}

} // namespace zvl
