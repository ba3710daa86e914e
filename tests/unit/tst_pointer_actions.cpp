#include "engine/pointer_actions.h"
#include "engine/scan.h"
#include "fakes.h"

#include <QTest>

using namespace zvl;

namespace {
struct Banco {
    AjustesPerfil a;
    EstadoBarrido e;
    prueba::PunteroGrabador puntero;
    prueba::PanelGrabador panel;
    AccionesPuntero acciones{e, a, puntero, panel, [this] { puntero.Ceder(); }};
    Banco() {
        a.Paso = 2;
        a.Arriba = a.Derecha = a.Abajo = a.Izquierda = Verdadero;
        a.Click = a.DobleClick = a.Arrastrar = a.BDerecho = Verdadero;
    }
    // One poll tick that reads the switch open.
    void Soltar() {
        e.AccionHecha = Falso;
        e.SwitchPresionado = Falso;
    }
};
} // namespace

class TestAcciones : public QObject {
    Q_OBJECT
  private slots:
    void secuencias_data() {
        QTest::addColumn<int>("luz");
        QTest::addColumn<bool>("arrastrando");
        QTest::addColumn<QStringList>("botones");

        QTest::newRow("5 clic") << 5 << false
                                << QStringList{"izq arriba", "izq abajo", "izq arriba"};
        QTest::newRow("6 doble clic")
            << 6 << false
            << QStringList{"izq arriba", "izq abajo", "izq arriba", "izq abajo", "izq arriba"};
        QTest::newRow("7 presionar") << 7 << false << QStringList{"izq abajo"};
        QTest::newRow("7 soltar") << 7 << true << QStringList{"izq arriba"};
        QTest::newRow("8 clic derecho")
            << 8 << false << QStringList{"izq arriba", "der abajo", "der arriba"};
        QTest::newRow("5 durante arrastre")
            << 5 << true << QStringList{"izq arriba", "izq abajo", "izq arriba"};
    }
    void secuencias() {
        QFETCH(int, luz);
        QFETCH(bool, arrastrando);
        QFETCH(QStringList, botones);
        Banco b;
        b.e.Luz = static_cast<std::uint8_t>(luz);
        b.e.Arrastrando = ComoBooleano(arrastrando);
        b.panel.arrastreVisible = arrastrando;
        b.acciones.ActivarSwitch1();
        QCOMPARE(b.puntero.Botones(), botones);
        // Every button event is followed by a yield, and the pointer is set
        // back to where it was read as the very last step.
        const QStringList& ev = b.puntero.eventos;
        for (int i = 0; i < ev.size(); ++i)
            if (ev[i].startsWith("izq") || ev[i].startsWith("der"))
                QCOMPARE(ev.value(i + 1), QStringLiteral("ceder"));
        QCOMPARE(ev.last(), QStringLiteral("poner 100,100"));
        const bool presiona = luz == 7 && !arrastrando;
        QCOMPARE(b.e.Arrastrando != 0, presiona);
        QCOMPARE(b.e.AccionHecha, Verdadero);
        QCOMPARE(b.e.SwitchPresionado, Verdadero);
        if (!presiona)
            QVERIFY(!b.panel.arrastreVisible);
    }

    void movimientos_data() {
        QTest::addColumn<int>("luz");
        QTest::addColumn<int>("paso");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::newRow("arriba") << 1 << 2 << 0 << -2;
        QTest::newRow("derecha") << 2 << 10 << 10 << 0;
        QTest::newRow("abajo") << 3 << 5 << 0 << 5;
        QTest::newRow("izquierda") << 4 << 1 << -1 << 0;
    }
    void movimientos() {
        QFETCH(int, luz);
        QFETCH(int, paso);
        QFETCH(int, dx);
        QFETCH(int, dy);
        Banco b;
        b.e.Luz = static_cast<std::uint8_t>(luz);
        b.a.Paso = static_cast<std::uint8_t>(paso);
        // Held over ten poll ticks: one step per tick, no latch involved.
        for (int i = 0; i < 10; ++i)
            b.acciones.ActivarSwitch1();
        QCOMPARE(b.puntero.posicion, (Punto{100 + 10 * dx, 100 + 10 * dy}));
        QCOMPARE(b.puntero.eventos.size(), 10);
        QCOMPARE(b.puntero.botonesEnviados, 0);
        QCOMPARE(b.e.AccionHecha, Falso);
    }

