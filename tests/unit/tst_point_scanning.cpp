#include "engine/motor.h"
#include "fakes.h"

#include <QTest>

using namespace zvl;

namespace {
// Records what the sweep shows; the screen is 1000 × 800.
class LineasGrabadoras final : public LineasCruz {
  public:
    QRect pantalla{0, 0, 1000, 800};
    std::optional<Punto> pedida;
    std::optional<int> x;
    std::optional<int> y;
    int mostradas = 0;
    QRect PantallaDe(std::optional<Punto> puntero) const override {
        const_cast<LineasGrabadoras*>(this)->pedida = puntero;
        return pantalla;
    }
    void Mostrar(const QRect&, std::optional<int> nx, std::optional<int> ny) override {
        ++mostradas;
        x = nx;
        y = ny;
    }
    void Ocultar() override {
        x.reset();
        y.reset();
    }
    bool Visibles() const { return x || y; }
};

// The engine with recording fakes and a clock the test sets.
struct Banco {
    AjustesPerfil a;
    prueba::PunteroGrabador puntero;
    prueba::FuenteGrabadora fuente;
    prueba::PanelGrabador panel;
    LineasGrabadoras lineas;
    Motor motor{puntero, fuente, [this] { puntero.Ceder(); }};
    double ahora = 0;

    explicit Banco(bool fina = false) {
        a.Paso = 2;
        a.IntervaloDeBarrido = 1000;
        a.Arriba = a.Derecha = a.Abajo = a.Izquierda = Verdadero;
        a.Click = a.DobleClick = a.Arrastrar = a.BDerecho = Verdadero;
        a.Alcance.Cruz = true;
        a.Alcance.CruzFina = fina;
        // The fixed shape these cases were worked out for: 300 px/s.
        a.Alcance.TiempoReaccion = 0;
        Aplicar();
        motor.ConectarPanel(&panel);
        motor.ConectarLineas(&lineas);
        motor.PonerReloj([this] { return ahora; });
        motor.IniciarBarrido();
        motor.IrAPosicion(posicion::Cruz);
        puntero.eventos.clear();
    }
    // The settings as the test left them, given to the engine.
    void Aplicar() { motor.Aplicar(a); }
    int Luz() const { return motor.Barrido().Luz; }
    // A closure held for two poll ticks, then released, at `ms`.
    void Pulsar(double ms) {
        ahora = ms;
        motor.TickModo();
        fuente.cerrado[1] = true;
        motor.TickSondeo();
        motor.TickSondeo();
        fuente.cerrado[1] = false;
        motor.TickSondeo();
    }
};
} // namespace

class TestColocarPuntero : public QObject {
    Q_OBJECT
  private slots:
    // Two closures on the lines place the pointer at their crossing; the
    // scan goes on at the first enabled click position, and one more
    // closure clicks there.
    void colocaYHaceClic_data() {
        QTest::addColumn<bool>("fina");
        QTest::addColumn<unsigned>("clics"); // enabled of 5..8, bit 0 is 5
        QTest::addColumn<QList<double>>("cierres");
        QTest::addColumn<int>("luzDespues");
        QTest::addColumn<QStringList>("botones");
        const QStringList clic{"izq arriba", "izq abajo", "izq arriba"};
        QTest::newRow("clic") << false << 0xFu << QList<double>{1000, 2000} << 5 << clic;
        QTest::newRow("fina") << true << 0xFu << QList<double>{1000, 1000, 2000, 2000} << 5 << clic;
        QTest::newRow("solo clic derecho") << false << 0x8u << QList<double>{1000, 2000} << 8
                                           << QStringList{"izq arriba", "der abajo", "der arriba"};
        // No click position: the scan stays on "place the pointer".
        QTest::newRow("sin clics")
            << false << 0x0u << QList<double>{1000, 2000} << 9 << QStringList{};
    }
    void colocaYHaceClic() {
        QFETCH(bool, fina);
        QFETCH(unsigned, clics);
        QFETCH(QList<double>, cierres);
        QFETCH(int, luzDespues);
        QFETCH(QStringList, botones);
        Banco b(fina);
        b.a.Click = ComoBooleano(clics & 1u);
        b.a.DobleClick = ComoBooleano(clics & 2u);
        b.a.Arrastrar = ComoBooleano(clics & 4u);
        b.a.BDerecho = ComoBooleano(clics & 8u);
        b.Aplicar();
        b.Pulsar(0); // on "place the pointer"
        QVERIFY(b.motor.Cruz().Activa());
        QCOMPARE(b.lineas.pedida, std::optional<Punto>(Punto{100, 100}));
        QCOMPARE(b.lineas.x, std::optional<int>(0));
        for (double t : cierres)
            b.Pulsar(t);
        QVERIFY(!b.motor.Cruz().Activa());
        QVERIFY(!b.lineas.Visibles());
        const Punto esperado = fina ? Punto{300 - 62, 300 - 50} : Punto{300, 300};
        QCOMPARE(b.puntero.posicion, esperado);
        QCOMPARE(b.Luz(), luzDespues);
        QCOMPARE(b.puntero.Botones(), QStringList{});
        b.Pulsar(3000);
        QCOMPARE(b.puntero.Botones(), botones);
        QCOMPARE(b.puntero.posicion, esperado);
    }

