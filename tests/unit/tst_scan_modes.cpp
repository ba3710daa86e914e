// Each scan mode alone, through the interface the engine drives it by
// (ModoBarrido), on a clock the test moves.
#include "engine/crosshair_lines.h"
#include "engine/item_outlines.h"
#include "engine/modes/direction_mode.h"
#include "engine/modes/item_mode.h"
#include "engine/modes/monitor_mode.h"
#include "engine/modes/point_mode.h"
#include "engine/monitor_layout.h"
#include "engine/pointer_actions.h"
#include "engine/scan.h"
#include "fakes.h"
#include "item_fakes.h"

#include <QTest>

#include <optional>

using namespace zvl;
using Que = Desenlace::Que;

Q_DECLARE_METATYPE(Desenlace::Que)

namespace {

class LineasVistas final : public LineasCruz {
  public:
    std::optional<int> x, y;
    int mostradas = 0;
    int ocultadas = 0;
    QRect PantallaDe(std::optional<Punto>) const override { return {0, 0, 1000, 800}; }
    void Mostrar(const QRect&, std::optional<int> nx, std::optional<int> ny) override {
        ++mostradas;
        x = nx;
        y = ny;
    }
    void Ocultar() override { ++ocultadas; }
};

class ContornoVisto final : public ContornoMonitor {
  public:
    QList<QRect> mostrados;
    int ocultados = 0;
    void Mostrar(const QRect& monitor) override { mostrados << monitor; }
    void Ocultar() override { ++ocultados; }
};

Control ControlEn(QRect rect, int id, bool fiable = true) {
    Control c;
    c.nombre = QStringLiteral("control %1").arg(id);
    c.rect = rect;
    c.id = id;
    c.posicionFiable = fiable;
    return c;
}

// The direction scan with everything it acts on.
struct Direcciones {
    AjustesPerfil ajustes = AjustesPorDefecto();
    EstadoBarrido barrido;
    prueba::PunteroGrabador puntero;
    prueba::PanelGrabador panel;
    AccionesPuntero acciones{barrido, ajustes, puntero, panel, [this] { puntero.Ceder(); }};
    ModoDirecciones modo{barrido, ajustes, acciones, panel};
};

} // namespace

class TestModosDeBarrido : public QObject {
    Q_OBJECT
  private slots:
    // The scan tick steps to the next enabled position and shows it; a
    // held switch keeps it where it is.
    void direccionesTick_data() {
        QTest::addColumn<int>("luz");
        QTest::addColumn<bool>("sostenido");
        QTest::addColumn<bool>("cruz");
        QTest::addColumn<Que>("que");
        QTest::addColumn<int>("despues");
        QTest::newRow("arriba a derecha") << 1 << false << false << Que::Mostrado << 2;
        QTest::newRow("8 vuelve a 1") << 8 << false << false << Que::Mostrado << 1;
        QTest::newRow("8 a la cruz") << 8 << false << true << Que::Mostrado << 9;
        QTest::newRow("sostenido") << 3 << true << false << Que::Sigue << 3;
    }
    void direccionesTick() {
        QFETCH(int, luz);
        QFETCH(bool, sostenido);
        QFETCH(bool, cruz);
        QFETCH(Que, que);
        QFETCH(int, despues);
        Direcciones d;
        d.ajustes.Alcance.Cruz = cruz;
        d.barrido.Luz = static_cast<std::uint8_t>(luz);
        d.barrido.SwitchPresionado = ComoBooleano(sostenido);
        QCOMPARE(d.modo.Tick(0).que, que);
        QCOMPARE(int(d.barrido.Luz), despues);
        QCOMPARE(d.panel.lucesMostradas, sostenido ? QList<int>{} : QList<int>{despues});
    }

