#include "engine/monitor_choice.h"
#include "engine/monitor_layout.h"
#include "engine/motor.h"
#include "engine/pointer_actions.h"
#include "fakes.h"

#include <QTest>

using namespace zvl;

namespace {
using Disposicion = std::vector<Monitor>;
} // namespace
Q_DECLARE_METATYPE(zvl::Punto)
Q_DECLARE_METATYPE(Disposicion)

namespace {

Monitor Igual(int x, int y, int w, int h) {
    return {QRect(x, y, w, h), QRect(x, y, w, h)};
}

// Hand-built layouts, the primary first.
// Two 1280 × 1024 side by side.
const Disposicion kLadoALado = {Igual(0, 0, 1280, 1024), Igual(1280, 0, 1280, 1024)};
// 1920 × 1080 and a smaller 1280 × 1024 at its right: a gap under the
// smaller one.
const Disposicion kDistintos = {Igual(0, 0, 1920, 1080), Igual(1920, 0, 1280, 1024)};
// A 1280 × 1024 left of and above the primary, at negative coordinates.
const Disposicion kNegativo = {Igual(0, 0, 1920, 1080), Igual(-1280, -200, 1280, 1024)};
// Drawn at scale 2 (Qt's scale factor on X11): the toolkit keeps each
// screen's corner where the desktop has it and halves its size.
const Disposicion kEscala2 = {{QRect(0, 0, 1280, 800), QRect(0, 0, 2560, 1600)},
                              {QRect(2560, 0, 1280, 800), QRect(2560, 0, 2560, 1600)}};
// sway with an output at scale 2 beside one at scale 1 under XWayland: the
// desktop's pixels are the compositor's logical ones, the same as Qt's.
const Disposicion kMixto = {Igual(0, 0, 1280, 800), Igual(1280, 0, 640, 400)};
// Qt at scale 2 on that layout with the scaled output on the left: the
// windows' pixels leave a gap between 320 and 640 that the desktop has not.
const Disposicion kEscala2Juntos = {{QRect(640, 0, 640, 400), QRect(640, 0, 1280, 800)},
                                    {QRect(0, 0, 320, 200), QRect(0, 0, 640, 400)}};

class Fija final : public DisposicionMonitores {
  public:
    Disposicion monitores;
    Disposicion Monitores() const override { return monitores; }
};

class ContornoGrabador final : public ContornoMonitor {
  public:
    QList<QRect> mostrados;
    bool visible = false;
    void Mostrar(const QRect& m) override {
        if (mostrados.isEmpty() || mostrados.back() != m)
            mostrados << m;
        visible = true;
    }
    void Ocultar() override { visible = false; }
};

class LineasGrabadoras final : public LineasCruz {
  public:
    QRect pantalla;
    std::optional<int> x;
    std::optional<int> y;
    QRect PantallaDe(std::optional<Punto>) const override { return QRect(0, 0, 1280, 1024); }
    void Mostrar(const QRect& p, std::optional<int> nx, std::optional<int> ny) override {
        pantalla = p;
        x = nx;
        y = ny;
    }
    void Ocultar() override {
        x.reset();
        y.reset();
    }
};

// The engine on a layout, with "place the pointer" shown and a 1 s scan.
template <typename PunteroT = prueba::PunteroGrabador> struct Banco {
    AjustesPerfil a;
    PunteroT puntero;
    prueba::FuenteGrabadora fuente;
    prueba::PanelGrabador panel;
    LineasGrabadoras lineas;
    ContornoGrabador contorno;
    Fija disposicion;
    Motor motor{puntero, fuente, [this] { puntero.Ceder(); }};
    double ahora = 0;

    Banco(const Disposicion& monitores, Punto puntero0) {
        a.Paso = 2;
        a.IntervaloDeBarrido = 1000;
        a.Click = Verdadero;
        a.Alcance.Cruz = true;
        a.Alcance.CruzFina = false;
        // Lines at a fixed 300 px/s, whatever a person's reaction time
        // would make of them.
        a.Alcance.TiempoReaccion = 0;
        Aplicar();
        disposicion.monitores = monitores;
        puntero.posicion = puntero0;
        motor.ConectarPanel(&panel);
        motor.ConectarLineas(&lineas);
        motor.ConectarMonitores(&disposicion, &contorno);
        motor.PonerReloj([this] { return ahora; });
        motor.IniciarBarrido();
        motor.IrAPosicion(posicion::Cruz);
        puntero.eventos.clear();
    }
    // The settings as the test left them, given to the engine.
    void Aplicar() { motor.Aplicar(a); }
    int Luz() const { return motor.Barrido().Luz; }
    void Pulsar(double ms) {
        ahora = ms;
        motor.TickModo();
        fuente.cerrado[1] = true;
        motor.TickSondeo();
        fuente.cerrado[1] = false;
        motor.TickSondeo();
    }
};
} // namespace

