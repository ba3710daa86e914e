// The real serial path (QSerialPort and the program's line code) in front of
// the modem-line shim, which stands in for the switch wiring.
#include "engine/motor.h"
#include "engine/pointer_actions.h"
#include "engine/serial_switch_source.h"
#include "engine/state.h"
#include "engine/switch_poll.h"
#include "fakes.h"
#include "platform/port_devices.h"
#include "platform/qt/qt_serial_line.h"
#include "shim_control.h"

#include <QScopeGuard>
#include <QTest>

using namespace zvl;

namespace {
struct Banco {
    prueba::ContactosSimulados contactos;
    Estado e;
    prueba::PunteroGrabador puntero;
    prueba::PanelGrabador panel;
    AccionesPuntero acciones{e, puntero, panel};
    LineaSerieQt linea;
    FuenteSerie fuente{e, linea};
    SondeoSwitch sondeo{e, fuente, [this] { acciones.ActivarSwitch1(); }};

    explicit Banco(int switchUsado, const QByteArray& dispositivos = "/dev/ttyUSB0")
        : contactos(dispositivos) {
        e.SwitchUsado = static_cast<std::uint8_t>(switchUsado);
        e.Paso = 2;
        e.Puerto = 1;
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            sondeo.Tick();
    }
};

// The engine on the real serial line, with its timers: the port's wait
// wakes it. The scan timer is stopped so that the position stays put, and
// the poll until a tick (by hand, or on a change) starts it.
struct BancoMotor {
    prueba::ContactosSimulados contactos{"/dev/ttyUSB2"};
    Estado e;
    prueba::PunteroGrabador puntero;
    prueba::PanelGrabador panel;
    LineaSerieQt linea;
    FuenteSerie fuente{e, linea};
    Motor motor{e, puntero, fuente};

    explicit BancoMotor(int switchUsado) {
        static_cast<AjustesPerfil&>(e) = kAjustesPorDefecto;
        e.SwitchUsado = static_cast<std::uint8_t>(switchUsado);
        e.Paso = 2;
        motor.ConectarPanel(&panel);
        fuente.Abrir();
        motor.IniciarBarrido();
        motor.Temporizadores().tmrLuces.stop();
        motor.Temporizadores().tmrSwitch.stop();
        e.Luz = 3;
    }
    QTimer& Sondeo() { return motor.Temporizadores().tmrSwitch; }
    // The shim says when a wait has begun; a change before it would go
    // unheard, as with a real driver.
    bool Esperando(int veces = 1) const {
        return contactos.Registro().count(QStringLiteral("WAIT")) >= veces;
    }
};
} // namespace

