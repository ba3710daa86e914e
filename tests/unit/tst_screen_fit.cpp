// The windows on a 1280 x 1024 screen, at the density the environment gives
// (run once as it is and once with QT_SCALE_FACTOR=2): the splash's logo
// drawn in its place, the switch window's note whole, a fixed-size window
// scrolling only where it does not fit, the panel's pictures no larger than
// the screen.
#include "fakes.h"
#include "offscreen_screens.h"
#include "profiles/extra_settings.h"
#include "profiles/switch_settings_ini.h"
#include "program_fixture.h"
#include "ui/app_icon.h"
#include "ui/arrow_panel_window.h"
#include "ui/language.h"
#include "ui/options_window.h"
#include "ui/splash_window.h"
#include "ui/switch_window.h"
#include "ui/window_layout.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

using namespace zvl;

namespace {

qreal Densidad() {
    return QGuiApplication::primaryScreen()->devicePixelRatio();
}

// The screen in pixels: 1280 x 1024 screen pixels over the density.
QRect Pantalla() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The box, in pixels, of the grabbed pixels of one colour.
QRectF CajaDelColor(const QPixmap& foto, QColor color) {
    const QImage imagen = foto.toImage().convertToFormat(QImage::Format_RGB32);
    int izquierda = imagen.width(), arriba = imagen.height(), derecha = -1, abajo = -1;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            if (QColor(imagen.pixel(x, y)) == color) {
                izquierda = std::min(izquierda, x);
                derecha = std::max(derecha, x);
                arriba = std::min(arriba, y);
                abajo = std::max(abajo, y);
            }
    if (derecha < 0)
        return {};
    const qreal d = foto.devicePixelRatio();
    return {izquierda / d, arriba / d, (derecha - izquierda + 1) / d, (abajo - arriba + 1) / d};
}

bool Cabe(const QWidget& ventana) {
    const QRect marco = QRect(ventana.pos(), ventana.size()).marginsAdded(MargenesMarco(ventana));
    return Pantalla().contains(marco);
}

ComprobacionesSwitch Comprobaciones() {
    ComprobacionesSwitch c;
    c.teclaValida = [](const QString&) { return true; };
    c.teclaDeEscritura = [](const QString&) { return false; };
    c.codigoValido = [](const QString&) { return true; };
    return c;
}

} // namespace

class TestEncajeEnPantalla : public QObject {
    Q_OBJECT
  private slots:
    void init() { QVERIFY(InstalarIdioma(*qApp, QStringLiteral("es"))); }

    // The pointer's blue square sits in the middle of the four arrows: the
    // logo's label lies at 0,120 in the window, 3855 x 2145 twips, so its
    // middle is at 128.5, 79.5 pixels at 96 dpi, whatever the density.
    void cuadroDelInicio() {
        VentanaInicio inicio([](QWidget*, const QString&) {});
        QCOMPARE(inicio.size(), QSize(487, 338));
        const QPixmap foto = inicio.grab();
        QCOMPARE(foto.devicePixelRatio(), Densidad());
        const QRectF cuadro = CajaDelColor(foto, QColor(0, 0, 192));
        QVERIFY2(!cuadro.isEmpty(), "no blue square on the splash");
        QVERIFY2(std::abs(cuadro.center().x() - 128.5) <= 1.5 &&
                     std::abs(cuadro.center().y() - 79.5) <= 1.5,
                 qPrintable(QStringLiteral("the square's middle is at %1, %2")
                                .arg(cuadro.center().x())
                                .arg(cuadro.center().y())));
        // 0.42 of the label's 143 px height, less the icon's rounded margin.
        QVERIFY2(cuadro.width() > 50 && cuadro.width() < 62,
                 qPrintable(QString::number(cuadro.width())));
        // Drawn from as many device pixels as the screen has, not enlarged.
        QCOMPARE(inicio.Lo->pixmap().devicePixelRatio(), Densidad());
        QVERIFY(inicio.findChild<QScrollArea*>() == nullptr);
    }

