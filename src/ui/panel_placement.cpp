#include "ui/panel_placement.h"

#include "platform/window_placer.h"
#include "ui/arrow_panel_window.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <array>

namespace zvl {

namespace {
// From the show: the desktop usually knows the window by the second try.
constexpr std::array kEsperasMs = {0, 50, 150, 400, 1000};
} // namespace

ColocacionPanel::ColocacionPanel(ColocadorVentanas& colocador) : colocador_(colocador) {
    // The panel comes and goes with the main window's choices: it is found
    // by its events rather than handed over.
    qApp->installEventFilter(this);
}

ColocacionPanel::~ColocacionPanel() {
    qApp->removeEventFilter(this);
}

bool ColocacionPanel::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::Show)
        return false;
    auto* ventana = qobject_cast<VentanaFlechas*>(objeto);
    if (!ventana)
        return false;
    // Before the desktop has placed it, the window is where the program put
    // it: that is the place to keep.
    ventana_ = ventana;
    lugar_ = ventana->geometry().topLeft();
    pendientes_ = static_cast<int>(kEsperasMs.size());
    QTimer::singleShot(kEsperasMs.front(), this, &ColocacionPanel::Intentar);
    return false;
}

void ColocacionPanel::Intentar() {
    if (pendientes_ <= 0 || !ventana_ || !ventana_->isVisible())
        return;
    const auto hechos = kEsperasMs.size() - static_cast<size_t>(pendientes_);
    --pendientes_;
    if (colocador_.Colocar(ventana_->winId(), lugar_)) {
        pendientes_ = 0;
        return;
    }
    if (pendientes_ > 0)
        QTimer::singleShot(kEsperasMs[hechos + 1] - kEsperasMs[hechos], this,
                           &ColocacionPanel::Intentar);
}

} // namespace zvl