class TestMonitores : public QObject {
    Q_OBJECT
  private slots:
    // Each monitor in turn for one interval, from the given one, three
    // rounds.
    void eleccionPorTurnos_data() {
        QTest::addColumn<int>("monitores");
        QTest::addColumn<int>("primero");
        QTest::addColumn<double>("ms");
        QTest::addColumn<int>("mostrado"); // -1: gave up
        QTest::newRow("primero al empezar") << 3 << 1 << 0.0 << 1;
        QTest::newRow("casi un intervalo") << 3 << 1 << 999.0 << 1;
        QTest::newRow("el siguiente") << 3 << 1 << 1000.0 << 2;
        QTest::newRow("vuelve al primero de la lista") << 3 << 1 << 2000.0 << 0;
        QTest::newRow("tercera vuelta, ultimo turno") << 3 << 1 << 8999.0 << 0;
        QTest::newRow("tres vueltas sin cierre") << 3 << 1 << 9000.0 << -1;
        QTest::newRow("dos monitores, tres vueltas") << 2 << 0 << 6000.0 << -1;
    }
    void eleccionPorTurnos() {
        QFETCH(int, monitores);
        QFETCH(int, primero);
        QFETCH(double, ms);
        QFETCH(int, mostrado);
        std::vector<QRect> rects;
        for (int i = 0; i < monitores; ++i)
            rects.emplace_back(i * 100, 0, 100, 100);
        EleccionMonitor el;
        el.Empezar(rects, primero, 1000, 0);
        const auto r = el.Tick(ms);
        if (mostrado < 0) {
            QCOMPARE(r, EleccionMonitor::Resultado::Abandonado);
            QVERIFY(!el.Activa());
            return;
        }
        QCOMPARE(r, EleccionMonitor::Resultado::Sigue);
        QCOMPARE(el.Mostrado(), rects[static_cast<size_t>(mostrado)]);
        QCOMPARE(el.Cierre(ms), EleccionMonitor::Resultado::Elegido);
        QVERIFY(!el.Activa());
        QCOMPARE(el.Mostrado(), rects[static_cast<size_t>(mostrado)]);
    }

    // A point kept on the monitors: across where they touch, stopped at the
    // outer edges and at the edges of the gaps.
    void dentroDeLosMonitores_data() {
        QTest::addColumn<Disposicion>("monitores");
        QTest::addColumn<QPoint>("punto");
        QTest::addColumn<QPoint>("dentro");
        QTest::newRow("en el segundo") << kLadoALado << QPoint(1300, 10) << QPoint(1300, 10);
        QTest::newRow("pasado el borde derecho")
            << kLadoALado << QPoint(2600, 10) << QPoint(2559, 10);
        QTest::newRow("pasado el borde de arriba")
            << kLadoALado << QPoint(1500, -7) << QPoint(1500, 0);
        QTest::newRow("hueco bajo el pequeno, cerca del grande")
            << kDistintos << QPoint(1940, 1050) << QPoint(1919, 1050);
        QTest::newRow("hueco bajo el pequeno, cerca de su borde")
            << kDistintos << QPoint(2500, 1030) << QPoint(2500, 1023);
        QTest::newRow("en negativo") << kNegativo << QPoint(-10, -100) << QPoint(-10, -100);
        QTest::newRow("pasado el borde izquierdo negativo")
            << kNegativo << QPoint(-1300, 0) << QPoint(-1280, 0);
        QTest::newRow("hueco sobre el principal") << kNegativo << QPoint(100, -5) << QPoint(100, 0);
        QTest::newRow("sin monitores") << Disposicion{} << QPoint(-50, 9000) << QPoint(-50, 9000);
    }
    void dentroDeLosMonitores() {
        QFETCH(Disposicion, monitores);
        QFETCH(QPoint, punto);
        QFETCH(QPoint, dentro);
        QCOMPARE(DentroDeLosMonitores(monitores, punto), dentro);
    }

