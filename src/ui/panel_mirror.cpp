#include "ui/panel_mirror.h"

#include "platform/overlay.h"
#include "ui/arrow_panel_window.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace zvl {

EspejoPanel::EspejoPanel(CapaEncima& capa) : capa_(capa) {
    // The panel comes and goes with the main window's choices: it is found by
    // its events rather than handed over.
    qApp->installEventFilter(this);
}

EspejoPanel::~EspejoPanel() {
    qApp->removeEventFilter(this);
}

bool EspejoPanel::eventFilter(QObject* objeto, QEvent* evento) {
    if (copiando_ || !objeto->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(objeto);
    auto* ventana = qobject_cast<VentanaFlechas*>(widget->window());
    if (!ventana)
        return false;
    switch (evento->type()) {
    case QEvent::Paint:
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        Programar(ventana);
        break;
    case QEvent::Hide:
        if (widget == ventana) {
            capa_.Ocultar();
            ventana_ = nullptr;
        } else {
            Programar(ventana);
        }
        break;
    default:
        break;
    }
    return false;
}

// After the panel's own painting, on the loop's next pass: several changes
// of one tick make one copy.
void EspejoPanel::Programar(VentanaFlechas* ventana) {
    ventana_ = ventana;
    if (programado_)
        return;
    programado_ = true;
    QTimer::singleShot(0, this, &EspejoPanel::Copiar);
}

void EspejoPanel::Copiar() {
    programado_ = false;
    if (!ventana_ || !ventana_->isVisible())
        return;
    copiando_ = true; // grabbing paints the panel again
    const QImage imagen = ventana_->grab().toImage();
    copiando_ = false;
    capa_.Mostrar(imagen, ventana_->mapToGlobal(QPoint(0, 0)));
}

} // namespace zvl
