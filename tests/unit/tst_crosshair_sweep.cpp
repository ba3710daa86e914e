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

    // The shape for a reaction time, worked out by hand: the error is a
    // fifth of the reaction; the first pass goes 32 px/s per second of
    // error, the slow one 6; the slow pass starts what it runs in the
    // reaction plus 100 ms, plus two errors of the first pass (64 px),
    // behind the stop and ends 64 px past it.
    void formaParaReaccion_data() {
        QTest::addColumn<int>("reaccion");
        QTest::addColumn<double>("velocidad");
        QTest::addColumn<double>("fina");
        QTest::addColumn<double>("atras");
        QTest::newRow("400 ms") << 400 << 400.0 << 75.0 << 101.5;
        QTest::newRow("500 ms") << 500 << 320.0 << 60.0 << 100.0;
        QTest::newRow("800 ms") << 800 << 200.0 << 37.5 << 97.75;
    }
    void formaParaReaccion() {
        QFETCH(int, reaccion);
        QFETCH(double, velocidad);
        QFETCH(double, fina);
        QFETCH(double, atras);
        const FormaCruz f = BarridoCruz::FormaParaReaccion(reaccion);
        QCOMPARE(f.velocidad, velocidad);
        QCOMPARE(f.velocidadFina, fina);
        QCOMPARE(f.atras, atras);
        QCOMPARE(f.adelante, 64.0);
        QVERIFY(f.fina);
        QVERIFY(!f.desdePuntero);
    }

    // The settings' shape: the reaction time's, or with none the fixed one.
    void formaDeAjustes() {
        AjustesAlcance a;
        a.VelocidadCruz = 200;
        a.CruzFina = false;
        a.TiempoReaccion = 0;
        QCOMPARE(BarridoCruz::FormaDe(a), (FormaCruz{200, false, 50, -1, 0, false}));
        a.TiempoReaccion = 500;
        FormaCruz esperada = BarridoCruz::FormaParaReaccion(500);
        esperada.fina = false;
        QCOMPARE(BarridoCruz::FormaDe(a), esperada);
    }

    // Closures at the given times and where the crossing lands, for the
    // shape of a 500 ms reaction (320 px/s; the slow pass at 60 px/s from
    // 100 px behind the stop to 64 px past it, kept on the screen).
    void cruceReaccion_data() {
        QTest::addColumn<QList<double>>("cierres");
        QTest::addColumn<QPoint>("cruce");
        // x 320, band 220..384, 60 px on: 280; y 320, band 220..384, 30 px
        // on: 250.
        QTest::newRow("en medio") << QList<double>{1000, 2000, 3000, 3500} << QPoint(280, 250);
        // x 50 after 156.25 ms: the band starts at the edge (0..114), 30 px
        // on: 30. y 640 after 2000 ms: band 540..704, 120 px on: 660.
        QTest::newRow("borde cercano")
            << QList<double>{156.25, 656.25, 2656.25, 4656.25} << QPoint(30, 660);
        // x 990 after 3093.75 ms: the band ends at the far edge (890..999,
        // 110 px), 120 px on wraps to 900. y 790 after 2468.75 ms: band
        // 690..799, 6 px on: 696.
        QTest::newRow("borde lejano")
            << QList<double>{3093.75, 5093.75, 7562.5, 7662.5} << QPoint(900, 696);
    }
    void cruceReaccion() {
        QFETCH(QList<double>, cierres);
        QFETCH(QPoint, cruce);
        BarridoCruz b;
        b.Empezar(kPantalla, BarridoCruz::FormaParaReaccion(500), 0);
        for (qsizetype i = 0; i < cierres.size(); ++i)
            QCOMPARE(b.Cierre(cierres[i]), i + 1 == cierres.size() ? R::Colocado : R::Sigue);
        QCOMPARE(QPoint(b.Cruce().x, b.Cruce().y), cruce);
    }

    // Lines that start from the pointer wrap round past the far edge; a
    // pointer off this screen starts them at the near edges.
    void desdePuntero_data() {
        QTest::addColumn<QPoint>("puntero");
        QTest::addColumn<int>("xInicial");
        QTest::addColumn<QPoint>("cruce");
        // 300 px/s: x from 900, 150 px on is 1050, wrapped 50; y from 700,
        // 60 px on: 760.
        QTest::newRow("en la pantalla") << QPoint(900, 700) << 900 << QPoint(50, 760);
        QTest::newRow("en otra pantalla") << QPoint(1500, 700) << 0 << QPoint(150, 60);
    }
    void desdePuntero() {
        QFETCH(QPoint, puntero);
        QFETCH(int, xInicial);
        QFETCH(QPoint, cruce);
        FormaCruz f = BarridoCruz::FormaFija(300, false);
        f.desdePuntero = true;
        BarridoCruz b;
        b.Empezar(kPantalla, f, 0, Punto{puntero.x(), puntero.y()});
        QCOMPARE(b.X(), std::optional<int>(xInicial));
        QCOMPARE(b.Cierre(500), R::Sigue);
        QCOMPARE(b.Cierre(700), R::Colocado);
        QCOMPARE(QPoint(b.Cruce().x, b.Cruce().y), cruce);
    }

    // From the pointer the line still gives up after three screen widths.
    void desdePunteroAbandona() {
        FormaCruz f = BarridoCruz::FormaFija(300, false);
        f.desdePuntero = true;
        BarridoCruz b;
        b.Empezar(kPantalla, f, 0, Punto{900, 700});
        QCOMPARE(b.Tick(9999), R::Sigue);
        QCOMPARE(b.Tick(10000), R::Abandonado);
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