    // A closure does the position shown; "place the pointer" and "choose a
    // control" hand over to their modes, once a closure.
    void direccionesCierre_data() {
        QTest::addColumn<int>("luz");
        QTest::addColumn<bool>("yaHecha");
        QTest::addColumn<Que>("que");
        QTest::addColumn<int>("despues");
        QTest::addColumn<QStringList>("eventos");
        // The pointer starts at 100,100; Paso is 2.
        QTest::newRow("arriba") << 1 << false << Que::Sigue << 1 << QStringList{"poner 100,98"};
        QTest::newRow("izquierda") << 4 << false << Que::Sigue << 4 << QStringList{"poner 98,100"};
        QTest::newRow("clic vuelve a la cruz")
            << 5 << false << Que::Volver << 9
            << QStringList{"izq arriba", "ceder", "izq abajo",    "ceder",
                           "izq arriba", "ceder", "poner 100,100"};
        QTest::newRow("clic ya hecho")
            << 5 << true << Que::Sigue << 5 << QStringList{"poner 100,100"};
        QTest::newRow("cruz") << 9 << false << Que::Cruz << 9 << QStringList{"poner 100,100"};
        QTest::newRow("cruz ya pedida")
            << 9 << true << Que::Sigue << 9 << QStringList{"poner 100,100"};
        QTest::newRow("elementos")
            << 10 << false << Que::Elementos << 10 << QStringList{"poner 100,100"};
    }
    void direccionesCierre() {
        QFETCH(int, luz);
        QFETCH(bool, yaHecha);
        QFETCH(Que, que);
        QFETCH(int, despues);
        QFETCH(QStringList, eventos);
        Direcciones d;
        d.ajustes.Alcance.Cruz = true;
        d.ajustes.Alcance.Elementos = true;
        d.barrido.Luz = static_cast<std::uint8_t>(luz);
        d.barrido.AccionHecha = ComoBooleano(yaHecha);
        const Desenlace desenlace = d.modo.Cierre(0);
        QCOMPARE(desenlace.que, que);
        // The click's next target starts once the hand is off the switch.
        QCOMPARE(desenlace.trasSoltar, que == Que::Volver);
        QCOMPARE(int(d.barrido.Luz), despues);
        QCOMPARE(d.puntero.eventos, eventos);
        QVERIFY(d.barrido.SwitchPresionado != 0);
    }

    // The lines: a closure stops the one moving where it was last shown, a
    // second closure the other, and the pointer goes where they cross.
    void cruzColocaDondeSeVio() {
        LineasVistas lineas;
        ModoCruz modo(lineas);
        modo.Empezar({0, 0, 1000, 800}, BarridoCruz::FormaFija(500, false), 0, std::nullopt);
        QVERIFY(modo.Activo());
        // The person closes on the frame it sees: the last tick's.
        for (double t = 0; t <= 688; t += 16)
            QCOMPARE(modo.Tick(t).que, Que::Sigue);
        const std::optional<int> x = lineas.x;
        QVERIFY(x && *x > 0);
        QCOMPARE(modo.Cierre(688).que, Que::Sigue);
        for (double t = 704; t <= 1200; t += 16)
            QCOMPARE(modo.Tick(t).que, Que::Sigue);
        const std::optional<int> y = lineas.y;
        QVERIFY(y && *y > 0);
        const Desenlace d = modo.Cierre(1200);
        QCOMPARE(d.que, Que::Colocar);
        QCOMPARE(d.lugar, (Punto{*x, *y}));
        modo.Detener();
        QVERIFY(!modo.Activo());
        QVERIFY(lineas.ocultadas > 0);
    }

    // Lines passed with no closure give up: the scan goes on.
    void cruzSinCierreVuelve() {
        LineasVistas lineas;
        ModoCruz modo(lineas);
        modo.Empezar({0, 0, 1000, 800}, BarridoCruz::FormaFija(2000, false), 0, std::nullopt);
        Desenlace d;
        for (double t = 0; t < 120000 && d.que == Que::Sigue; t += 16)
            d = modo.Tick(t);
        QCOMPARE(d.que, Que::Volver);
        QVERIFY(!modo.Activo());
    }

    // The monitors outlined in turn from the first one given; a closure
    // hands the one outlined, and where the pointer was, to the lines.
    void eleccionDeMonitor() {
        ContornoVisto contorno;
        ModoEleccionMonitor modo;
        modo.Conectar(&contorno);
        const QRect a(0, 0, 1920, 1080);
        const QRect b(1920, 0, 1280, 1024);
        modo.Empezar({a, b}, 1, 500, 1000, Punto{2000, 500});
        QCOMPARE(contorno.mostrados, QList<QRect>{b});
        QCOMPARE(modo.Tick(1499).que, Que::Sigue);
        QCOMPARE(contorno.mostrados.last(), b);
        QCOMPARE(modo.Tick(1500).que, Que::Sigue);
        QCOMPARE(contorno.mostrados.last(), a);
        const Desenlace d = modo.Cierre(1600);
        QCOMPARE(d.que, Que::Lineas);
        QCOMPARE(d.pantalla, a);
        QCOMPARE(d.puntero, (std::optional<Punto>{Punto{2000, 500}}));
        QCOMPARE(contorno.ocultados, 1);
        QVERIFY(!modo.Activo());
    }

    void eleccionSinCierreVuelve() {
        ContornoVisto contorno;
        ModoEleccionMonitor modo;
        modo.Conectar(&contorno);
        modo.Empezar({QRect(0, 0, 800, 600), QRect(800, 0, 800, 600)}, 0, 500, 0, std::nullopt);
        Desenlace d;
        for (double t = 0; t < 60000 && d.que == Que::Sigue; t += 100)
            d = modo.Tick(t);
        QCOMPARE(d.que, Que::Volver);
        modo.Detener();
        QVERIFY(contorno.ocultados > 0);
    }

