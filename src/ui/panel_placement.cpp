/*
 * Works out which monitor the arrow panel belongs on and where its top-left goes, then keeps
 * asking the desktop's placer to put it there. The geometry functions compute over a list of
 * monitor rectangles whose first entry counts as the primary. ColocacionPanel watches the
 * application's events: a show or an EventoPanelRecolocado starts a round of tries for the place
 * the window has at that moment, and one try schedules the next by timer.
 */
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
#include <limits>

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
    // The sort needs a copy, since the given order says which monitor is primary. With the primary
    // at x = 0 and another at x = -1280, number 1 gives the one at -1280 and number 2 the primary.
    std::vector<QRect> orden = monitores;
    std::stable_sort(orden.begin(), orden.end(), [](const QRect& a, const QRect& b) {
        return a.left() != b.left() ? a.left() < b.left() : a.top() < b.top();
    });
    return orden[static_cast<size_t>(numero - 1)];
}

std::vector<QRect> AreasDeLosMonitores() {
    std::vector<QRect> areas;
    for (const Monitor& m : MonitoresPantallas().Monitores())
        areas.push_back(m.area);
    return areas;
}

QRect MonitorDelPanel(int numero) {
    return MonitorDelPanel(numero, AreasDeLosMonitores());
}

bool LugarDeMonitor(int posicionVentana) {
    return posicionVentana >= 1 && posicionVentana <= 5;
}

QPoint LugarEnMonitor(int posicionVentana, QPoint lugar, const QRect& monitor) {
    return LugarDeMonitor(posicionVentana) ? lugar + monitor.topLeft() : lugar;
}

namespace {
long long AreaComun(const QRect& a, const QRect& b) {
    const QRect comun = a.intersected(b);
    // Widened before multiplying, so the product of two int sides cannot overflow.
    return comun.isEmpty() ? 0 : static_cast<long long>(comun.width()) * comun.height();
}

long long DistanciaCuadrada(const QRect& monitor, QPoint p) {
    // Clamping gives the monitor's nearest pixel, so the distance is 0 along an axis where the
    // point lies within it. For a monitor spanning 0 to 1919 and p.x() = 2000, dx is 2000 - 1919 =
    // 81.
    const long long dx = p.x() - std::clamp(p.x(), monitor.left(), monitor.right());
    const long long dy = p.y() - std::clamp(p.y(), monitor.top(), monitor.bottom());
    return dx * dx + dy * dy;
}

// The monitor a frame belongs to: the one it overlaps most, else the one
// nearest its centre.
const QRect* MonitorDelMarco(const QRect& marco, const std::vector<QRect>& monitores) {
    const QRect* mejor = nullptr;
    long long comun = 0;
    // The comparison is strict, so on a tie the earlier monitor in the list wins.
    for (const QRect& m : monitores)
        if (const long long a = AreaComun(marco, m); a > comun) {
            comun = a;
            mejor = &m;
        }
    if (mejor)
        return mejor;
    long long distancia = std::numeric_limits<long long>::max();
    for (const QRect& m : monitores)
        if (const long long d = DistanciaCuadrada(m, marco.center()); d < distancia) {
            distancia = d;
            mejor = &m;
        }
    return mejor;
}

int DentroDelTramo(int inicio, int largo, int tramoInicio, int tramoLargo) {
    // With a stretch of 1920 from 0, a window 300 long at 1800 moves back to 1620. One 2000 long
    // would give -80, and the outer max brings it to 0: the order of min and max is what favours
    // the start.
    return std::max(tramoInicio, std::min(inicio, tramoInicio + tramoLargo - largo));
}
} // namespace

QPoint DentroDeUnMonitor(const QRect& marco, const std::vector<QRect>& monitores) {
    for (const QRect& m : monitores)
        if (m.contains(marco))
            return marco.topLeft();
    const QRect* monitor = MonitorDelMarco(marco, monitores);
    if (!monitor)
        return marco.topLeft();
    return {DentroDelTramo(marco.x(), marco.width(), monitor->x(), monitor->width()),
            DentroDelTramo(marco.y(), marco.height(), monitor->y(), monitor->height())};
}

QEvent::Type EventoPanelRecolocado::Tipo() {
    // Registered once, on the first call; sender and filter must compare against this same number.
    static const auto tipo = static_cast<QEvent::Type>(QEvent::registerEventType());
    return tipo;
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
    // Runs for events of the whole application, so the cheap type test comes before the cast.
    // Returning false lets the event go on to its receiver.
    if (evento->type() != QEvent::Show && evento->type() != EventoPanelRecolocado::Tipo())
        return false;
    if (auto* ventana = qobject_cast<VentanaFlechas*>(objeto))
        Empezar(ventana, evento->type() != QEvent::Show);
    return false;
}

void ColocacionPanel::Empezar(VentanaFlechas* ventana, bool todos) {
    // Before the desktop has placed it, the window is where the program put
    // it: that is the place to keep.
    ventana_ = ventana;
    lugar_ = ventana->geometry().topLeft();
    pendientes_ = static_cast<int>(kEsperasMs.size());
    todos_ = todos;
    QTimer::singleShot(kEsperasMs.front(), this, &ColocacionPanel::Intentar);
}

void ColocacionPanel::Intentar() {
    // The guarded pointer turns null if the panel is destroyed. A hidden panel ends the round too,
    // and its next show starts another.
    if (pendientes_ <= 0 || !ventana_ || !ventana_->isVisible())
        return;
    const auto hechos = kEsperasMs.size() - static_cast<size_t>(pendientes_);
    --pendientes_;
    // The desktop places in its own pixels, which a scaled toolkit's are
    // not.
    const Punto enEscritorio = AEscritorio(MonitoresPantallas().Monitores(), lugar_);
    if (colocador_.Colocar(ventana_->winId(), QPoint(enEscritorio.x, enEscritorio.y)) && !todos_) {
        pendientes_ = 0;
        return;
    }
    // The table counts from the start of the round, so the waits are differences: 50, 100, 250 and
    // 600 ms. The fifth try leaves pendientes_ at 0 and schedules nothing, which keeps hechos + 1
    // inside the table.
    if (pendientes_ > 0)
        QTimer::singleShot(kEsperasMs[hechos + 1] - kEsperasMs[hechos], this,
                           &ColocacionPanel::Intentar);
}

} // namespace zvl