    // The windows' pixels and the desktop's, both ways.
    void escritorio_data() {
        QTest::addColumn<Disposicion>("monitores");
        QTest::addColumn<QPoint>("ventanas");
        QTest::addColumn<QPoint>("escritorio");
        QTest::newRow("igual") << kNegativo << QPoint(-600, 300) << QPoint(-600, 300);
        QTest::newRow("escala 2, primero") << kEscala2 << QPoint(300, 200) << QPoint(600, 400);
        QTest::newRow("escala 2, segundo") << kEscala2 << QPoint(2660, 799) << QPoint(2760, 1598);
        QTest::newRow("escala 2, ultimo pixel") << kEscala2 << QPoint(3839, 0) << QPoint(5118, 0);
        QTest::newRow("mixto") << kMixto << QPoint(1500, 300) << QPoint(1500, 300);
    }
    void escritorio() {
        QFETCH(Disposicion, monitores);
        QFETCH(QPoint, ventanas);
        QFETCH(QPoint, escritorio);
        const Punto d = AEscritorio(monitores, ventanas);
        QCOMPARE(QPoint(d.x, d.y), escritorio);
        QCOMPARE(DesdeEscritorio(monitores, d), ventanas);
    }

    // "Place the pointer" with several monitors: the outlines in turn from
    // the pointer's monitor, a closure chooses, the lines sweep the one
    // chosen and the pointer lands, in the desktop's pixels, where they
    // crossed.
    void eligeYColoca_data() {
        QTest::addColumn<Disposicion>("monitores");
        QTest::addColumn<Punto>("puntero");
        QTest::addColumn<double>("eleccion"); // when the closure chooses
        QTest::addColumn<int>("elegido");
        QTest::addColumn<Punto>("colocado"); // in the desktop's pixels
        // 300 px/s: lines stopped 1 s after they started are 300 px in.
        QTest::newRow("el del puntero primero")
            << kLadoALado << Punto{1500, 10} << 500.0 << 1 << Punto{1580, 300};
        QTest::newRow("el otro despues")
            << kLadoALado << Punto{1500, 10} << 1500.0 << 0 << Punto{300, 300};
        QTest::newRow("a la izquierda, en negativo")
            << kNegativo << Punto{-1000, 0} << 200.0 << 1 << Punto{-980, 100};
        QTest::newRow("fuera de todos: el principal primero")
            << kDistintos << Punto{2000, 1070} << 100.0 << 0 << Punto{300, 300};
        QTest::newRow("escala 2") << kEscala2 << Punto{5000, 100} << 100.0 << 1
                                  << Punto{2560 + 600, 600};
        QTest::newRow("mixto, el de escala 2")
            << kMixto << Punto{100, 100} << 1200.0 << 1 << Punto{1580, 300};
    }
    void eligeYColoca() {
        QFETCH(Disposicion, monitores);
        QFETCH(Punto, puntero);
        QFETCH(double, eleccion);
        QFETCH(int, elegido);
        QFETCH(Punto, colocado);
        Banco b(monitores, puntero);
        b.Pulsar(0);
        QVERIFY(b.motor.Eleccion().Activa());
        QVERIFY(!b.motor.Cruz().Activa());
        QVERIFY(b.contorno.visible);
        QVERIFY(!b.lineas.x);
        // The scan stands still meanwhile.
        b.motor.TickBarrido();
        QCOMPARE(b.Luz(), 9);
        b.Pulsar(eleccion);
        QVERIFY(!b.contorno.visible);
        const QRect area = monitores[static_cast<size_t>(elegido)].area;
        QCOMPARE(b.contorno.mostrados.back(), area);
        QVERIFY(b.motor.Cruz().Activa());
        QCOMPARE(b.lineas.pantalla, area);
        QCOMPARE(b.lineas.x, std::optional<int>(area.left()));
        // The lines run 300 px/s from the edges of the chosen monitor; the
        // mixed layout's second is only 400 px high: 1 s from its top.
        b.Pulsar(eleccion + 1000);
        b.Pulsar(eleccion + 2000);
        QVERIFY(!b.motor.Cruz().Activa());
        QCOMPARE(b.puntero.posicion, colocado);
        QCOMPARE(b.Luz(), 5);
    }