    void movimientoDesdeDondeEste() {
        Banco b;
        b.e.Luz = 2;
        b.acciones.ActivarSwitch1();
        b.puntero.posicion = {500, 7}; // moved by other means
        b.acciones.ActivarSwitch1();
        QCOMPARE(b.puntero.posicion, (Punto{502, 7}));
    }

    void sinRecorteEnElBorde() {
        Banco b;
        b.e.Luz = 1;
        b.puntero.posicion = {40, 0};
        b.acciones.ActivarSwitch1();
        QCOMPARE(b.puntero.posicion, (Punto{40, -2}));
    }

    void clicUnaVezPorCierre() {
        Banco b;
        b.e.Luz = 5;
        for (int i = 0; i < 40; ++i) // two seconds of poll ticks
            b.acciones.ActivarSwitch1();
        QCOMPARE(b.puntero.Botones().size(), 3);
        // Later calls of the same closure still read and set the pointer.
        QCOMPARE(b.puntero.eventos.count("poner 100,100"), 40);
        b.Soltar();
        b.acciones.ActivarSwitch1();
        QCOMPARE(b.puntero.Botones().size(), 6);
    }

    void cerrojoAntesDeCeder() {
        // A scan tick and a second dispatcher call that run inside the first
        // yield find both latches already set.
        Banco b;
        b.e.Luz = 6;
        int dentro = 0;
        b.puntero.alCeder = [&] {
            if (dentro++ == 0) {
                TickBarrido(b.e, b.a, b.panel);
                b.acciones.ActivarSwitch1();
            }
        };
        b.acciones.ActivarSwitch1();
        QCOMPARE(int(b.e.Luz), 6);
        QCOMPARE(b.panel.mostrarLuz, 0);
        QCOMPARE(b.puntero.Botones().size(), 5);
    }

    // Every click-type action sets both latches, and for a drag its flag,
    // before its first yield: whatever runs inside that yield (a poll tick,
    // a scan tick) must see the closure as already acted on.
    void cerrojosAntesDelPrimerCeder_data() {
        QTest::addColumn<int>("luz");
        QTest::addColumn<bool>("arrastrando");
        QTest::addColumn<bool>("arrastreAlCeder"); // the drag flag inside the first yield
        QTest::newRow("5 clic") << 5 << false << false;
        QTest::newRow("6 doble clic") << 6 << false << false;
        QTest::newRow("7 presionar") << 7 << false << true;
        QTest::newRow("7 soltar") << 7 << true << false;
        QTest::newRow("8 clic derecho") << 8 << false << false;
        QTest::newRow("5 durante arrastre") << 5 << true << true;
    }
    void cerrojosAntesDelPrimerCeder() {
        QFETCH(int, luz);
        QFETCH(bool, arrastrando);
        QFETCH(bool, arrastreAlCeder);
        Banco b;
        b.e.Luz = static_cast<std::uint8_t>(luz);
        b.e.Arrastrando = ComoBooleano(arrastrando);
        QList<Booleano> vistos; // AccionHecha, SwitchPresionado, Arrastrando
        b.puntero.alCeder = [&] {
            if (vistos.isEmpty())
                vistos << b.e.AccionHecha << b.e.SwitchPresionado << b.e.Arrastrando;
        };
        b.acciones.ActivarSwitch1();
        QCOMPARE(vistos.size(), 3);
        QCOMPARE(vistos[0], Verdadero);
        QCOMPARE(vistos[1], Verdadero);
        QCOMPARE(vistos[2] != 0, arrastreAlCeder);
    }

