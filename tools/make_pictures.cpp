// Draws the template pictures of the arrow panel: imagen1.bmp .. imagen8.bmp
// for the eight scan positions, imagen9.bmp for the drag indicator and
// imagen10.bmp for "place the pointer" (scan position 9) and imagen11.bmp for
// "choose a control" (scan position 10), as 24-bit BMP files. Large,
// high-contrast shapes on black, readable from a distance.
//
//   make_pictures <output folder>
#include "ui/app_icon.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <cstdio>
#include <iterator>

namespace {

constexpr int kLado = 128;
const QColor kAmarillo(255, 220, 0);
const QColor kRojo(230, 20, 20);
const QColor kCian(0, 220, 255);

QImage Lienzo(int lado = kLado) {
    QImage imagen(lado, lado, QImage::Format_RGB888);
    imagen.fill(Qt::black);
    return imagen;
}

// A thick arrow pointing up, turned by `grados` around the centre.
QImage Flecha(qreal grados) {
    QImage imagen = Lienzo();
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(kLado / 2.0, kLado / 2.0);
    p.rotate(grados);
    QPainterPath flecha;
    flecha.moveTo(0, -54);
    flecha.lineTo(46, -6);
    flecha.lineTo(18, -6);
    flecha.lineTo(18, 54);
    flecha.lineTo(-18, 54);
    flecha.lineTo(-18, -6);
    flecha.lineTo(-46, -6);
    flecha.closeSubpath();
    p.setPen(QPen(Qt::white, 4));
    p.setBrush(kAmarillo);
    p.drawPath(flecha);
    return imagen;
}

// A mouse seen from above; `boton` -1 left, 1 right, 0 none is filled red.
void Raton(QPainter& p, QPointF centro, int boton) {
    const QRectF cuerpo(centro.x() - 30, centro.y() - 42, 60, 84);
    p.setPen(QPen(Qt::white, 5));
    p.setBrush(QColor(40, 40, 40));
    p.drawRoundedRect(cuerpo, 28, 28);
    const QRectF izquierdo(cuerpo.left() + 4, cuerpo.top() + 4, 26, 34);
    const QRectF derecho(cuerpo.center().x(), cuerpo.top() + 4, 26, 34);
    p.setPen(Qt::NoPen);
    p.setBrush(kRojo);
    if (boton < 0)
        p.drawRoundedRect(izquierdo, 12, 12);
    if (boton > 0)
        p.drawRoundedRect(derecho, 12, 12);
    p.setPen(QPen(Qt::white, 5));
    p.drawLine(QPointF(cuerpo.center().x(), cuerpo.top()),
               QPointF(cuerpo.center().x(), cuerpo.top() + 40));
    p.drawLine(QPointF(cuerpo.left(), cuerpo.top() + 40),
               QPointF(cuerpo.right(), cuerpo.top() + 40));
}

// Short rays beside a button: a click.
void Rayos(QPainter& p, QPointF desde, qreal lado, int veces) {
    p.setPen(QPen(kAmarillo, 6, Qt::SolidLine, Qt::RoundCap));
    for (int v = 0; v < veces; ++v) {
        const qreal d = v * 16.0;
        p.drawLine(desde + QPointF(lado * (4 + d), -4 - d),
                   desde + QPointF(lado * (14 + d), -14 - d));
        p.drawLine(desde + QPointF(lado * (6 + d), 6), desde + QPointF(lado * (18 + d), 6));
        p.drawLine(desde + QPointF(-2 * lado + lado * d * 0.3, -8 - d),
                   desde + QPointF(-2 * lado + lado * d * 0.3, -20 - d));
    }
}

QImage Clic(int boton, int veces) {
    QImage imagen = Lienzo();
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centro(boton < 0 ? 72 : 56, 72);
    Raton(p, centro, boton);
    Rayos(p, QPointF(boton < 0 ? centro.x() - 30 : centro.x() + 30, centro.y() - 40),
          boton < 0 ? -1 : 1, veces);
    return imagen;
}

QImage Arrastre() {
    QImage imagen = Lienzo();
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(kLado / 2.0, kLado / 2.0);
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(kCian);
    for (int i = 0; i < 4; ++i) {
        QPainterPath punta;
        punta.moveTo(0, -58);
        punta.lineTo(20, -36);
        punta.lineTo(8, -36);
        punta.lineTo(8, -10);
        punta.lineTo(-8, -10);
        punta.lineTo(-8, -36);
        punta.lineTo(-20, -36);
        punta.closeSubpath();
        p.drawPath(punta);
        p.rotate(90);
    }
    p.setPen(QPen(Qt::white, 4));
    p.setBrush(kRojo);
    p.drawEllipse(QPointF(0, 0), 16, 16);
    return imagen;
}

QImage Indicador() {
    QImage imagen = Lienzo(40);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 4));
    p.setBrush(kRojo);
    p.drawEllipse(QRectF(4, 4, 32, 32));
    return imagen;
}

// Two crossing lines over a target ring: "place the pointer".
QImage Cruz() {
    QImage imagen = Lienzo();
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(kLado / 2.0, kLado / 2.0), 30, 30);
    p.setPen(QPen(kAmarillo, 8, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(kLado / 2.0, 8), QPointF(kLado / 2.0, kLado - 8));
    p.drawLine(QPointF(8, kLado / 2.0), QPointF(kLado - 8, kLado / 2.0));
    p.setPen(Qt::NoPen);
    p.setBrush(kRojo);
    p.drawEllipse(QPointF(kLado / 2.0, kLado / 2.0), 9, 9);
    return imagen;
}

// A button outlined as the item scan outlines it, with a pointer on it:
// "choose a control".
QImage Elementos() {
    QImage imagen = Lienzo();
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF boton(22, 34, 84, 44);
    p.setPen(QPen(kAmarillo, 8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(boton.adjusted(-8, -8, 8, 8));
    p.setPen(QPen(Qt::white, 4));
    p.setBrush(QColor(60, 60, 60));
    p.drawRoundedRect(boton, 8, 8);
    // The pointer's tip at the button's centre.
    QPainterPath flecha;
    flecha.moveTo(0, 0);
    flecha.lineTo(0, 42);
    flecha.lineTo(10, 32);
    flecha.lineTo(18, 50);
    flecha.lineTo(26, 46);
    flecha.lineTo(18, 29);
    flecha.lineTo(31, 29);
    flecha.closeSubpath();
    p.translate(boton.center());
    p.setPen(QPen(Qt::black, 3));
    p.setBrush(Qt::white);
    p.drawPath(flecha);
    return imagen;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures <output folder>\n");
        return 2;
    }
    const QDir salida(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(salida.path()))
        return 1;
    const QImage imagenes[] = {
        Flecha(0),  Flecha(90), Flecha(180), Flecha(270), Clic(-1, 1), Clic(-1, 2),
        Arrastre(), Clic(1, 1), Indicador(), Cruz(),      Elementos(),
    };
    for (int n = 0; n < static_cast<int>(std::size(imagenes)); ++n) {
        const QString ruta = salida.filePath(QStringLiteral("imagen%1.bmp").arg(n + 1));
        if (!imagenes[n].save(ruta, "BMP")) {
            std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(ruta));
            return 1;
        }
    }
    // The program's icon for the desktop's menus.
    return zvl::DibujarIcono(128).save(salida.filePath(QStringLiteral("../zvl.png")), "PNG") ? 0
                                                                                             : 1;
}
