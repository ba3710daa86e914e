#include "ui/focus_return.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace zvl {

namespace {
// A box or window the person works in; not a list's popup or a tooltip,
// whose opener keeps the focus by itself.
bool EsVentanaDeTrabajo(const QWidget& ventana) {
    const Qt::WindowType tipo = ventana.windowType();
    return ventana.isWindow() && (tipo == Qt::Window || tipo == Qt::Dialog || tipo == Qt::Tool);
}
} // namespace

bool RetornoDeFoco::eventFilter(QObject* objeto, QEvent* evento) {
    // A spontaneous hide is the window manager's (minimized, another desktop).
    if (evento->type() != QEvent::Hide || evento->spontaneous())
        return false;
    auto* ventana = qobject_cast<QWidget*>(objeto);
    if (!ventana || !EsVentanaDeTrabajo(*ventana) || !ventana->parentWidget())
        return false;
    // A box closing while the person works in another program leaves that
    // program alone.
    if (QGuiApplication::applicationState() != Qt::ApplicationActive)
        return false;
    QWidget* abridor = ventana->parentWidget()->window();
    // Once the box is gone: while it is still mapped, the window manager
    // would send the focus back to it, the opener's modal child.
    QTimer::singleShot(0, abridor, [abridor] {
        // Another window shown meanwhile (the next box) keeps the focus; a
        // hidden one still named active is the box that just closed.
        const QWidget* activa = QApplication::activeWindow();
        if (!abridor->isVisible() || (activa && activa->isVisible()))
            return;
        abridor->raise();
        abridor->activateWindow();
    });
    return false;
}

} // namespace zvl
