#include "engine/crosshair_sweep.h"

#include <QTest>

using namespace zvl;

namespace {
const QRect kPantalla(0, 0, 1000, 800);
using R = BarridoCruz::Resultado;
using F = BarridoCruz::Fase;
} // namespace

class TestBarridoCruz : public QObject {
    Q_OBJECT
  private slots:
    // Closures at the given times (ms from the start) and where the
    // crossing lands.
    void cruce_data() {
        QTest::addColumn<QRect>("pantalla");
        QTest::addColumn<int>("velocidad");
        QTest::addColumn<bool>("fina");
        QTest::addColumn<QList<double>>("cierres");
        QTest::addColumn<QPoint>("cruce");

        // 300 px/s: one second puts each line at 300.
        QTest::newRow("dos lineas")
            << kPantalla << 300 << false << QList<double>{1000, 2000} << QPoint(300, 300);
        QTest::newRow("parada en el borde")
            << kPantalla << 300 << false << QList<double>{0, 100} << QPoint(0, 30);
        // Past the far edge the line starts again from the near one: 1200
        // px on a 1000 px screen is 200; 900 px on 800 is 100.
        QTest::newRow("vuelta") << kPantalla << 300 << false << QList<double>{4000, 7000}
                                << QPoint(200, 100);
        // Fine: the band is 125 wide around 300 (238..362) at 75 px/s, then
        // 100 high around 300 (250..349).
        QTest::newRow("fina") << kPantalla << 300 << true << QList<double>{1000, 2000, 3000, 4000}
                              << QPoint(313, 325);
        // A band near an edge stays on the screen: 0..124 and 700..799.
        QTest::newRow("banda en los bordes")
            << kPantalla << 1000 << true << QList<double>{10, 10, 790, 790} << QPoint(0, 700);
        // A second screen right of the first.
        QTest::newRow("segunda pantalla") << QRect(1280, 0, 800, 600) << 400 << false
                                          << QList<double>{500, 1000} << QPoint(1480, 200);
        // A line between two pixels is drawn on the one it has reached, not
        // the nearer one: 301.5 px is 301, 300.9 px is 300.
        QTest::newRow("fraccion sin redondear")
            << kPantalla << 300 << false << QList<double>{1005, 2008} << QPoint(301, 300);
        QTest::newRow("fraccion en la banda fina")
            << kPantalla << 300 << true << QList<double>{1000, 1010, 2010, 2030}
            << QPoint(238, 251);
        QTest::newRow("velocidad minima")
            << kPantalla << 50 << false << QList<double>{1000, 3000} << QPoint(50, 100);
    }
    void cruce() {
        QFETCH(QRect, pantalla);
        QFETCH(int, velocidad);
        QFETCH(bool, fina);
        QFETCH(QList<double>, cierres);
        QFETCH(QPoint, cruce);
        BarridoCruz b;
        b.Empezar(pantalla, velocidad, fina, 0);
        for (qsizetype i = 0; i < cierres.size(); ++i) {
            QCOMPARE(b.Tick(cierres[i]), R::Sigue);
            const R r = b.Cierre(cierres[i]);
            QCOMPARE(r, i + 1 == cierres.size() ? R::Colocado : R::Sigue);
        }
        QVERIFY(!b.Activa());
        QCOMPARE(QPoint(b.Cruce().x, b.Cruce().y), cruce);
    }

    // What the lines show through the phases.
    void lineas() {
        BarridoCruz b;
        b.Empezar(kPantalla, 300, true, 1000);
        QCOMPARE(b.FaseActual(), F::Vertical);
        QCOMPARE(b.X(), std::optional<int>(0));
        QCOMPARE(b.Y(), std::nullopt);
        b.Tick(1500);
        QCOMPARE(b.X(), std::optional<int>(150));
        b.Cierre(1500);
        QCOMPARE(b.FaseActual(), F::VerticalFina);
        QCOMPARE(b.X(), std::optional<int>(150 - 62)); // the band's left edge
        b.Cierre(2500);
        QCOMPARE(b.FaseActual(), F::Horizontal);
        QCOMPARE(b.X(), std::optional<int>(88 + 75)); // stopped, and stays
        QCOMPARE(b.Y(), std::optional<int>(0));
        b.Tick(3500);
        QCOMPARE(b.Y(), std::optional<int>(300));
        QCOMPARE(b.X(), std::optional<int>(163));
        b.Cierre(3500);
        QCOMPARE(b.FaseActual(), F::HorizontalFina);
        QCOMPARE(b.Y(), std::optional<int>(250));
        QCOMPARE(b.Cierre(3500), R::Colocado);
        QCOMPARE(b.X(), std::nullopt);
        QCOMPARE(b.Y(), std::nullopt);
    }

    // Three passes with no closure give up; one more millisecond short of
    // that still sweeps.
    void abandono_data() {
        QTest::addColumn<bool>("fina");
        QTest::addColumn<int>("cierresAntes");
        QTest::addColumn<double>("finPasadas");                  // ms after the last closure
        QTest::newRow("vertical") << false << 0 << 10000.0;      // 3 × 1000 px at 300 px/s
        QTest::newRow("horizontal") << false << 1 << 8000.0;     // 3 × 800 px
        QTest::newRow("vertical fina") << true << 1 << 5000.0;   // 3 × 125 px at 75 px/s
        QTest::newRow("horizontal fina") << true << 3 << 4000.0; // 3 × 100 px
    }
    void abandono() {
        QFETCH(bool, fina);
        QFETCH(int, cierresAntes);
        QFETCH(double, finPasadas);
        BarridoCruz b;
        b.Empezar(kPantalla, 300, fina, 0);
        double t = 0;
        for (int i = 0; i < cierresAntes; ++i) {
            t += 500;
            QCOMPARE(b.Cierre(t), R::Sigue);
        }
        QCOMPARE(b.Tick(t + finPasadas - 1), R::Sigue);
        QVERIFY(b.Activa());
        QCOMPARE(b.Tick(t + finPasadas), R::Abandonado);
        QVERIFY(!b.Activa());
        // A closure after giving up places nothing.
        QCOMPARE(b.Cierre(t + finPasadas + 10), R::Abandonado);
    }

    void cancelar() {
        BarridoCruz b;
        QVERIFY(!b.Activa());
        b.Empezar(kPantalla, 300, false, 0);
        QVERIFY(b.Activa());
        b.Cancelar();
        QVERIFY(!b.Activa());
        QCOMPARE(b.X(), std::nullopt);
    }

    // A clock that goes back (a late tick time stamp) never moves the line
    // before its start.
    void relojAtrasado() {
        BarridoCruz b;
        b.Empezar(kPantalla, 300, false, 1000);
        QCOMPARE(b.Tick(900), R::Sigue);
        QCOMPARE(b.X(), std::optional<int>(0));
    }
};

QTEST_GUILESS_MAIN(TestBarridoCruz)
#include "tst_crosshair_sweep.moc"
