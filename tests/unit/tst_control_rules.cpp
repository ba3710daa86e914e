#include "platform/atspi/control_rules.h"

#include <QTest>

using namespace zvl;

namespace {
using Rects = QList<QRect>;
const Rects kUnaPantalla = {QRect(0, 0, 1280, 1024)};
const Rects kDosPantallas = {QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080)};

std::vector<Control> Controles(const Rects& rects) {
    std::vector<Control> controles;
    for (qsizetype i = 0; i < rects.size(); ++i)
        controles.push_back(
            {QStringLiteral("c%1").arg(i), RolControl::Boton, rects[i], true, static_cast<int>(i)});
    return controles;
}
} // namespace

class TestReglasControles : public QObject {
    Q_OBJECT
  private slots:
    void posicionesFiables_data() {
        QTest::addColumn<bool>("wayland");
        QTest::addColumn<Rects>("rects");
        QTest::addColumn<bool>("fiables");
        const Rects repartidos = {QRect(10, 10, 40, 20), QRect(60, 10, 40, 20)};
        QTest::newRow("X11") << false << repartidos << true;
        QTest::newRow("Wayland") << true << repartidos << false;
        // GTK 4 puts every control at the desktop's corner.
        QTest::newRow("todos en 0,0")
            << false << Rects{QRect(0, 0, 40, 20), QRect(0, 0, 80, 30), QRect(0, 0, 10, 10)}
            << false;
        QTest::newRow("todos en la misma esquina")
            << false << Rects{QRect(5, 7, 40, 20), QRect(5, 7, 80, 30)} << false;
        // One control alone gives nothing to compare.
        QTest::newRow("uno en 0,0") << false << Rects{QRect(0, 0, 40, 20)} << true;
        QTest::newRow("ninguno") << false << Rects{} << true;
    }
    void posicionesFiables() {
        QFETCH(bool, wayland);
        QFETCH(Rects, rects);
        QFETCH(bool, fiables);
        QCOMPARE(PosicionesFiables(wayland, std::vector<QRect>(rects.begin(), rects.end())),
                 fiables);
    }

    void alcanzable_data() {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QRect>("ventana");
        QTest::addColumn<Rects>("pantallas");
        QTest::addColumn<bool>("alcanzable");
        const QRect ventana(100, 100, 400, 300); // 100..499 × 100..399
        QTest::newRow("dentro") << QRect(120, 120, 40, 20) << ventana << kUnaPantalla << true;
        // Scrolled half out of the window: its centre (489, 209) is still in.
        QTest::newRow("medio fuera con el centro dentro")
            << QRect(470, 200, 40, 20) << ventana << kUnaPantalla << true;
        // Centre (509, 209) past the window's right edge.
        QTest::newRow("centro fuera de la ventana")
            << QRect(490, 200, 40, 20) << ventana << kUnaPantalla << false;
        QTest::newRow("vacio") << QRect(120, 120, 0, 20) << ventana << kUnaPantalla << false;
        // A window across two screens: the control on the second.
        QTest::newRow("segunda pantalla")
            << QRect(1300, 50, 40, 20) << QRect(1200, 0, 400, 300) << kDosPantallas << true;
        QTest::newRow("fuera de toda pantalla")
            << QRect(1300, 50, 40, 20) << QRect(1200, 0, 400, 300) << kUnaPantalla << false;
        // A window pushed above the desktop's top edge.
        QTest::newRow("encima de la pantalla")
            << QRect(120, -40, 40, 20) << QRect(100, -100, 400, 300) << kUnaPantalla << false;
    }
    void alcanzable() {
        QFETCH(QRect, rect);
        QFETCH(QRect, ventana);
        QFETCH(Rects, pantallas);
        QFETCH(bool, alcanzable);
        QCOMPARE(Alcanzable(rect, ventana, std::vector<QRect>(pantallas.begin(), pantallas.end())),
                 alcanzable);
    }

    // The indices of the controls that remain, in their order.
    void sinAnidados_data() {
        QTest::addColumn<Rects>("rects");
        QTest::addColumn<QList<int>>("quedan");
        QTest::newRow("separados")
            << Rects{QRect(0, 0, 40, 20), QRect(50, 0, 40, 20)} << QList<int>{0, 1};
        // A check box filling most of its list entry, centre covered.
        QTest::newRow("casilla en su entrada")
            << Rects{QRect(0, 0, 200, 20), QRect(2, 2, 196, 16)} << QList<int>{0};
        // Found inner first: the outer one still stays.
        QTest::newRow("interior primero")
            << Rects{QRect(2, 2, 196, 16), QRect(0, 0, 200, 20)} << QList<int>{1};
        // A small button in a corner of a larger control does not cover its
        // centre: two targets.
        QTest::newRow("boton en una esquina")
            << Rects{QRect(0, 0, 200, 100), QRect(180, 0, 20, 20)} << QList<int>{0, 1};
        QTest::newRow("iguales") << Rects{QRect(0, 0, 40, 20), QRect(0, 0, 40, 20),
                                          QRect(100, 0, 40, 20)}
                                 << QList<int>{0, 2};
        // Three deep, each covering the centre of the one around it.
        QTest::newRow("tres niveles") << Rects{QRect(40, 40, 20, 20), QRect(0, 0, 100, 100),
                                               QRect(20, 20, 60, 60), QRect(200, 0, 10, 10)}
                                      << QList<int>{1, 3};
        // A control left out stays out: an equal rectangle read after it
        // (a second node the toolkit gives for the same check box) is no
        // reason to bring it back. The order shows it only when the one
        // around them comes first, so both orders are here.
        QTest::newRow("igual despues de uno ya fuera")
            << Rects{QRect(0, 0, 200, 20), QRect(2, 2, 196, 16), QRect(2, 2, 196, 16)}
            << QList<int>{0};
        QTest::newRow("igual antes del de alrededor")
            << Rects{QRect(2, 2, 196, 16), QRect(2, 2, 196, 16), QRect(0, 0, 200, 20)}
            << QList<int>{2};
        QTest::newRow("igual mas tarde, con otro en medio")
            << Rects{QRect(0, 0, 200, 20), QRect(2, 2, 196, 16), QRect(300, 0, 40, 20),
                     QRect(2, 2, 196, 16)}
            << QList<int>{0, 2};
        // Overlapping but neither inside the other.
        QTest::newRow("solapados")
            << Rects{QRect(0, 0, 40, 20), QRect(20, 0, 40, 20)} << QList<int>{0, 1};
    }
    void sinAnidados() {
        QFETCH(Rects, rects);
        QFETCH(QList<int>, quedan);
        QList<int> ids;
        for (const Control& c : SinAnidados(Controles(rects)))
            ids << c.id;
        QCOMPARE(ids, quedan);
    }
};

QTEST_MAIN(TestReglasControles)
#include "tst_control_rules.moc"