    // With a reaction time the engine sweeps in the shape it gives: for
    // 500 ms, 320 px/s, then 60 px/s from 100 px behind the stop to 64 px
    // past it.
    void formaDeLaReaccion() {
        Banco b(true);
        b.a.Alcance.TiempoReaccion = 500;
        b.Aplicar();
        b.Pulsar(0);
        b.Pulsar(1000); // x at 320: the slow pass runs 220..384
        QCOMPARE(b.lineas.x, std::optional<int>(220));
        b.Pulsar(2000); // 60 px on: 280
        b.Pulsar(3000);
        QCOMPARE(b.lineas.y, std::optional<int>(220));
        b.Pulsar(3500); // 30 px on: 250
        QVERIFY(!b.motor.Cruz().Activa());
        QCOMPARE(b.puntero.posicion, (Punto{280, 250}));
    }

    // While the line sweeps the scan stands still and the lines follow the
    // clock.
    void barridoQuieto() {
        Banco b;
        b.Pulsar(0);
        const int mostradas = b.panel.mostrarLuz;
        for (int i = 1; i <= 5; ++i) {
            b.ahora = i * 100;
            b.motor.TickModo();
            b.motor.TickBarrido();
        }
        QCOMPARE(b.Luz(), 9);
        QCOMPARE(b.panel.mostrarLuz, mostradas);
        QCOMPARE(b.lineas.x, std::optional<int>(150));
        QCOMPARE(b.lineas.y, std::nullopt);
    }

    // A closure that is held goes on holding: only a new closure stops the
    // line.
    void unaParadaPorCierre() {
        Banco b;
        b.Pulsar(0);
        b.ahora = 500;
        b.fuente.cerrado[1] = true;
        b.motor.TickSondeo();
        QCOMPARE(b.motor.Cruz().FaseActual(), BarridoCruz::Fase::Horizontal);
        for (int i = 0; i < 10; ++i)
            b.motor.TickSondeo();
        QCOMPARE(b.motor.Cruz().FaseActual(), BarridoCruz::Fase::Horizontal);
    }

    // Three passes with no closure: the lines go, the pointer stays, and
    // the scan goes on from "place the pointer".
    void abandona() {
        Banco b;
        b.Pulsar(0);
        b.ahora = 9999;
        b.motor.TickModo();
        QVERIFY(b.motor.Cruz().Activa());
        b.ahora = 10000;
        b.motor.TickModo();
        QVERIFY(!b.motor.Cruz().Activa());
        QVERIFY(!b.lineas.Visibles());
        QVERIFY(!b.motor.TemporizadorModo().isActive());
        QCOMPARE(b.Luz(), 9);
        QCOMPARE(b.puntero.posicion, (Punto{100, 100}));
        b.motor.TickBarrido();
        QCOMPARE(b.Luz(), 1);
    }

    // A drag in progress goes on through the sweep: the button stays down
    // and the pointer is dragged to the crossing.
    void arrastreSigue() {
        Banco b;
        b.motor.IrAPosicion(posicion::Arrastrar);
        b.Pulsar(0);
        QVERIFY(b.puntero.Retenido(Boton::Izquierdo));
        b.motor.IrAPosicion(posicion::Cruz);
        b.Pulsar(0);
        b.Pulsar(1000);
        b.Pulsar(2000);
        QVERIFY(b.puntero.Retenido(Boton::Izquierdo));
        QCOMPARE(b.puntero.posicion, (Punto{300, 300}));
        QVERIFY(b.motor.Barrido().Arrastrando != 0);
        QCOMPARE(b.Luz(), 5);
    }

    // Every way of stopping or restarting the scan ends a sweep.
    void detenerTermina_data() {
        QTest::addColumn<int>("como");
        QTest::newRow("detener") << 0;
        QTest::newRow("reiniciar") << 1;
        QTest::newRow("iniciar") << 2;
    }
    void detenerTermina() {
        QFETCH(int, como);
        Banco b;
        b.Pulsar(0);
        QVERIFY(b.lineas.Visibles());
        if (como == 0)
            b.motor.Detener();
        else if (como == 1)
            b.motor.Reiniciar();
        else
            b.motor.IniciarBarrido();
        QVERIFY(!b.motor.Cruz().Activa());
        QVERIFY(!b.lineas.Visibles());
        QVERIFY(!b.motor.TemporizadorModo().isActive());
    }