    void punteroVuelveTrasLaAccion() {
        Banco b;
        b.e.Luz = 5;
        b.puntero.alCeder = [&] { b.puntero.posicion = {3, 3}; };
        b.acciones.ActivarSwitch1();
        QCOMPARE(b.puntero.posicion, (Punto{100, 100}));
    }

    void arrastreCompleto() {
        Banco b;
        b.e.Luz = 7;
        b.acciones.ActivarSwitch1();
        QCOMPARE(b.puntero.Botones(), QStringList{"izq abajo"});
        QVERIFY(!b.panel.arrastreVisible); // first shown by the blink tick
        b.acciones.TickParpadeo();
        QVERIFY(b.panel.arrastreVisible);
        b.acciones.TickParpadeo();
        QVERIFY(!b.panel.arrastreVisible);
        b.acciones.TickParpadeo();
        b.Soltar();
        b.e.Luz = 3;
        for (int i = 0; i < 3; ++i)
            b.acciones.ActivarSwitch1();
        QCOMPARE(b.puntero.posicion, (Punto{100, 106}));
        b.Soltar();
        b.e.Luz = 7;
        // A blink tick inside the release's yield leaves the indicator hidden.
        b.puntero.alCeder = [&] { b.acciones.TickParpadeo(); };
        b.acciones.ActivarSwitch1();
        QCOMPARE(b.puntero.Botones(), (QStringList{"izq abajo", "izq arriba"}));
        QVERIFY(!b.panel.arrastreVisible);
        QCOMPARE(b.e.Arrastrando, Falso);
        b.acciones.TickParpadeo();
        QVERIFY(!b.panel.arrastreVisible);
    }

    void panelCerradoDentroDeCeder() {
        // "Menú" clicked by our own click closes the panel inside the yield:
        // the dispatcher must not load it again.
        Banco b;
        b.e.Luz = 5;
        b.puntero.alCeder = [&] { b.panel.cargado = false; };
        b.acciones.ActivarSwitch1();
        QVERIFY(!b.panel.cargado);
        QCOMPARE(b.panel.ocultarArrastre, 0);
    }

    void codigos_data() {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QStringList>("eventos");
        QTest::newRow("0") << 0 << QStringList{"izq abajo", "ceder", "izq arriba", "ceder"};
        QTest::newRow("1") << 1 << QStringList{"der abajo", "ceder", "der arriba", "ceder"};
        QTest::newRow("3") << 3 << QStringList{"izq abajo", "ceder"};
        QTest::newRow("4") << 4 << QStringList{"izq arriba", "ceder"};
        QTest::newRow("5") << 5 << QStringList{};
        QTest::newRow("-1") << -1 << QStringList{};
    }
    void codigos() {
        QFETCH(int, codigo);
        QFETCH(QStringList, eventos);
        Banco b;
        b.acciones.AccionMouse(static_cast<std::int16_t>(codigo));
        QCOMPARE(b.puntero.eventos, eventos);
    }

    // The actions yield through the one yield they were given, once after
    // each button event, and never ask the pointer to.
    void cedenTrasCadaBoton_data() {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QList<int>>("enviados"); // button events sent at each yield
        QTest::newRow("clic") << int(ClicIzquierdo) << QList<int>{1, 2};
        QTest::newRow("clic derecho") << int(ClicDerecho) << QList<int>{1, 2};
        QTest::newRow("doble clic") << int(DobleClic) << QList<int>{1, 2, 3, 4};
        QTest::newRow("presionar") << int(PresionarIzquierdo) << QList<int>{1};
        QTest::newRow("soltar") << int(SoltarIzquierdo) << QList<int>{1};
    }
    void cedenTrasCadaBoton() {
        QFETCH(int, codigo);
        QFETCH(QList<int>, enviados);
        AjustesPerfil a;
        EstadoBarrido e;
        prueba::PunteroGrabador puntero;
        prueba::PanelGrabador panel;
        QList<int> vistos;
        AccionesPuntero acciones(e, a, puntero, panel, [&] { vistos << puntero.botonesEnviados; });
        acciones.AccionMouse(static_cast<std::int16_t>(codigo));
        QCOMPARE(vistos, enviados);
        QVERIFY(!puntero.eventos.contains(QStringLiteral("ceder")));
    }

