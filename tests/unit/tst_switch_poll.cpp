#include "engine/pointer_actions.h"
#include "engine/state.h"
#include "engine/switch_poll.h"
#include "fakes.h"

#include <QTest>

using namespace zvl;

// The poll's decisions, on a recorded line.
class TestSondeo : public QObject {
    Q_OBJECT
  private slots:
    void lineasPorSwitch_data() {
        QTest::addColumn<int>("switchUsado");
        QTest::addColumn<QStringList>("llamadas"); // one tick, contact open
        QTest::newRow("0 como 1") << 0 << QStringList{"cts", "cts", "rts"};
        QTest::newRow("1") << 1 << QStringList{"cts", "cts", "rts"};
        QTest::newRow("2") << 2 << QStringList{"dsr", "dsr", "dtr"};
        QTest::newRow("3 nada") << 3 << QStringList{};
        QTest::newRow("255 nada") << 255 << QStringList{};
    }
    void lineasPorSwitch() {
        QFETCH(int, switchUsado);
        QFETCH(QStringList, llamadas);
        Estado e;
        e.SwitchUsado = static_cast<std::uint8_t>(switchUsado);
        e.AccionHecha = e.SwitchPresionado = Verdadero;
        prueba::LineaGrabadora linea;
        linea.abierto = true;
        int activaciones = 0;
        SondeoSwitch sondeo(e, linea, [&] { ++activaciones; });
        sondeo.Tick();
        QCOMPARE(linea.llamadas, llamadas);
        QCOMPARE(activaciones, 0);
        const bool suelta = !llamadas.isEmpty();
        QCOMPARE(e.AccionHecha == 0, suelta);
        QCOMPARE(e.SwitchPresionado == 0, suelta);
    }

    void cerradoActivaYAlimentaDespues() {
        Estado e;
        e.SwitchUsado = 1;
        prueba::LineaGrabadora linea;
        linea.abierto = true;
        linea.cts = true;
        SondeoSwitch sondeo(e, linea, [&] { linea.llamadas << "activar"; });
        sondeo.Tick();
        QCOMPARE(linea.llamadas, (QStringList{"cts", "activar", "rts"}));
    }

    void segundaLecturaCerradaNoSuelta() {
        // The contact closes between the two readings: nothing changes.
        Estado e;
        e.SwitchUsado = 2;
        e.AccionHecha = e.SwitchPresionado = Verdadero;
        struct Linea : prueba::LineaGrabadora {
            int lecturas = 0;
            bool LeerDSR(bool& a) override {
                a = lecturas++ > 0;
                return true;
            }
        } linea;
        linea.abierto = true;
        int activaciones = 0;
        SondeoSwitch sondeo(e, linea, [&] { ++activaciones; });
        sondeo.Tick();
        QCOMPARE(activaciones, 0);
        QCOMPARE(e.AccionHecha, Verdadero);
        QCOMPARE(e.SwitchPresionado, Verdadero);
        QCOMPARE(linea.llamadas, QStringList{"dtr"});
    }

    void falloTerminaElTick() {
        // A closed port fails its reads: the tick ends before powering.
        Estado e;
        e.SwitchUsado = 1;
        e.AccionHecha = Verdadero;
        prueba::LineaGrabadora linea;
        SondeoSwitch sondeo(e, linea, [] {});
        sondeo.Tick();
        QCOMPARE(linea.llamadas, QStringList{"cts"});
        QCOMPARE(e.AccionHecha, Verdadero);
    }

    void abrirPuertoTresPasos() {
        Estado e;
        prueba::LineaGrabadora linea;
        linea.falla = true;
        SondeoSwitch sondeo(e, linea, [] {});
        sondeo.AbrirPuerto(3);
        QCOMPARE(linea.llamadas, (QStringList{"cerrar", "numero 3", "abrir"}));
        linea.falla = false;
        sondeo.AbrirPuerto(2);
        QVERIFY(linea.abierto);
        QCOMPARE(linea.numero, 2);
        sondeo.AbrirPuerto(4); // reopening an open port moves it
        QCOMPARE(linea.numero, 4);
        sondeo.CerrarPuerto();
        QVERIFY(!linea.abierto);
    }

    void cierreSostenidoYSuelta() {
        // Through the dispatcher: a move per tick, a click per closure.
        Estado e;
        e.SwitchUsado = 1;
        e.Paso = 3;
        e.Luz = 3;
        prueba::PunteroGrabador puntero;
        prueba::PanelGrabador panel;
        AccionesPuntero acciones(e, puntero, panel);
        prueba::LineaGrabadora linea;
        linea.abierto = true;
        SondeoSwitch sondeo(e, linea, [&] { acciones.ActivarSwitch1(); });
        linea.cts = true;
        for (int i = 0; i < 6; ++i)
            sondeo.Tick();
        QCOMPARE(puntero.posicion, (Punto{100, 118}));
        e.Luz = 5;
        for (int i = 0; i < 6; ++i)
            sondeo.Tick();
        QCOMPARE(puntero.Botones().size(), 3);
        linea.cts = false;
        sondeo.Tick();
        QCOMPARE(e.SwitchPresionado, Falso);
        linea.cts = true;
        sondeo.Tick();
        QCOMPARE(puntero.Botones().size(), 6);
    }
};

QTEST_GUILESS_MAIN(TestSondeo)
#include "tst_switch_poll.moc"