    // The windows' icon is offered at the sizes desktops ask for and drawn
    // at each, as many device pixels as the screen has: the dark blue
    // square fills it but for its rounded corners, which stay clear.
    void iconoDibujadoACadaTamano_data() {
        QTest::addColumn<int>("lado");
        for (int lado : {16, 22, 24, 32, 48, 64, 128})
            QTest::addRow("%d", lado) << lado;
        QTest::newRow("40, not offered") << 40;
    }
    void iconoDibujadoACadaTamano() {
        QFETCH(int, lado);
        const QIcon icono = IconoPrograma();
        if (lado != 40)
            QVERIFY(icono.availableSizes().contains(QSize(lado, lado)));
        const QPixmap pixmap = icono.pixmap(QSize(lado, lado), Densidad());
        QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(lado, lado));
        const QImage imagen = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(imagen.size(), QSize(lado, lado) * Densidad());
        const int cuarto = imagen.width() / 4;
        QCOMPARE(QColor(imagen.pixel(imagen.width() - 1 - cuarto, imagen.height() - 1 - cuarto)),
                 QColor(0, 0, 192));
        QCOMPARE(qAlpha(imagen.pixel(0, 0)), 0);
    }

    // The note about keys taken from every keyboard keeps all its lines, in
    // both languages, whether the window opens on a key or is switched to one.
    void notaEntera_data() {
        QTest::addColumn<QString>("idioma");
        QTest::addColumn<bool>("abreConTecla");
        QTest::newRow("es, abre con tecla") << "es" << true;
        QTest::newRow("es, cambia a tecla") << "es" << false;
        QTest::newRow("en, abre con tecla") << "en" << true;
        QTest::newRow("en, cambia a tecla") << "en" << false;
    }
    void notaEntera() {
        QFETCH(QString, idioma);
        QFETCH(bool, abreConTecla);
        QVERIFY(InstalarIdioma(*qApp, idioma));
        AjustesExtra extras;
        AjustesFuente ajustes;
        ajustes.tipo = abreConTecla ? TipoFuente::Tecla : TipoFuente::Serie;
        ajustes.tecla = QStringLiteral("F12");
        GuardarAjustesFuente(extras, "Ana", ajustes);
        prueba::FuenteGrabadora fuente;
        VentanaSwitch v(
            {LeerAjustesFuente(extras, "Ana"), "Ana", fuente, {Comprobaciones(), false, {}}},
            nullptr);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        if (!abreConTecla)
            v.cboFuente->setCurrentIndex(int(TipoFuente::Tecla));
        QTRY_VERIFY(!v.lblNotaTecla->text().isEmpty());
        QCoreApplication::processEvents();
        QLabel* nota = v.lblNotaTecla;
        // More than one line at this width: the note does wrap.
        QVERIFY(nota->heightForWidth(nota->width()) > 1.5 * nota->fontMetrics().height());
        QTRY_VERIFY2(nota->height() >= nota->heightForWidth(nota->width()),
                     qPrintable(QStringLiteral("%1 px high, %2 needed at %3 px wide")
                                    .arg(nota->height())
                                    .arg(nota->heightForWidth(nota->width()))
                                    .arg(nota->width())));
        // Wholly inside the window.
        const QRect enVentana(nota->mapTo(&v, QPoint(0, 0)), nota->size());
        QVERIFY(v.rect().contains(enVentana));
    }

    // A window laid out by hand at a fixed size: untouched where it fits;
    // where it does not, its controls scroll, in their places and tab
    // order, and its two buttons stay in sight under them.
    void ventanaFija_data() {
        QTest::addColumn<QSize>("diseno");
        QTest::addColumn<bool>("desplaza");
        QTest::newRow("cabe") << QSize(598, 300) << false;
        QTest::newRow("muy alta") << QSize(598, 1500) << true;
        QTest::newRow("muy ancha") << QSize(1500, 300) << true;
    }
    void ventanaFija() {
        QFETCH(QSize, diseno);
        QFETCH(bool, desplaza);
        QWidget ventana;
        ventana.setFixedSize(diseno);
        auto* arriba = new QCheckBox(QStringLiteral("Arriba"), &ventana);
        arriba->setGeometry(20, 20, 150, 25);
        auto* abajo = new QCheckBox(QStringLiteral("Abajo"), &ventana);
        abajo->setGeometry(diseno.width() - 170, diseno.height() - 45, 150, 25);
        auto* oculta = new QCheckBox(QStringLiteral("Oculta"), &ventana);
        oculta->setGeometry(20, 60, 150, 25);
        oculta->hide();
        auto* uno = new QPushButton(QStringLiteral("Uno"), &ventana);
        uno->setGeometry(200, 20, 97, 33);
        auto* dos = new QPushButton(QStringLiteral("Dos"), &ventana);
        dos->setGeometry(350, 20, 97, 33);
        QWidget::setTabOrder(abajo, uno);
        QWidget::setTabOrder(uno, arriba);
        QWidget::setTabOrder(arriba, dos);
        const QList<QWidget*> controles = {arriba, abajo, uno, dos};
        auto orden = [&] {
            QList<QWidget*> vistos;
            for (QWidget* w = ventana.nextInFocusChain(); w != &ventana; w = w->nextInFocusChain())
                if (controles.contains(w))
                    vistos << w;
            return vistos;
        };
        const QList<QWidget*> ordenAntes = orden();

        QCOMPARE(CaberEnPantalla(ventana, {uno, dos}), desplaza);
        CentrarEnPantalla(ventana);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        QVERIFY(Cabe(ventana));
        // Places and visibility as designed, inside the window or its
        // scrolled content.
        for (QCheckBox* c : {arriba, abajo})
            QVERIFY(c->isVisible());
        QVERIFY(!oculta->isVisible());
        QCOMPARE(abajo->pos(), QPoint(diseno.width() - 170, diseno.height() - 45));
        QCOMPARE(abajo->parentWidget()->size(), diseno);
        QCOMPARE(uno->parentWidget(), &ventana);
        QCOMPARE(dos->parentWidget(), &ventana);
        QCOMPARE(orden(), ordenAntes);
        QCOMPARE(ventana.findChild<QScrollArea*>() != nullptr, desplaza);
        if (!desplaza) {
            QCOMPARE(ventana.size(), diseno);
            QCOMPARE(uno->pos(), QPoint(200, 20));
            return;
        }
        // The buttons in the window's rectangle, not scrolled away, with
        // their design sizes and the gap between them.
        for (QPushButton* b : {uno, dos}) {
            QVERIFY(ventana.rect().contains(b->geometry()));
            QCOMPARE(b->size(), QSize(97, 33));
        }
        // As far apart as designed where the window is wide enough.
        if (ventana.width() >= diseno.width())
            QCOMPARE(dos->x() - uno->geometry().right() - 1, 350 - 297);
        QVERIFY(dos->x() > uno->geometry().right());
        // A control out of sight comes into view when it takes the focus.
        auto* area = ventana.findChild<QScrollArea*>();
        ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        abajo->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(area->viewport()->rect().contains(
            QRect(abajo->mapTo(area->viewport(), QPoint(0, 0)), abajo->size())));
    }

    // The options window, 8970 x 9075 twips (598 x 605 pixels at 96 dpi):
    // as designed where it fits; where it does not, no larger than the
    // screen, its content scrolling and "Por Defecto" and "Cerrar" in
    // sight.
    void opciones() {
        prueba::Programa p;
        bool abierta = false;
        p.conOpciones = [&](VentanaOpciones& o) {
            abierta = true;
            QVERIFY(QTest::qWaitForWindowExposed(&o));
            const QMargins marco = MargenesMarco(o);
            const bool cabe = 605 + marco.top() + marco.bottom() <= Pantalla().height();
            QVERIFY(Cabe(o));
            QCOMPARE(o.findChild<QScrollArea*>() == nullptr, cabe);
            if (cabe) {
                QCOMPARE(o.size(), QSize(598, 605));
                return;
            }
            QCOMPARE(o.width(), 598 + o.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
            for (QPushButton* b : {o.cmdPorDefecto, o.cmdAceptar}) {
                QVERIFY(b->isVisible());
                QCOMPARE(b->parentWidget(), &o);
                QVERIFY(o.rect().contains(b->geometry()));
            }
            // The last group is reached by scrolling; the first is in sight.
            QCOMPARE(o.fraVerOir->parentWidget()->size(), QSize(598, 605));
            QVERIFY(o.fraModo->isVisible());
        };
        p.ventana->AbrirOpciones();
        QVERIFY(abierta);
    }

    // The largest fitting side of the panel's pictures, worked out by hand:
    // 405 twips of label under the pictures are 27 pixels at 96 dpi, and one
    // more for the rounding.
    void ladoQueCabe_data() {
        QTest::addColumn<QSize>("maximo");
        QTest::addColumn<QSizeF>("imagen");
        QTest::addColumn<int>("lado");
        QTest::newRow("cabe") << QSize(1280, 1000) << QSizeF(512, 512) << 512;
        QTest::newRow("justo") << QSize(512, 540) << QSizeF(512, 512) << 512;
        QTest::newRow("baja") << QSize(640, 480) << QSizeF(512, 512) << 452;
        QTest::newRow("estrecha") << QSize(400, 1000) << QSizeF(512, 256) << 400;
        QTest::newRow("nunca mayor") << QSize(1280, 1000) << QSizeF(128, 128) << 128;
    }
    void ladoQueCabe() {
        QFETCH(QSize, maximo);
        QFETCH(QSizeF, imagen);
        QFETCH(int, lado);
        QCOMPARE(VentanaFlechas::LadoQueCabe(maximo, imagen, 96.0), lado);
    }

    // The panel at each side the profile may ask for lies wholly on the
    // screen with its label; a side that fits is kept, at any density.
    void panel_data() {
        QTest::addColumn<int>("lado");
        QTest::newRow("64") << 64;
        QTest::newRow("128") << 128;
        QTest::newRow("256") << 256;
        QTest::newRow("512") << 512;
    }
    void panel() {
        QFETCH(int, lado);
        VentanaFlechas::Imagenes imagenes;
        for (QImage& p : imagenes.lstImagenes) {
            p = QImage(128, 128, QImage::Format_RGB32);
            p.fill(Qt::yellow);
        }
        imagenes.arrastre = QImage(32, 32, QImage::Format_RGB32);
        imagenes.arrastre.fill(Qt::red);
        VentanaFlechas::EscalarImagenes(imagenes, lado);
        VentanaFlechas panel(std::move(imagenes));
        panel.move(Pantalla().topLeft() +
                   QPoint(MargenesMarco(panel).left(), MargenesMarco(panel).top()));
        const int cabe =
            Pantalla().height() - MargenesMarco(panel).top() - MargenesMarco(panel).bottom() - 28;
        QVERIFY(Cabe(panel));
        QCOMPARE(panel.width(), std::min(lado, cabe));
        QVERIFY(panel.lblMenu()->geometry().top() >= panel.width());
        QCOMPARE(panel.lblMenu()->geometry().bottom(), panel.height() - 1);
        const QPixmap imagen = panel.imgImagen()->pixmap();
        QCOMPARE(imagen.deviceIndependentSize().toSize(), QSize(panel.width(), panel.width()));
        if (lado != 128)
            QCOMPARE(imagen.devicePixelRatio(), Densidad());
    }
};

// A 1280 x 1024 screen at 96 dpi; QT_SCALE_FACTOR, when set, scales it.
int main(int argc, char** argv) {
    return prueba::ConPantallas<TestEncajeEnPantalla>(
        argc, argv, R"({"screens": [{"name": "Pantalla", "x": 0, "y": 0, "width": 1280,
                          "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96,
                          "dpr": 1}]})");
}

#include "tst_screen_fit.moc"