    // The pointer's monitor comes first; an unknown place, the primary.
    void primeroElDelPuntero() {
        Banco b(kLadoALado, Punto{1500, 10});
        b.Pulsar(0);
        QCOMPARE(b.contorno.mostrados, QList<QRect>{kLadoALado[1].area});
        Banco<prueba::PunteroRelativoGrabador> r(kLadoALado, Punto{1500, 10});
        r.Pulsar(0);
        QCOMPARE(r.contorno.mostrados, QList<QRect>{kLadoALado[0].area});
        r.ahora = 1000;
        r.motor.TickModo();
        QCOMPARE(r.contorno.mostrados, (QList<QRect>{kLadoALado[0].area, kLadoALado[1].area}));
    }

    // A slow person's reaction lengthens the scan interval (800 ms: 800 +
    // 3 × 160 + 100 = 1380 ms over the profile's 1000); each monitor's
    // outline lasts as long as a panel position would.
    void eleccionAlRitmoDeLaReaccion() {
        Banco b(kLadoALado, Punto{1500, 10});
        b.a.Alcance.TiempoReaccion = 800;
        b.Aplicar();
        b.Pulsar(0);
        b.ahora = 1379;
        b.motor.TickModo();
        QCOMPARE(b.contorno.mostrados, QList<QRect>{kLadoALado[1].area});
        b.ahora = 1380;
        b.motor.TickModo();
        QCOMPARE(b.contorno.mostrados, (QList<QRect>{kLadoALado[1].area, kLadoALado[0].area}));
    }

    // Three rounds with no closure: the outline goes, the pointer stays and
    // the scan goes on.
    void abandona() {
        Banco b(kLadoALado, Punto{1500, 10});
        b.Pulsar(0);
        b.ahora = 5999;
        b.motor.TickModo();
        QVERIFY(b.motor.Eleccion().Activa());
        b.ahora = 6000;
        b.motor.TickModo();
        QVERIFY(!b.motor.Eleccion().Activa());
        QVERIFY(!b.motor.Cruz().Activa());
        QVERIFY(!b.contorno.visible);
        QVERIFY(!b.motor.TemporizadorModo().isActive());
        QCOMPARE(b.puntero.posicion, (Punto{1500, 10}));
        QCOMPARE(b.Luz(), 9);
        b.motor.TickBarrido();
        QCOMPARE(b.Luz(), 5);
    }

    // Stopping the scan during the choice ends it.
    void detenerTermina() {
        Banco b(kLadoALado, Punto{1500, 10});
        b.Pulsar(0);
        b.motor.Detener();
        QVERIFY(!b.motor.Eleccion().Activa());
        QVERIFY(!b.contorno.visible);
        QVERIFY(!b.motor.TemporizadorModo().isActive());
    }