    // Without a yield of their own the actions give the program's: what is
    // pending for our own windows runs right after the press, before the
    // release goes.
    void cesionDelPrograma() {
        AjustesPerfil a;
        EstadoBarrido e;
        prueba::PunteroGrabador puntero;
        prueba::PanelGrabador panel;
        AccionesPuntero acciones(e, a, puntero, panel);
        QObject ventana; // its pending call goes with it if it never ran
        QList<int> vistos;
        QMetaObject::invokeMethod(
            &ventana, [&] { vistos << puntero.botonesEnviados; }, Qt::QueuedConnection);
        acciones.AccionMouse(ClicIzquierdo);
        QCOMPARE(vistos, QList<int>{1});
        QCOMPARE(puntero.Botones(), (QStringList{"izq abajo", "izq arriba"}));
    }

    // A desktop that refuses every button event: each step of a sequence
    // still goes, with its yield after it, and a refused press may have
    // reached the desktop, so the way out releases it.
    void botonesRechazados_data() {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QStringList>("eventos");
        QTest::addColumn<QStringList>("alSalir"); // what the way out releases
        QTest::newRow("doble clic")
            << int(DobleClic) << QStringList{"izq abajo", "ceder", "izq arriba", "ceder",
                                             "izq abajo", "ceder", "izq arriba", "ceder"}
            << QStringList{};
        QTest::newRow("clic derecho")
            << int(ClicDerecho) << QStringList{"der abajo", "ceder", "der arriba", "ceder"}
            << QStringList{};
        QTest::newRow("presionar") << int(PresionarIzquierdo) << QStringList{"izq abajo", "ceder"}
                                   << QStringList{"izq arriba"};
    }
    void botonesRechazados() {
        QFETCH(int, codigo);
        QFETCH(QStringList, eventos);
        QFETCH(QStringList, alSalir);
        Banco b;
        b.puntero.rechazaBotones = true;
        b.acciones.AccionMouse(static_cast<std::int16_t>(codigo));
        QCOMPARE(b.puntero.eventos, eventos);
        b.puntero.eventos.clear();
        b.puntero.SoltarRetenidos();
        QCOMPARE(b.puntero.eventos, alSalir);
    }

    void posicionFueraDeRango() {
        Banco b;
        b.e.Luz = 9;
        b.acciones.ActivarSwitch1();
        QCOMPARE(b.puntero.eventos, QStringList{"poner 100,100"});
    }

    // A held move with acceleration: Paso for the first second of poll
    // ticks, then twice, four and eight times, and no more; a release
    // starts again from Paso.
    void aceleracion_data() {
        QTest::addColumn<bool>("aceleracion");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("recorrido");
        QTest::newRow("sin aceleracion") << false << 100 << 100 * 3;
        QTest::newRow("primer segundo") << true << 20 << 20 * 3;
        QTest::newRow("dos segundos") << true << 40 << 20 * 3 + 20 * 6;
        QTest::newRow("cinco segundos") << true << 100 << 20 * (3 + 6 + 12 + 24 + 24);
    }
    void aceleracion() {
        QFETCH(bool, aceleracion);
        QFETCH(int, ticks);
        QFETCH(int, recorrido);
        Banco b;
        b.a.Paso = 3;
        b.a.Alcance.Aceleracion = aceleracion;
        b.e.Luz = 2;
        for (int i = 0; i < ticks; ++i)
            b.acciones.ActivarSwitch1();
        QCOMPARE(b.puntero.posicion.x, 100 + recorrido);
        b.Soltar();
        b.acciones.ActivarSwitch1();
        QCOMPARE(b.puntero.posicion.x, 100 + recorrido + 3);
    }

