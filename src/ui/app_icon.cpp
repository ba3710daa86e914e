#include "ui/app_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace zvl {

QImage DibujarIcono(int lado) {
    QImage p(lado, lado, QImage::Format_ARGB32_Premultiplied);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.scale(lado / 64.0, lado / 64.0);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(QColor(0, 0, 192));
    pintor.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    QPainterPath flecha;
    flecha.moveTo(20, 10);
    flecha.lineTo(20, 50);
    flecha.lineTo(30, 41);
    flecha.lineTo(37, 55);
    flecha.lineTo(44, 52);
    flecha.lineTo(37, 38);
    flecha.lineTo(50, 37);
    flecha.closeSubpath();
    pintor.setBrush(Qt::white);
    pintor.setPen(QPen(Qt::black, 2));
    pintor.drawPath(flecha);
    pintor.end();
    return p;
}

namespace {

// Draws the icon at the size asked and keeps no picture: every window shows
// it, and seven sizes held by each would be most of the program's pictures.
class IconoDibujado final : public QIconEngine {
  public:
    void paint(QPainter* pintor, const QRect& rect, QIcon::Mode, QIcon::State) override {
        pintor->drawImage(rect, DibujarIcono(std::min(rect.width(), rect.height())));
    }
    QPixmap pixmap(const QSize& tamano, QIcon::Mode, QIcon::State) override {
        const int lado = std::min(tamano.width(), tamano.height());
        return lado > 0 ? QPixmap::fromImage(DibujarIcono(lado)) : QPixmap();
    }
    // The sizes a desktop is offered for the window's title and task bar.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> tamanos;
        for (int lado : {16, 22, 24, 32, 48, 64, 128})
            tamanos.append(QSize(lado, lado));
        return tamanos;
    }
    QIconEngine* clone() const override { return new IconoDibujado; }
    QString key() const override { return QStringLiteral("zvl"); }
};

} // namespace

QIcon IconoPrograma() {
    // The icon owns its engine.
    return QIcon(new IconoDibujado);
}

} // namespace zvl
