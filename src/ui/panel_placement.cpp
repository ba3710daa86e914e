#include "ui/panel_placement.h"

#include "engine/monitor_layout.h"
#include "platform/window_placer.h"
#include "ui/arrow_panel_window.h"
#include "ui/monitor_outline_window.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <array>

namespace zvl {

namespace {
// From the show: the desktop usually knows the window by the second try.
constexpr std::array kEsperasMs = {0, 50, 150, 400, 1000};
} // namespace

QRect MonitorDelPanel(int numero, const std::vector<QRect>& monitores) {
    if (monitores.empty())
        return QRect(0, 0, 1024, 768);
    if (numero < 1 || numero > static_cast<int>(monitores.size()))
        return monitores.front();
    std::vector<QRect> orden = monitores;
    std::stable_sort(orden.begin(), orden.end(), [](const QRect& a, const QRect& b) {
        return a.left() != b.left() ? a.left() < b.left() : a.top() < b.top();
    });
    return orden[static_cast<size_t>(numero - 1)];
}

QRect MonitorDelPanel(int numero) {
    std::vector<QRect> areas;
    for (const Monitor& m : MonitoresPantallas().Monitores())
        areas.push_back(m.area);
    return MonitorDelPanel(numero, areas);
}

QPoint LugarEnMonitor(int posicionVentana, QPoint lugar, const QRect& monitor) {
    const bool enMonitor = posicionVentana >= 1 && posicionVentana <= 5;
    return enMonitor ? lugar + monitor.topLeft() : lugar;
}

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
    // The desktop places in its own pixels, which a scaled toolkit's are
    // not.
    const Punto enEscritorio = AEscritorio(MonitoresPantallas().Monitores(), lugar_);
    if (colocador_.Colocar(ventana_->winId(), QPoint(enEscritorio.x, enEscritorio.y))) {
        pendientes_ = 0;
        return;
    }
    if (pendientes_ > 0)
        QTimer::singleShot(kEsperasMs[hechos + 1] - kEsperasMs[hechos], this,
                           &ColocacionPanel::Intentar);
}

} // namespace zvl