    // A click-type action sends the scan back to "place the pointer" at
    // once: shown and told while the closure is held, with no second action;
    // once let go the scan goes on from there. Moves, and every position
    // without point scanning, leave the scan where it was.
    void vuelveAColocar_data() {
        QTest::addColumn<bool>("cruz");
        QTest::addColumn<int>("luz");
        QTest::addColumn<int>("durante");
        QTest::addColumn<int>("despues"); // after the next scan tick
        QTest::newRow("clic") << true << 5 << 9 << 1;
        QTest::newRow("doble clic") << true << 6 << 9 << 1;
        QTest::newRow("arrastre") << true << 7 << 9 << 1;
        QTest::newRow("clic derecho") << true << 8 << 9 << 1;
        QTest::newRow("movimiento") << true << 2 << 2 << 3;
        QTest::newRow("clic sin cruz") << false << 5 << 5 << 6;
    }
    void vuelveAColocar() {
        QFETCH(bool, cruz);
        QFETCH(int, luz);
        QFETCH(int, durante);
        QFETCH(int, despues);
        Banco b;
        b.a.Alcance.Cruz = cruz;
        b.Aplicar();
        QList<int> pasos;
        b.motor.AlPasoDeBarrido([&](int l) { pasos << l; });
        b.motor.IrAPosicion(luz);
        const int mostradas = b.panel.mostrarLuz;
        b.fuente.cerrado[1] = true;
        b.motor.TickSondeo();
        b.motor.TickSondeo();
        const QStringList botones = b.puntero.Botones();
        b.motor.TickSondeo();
        QCOMPARE(b.Luz(), durante);
        QCOMPARE(b.panel.mostrarLuz - mostradas, durante != luz ? 1 : 0);
        QCOMPARE(pasos, durante != luz ? QList<int>{durante} : QList<int>{});
        QVERIFY(!b.motor.Cruz().Activa());
        QCOMPARE(b.puntero.Botones(), botones); // one action per closure
        b.fuente.cerrado[1] = false;
        b.motor.TickSondeo();
        b.motor.TickBarrido();
        QCOMPARE(b.Luz(), despues);
    }

    // The scan timer runs at the interval the person's reaction time needs.
    void intervaloDelTemporizador_data() {
        QTest::addColumn<int>("reaccion");
        QTest::addColumn<int>("intervalo");
        QTest::newRow("sin reaccion") << 0 << 1000;
        QTest::newRow("500") << 500 << 1000;
        QTest::newRow("700") << 700 << 1220;
    }
    void intervaloDelTemporizador() {
        QFETCH(int, reaccion);
        QFETCH(int, intervalo);
        Banco b;
        b.a.Alcance.TiempoReaccion = reaccion;
        b.Aplicar();
        QCOMPARE(b.motor.Temporizadores().tmrLuces.interval(), intervalo);
    }

    // A profile that keeps the default reaction time takes the person's own
    // from its closures on the scan: here three, each 800 ms after its
    // position showed (on "click", on "place the pointer", on "click"). The
    // interval becomes 800 + 480 + 100 ms and the next lines run at
    // 32 px/s per 160 ms of error, 200 px/s. A reaction time set by hand
    // stays as set: 1220 ms and 228 px/s for 700 ms.
    void aprendeLaReaccion_data() {
        QTest::addColumn<int>("perfil");
        QTest::addColumn<int>("intervalo");
        QTest::addColumn<int>("x");
        QTest::newRow("por defecto") << 500 << 1380 << 200;
        QTest::newRow("puesta a mano") << 700 << 1220 << 228;
    }
    void aprendeLaReaccion() {
        QFETCH(int, perfil);
        QFETCH(int, intervalo);
        QFETCH(int, x);
        Banco b;
        b.a.Alcance.TiempoReaccion = perfil;
        b.a.Arriba = b.a.Derecha = b.a.Abajo = b.a.Izquierda = Falso;
        b.a.DobleClick = b.a.Arrastrar = b.a.BDerecho = Falso;
        b.Aplicar();
        b.motor.TickBarrido(); // "click" shows at 0
        QCOMPARE(b.Luz(), 5);
        b.Pulsar(800);  // a click; back to "place the pointer"
        b.Pulsar(1600); // the lines
        b.Pulsar(2000);
        b.Pulsar(2400); // placed; "click" shows
        QCOMPARE(b.Luz(), 5);
        b.Pulsar(3200); // the third
        QCOMPARE(b.motor.Temporizadores().tmrLuces.interval(), intervalo);
        b.Pulsar(4000);
        QVERIFY(b.motor.Cruz().Activa());
        b.Pulsar(5000);
        QCOMPARE(b.lineas.x, std::optional<int>(x));
    }

    // With the setting off, position 9 is nothing and no line ever shows.
    void sinCruz() {
        Banco b;
        b.a.Alcance.Cruz = false;
        b.Aplicar();
        b.Pulsar(0);
        QVERIFY(!b.motor.Cruz().Activa());
        QCOMPARE(b.lineas.mostradas, 0);
    }
};

QTEST_GUILESS_MAIN(TestColocarPuntero)
#include "tst_point_scanning.moc"
