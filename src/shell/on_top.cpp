#include "shell/on_top.h"

#include "platform/x11/window_state.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace zvl {

void VentanaOnTop(QWidget* ventana, bool encima) {
    if (!ventana)
        return;
    // Through the native window: QWidget::setWindowFlags would hide it.
    if (QWindow* nativa = ventana->windowHandle())
        nativa->setFlag(Qt::WindowStaysOnTopHint, encima);
    else
        ventana->setWindowFlag(Qt::WindowStaysOnTopHint, encima);
}

void FueraDeLaBarraDeTareas(QWidget* ventana) {
    if (!ventana || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    OmitirEnBarraDeTareas(static_cast<unsigned long>(ventana->winId()));
}

} // namespace zvl