    void factorAceleracion() {
        QCOMPARE(FactorAceleracion(0), 1);
        QCOMPARE(FactorAceleracion(19), 1);
        QCOMPARE(FactorAceleracion(20), 2);
        QCOMPARE(FactorAceleracion(40), 4);
        QCOMPARE(FactorAceleracion(60), 8);
        QCOMPARE(FactorAceleracion(100000), 8);
    }

    // Position 9 starts the sweep once per closure and sends no button; with
    // the setting off it is a position like any other beyond 8.
    void colocarPuntero_data() {
        QTest::addColumn<bool>("cruz");
        QTest::addColumn<int>("empezadas");
        QTest::newRow("con cruz") << true << 1;
        QTest::newRow("sin cruz") << false << 0;
    }
    void colocarPuntero() {
        QFETCH(bool, cruz);
        QFETCH(int, empezadas);
        Banco b;
        b.a.Alcance.Cruz = cruz;
        b.e.Luz = 9;
        int veces = 0;
        for (int i = 0; i < 5; ++i) {
            const ModoPedido pedido = b.acciones.ActivarSwitch1();
            QVERIFY(pedido != ModoPedido::Elementos);
            veces += pedido == ModoPedido::Cruz ? 1 : 0;
        }
        QCOMPARE(veces, empezadas);
        QCOMPARE(b.puntero.botonesEnviados, 0);
        QCOMPARE(b.puntero.posicion, (Punto{100, 100}));
    }

    void ningunaHabilitadaMueveArriba() {
        Banco b;
        b.a.Arriba = b.a.Derecha = b.a.Abajo = b.a.Izquierda = Falso;
        b.a.Click = b.a.DobleClick = b.a.Arrastrar = b.a.BDerecho = Falso;
        b.e.Luz = 1;
        b.acciones.ActivarSwitch1();
        QCOMPARE(b.puntero.posicion, (Punto{100, 98}));
    }

    // A desktop that cannot tell the pointer's position: each move is the
    // step itself, relative; the clicks never move the pointer.
    void punteroRelativo_data() {
        QTest::addColumn<int>("luz");
        QTest::addColumn<QStringList>("eventos");
        QTest::newRow("1 arriba") << 1 << QStringList{"mover 0,-3"};
        QTest::newRow("2 derecha") << 2 << QStringList{"mover 3,0"};
        QTest::newRow("3 abajo") << 3 << QStringList{"mover 0,3"};
        QTest::newRow("4 izquierda") << 4 << QStringList{"mover -3,0"};
        QTest::newRow("5 clic") << 5 << QStringList{"izq arriba", "ceder",      "izq abajo",
                                                    "ceder",      "izq arriba", "ceder"};
        QTest::newRow("8 clic derecho")
            << 8 << QStringList{"izq arriba", "ceder", "der abajo", "ceder", "der arriba", "ceder"};
    }
    void punteroRelativo() {
        QFETCH(int, luz);
        QFETCH(QStringList, eventos);
        AjustesPerfil a;
        a.Paso = 3;
        EstadoBarrido e;
        e.Luz = static_cast<std::uint8_t>(luz);
        prueba::PunteroRelativoGrabador puntero;
        prueba::PanelGrabador panel;
        AccionesPuntero acciones(e, a, puntero, panel, [&] { puntero.Ceder(); });
        acciones.ActivarSwitch1();
        QCOMPARE(puntero.eventos, eventos);
        const int botones = static_cast<int>(puntero.Botones().size());
        QCOMPARE(botones, luz <= 4 ? 0 : 3);
        acciones.ActivarSwitch1(); // held: moves repeat, clicks do not
        const int movimientos = luz <= 4 ? 2 : 0;
        QCOMPARE(puntero.eventos.filter("mover").size(), movimientos);
        QCOMPARE(puntero.Botones().size(), botones);
        QCOMPARE(puntero.botonesEnviados, botones);
    }
};

QTEST_GUILESS_MAIN(TestAcciones)
#include "tst_pointer_actions.moc"