    // Controls whose place can be trusted: outlined, and the pointer goes to
    // the centre of the one chosen once the hand is off the switch.
    void elementosColocaEnElCentro() {
        prueba::PunteroGrabador puntero;
        PunteroEnMonitores enMonitores(puntero);
        prueba::PanelGrabador panel;
        prueba::ControlesGrabados controles;
        controles.controles = {ControlEn({100, 100, 50, 20}, 1), ControlEn({200, 100, 50, 20}, 2),
                               ControlEn({300, 100, 50, 20}, 3)};
        prueba::ContornosGrabados contornos;
        ModoElementos modo(panel, enMonitores);
        modo.Conectar(&controles, &contornos, nullptr);
        BarridoElementos::Ritmo ritmo;
        ritmo.intervaloMs = 500;
        QCOMPARE(modo.Empezar({QRect(0, 0, 1920, 1080)}, ritmo, 0).que, Que::Sigue);
        QVERIFY(modo.Activo());
        // One row: the group is entered at once, its first control outlined.
        QCOMPARE(contornos.mostrados.last(), QList<QRect>{QRect(100, 100, 50, 20)});
        QCOMPARE(modo.Tick(600).que, Que::Sigue);
        QCOMPARE(contornos.mostrados.last(), QList<QRect>{QRect(200, 100, 50, 20)});
        const Desenlace d = modo.Cierre(700);
        QCOMPARE(d.que, Que::Colocar);
        QCOMPARE(d.lugar, (Punto{225, 110}));
        QVERIFY(d.trasSoltar);
        QCOMPARE(contornos.ocultados, 1);
        QVERIFY(controles.accionados.isEmpty());
        QVERIFY(!modo.Activo());
    }

    // Where places cannot be trusted the names are listed, and the control
    // chosen does its own action.
    void elementosSinLugarSeAccionan() {
        prueba::PunteroGrabador puntero;
        PunteroEnMonitores enMonitores(puntero);
        prueba::PanelGrabador panel;
        prueba::ControlesGrabados controles;
        controles.controles = {ControlEn({0, 0, 50, 20}, 7, false),
                               ControlEn({0, 0, 50, 20}, 8, false)};
        prueba::ContornosGrabados contornos;
        ModoElementos modo(panel, enMonitores);
        modo.Conectar(&controles, &contornos, nullptr);
        QCOMPARE(modo.Empezar({QRect(0, 0, 1920, 1080)}, BarridoElementos::Ritmo{}, 0).que,
                 Que::Sigue);
        QVERIFY(!panel.listas.isEmpty());
        QVERIFY(contornos.mostrados.isEmpty());
        const Desenlace d = modo.Cierre(100);
        QCOMPARE(d.que, Que::Volver);
        QVERIFY(d.trasSoltar);
        QCOMPARE(controles.accionados, QList<int>{7});
        QCOMPARE(panel.listasOcultas, 1);
        QVERIFY(puntero.eventos.isEmpty());
    }

    void elementosNingunoLoDice() {
        prueba::PunteroGrabador puntero;
        PunteroEnMonitores enMonitores(puntero);
        prueba::PanelGrabador panel;
        ModoElementos modo(panel, enMonitores);
        const Desenlace d = modo.Empezar({QRect(0, 0, 1920, 1080)}, BarridoElementos::Ritmo{}, 0);
        QCOMPARE(d.que, Que::Volver);
        QVERIFY(d.sinControles);
        QVERIFY(!modo.Activo());
    }

    // The desktop's accessibility: on once while item scanning is on, back
    // as it was when it goes off and when the mode goes.
    void elementosAccesibilidad() {
        prueba::PunteroGrabador puntero;
        PunteroEnMonitores enMonitores(puntero);
        prueba::PanelGrabador panel;
        prueba::AccesibilidadGrabada accesibilidad;
        {
            ModoElementos modo(panel, enMonitores);
            modo.Conectar(nullptr, nullptr, &accesibilidad);
            modo.ActualizarAccesibilidad(true);
            modo.ActualizarAccesibilidad(true);
            QCOMPARE(accesibilidad.encendidos, 1);
            modo.ActualizarAccesibilidad(false);
            QCOMPARE(accesibilidad.restaurados, 1);
            modo.ActualizarAccesibilidad(true);
            QCOMPARE(accesibilidad.encendidos, 2);
        }
        QCOMPARE(accesibilidad.restaurados, 2);
    }
};

QTEST_GUILESS_MAIN(TestModosDeBarrido)
#include "tst_scan_modes.moc"
