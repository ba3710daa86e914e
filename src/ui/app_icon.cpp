#include "ui/app_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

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

QIcon IconoPrograma() {
    QIcon icono;
    for (int lado : {16, 22, 24, 32, 48, 64, 128})
        icono.addPixmap(QPixmap::fromImage(DibujarIcono(lado)));
    return icono;
}

} // namespace zvl
