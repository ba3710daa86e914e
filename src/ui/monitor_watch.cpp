/*
 * Turns bursts of screen signals into single notices. Each signal restarts a single-shot timer;
 * when it runs out, the layout is read again and compared with the last one seen, and a difference
 * goes first to the callback and then out as a signal.
 */
#include "ui/monitor_watch.h"

#include "ui/monitor_outline_window.h"

#include <QGuiApplication>
#include <QScreen>

#include <utility>

namespace zvl {

VigiaMonitores::VigiaMonitores(std::function<void()> alCambiar,
                               std::function<std::vector<Monitor>()> leer, QObject* padre)
    : QObject(padre), alCambiar_(std::move(alCambiar)), leer_(std::move(leer)) {
    if (!leer_)
        leer_ = [] { return MonitoresPantallas().Monitores(); };
    visto_ = leer_();
    calma_.setSingleShot(true);
    calma_.setInterval(kCalmaMs);
    connect(&calma_, &QTimer::timeout, this, &VigiaMonitores::TickCalma);
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // Without a GUI application there are no screens to follow, but Senal() and TickCalma() still
    // work when called directly.
    if (!app)
        return;
    connect(app, &QGuiApplication::screenAdded, this, [this](QScreen* pantalla) {
        Vigilar(pantalla);
        Senal();
    });
    connect(app, &QGuiApplication::screenRemoved, this, &VigiaMonitores::Senal);
    connect(app, &QGuiApplication::primaryScreenChanged, this, &VigiaMonitores::Senal);
    for (QScreen* pantalla : QGuiApplication::screens())
        Vigilar(pantalla);
}

void VigiaMonitores::Vigilar(QScreen* pantalla) {
    // A new resolution or scale changes the screen's geometry as a new
    // place does.
    connect(pantalla, &QScreen::geometryChanged, this, &VigiaMonitores::Senal);
}

void VigiaMonitores::Senal() {
    // Starting a running QTimer restarts it: signals at 0, 150 and 300 ms give one tick, at 500
    // ms.
    calma_.start();
}

void VigiaMonitores::TickCalma() {
    calma_.stop();
    std::vector<Monitor> ahora = leer_();
    if (ahora == visto_)
        return;
    // Stored before anyone is told, so that a listener asking Monitores() gets the new layout.
    visto_ = std::move(ahora);
    if (alCambiar_)
        alCambiar_();
    emit cambiaron();
}

} // namespace zvl