class TestLineaSerie : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        if (!prueba::ContactosSimulados::Cargado())
            QSKIP("needs the modem-line shim preloaded");
    }

    void dispositivosEnOrden() {
        prueba::ContactosSimulados c("/dev/ttyS0,/dev/ttyACM1,/dev/ttyUSB2");
        QCOMPARE(DispositivosSerie(), (QStringList{"/dev/ttyUSB2", "/dev/ttyACM1", "/dev/ttyS0"}));
        QCOMPARE(DispositivoDePuerto(1), QStringLiteral("/dev/ttyUSB2"));
        QCOMPARE(DispositivoDePuerto(3), QStringLiteral("/dev/ttyS0"));
        QCOMPARE(DispositivoDePuerto(4), QString());
        QCOMPARE(DispositivoDePuerto(0), QString());
    }

    void movimientoPorTick() {
        Banco b(1);
        b.e.Luz = 3;
        b.fuente.Abrir();
        QVERIFY(b.linea.Abierto());
        b.Ticks(1); // powers RTS
        b.contactos.Poner(true, false);
        b.Ticks(7);
        QCOMPARE(b.puntero.posicion, (Punto{100, 114}));
        b.contactos.Poner(false, false);
        b.Ticks(3);
        QCOMPARE(b.puntero.posicion, (Punto{100, 114}));
        QCOMPARE(b.e.SwitchPresionado, Falso);
    }

    void clicUnaVezPorCierre() {
        Banco b(2);
        b.e.Luz = 5;
        b.fuente.Abrir();
        b.Ticks(1);
        b.contactos.Poner(false, true);
        b.Ticks(10);
        QCOMPARE(b.puntero.Botones().size(), 3);
        b.contactos.Poner(false, false);
        b.Ticks(1);
        b.contactos.Poner(false, true);
        b.Ticks(4);
        QCOMPARE(b.puntero.Botones().size(), 6);
    }

    void cadaSwitchSoloSuLinea_data() {
        QTest::addColumn<int>("switchUsado");
        QTest::addColumn<QString>("tocada");
        QTest::addColumn<QString>("intacta");
        QTest::newRow("switch 1") << 1 << "RTS"
                                  << "DTR";
        QTest::newRow("switch 2") << 2 << "DTR"
                                  << "RTS";
    }
    void cadaSwitchSoloSuLinea() {
        QFETCH(int, switchUsado);
        QFETCH(QString, tocada);
        QFETCH(QString, intacta);
        Banco b(switchUsado);
        b.e.Luz = 2;
        b.fuente.Abrir();
        b.contactos.Poner(true, true);
        b.Ticks(5);
        const QStringList registro = b.contactos.Registro();
        QVERIFY2(registro.contains(tocada + " 1"), qPrintable(registro.join(',')));
        for (const QString& l : registro)
            QVERIFY2(!l.startsWith(intacta), qPrintable(registro.join(',')));
        QCOMPARE(b.puntero.posicion.x, 100 + 4 * 2); // the first tick reads unpowered
    }

    void switchTresNoHaceNada() {
        Banco b(3);
        b.e.Luz = 2;
        b.fuente.Abrir();
        b.contactos.Poner(true, true);
        b.Ticks(5);
        QCOMPARE(b.contactos.Lineas(), QStringLiteral("rts=0 dtr=0"));
        QVERIFY(b.puntero.eventos.isEmpty());
    }

    void primeroLeeLuegoAlimenta() {
        // The contact is already closed when the port opens; the output line
        // starts low, so the first tick reads open and only powers it.
        Banco b(1);
        b.e.Luz = 5;
        b.contactos.Poner(true, false);
        b.fuente.Abrir();
        b.Ticks(1);
        QCOMPARE(b.puntero.Botones().size(), 0);
        QCOMPARE(b.contactos.Lineas(), QStringLiteral("rts=1 dtr=0"));
        b.Ticks(1);
        QCOMPARE(b.puntero.Botones().size(), 3);
    }

    void sinPuertoNoPasaNada() {
        Banco b(1, "");
        b.e.Luz = 2;
        b.fuente.Abrir();
        QVERIFY(!b.linea.Abierto());
        b.contactos.Poner(true, true);
        b.Ticks(5);
        QVERIFY(b.puntero.eventos.isEmpty());
        QVERIFY(b.contactos.Registro().isEmpty());
    }

    void reabrirBajaLasLineas() {
        Banco b(1);
        b.fuente.Abrir();
        b.Ticks(1);
        QCOMPARE(b.contactos.Lineas(), QStringLiteral("rts=1 dtr=0"));
        b.fuente.Abrir();
        QVERIFY(b.linea.Abierto());
        QCOMPARE(b.contactos.Lineas(), QStringLiteral("rts=0 dtr=0"));
        b.fuente.Cerrar();
        QVERIFY(!b.linea.Abierto());
        QVERIFY(b.contactos.Registro().contains("CLOSE"));
    }

    // Where the driver waits for changes, nothing polls while the switch
    // rests: a closure wakes the engine, which moves at once and polls every
    // 50 ms while the switch is held; the opening releases the latches and
    // the poll rests again.
    void esperaDespiertaAlMotor_data() {
        QTest::addColumn<int>("switchUsado");
        QTest::newRow("switch 1, CTS") << 1;
        QTest::newRow("switch 2, DSR") << 2;
    }
    void esperaDespiertaAlMotor() {
        QFETCH(int, switchUsado);
        BancoMotor b(switchUsado);
        QVERIFY(b.fuente.AvisaTodoCambio());
        b.motor.TickSondeo(); // reads open, powers the switch
        QVERIFY(!b.Sondeo().isActive());
        QTRY_VERIFY(b.Esperando());
        b.contactos.Poner(switchUsado == 1, switchUsado == 2);
        QTRY_VERIFY(b.puntero.posicion.y > 100);
        QCOMPARE(b.e.SwitchPresionado, Verdadero);
        QVERIFY(b.Sondeo().isActive());
        b.contactos.Poner(false, false);
        QTRY_COMPARE(b.e.SwitchPresionado, Falso);
        QVERIFY(!b.Sondeo().isActive());
        QVERIFY(b.fuente.AvisaTodoCambio());
    }

    // A switch held closed when the scan starts: the first tick reads the
    // unpowered line open and powers it; the line then rises, which is a
    // change like a closure.
    void cerradoAlEmpezarSeVeAlAlimentar() {
        BancoMotor b(1);
        b.e.Luz = 5;
        b.contactos.Poner(true, false);
        QTRY_VERIFY(b.Esperando());
        b.motor.TickSondeo();
        QVERIFY(b.puntero.Botones().size() == 1); // only the start's release
        QTRY_COMPARE(b.puntero.Botones().size(), 4);
        QVERIFY(b.Sondeo().isActive());
    }

    // A driver that cannot wait: the engine polls every 50 ms as always.
    void sinEsperaSigueElSondeo() {
        qputenv("ZVL_SHIM_WAIT", "unsupported");
        const auto fin = qScopeGuard([] { qunsetenv("ZVL_SHIM_WAIT"); });
        BancoMotor b(1);
        QTRY_VERIFY(!b.fuente.AvisaTodoCambio());
        b.motor.TickSondeo();
        QVERIFY(b.Sondeo().isActive());
        b.contactos.Poner(true, false);
        b.motor.TickSondeo();
        b.motor.TickSondeo();
        QCOMPARE(b.puntero.posicion, (Punto{100, 104}));
        b.contactos.Poner(false, false);
        b.motor.TickSondeo();
        QCOMPARE(b.e.SwitchPresionado, Falso);
        QVERIFY(b.Sondeo().isActive());
        QVERIFY(!b.contactos.Registro().contains(QStringLiteral("WAIT")));
    }

    // Closing or reopening the port ends the wait at once, however often,
    // also right after it started; nothing is left waiting on a closed port.
    void cerrarTerminaLaEspera() {
        BancoMotor b(1);
        QTRY_VERIFY(b.Esperando());
        for (int i = 0; i < 20; ++i)
            b.fuente.Abrir();
        QVERIFY(b.fuente.AvisaTodoCambio());
        b.fuente.Cerrar();
        QVERIFY(!b.fuente.AvisaTodoCambio());
        const QStringList registro = b.contactos.Registro();
        QCOMPARE(registro.count(QStringLiteral("CLOSE")), 21);
        QCOMPARE(registro.filter(QStringLiteral("OPEN")).size(), 21);
        b.contactos.Poner(true, false); // no one hears it
        QTest::qWait(20);
        QCOMPARE(b.puntero.posicion, (Punto{100, 100}));
    }
};

QTEST_GUILESS_MAIN(TestLineaSerie)
#include "tst_serial_line.moc"
