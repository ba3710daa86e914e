#include "engine/scan.h"
#include "fakes.h"

#include <QTest>

using namespace zvl;

namespace {
// Enable flags by scan position: bit p-1 set when position p takes part.
void Habilitar(AjustesPerfil& e, unsigned posiciones) {
    auto flag = [&](int p) { return ComoBooleano(posiciones & (1u << (p - 1))); };
    e.Arriba = flag(1);
    e.Derecha = flag(2);
    e.Abajo = flag(3);
    e.Izquierda = flag(4);
    e.Click = flag(5);
    e.DobleClick = flag(6);
    e.Arrastrar = flag(7);
    e.BDerecho = flag(8);
}
unsigned Solo(std::initializer_list<int> posiciones) {
    unsigned m = 0;
    for (int p : posiciones)
        m |= 1u << (p - 1);
    return m;
}
} // namespace

class TestBarrido : public QObject {
    Q_OBJECT
  private slots:
    void recorrido_data() {
        QTest::addColumn<unsigned>("habilitadas");
        QTest::addColumn<int>("inicio");
        QTest::addColumn<QList<int>>("esperado"); // first: after the load's pass

        QTest::newRow("todas") << 0xFFu << 1 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 1, 2};
        QTest::newRow("solo 5 y 7") << Solo({5, 7}) << 1 << QList<int>{5, 7, 5, 7, 5};
        QTest::newRow("solo 8") << Solo({8}) << 1 << QList<int>{8, 8, 8};
        QTest::newRow("ninguna") << 0u << 1 << QList<int>{1, 1, 1};
        // Starts on 6; 7, 8 and 1 disabled, 2 enabled: wraps over 8 to 1,
        // then the second pass carries it to 2.
        QTest::newRow("vuelta desde 6") << Solo({2, 6}) << 6 << QList<int>{6, 2, 6, 2};
        QTest::newRow("vuelta desde 8") << Solo({4, 8}) << 8 << QList<int>{8, 4, 8, 4};
    }
    void recorrido() {
        QFETCH(unsigned, habilitadas);
        QFETCH(int, inicio);
        QFETCH(QList<int>, esperado);
        AjustesPerfil a;
        Habilitar(a, habilitadas);
        EstadoBarrido b;
        b.Luz = static_cast<std::uint8_t>(inicio);
        prueba::PanelGrabador panel;
        AjustarLuz(b, a); // the pass the panel runs when it loads
        QList<int> visto{b.Luz};
        while (visto.size() < esperado.size()) {
            TickBarrido(b, a, panel);
            visto << b.Luz;
        }
        QCOMPARE(visto, esperado);
        QCOMPARE(panel.mostrarLuz, esperado.size() - 1);
        // Each tick shows the position it stepped to.
        QCOMPARE(panel.lucesMostradas, esperado.mid(1));
    }

    // With "place the pointer" the scan gains position 9 after 8; it is
    // always enabled then, so a disabled 8 leads to it.
    void recorridoConCruz_data() {
        QTest::addColumn<unsigned>("habilitadas");
        QTest::addColumn<int>("inicio");
        QTest::addColumn<QList<int>>("esperado");
        QTest::newRow("todas") << 0xFFu << 7 << QList<int>{7, 8, 9, 1, 2};
        QTest::newRow("solo 5") << Solo({5}) << 1 << QList<int>{5, 9, 5, 9};
        QTest::newRow("ninguna") << 0u << 1 << QList<int>{9, 9, 9};
        QTest::newRow("8 deshabilitada") << Solo({2, 7}) << 7 << QList<int>{7, 9, 2, 7, 9};
    }
    void recorridoConCruz() {
        QFETCH(unsigned, habilitadas);
        QFETCH(int, inicio);
        QFETCH(QList<int>, esperado);
        AjustesPerfil a;
        Habilitar(a, habilitadas);
        a.Alcance.Cruz = true;
        EstadoBarrido b;
        b.Luz = static_cast<std::uint8_t>(inicio);
        prueba::PanelGrabador panel;
        AjustarLuz(b, a);
        AjustarLuz(b, a); // from 1 with none enabled the first pass stops at 9
        QList<int> visto{b.Luz};
        while (visto.size() < esperado.size()) {
            TickBarrido(b, a, panel);
            visto << b.Luz;
        }
        QCOMPARE(visto, esperado);
        QVERIFY(PosicionHabilitada(a, posicion::Cruz));
    }

    // "Choose a control" comes last, after "place the pointer" where that is
    // on; each is always enabled while its setting is on, and a stale one
    // whose setting went off passes on to the next that is on, else to 1.
    void recorridoConElementos_data() {
        QTest::addColumn<bool>("cruz");
        QTest::addColumn<unsigned>("habilitadas");
        QTest::addColumn<int>("inicio");
        QTest::addColumn<QList<int>>("esperado");
        QTest::newRow("sin cruz") << false << 0xFFu << 7 << QList<int>{7, 8, 10, 1, 2};
        QTest::newRow("con cruz") << true << 0xFFu << 8 << QList<int>{8, 9, 10, 1};
        QTest::newRow("solo 5 con cruz") << true << Solo({5}) << 1 << QList<int>{5, 9, 10, 5};
        QTest::newRow("ninguna sin cruz") << false << 0u << 1 << QList<int>{10, 10, 10};
        QTest::newRow("9 sin cruz") << false << Solo({3}) << 9 << QList<int>{10, 3, 10};
    }
    void recorridoConElementos() {
        QFETCH(bool, cruz);
        QFETCH(unsigned, habilitadas);
        QFETCH(int, inicio);
        QFETCH(QList<int>, esperado);
        AjustesPerfil a;
        Habilitar(a, habilitadas);
        a.Alcance.Cruz = cruz;
        a.Alcance.Elementos = true;
        EstadoBarrido b;
        b.Luz = static_cast<std::uint8_t>(inicio);
        prueba::PanelGrabador panel;
        AjustarLuz(b, a);
        AjustarLuz(b, a);
        QList<int> visto{b.Luz};
        while (visto.size() < esperado.size()) {
            TickBarrido(b, a, panel);
            visto << b.Luz;
        }
        QCOMPARE(visto, esperado);
        QCOMPARE(UltimaPosicion(a), int(posicion::Elementos));
        QVERIFY(PosicionHabilitada(a, posicion::Elementos));
        QCOMPARE(PosicionHabilitada(a, posicion::Cruz), cruz);
    }

    // Without it, position 9 is never reached, and a stale 9 (the setting
    // just turned off) passes on to 1 as any other value beyond 8 would.
    void sinCruzNuncaNueve() {
        AjustesPerfil a;
        Habilitar(a, 0xFF);
        EstadoBarrido b;
        b.Luz = 8;
        prueba::PanelGrabador panel;
        TickBarrido(b, a, panel);
        QCOMPARE(int(b.Luz), 1);
        QVERIFY(!PosicionHabilitada(a, posicion::Cruz));
        b.Luz = 9;
        AjustarLuz(b, a);
        QCOMPARE(int(b.Luz), 1);
        QCOMPARE(UltimaPosicion(a), 8);
    }

    void unaPasadaSeDetieneEnUno() {
        // A single pass from a disabled 8 stops at 1 even if 1 is disabled.
        AjustesPerfil a;
        Habilitar(a, Solo({2}));
        EstadoBarrido b;
        b.Luz = 8;
        AjustarLuz(b, a);
        QCOMPARE(int(b.Luz), 1);
        AjustarLuz(b, a);
        QCOMPARE(int(b.Luz), 2);
    }

    void quietoMientrasSePresiona() {
        AjustesPerfil a;
        Habilitar(a, 0xFF);
        EstadoBarrido b;
        b.Luz = 3;
        b.SwitchPresionado = Verdadero;
        prueba::PanelGrabador panel;
        for (int i = 0; i < 5; ++i)
            TickBarrido(b, a, panel);
        QCOMPARE(int(b.Luz), 3);
        QCOMPARE(panel.mostrarLuz, 0);
        b.SwitchPresionado = Falso;
        TickBarrido(b, a, panel);
        QCOMPARE(int(b.Luz), 4);
        QCOMPARE(panel.mostrarLuz, 1);
    }

    // The scan interval: the profile's, or for a person with a reaction
    // time set, that time and three fifths of it and 100 ms if longer.
    void intervaloEfectivo_data() {
        QTest::addColumn<int>("perfil");
        QTest::addColumn<int>("reaccion");
        QTest::addColumn<int>("esperado");
        QTest::addColumn<bool>("cruz");
        QTest::newRow("sin reaccion") << 1000 << 0 << 1000 << true;
        QTest::newRow("500: 900 cabe en 1 s") << 1000 << 500 << 1000 << true;
        QTest::newRow("700: 1220") << 1000 << 700 << 1220 << true;
        QTest::newRow("perfil mas largo") << 1500 << 700 << 1500 << true;
        QTest::newRow("400 con 600 ms: 740") << 600 << 400 << 740 << true;
        QTest::newRow("3000: 4900") << 2000 << 3000 << 4900 << true;
        // Without point scanning the carer's interval stands as it is.
        QTest::newRow("sin cruz, 700") << 1000 << 700 << 1000 << false;
        QTest::newRow("sin cruz, 400 con 600 ms") << 600 << 400 << 600 << false;
    }
    void intervaloEfectivo() {
        QFETCH(int, perfil);
        QFETCH(int, reaccion);
        QFETCH(int, esperado);
        QFETCH(bool, cruz);
        AjustesPerfil a;
        a.IntervaloDeBarrido = static_cast<std::int16_t>(perfil);
        a.Alcance.Cruz = cruz;
        a.Alcance.TiempoReaccion = reaccion;
        QCOMPARE(IntervaloDeBarridoEfectivo(a), esperado);
    }

    // An action at a click-type position sends the scan back to "place the
    // pointer" when point scanning is on; nothing else moves it.
    void vueltaACruz_data() {
        QTest::addColumn<bool>("cruz");
        QTest::addColumn<int>("luz");
        QTest::addColumn<bool>("hecha");
        QTest::addColumn<int>("esperada");
        for (int luz = 5; luz <= 8; ++luz)
            QTest::addRow("accion en %d", luz) << true << luz << true << 9;
        QTest::newRow("movimiento") << true << 3 << false << 3;
        QTest::newRow("movimiento con cierre tomado") << true << 2 << true << 2;
        QTest::newRow("sin accion") << true << 5 << false << 5;
        QTest::newRow("colocar") << true << 9 << true << 9;
        QTest::newRow("sin cruz") << false << 5 << true << 5;
    }
    void vueltaACruz() {
        QFETCH(bool, cruz);
        QFETCH(int, luz);
        QFETCH(bool, hecha);
        QFETCH(int, esperada);
        AjustesPerfil a;
        Habilitar(a, 0xFF);
        a.Alcance.Cruz = cruz;
        EstadoBarrido b;
        b.Luz = static_cast<std::uint8_t>(luz);
        b.AccionHecha = ComoBooleano(hecha);
        QCOMPARE(VolverACruzTrasAccion(b, a), esperada != luz);
        QCOMPARE(int(b.Luz), esperada);
    }

    void primerBarridoEmpiezaEnUno() {
        // Luz starts at 0 before any scan; the start of scanning sets 1.
        EstadoBarrido b;
        QCOMPARE(int(b.Luz), 0);
        AjustesPerfil a;
        Habilitar(a, 0xFF);
        b.Luz = 1;
        AjustarLuz(b, a);
        QCOMPARE(int(b.Luz), 1);
    }
};

QTEST_GUILESS_MAIN(TestBarrido)
#include "tst_scan.moc"
