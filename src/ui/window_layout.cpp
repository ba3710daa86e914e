#include "ui/window_layout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zvl {

QFont Fuente(const char* familia, double puntos, bool negrita) {
    QFont f(QString::fromLatin1(familia));
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

void CentrarEnPantalla(QWidget& ventana) {
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        ventana.move(pantalla->geometry().center() -
                     QPoint(ventana.width() / 2, ventana.height() / 2));
}

} // namespace zvl
