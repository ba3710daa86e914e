/*
 * Marks a place on the screen with two thin click-through windows, one vertical and one
 * horizontal. `PantallaDe` gives a screen rectangle of the kind `Mostrar` takes, and `Mostrar`
 * turns each coordinate it gets into a line across that rectangle. `Poner` then applies the
 * result, touching a window only where something changes.
 */
#include "ui/crosshair_lines_window.h"

#include "ui/click_through_window.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace zvl {

VentanaLinea::VentanaLinea() : QWidget(nullptr, kVentanaTraspasable) {
    PrepararTraspasable(*this, QStringLiteral("zvl-linea"));
}

void VentanaLinea::paintEvent(QPaintEvent*) {
    // Yellow edged in black shows on light and dark alike.
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.fillRect(rect().adjusted(1, 1, -1, -1), QColor(255, 220, 0));
}

LineasCruzVentanas::LineasCruzVentanas()
    : vertical_(std::make_unique<VentanaLinea>()), horizontal_(std::make_unique<VentanaLinea>()) {
    vertical_->setObjectName(QStringLiteral("lineaVertical"));
    horizontal_->setObjectName(QStringLiteral("lineaHorizontal"));
}

LineasCruzVentanas::~LineasCruzVentanas() = default;

QRect LineasCruzVentanas::PantallaDe(std::optional<Punto> puntero) const {
    QScreen* pantalla =
        puntero ? QGuiApplication::screenAt(QPoint(puntero->x, puntero->y)) : nullptr;
    // Also reached when the pointer lies in a gap between screens, where `screenAt` gives null.
    if (!pantalla)
        pantalla = QGuiApplication::primaryScreen();
    return pantalla ? pantalla->geometry() : QRect(0, 0, 1024, 768);
}

void LineasCruzVentanas::Poner(VentanaLinea& linea, const QRect& lugar, bool visible) {
    if (!visible) {
        if (linea.isVisible())
            linea.hide();
        return;
    }
    // Moved before it is shown, so a hidden line does not flash at its old place.
    if (linea.geometry() != lugar)
        linea.setGeometry(lugar);
    if (!linea.isVisible()) {
        linea.show();
        linea.raise();
    }
}

void LineasCruzVentanas::Mostrar(const QRect& pantalla, std::optional<int> x,
                                 std::optional<int> y) {
    // The line's middle pixel is the place it marks.
    const int mitad = kGrosor / 2;
    // A missing coordinate hides its line; the 0 only fills a rectangle that `Poner` then ignores.
    Poner(*vertical_, QRect(x.value_or(0) - mitad, pantalla.top(), kGrosor, pantalla.height()),
          x.has_value());
    Poner(*horizontal_, QRect(pantalla.left(), y.value_or(0) - mitad, pantalla.width(), kGrosor),
          y.has_value());
}

void LineasCruzVentanas::Ocultar() {
    vertical_->hide();
    horizontal_->hide();
}

} // namespace zvl
