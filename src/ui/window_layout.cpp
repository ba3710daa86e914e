#include "ui/window_layout.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <memory>

namespace zvl {

namespace {

QRect ZonaLibre(const QWidget& ventana) {
    const QScreen* pantalla = ventana.screen();
    if (!pantalla)
        pantalla = QGuiApplication::primaryScreen();
    return pantalla ? pantalla->availableGeometry() : QRect();
}

// Where `tamano` starting at `lugar` sticks out of [desde, desde + largo), it
// moves back in; a size larger than the room keeps its start (the title
// bar) visible.
int Dentro(int lugar, int tamano, int desde, int largo) {
    return std::max(desde, std::min(lugar, desde + largo - tamano));
}

// A scroll area that adds no frame of its own and takes no focus: the
// keyboard goes from control to control as before, and the area follows the
// focus to the control that gets it.
QScrollArea* AreaDesplazable(QWidget& ventana) {
    auto* area = new QScrollArea(&ventana);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    QObject::connect(qApp, &QApplication::focusChanged, area,
                     [area](QWidget* /*antes*/, QWidget* ahora) {
                         if (ahora && area->widget() && area->widget()->isAncestorOf(ahora))
                             area->ensureWidgetVisible(ahora);
                     });
    return area;
}

bool Cabe(QSize tamano, QSize maximo) {
    return tamano.width() <= maximo.width() && tamano.height() <= maximo.height();
}

} // namespace

QFont Fuente(const char* familia, double puntos, bool negrita) {
    QFont f(QString::fromLatin1(familia));
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

void CentrarEnPantalla(QWidget& ventana) {
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    if (!pantalla)
        return;
    QPoint lugar =
        pantalla->geometry().center() - QPoint(ventana.width() / 2, ventana.height() / 2);
    const QRect libre = pantalla->availableGeometry().marginsRemoved(MargenesMarco(ventana));
    lugar.setX(Dentro(lugar.x(), ventana.width(), libre.left(), libre.width()));
    lugar.setY(Dentro(lugar.y(), ventana.height(), libre.top(), libre.height()));
    ventana.move(lugar);
}

QMargins MargenesMarco(const QWidget& ventana) {
    if (ventana.windowFlags() & Qt::FramelessWindowHint)
        return {};
    // Every framed window of the program gets the same frame: the window's
    // own once shown, else that of another one on screen.
    auto marcoDe = [](const QWidget* otra) {
        const QWindow* nativa = otra->windowHandle();
        if (!nativa || !otra->isVisible() || (otra->windowFlags() & Qt::FramelessWindowHint))
            return QMargins();
        return nativa->frameMargins();
    };
    if (const QMargins propio = marcoDe(&ventana); !propio.isNull())
        return propio;
    for (const QWidget* otra : QApplication::topLevelWidgets())
        if (const QMargins marco = marcoDe(otra); !marco.isNull())
            return marco;
    // None on screen yet: a title bar and borders as the style draws them,
    // no smaller than a window manager's.
    const QStyle* estilo = ventana.style();
    const int borde = estilo->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    return {borde, estilo->pixelMetric(QStyle::PM_TitleBarHeight) + borde, borde, borde};
}

QSize TamanoMaximoCliente(const QWidget& ventana) {
    const QRect libre = ZonaLibre(ventana);
    if (!libre.isValid())
        return {};
    return libre.marginsRemoved(MargenesMarco(ventana)).size();
}

bool CaberEnPantalla(QWidget& ventana, const QList<QWidget*>& fijos) {
    const QSize diseno = ventana.size();
    const QSize maximo = TamanoMaximoCliente(ventana);
    if (ventana.layout() || maximo.isEmpty() || Cabe(diseno, maximo))
        return false;
    QScrollArea* area = AreaDesplazable(ventana);
    // Made inside the window first: the children then keep their tab order.
    auto* contenido = new QWidget;
    contenido->setFixedSize(diseno);
    area->setWidget(contenido);
    for (QWidget* hijo : ventana.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (hijo == area || hijo->isWindow() || fijos.contains(hijo))
            continue;
        const bool oculto = hijo->isHidden() && hijo->testAttribute(Qt::WA_WState_ExplicitShowHide);
        const QRect lugar = hijo->geometry();
        hijo->setParent(contenido);
        hijo->setGeometry(lugar);
        hijo->setVisible(!oculto);
    }

    auto* todo = new QVBoxLayout(&ventana);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->setSpacing(0);
    todo->addWidget(area, 1);
    // The buttons in a row of their own under the area.
    QList<QWidget*> fila(fijos);
    std::sort(fila.begin(), fila.end(),
              [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    const int margen = ventana.style()->pixelMetric(QStyle::PM_LayoutBottomMargin);
    int altoBotones = 0;
    int anchoBotones = 0;
    for (const QWidget* fijo : fila) {
        altoBotones = std::max(altoBotones, fijo->height());
        anchoBotones += fijo->width();
    }
    const int altoFila = fila.isEmpty() ? 0 : altoBotones + 2 * margen;

    const int barra = ventana.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    int ancho = diseno.width();
    int alto = diseno.height() + altoFila;
    bool vertical = alto > maximo.height();
    if (ancho + (vertical ? barra : 0) > maximo.width()) {
        alto += barra;
        vertical = alto > maximo.height();
    }
    if (vertical)
        ancho += barra;
    ancho = std::min(ancho, maximo.width());
    ventana.setFixedSize(ancho, std::min(alto, maximo.height()));

    if (!fila.isEmpty()) {
        // Right-aligned, as far from each other and from the right edge as
        // in the design where the window is wide enough for that.
        int derecha = std::max(0, diseno.width() - fila.back()->geometry().right() - 1);
        int hueco =
            fila.size() > 1 ? std::max(0, fila[1]->x() - fila[0]->geometry().right() - 1) : 0;
        const auto huecos = static_cast<int>(fila.size() - 1);
        if (margen + anchoBotones + huecos * hueco + derecha > ancho)
            derecha = margen;
        if (margen + anchoBotones + huecos * hueco + derecha > ancho)
            hueco = ventana.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
        auto* botones = new QHBoxLayout;
        botones->setContentsMargins(margen, margen, derecha, margen);
        botones->setSpacing(hueco);
        botones->addStretch(1);
        for (QWidget* fijo : fila) {
            fijo->setFixedSize(fijo->size());
            botones->addWidget(fijo);
        }
        todo->addLayout(botones);
    }
    return true;
}

bool DesplazarSiNoCabe(QWidget& ventana, QWidget& contenido) {
    QLayout* disposicion = ventana.layout();
    if (!disposicion)
        return false;
    disposicion->activate();
    QSize deseado = ventana.sizeHint();
    if (ventana.hasHeightForWidth())
        deseado.setHeight(std::max(deseado.height(), ventana.heightForWidth(deseado.width())));
    const QSize maximo = TamanoMaximoCliente(ventana);
    if (maximo.isEmpty() || Cabe(deseado, maximo))
        return false;
    QScrollArea* area = AreaDesplazable(ventana);
    area->setWidgetResizable(true);
    const std::unique_ptr<QLayoutItem> antes(disposicion->replaceWidget(&contenido, area));
    area->setWidget(&contenido);
    const int barra = ventana.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    ventana.setMaximumSize(maximo);
    ventana.resize(std::min(deseado.width() + barra, maximo.width()),
                   std::min(deseado.height(), maximo.height()));
    return true;
}

} // namespace zvl
