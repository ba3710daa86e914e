/*
 * Draws a column of names beside a panel, one row each, with at most one row highlighted. Mostrar
 * keeps its own copy of the list, measures the names to size the window, places it through
 * LugarJuntoAlPanel and asks for a repaint. paintEvent later draws from that copy alone. Both take
 * the row height from AltoDeLinea, so the rows exactly fill the window.
 */
#include "ui/item_list_window.h"

#include "ui/accessibility.h"
#include "ui/click_through_window.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace zvl {

namespace {

constexpr int kMargen = 6;

} // namespace

VentanaListaElementos::VentanaListaElementos() : QWidget(nullptr, kVentanaTraspasable) {
    PrepararTraspasable(*this, QStringLiteral("zvl-lista"));
    setObjectName(QStringLiteral("listaElementos"));
    // As the panel's label: read from across the desk.
    QFont letra = font();
    letra.setPointSize(12);
    letra.setBold(true);
    setFont(letra);
}

int VentanaListaElementos::AltoDeLinea() const {
    return fontMetrics().height() + 2 * kMargen;
}

void VentanaListaElementos::Mostrar(const ListaElementos& lista, const QRect& panel,
                                    const QRect& pantalla) {
    lista_ = lista;
    int ancho = 0;
    for (const QString& entrada : lista_.entradas)
        ancho = std::max(ancho, fontMetrics().horizontalAdvance(entrada));
    // The cap includes both margins: a name gets at most 360 - 12 = 348 pixels before paintEvent
    // elides it.
    const QSize tamano(std::min(ancho + 2 * kMargen, kAnchoMaximo),
                       AltoDeLinea() * static_cast<int>(lista_.entradas.size()));
    setGeometry(QRect(LugarJuntoAlPanel(panel, tamano, pantalla), tamano));
    // An index outside the list, such as -1, means no highlight, and an empty name is announced.
    const bool hay =
        lista_.resaltada >= 0 && lista_.resaltada < static_cast<int>(lista_.entradas.size());
    AnunciarNombre(this, hay ? lista_.entradas[static_cast<size_t>(lista_.resaltada)] : QString());
    // Moving the highlight can leave the geometry unchanged, so the repaint is requested
    // explicitly.
    update();
    if (!isVisible()) {
        show();
        raise();
    }
}

QPoint VentanaListaElementos::LugarJuntoAlPanel(const QRect& panel, QSize tamano,
                                                const QRect& pantalla) {
    // QRect::right() is the last pixel inside, hence the + 1. On a screen 0 to 1919, a panel at
    // 1700 to 1899 puts a 360-wide list at 1900; it would end past 1920, so it goes to 1700 - 360
    // = 1340.
    int x = panel.right() + 1;
    if (x + tamano.width() > pantalla.right() + 1)
        x = panel.left() - tamano.width();
    // std::clamp needs ordered bounds: for a list wider than the screen, the max makes both the
    // left edge.
    x = std::clamp(x, pantalla.left(),
                   std::max(pantalla.left(), pantalla.right() + 1 - tamano.width()));
    const int y = std::clamp(panel.top(), pantalla.top(),
                             std::max(pantalla.top(), pantalla.bottom() + 1 - tamano.height()));
    return {x, y};
}

void VentanaListaElementos::paintEvent(QPaintEvent*) {
    // The panel's black, the highlight in the outlines' yellow.
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    const int alto = AltoDeLinea();
    for (int i = 0; i < static_cast<int>(lista_.entradas.size()); ++i) {
        const QRect linea(0, i * alto, width(), alto);
        const bool resaltada = i == lista_.resaltada;
        if (resaltada)
            p.fillRect(linea, QColor(255, 220, 0));
        p.setPen(resaltada ? Qt::black : Qt::white);
        const QRect texto = linea.adjusted(kMargen, 0, -kMargen, 0);
        p.drawText(texto, Qt::AlignVCenter | Qt::AlignLeft,
                   fontMetrics().elidedText(lista_.entradas[static_cast<size_t>(i)], Qt::ElideRight,
                                            texto.width()));
    }
}

} // namespace zvl