    // A move crosses to the next monitor where they touch and stops at the
    // layout's edges and at the gaps' edges; a pointer whose place cannot be
    // read leaves that to the desktop.
    void movimientos_data() {
        QTest::addColumn<Disposicion>("monitores");
        QTest::addColumn<Punto>("desde");
        QTest::addColumn<int>("luz"); // 1 up, 2 right, 3 down, 4 left
        QTest::addColumn<Punto>("hasta");
        QTest::newRow("cruza a la derecha")
            << kLadoALado << Punto{1275, 500} << 2 << Punto{1285, 500};
        QTest::newRow("cruza a la izquierda")
            << kLadoALado << Punto{1284, 500} << 4 << Punto{1274, 500};
        QTest::newRow("borde derecho") << kLadoALado << Punto{2555, 500} << 2 << Punto{2559, 500};
        QTest::newRow("borde de arriba") << kLadoALado << Punto{1500, 3} << 1 << Punto{1500, 0};
        QTest::newRow("borde de abajo") << kLadoALado << Punto{10, 1020} << 3 << Punto{10, 1023};
        QTest::newRow("no entra en el hueco desde el grande")
            << kDistintos << Punto{1915, 1050} << 2 << Punto{1919, 1050};
        QTest::newRow("no entra en el hueco desde el pequeno")
            << kDistintos << Punto{2000, 1020} << 3 << Punto{2000, 1023};
        QTest::newRow("cruza arriba del hueco")
            << kDistintos << Punto{1915, 1000} << 2 << Punto{1925, 1000};
        QTest::newRow("cruza a negativo") << kNegativo << Punto{5, 100} << 4 << Punto{-5, 100};
        QTest::newRow("borde izquierdo negativo")
            << kNegativo << Punto{-1275, 100} << 4 << Punto{-1280, 100};
        QTest::newRow("borde de arriba negativo")
            << kNegativo << Punto{-500, -195} << 1 << Punto{-500, -200};
        QTest::newRow("hueco sobre el principal")
            << kNegativo << Punto{100, 5} << 1 << Punto{100, 0};
        QTest::newRow("escala 2: cruza donde el escritorio no tiene hueco")
            << kEscala2Juntos << Punto{645, 100} << 4 << Punto{315, 100};
        QTest::newRow("escala 2: borde izquierdo")
            << kEscala2Juntos << Punto{2, 100} << 4 << Punto{0, 100};
        QTest::newRow("escala 2: no entra bajo el pequeno")
            << kEscala2Juntos << Punto{100, 195} << 3 << Punto{100, 199};
        QTest::newRow("sin monitores, como siempre")
            << Disposicion{} << Punto{5, 5} << 4 << Punto{-5, 5};
    }
    void movimientos() {
        QFETCH(Disposicion, monitores);
        QFETCH(Punto, desde);
        QFETCH(int, luz);
        QFETCH(Punto, hasta);
        AjustesPerfil a;
        a.Paso = 10;
        a.Arriba = a.Derecha = a.Abajo = a.Izquierda = Verdadero;
        EstadoBarrido e;
        e.Luz = static_cast<std::uint8_t>(luz);
        prueba::PunteroGrabador puntero;
        puntero.posicion = desde;
        prueba::PanelGrabador panel;
        Fija disposicion;
        disposicion.monitores = monitores;
        AccionesPuntero acciones(e, a, puntero, panel, [&] { puntero.Ceder(); });
        acciones.PonerMonitores(&disposicion);
        acciones.ActivarSwitch1();
        QCOMPARE(puntero.posicion, hasta);

        prueba::PunteroRelativoGrabador relativo;
        AccionesPuntero sinLeer(e, a, relativo, panel, [&] { relativo.Ceder(); });
        sinLeer.PonerMonitores(&disposicion);
        e.SwitchPresionado = Falso;
        sinLeer.ActivarSwitch1();
        const Punto paso = {luz == 2 ? 10 : luz == 4 ? -10 : 0, luz == 3 ? 10 : luz == 1 ? -10 : 0};
        QCOMPARE(relativo.eventos,
                 QStringList{QStringLiteral("mover %1,%2").arg(paso.x).arg(paso.y)});
    }

    // The pointer in the windows' pixels over a desktop drawn at scale 2:
    // read, set and moved in the desktop's pixels.
    void punteroEscalado() {
        prueba::PunteroGrabador puntero;
        puntero.posicion = {3000, 1000};
        Fija disposicion;
        disposicion.monitores = kEscala2;
        PunteroEnMonitores p(puntero);
        p.Conectar(&disposicion);
        Punto leido;
        QVERIFY(p.LeerPosicion(leido));
        QCOMPARE(leido, (Punto{2560 + 220, 500}));
        QVERIFY(p.PonerPosicion({2560 + 10, 20}));
        QCOMPARE(puntero.posicion, (Punto{2560 + 20, 40}));
        // A desktop reached by relative moves must know its monitors in its
        // own pixels.
        const std::vector<Rectangulo> escritorio{{0, 0, 2560, 1600}, {2560, 0, 2560, 1600}};
        QCOMPARE(puntero.monitores, escritorio);
        QVERIFY(p.MoverRelativo(-3, 4));
        QCOMPARE(puntero.eventos.back(), QStringLiteral("mover -6,8"));
    }

