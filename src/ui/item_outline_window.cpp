/*
 * Shows rectangles as hollow frames, using a pool of windows that grows on demand and is reused.
 * Mostrar matches windows to rectangles by index and hides the surplus; Enmarcar places each one
 * and cuts its hole, and paintEvent colours the ring left over. Mostrar passes Enmarcar the same
 * kGrosor that paintEvent draws with, which keeps the inner edge on the hole.
 */
#include "ui/item_outline_window.h"

#include "ui/click_through_window.h"

#include <QPainter>
#include <QRegion>

namespace zvl {

VentanaContorno::VentanaContorno() : QWidget(nullptr, kVentanaTraspasable) {
    PrepararTraspasable(*this, QStringLiteral("zvl-contorno"));
}

void VentanaContorno::Enmarcar(const QRect& rect, int grosor) {
    const QRect fuera = rect.adjusted(-grosor, -grosor, grosor, grosor);
    if (geometry() != fuera)
        setGeometry(fuera);
    // Shaped, not translucent: a desktop without a compositor shows the
    // control through the hole all the same.
    const QRect todo(QPoint(0, 0), fuera.size());
    // The mask is in window coordinates: a 100x40 control with grosor 5 gives a 110x50 window with
    // a 100x40 hole at (5, 5).
    setMask(QRegion(todo).subtracted(QRegion(todo.adjusted(grosor, grosor, -grosor, -grosor))));
}

void VentanaContorno::paintEvent(QPaintEvent*) {
    // Yellow edged in black, like the crosshair's lines.
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.fillRect(rect().adjusted(1, 1, -1, -1), QColor(255, 220, 0));
    const int g = ContornosElementosVentanas::kGrosor;
    p.setPen(Qt::black);
    // A one-pixel pen makes drawRect cover one pixel more than the rectangle's width. In a
    // 110-wide window the lines fall on columns 4 and 105, just outside the hole at 5 to 104.
    p.drawRect(rect().adjusted(g - 1, g - 1, -g, -g));
}

ContornosElementosVentanas::ContornosElementosVentanas() = default;
ContornosElementosVentanas::~ContornosElementosVentanas() = default;

void ContornosElementosVentanas::Mostrar(const std::vector<QRect>& rects) {
    while (ventanas_.size() < rects.size()) {
        ventanas_.push_back(std::make_unique<VentanaContorno>());
        ventanas_.back()->setObjectName(QStringLiteral("contorno%1").arg(ventanas_.size()));
    }
    for (size_t i = 0; i < ventanas_.size(); ++i) {
        VentanaContorno& v = *ventanas_[i];
        if (i >= rects.size()) {
            if (v.isVisible())
                v.hide();
            continue;
        }
        v.Enmarcar(rects[i], kGrosor);
        if (!v.isVisible()) {
            v.show();
            v.raise();
        }
    }
}

void ContornosElementosVentanas::Ocultar() {
    for (const auto& v : ventanas_)
        v->hide();
}

} // namespace zvl
