/*
 * Turns the toolkit's screens into Monitor values and outlines one monitor with four line windows.
 * The four are made once, in the constructor; afterwards they are moved, shown and hidden, while
 * mostrado_ remembers the rectangle they stand around.
 */
#include "ui/monitor_outline_window.h"

#include "ui/crosshair_lines_window.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace zvl {

namespace {
Monitor MonitorDe(const QScreen& pantalla) {
    // The toolkit keeps a screen's corner where the desktop has it and
    // divides its size by the pixel ratio.
    const QRect area = pantalla.geometry();
    // A screen of 1280x720 with a ratio of 1.5 gives 1920x1080 for the second rectangle, from the
    // same corner.
    const double f = pantalla.devicePixelRatio();
    const QRect escritorio(area.topLeft(), QSize(static_cast<int>(std::lround(area.width() * f)),
                                                 static_cast<int>(std::lround(area.height() * f))));
    return {area, escritorio};
}
} // namespace

std::vector<Monitor> MonitoresPantallas::Monitores() const {
    std::vector<Monitor> monitores;
    const QScreen* principal = QGuiApplication::primaryScreen();
    if (principal)
        monitores.push_back(MonitorDe(*principal));
    // The primary is already in the list, so it is skipped here and appears once.
    for (const QScreen* pantalla : QGuiApplication::screens())
        if (pantalla != principal)
            monitores.push_back(MonitorDe(*pantalla));
    return monitores;
}

ContornoVentanas::ContornoVentanas() {
    for (auto& borde : bordes_) {
        borde = std::make_unique<VentanaLinea>();
        borde->setWindowTitle(QStringLiteral("zvl-contorno"));
        borde->setObjectName(QStringLiteral("contornoMonitor"));
    }
}

ContornoVentanas::~ContornoVentanas() = default;

void ContornoVentanas::Mostrar(const QRect& monitor) {
    // The same rectangle needs no work, unless the borders were hidden in between.
    if (monitor == mostrado_ && bordes_[0]->isVisible())
        return;
    mostrado_ = monitor;
    // As thick as a crosshair line, inside the monitor's edges.
    const int g = LineasCruzVentanas::kGrosor;
    // QRect's right() and bottom() are the last pixel inside, hence the + 1. With a height of 1080
    // from 0 and g at 2, the lower border starts at 1079 - 2 + 1 = 1078 and covers rows 1078 and
    // 1079.
    const std::array<QRect, 4> lugares = {
        QRect(monitor.left(), monitor.top(), monitor.width(), g),
        QRect(monitor.left(), monitor.bottom() - g + 1, monitor.width(), g),
        QRect(monitor.left(), monitor.top(), g, monitor.height()),
        QRect(monitor.right() - g + 1, monitor.top(), g, monitor.height())};
    for (size_t i = 0; i < bordes_.size(); ++i) {
        bordes_[i]->setGeometry(lugares[i]);
        bordes_[i]->show();
        bordes_[i]->raise();
    }
}

void ContornoVentanas::Ocultar() {
    for (auto& borde : bordes_)
        borde->hide();
    mostrado_ = QRect();
}

} // namespace zvl