    // The monitors change while the pointer is being placed, or while the
    // scan waits: a choice or a sweep under way ends as one given up does
    // (outline and lines gone, the pointer where it was, a drag released,
    // "place the pointer" shown and the scan going on), and the next
    // closure starts over on the new layout. The scan waiting loses
    // nothing.
    void cambioDeMonitores_data() {
        QTest::addColumn<Disposicion>("antes");
        QTest::addColumn<Disposicion>("despues");
        QTest::addColumn<Punto>("puntero");
        QTest::addColumn<int>("momento"); // 0 waiting, 1 choosing, 2 sweeping
        QTest::addColumn<bool>("arrastre");
        // The first outline of the next closure; none: its lines start at
        // once on the only monitor.
        QTest::addColumn<QRect>("siguiente");
        const Disposicion solo = {kLadoALado[0]};
        // The second monitor moved from the right of the primary to below
        // it.
        const Disposicion debajo = {Igual(0, 0, 1280, 1024), Igual(0, 1024, 1280, 1024)};
        // The same two monitors, the other one now the primary.
        const Disposicion otroPrincipal = {kLadoALado[1], kLadoALado[0]};
        QTest::newRow("quitado al elegir")
            << kLadoALado << solo << Punto{100, 10} << 1 << false << QRect();
        QTest::newRow("quitado en las lineas")
            << kLadoALado << solo << Punto{100, 10} << 2 << false << QRect();
        QTest::newRow("quitado en las lineas, arrastrando")
            << kLadoALado << solo << Punto{100, 10} << 2 << true << QRect();
        QTest::newRow("quitado esperando")
            << kLadoALado << solo << Punto{100, 10} << 0 << false << QRect();
        QTest::newRow("anadido en las lineas")
            << solo << kDistintos << Punto{100, 10} << 2 << false << QRect(0, 0, 1920, 1080);
        QTest::newRow("anadido en las lineas, arrastrando")
            << solo << kDistintos << Punto{100, 10} << 2 << true << QRect(0, 0, 1920, 1080);
        QTest::newRow("anadido esperando")
            << solo << kLadoALado << Punto{1500, 10} << 0 << false << kLadoALado[1].area;
        QTest::newRow("movido al elegir")
            << kLadoALado << debajo << Punto{100, 1100} << 1 << false << debajo[1].area;
        QTest::newRow("movido en las lineas")
            << kLadoALado << debajo << Punto{100, 1100} << 2 << false << debajo[1].area;
        QTest::newRow("movido esperando, arrastrando")
            << kLadoALado << debajo << Punto{100, 1100} << 0 << true << debajo[1].area;
        QTest::newRow("otro principal al elegir")
            << kLadoALado << otroPrincipal << Punto{100, 10} << 1 << false << kLadoALado[0].area;
    }
    void cambioDeMonitores() {
        QFETCH(Disposicion, antes);
        QFETCH(Disposicion, despues);
        QFETCH(Punto, puntero);
        QFETCH(int, momento);
        QFETCH(bool, arrastre);
        QFETCH(QRect, siguiente);
        Banco b(antes, puntero);
        if (arrastre) {
            // A drag started on the scan, which goes back to "place the
            // pointer".
            b.motor.IrAPosicion(posicion::Arrastrar);
            b.Pulsar(0);
            QVERIFY(b.puntero.Retenido(Boton::Izquierdo));
            QCOMPARE(b.Luz(), 9);
        }
        if (momento >= 1)
            b.Pulsar(0);
        if (momento == 2 && b.motor.Eleccion().Activa())
            b.Pulsar(500);
        QCOMPARE(b.motor.Eleccion().Activa(), momento == 1);
        QCOMPARE(b.motor.Cruz().Activa(), momento == 2);
        b.puntero.eventos.clear();

        b.ahora = 700;
        b.disposicion.monitores = despues;
        b.motor.MonitoresCambiados();
        QVERIFY(!b.motor.Eleccion().Activa());
        QVERIFY(!b.motor.Cruz().Activa());
        QVERIFY(!b.contorno.visible);
        QVERIFY(!b.lineas.x);
        QVERIFY(!b.lineas.y);
        QCOMPARE(b.motor.TemporizadorModo().isActive(), false);
        QCOMPARE(b.puntero.posicion, puntero);
        // A drag goes on while the scan waits; one under way on the lines is
        // released.
        const bool sigueArrastrando = arrastre && momento == 0;
        QCOMPARE(b.puntero.Retenido(Boton::Izquierdo), sigueArrastrando);
        QCOMPARE(b.motor.Barrido().Arrastrando != 0, sigueArrastrando);
        const QStringList soltado = {QStringLiteral("izq arriba"), QStringLiteral("ceder")};
        QCOMPARE(b.puntero.eventos, arrastre && momento != 0 ? soltado : QStringList{});
        QCOMPARE(b.Luz(), 9);

        // The next closure on "place the pointer" starts over on the new
        // layout.
        b.contorno.mostrados.clear();
        b.Pulsar(1000);
        if (siguiente.isNull()) {
            QVERIFY(!b.motor.Eleccion().Activa());
            QVERIFY(b.motor.Cruz().Activa());
            QVERIFY(b.contorno.mostrados.isEmpty());
        } else {
            QVERIFY(b.motor.Eleccion().Activa());
            QCOMPARE(b.contorno.mostrados, (QList<QRect>{siguiente}));
        }
    }

