// The real serial path (QSerialPort and the program's line code) in front of
// the modem-line shim, which stands in for the switch wiring.
#include "engine/pointer_actions.h"
#include "engine/serial_switch_source.h"
#include "engine/state.h"
#include "engine/switch_poll.h"
#include "fakes.h"
#include "platform/port_devices.h"
#include "platform/qt/qt_serial_line.h"
#include "shim_control.h"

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
};

QTEST_GUILESS_MAIN(TestLineaSerie)
#include "tst_serial_line.moc"