    // The scan goes on after a sweep ended by a change, as after one given
    // up.
    void cambioSigueElBarrido() {
        Banco b(kLadoALado, Punto{1500, 10});
        b.Pulsar(0);
        b.disposicion.monitores = {kLadoALado[0]};
        b.motor.MonitoresCambiados();
        b.motor.TickBarrido();
        QCOMPARE(b.Luz(), 5);
    }

    // Moves keep to the monitors there are at the time of each move.
    void movimientosTrasCambio_data() {
        QTest::addColumn<Disposicion>("despues");
        QTest::addColumn<Punto>("desde");
        QTest::addColumn<int>("luz"); // 2 right, 3 down
        QTest::addColumn<Punto>("hasta");
        QTest::newRow("quitado: para en el nuevo borde")
            << Disposicion{kLadoALado[0]} << Punto{1275, 500} << 2 << Punto{1279, 500};
        QTest::newRow("anadido abajo: cruza hacia abajo")
            << Disposicion{kLadoALado[0], Igual(0, 1024, 1280, 1024)} << Punto{500, 1020} << 3
            << Punto{500, 1030};
        QTest::newRow("movido abajo: ya no cruza a la derecha")
            << Disposicion{kLadoALado[0], Igual(0, 1024, 1280, 1024)} << Punto{1275, 500} << 2
            << Punto{1279, 500};
        QTest::newRow("mas grande: sigue hasta su borde")
            << Disposicion{kLadoALado[0], Igual(1280, 0, 1920, 1080)} << Punto{1500, 1020} << 3
            << Punto{1500, 1030};
    }
    void movimientosTrasCambio() {
        QFETCH(Disposicion, despues);
        QFETCH(Punto, desde);
        QFETCH(int, luz);
        QFETCH(Punto, hasta);
        AjustesPerfil a;
        a.Paso = 10;
        a.Derecha = a.Abajo = Verdadero;
        EstadoBarrido e;
        e.Luz = static_cast<std::uint8_t>(luz);
        prueba::PunteroGrabador puntero;
        prueba::PanelGrabador panel;
        Fija disposicion;
        disposicion.monitores = kLadoALado;
        AccionesPuntero acciones(e, a, puntero, panel, [&] { puntero.Ceder(); });
        acciones.PonerMonitores(&disposicion);
        disposicion.monitores = despues;
        puntero.posicion = desde;
        acciones.ActivarSwitch1();
        QCOMPARE(puntero.posicion, hasta);
    }

    // One monitor: the lines start at once, as without monitors.
    void unMonitor() {
        Banco b({Igual(0, 0, 1280, 1024)}, Punto{100, 100});
        b.Pulsar(0);
        QVERIFY(!b.motor.Eleccion().Activa());
        QVERIFY(b.motor.Cruz().Activa());
        QVERIFY(b.contorno.mostrados.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMonitores)
#include "tst_monitors.moc"
