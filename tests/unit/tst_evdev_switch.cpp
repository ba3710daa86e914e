#include "engine/motor.h"
#include "evdev_shim_control.h"
#include "fakes.h"
#include "platform/evdev/evdev_listener.h"
#include "platform/evdev/evdev_switch_source.h"
#include "switches/profile_switch_source.h"

#include <QTest>

#include <linux/input-event-codes.h>

using namespace zvl;

namespace {

const QByteArray kMando = "Mando adaptativo";

// The engine reading one device through the profile's source, scanning the
// position "down" with a step of 5.
struct MotorConDispositivo {
    MotorConDispositivo(prueba::DispositivosSimulados& sim, QString dispositivo,
                        QString codigo = "BTN_SOUTH")
        : sim_(sim) {
        AjustesPerfil a = AjustesPorDefecto();
        a.Paso = 5;
        motor.Aplicar(a);
        ajustes.tipo = TipoFuente::Dispositivo;
        ajustes.dispositivo = std::move(dispositivo);
        ajustes.codigo = std::move(codigo);
        motor.ConectarPanel(&panel);
    }
    void Empezar(int posicion = 3) {
        fuente.Abrir();
        motor.IniciarBarrido();
        motor.IrAPosicion(posicion);
    }

    prueba::DispositivosSimulados& sim_;
    prueba::PunteroGrabador puntero;
    prueba::PanelGrabador panel;
    prueba::FuenteGrabadora serie;
    AjustesFuente ajustes;
    QStringList avisos;
    FuenteEvdev* evdev = nullptr;
    FuentePerfil fuente{{serie,
                         [this](const AjustesFuente& a, QString& error) {
                             auto f = FuenteEvdev::Crear(
                                 a.dispositivo, a.codigo, [this](const QString& m) { avisos << m; },
                                 error, {sim_.Dispositivos(), sim_.Sistema()});
                             evdev = f.get();
                             return std::unique_ptr<FuenteSwitch>(std::move(f));
                         },
                         [this] { return ajustes; }, [this](const QString& m) { avisos << m; }}};
    Motor motor{puntero, fuente, [this] { puntero.Ceder(); }};
};

} // namespace

// The device source on the input-device shim: the real libevdev reads
// FIFOs that stand in for device nodes.
class TestEvdev : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QVERIFY2(prueba::DispositivosSimulados::Cargado(),
                 "the input-device shim is not loaded (LD_PRELOAD=libzvl_evdev_shim.so)");
    }

    void codigos_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("codigo");
        QTest::newRow("KEY_SPACE") << "KEY_SPACE" << KEY_SPACE;
        QTest::newRow("KEY_ENTER") << "KEY_ENTER" << KEY_ENTER;
        QTest::newRow("BTN_LEFT") << "BTN_LEFT" << BTN_LEFT;
        QTest::newRow("BTN_SOUTH") << "BTN_SOUTH" << BTN_SOUTH;
        QTest::newRow("BTN_TRIGGER") << "BTN_TRIGGER" << BTN_TRIGGER;
        QTest::newRow("minusculas") << "btn_south" << BTN_SOUTH;
        QTest::newRow("numero") << "304" << 304;
        QTest::newRow("hex") << "0x130" << 0x130;
        QTest::newRow("desconocido") << "KEY_NADA" << -1;
        QTest::newRow("no es tecla") << "REL_X" << -1;
        QTest::newRow("fuera") << "99999" << -1;
        QTest::newRow("vacio") << "" << -1;
    }
    void codigos() {
        QFETCH(QString, texto);
        QFETCH(int, codigo);
        QCOMPARE(CodigoDeTecla(texto), codigo);
        QString error;
        const bool hecha = FuenteEvdev::Crear("x", texto, {}, error) != nullptr;
        QCOMPARE(hecha, codigo >= 0);
        QCOMPARE(error.isEmpty(), hecha);
    }

    // BTN_SOUTH of a named gamepad drives the actions: at once on the
    // press, every poll tick while held, and the release re-arms. Only that
    // device is taken, exclusively; the keyboard beside it is left alone.
    void botonDeMandoMueve() {
        prueba::DispositivosSimulados sim;
        sim.Enchufar(0, "Teclado", "1234:0001", "57 28");
        sim.Enchufar(1, kMando, "045e:0b00", "304 305");
        MotorConDispositivo m(sim, QString::fromUtf8(kMando));
        m.Empezar();
        QVERIFY(m.fuente.Conectado());
        QCOMPARE(m.evdev->Nodo(), sim.Nodo(1));
        QCOMPARE(sim.Registro(1), QByteArray("GRAB 1\n"));
        QCOMPARE(sim.Registro(0), QByteArray());

        QTimer& sondeo = m.motor.Temporizadores().tmrSwitch;
        sim.Tecla(1, BTN_SOUTH, 1);
        QTRY_COMPARE(m.puntero.posicion, (Punto{100, 105}));
        QVERIFY(sondeo.isActive()); // held: the repetition runs
        sim.Tecla(1, BTN_SOUTH, 2); // autorepeat is no new closure
        m.motor.TickSondeo();
        QCOMPARE(m.puntero.posicion, (Punto{100, 110}));
        sim.Tecla(1, BTN_EAST, 1); // another button of the same device
        sim.Tecla(1, BTN_SOUTH, 0);
        QTRY_COMPARE(m.motor.Barrido().SwitchPresionado, Falso);
        QVERIFY(!sondeo.isActive()); // open: the device's events wake the engine
        m.motor.TickSondeo();
        QCOMPARE(m.puntero.posicion, (Punto{100, 110}));

        // A press and release in one read still clicks, once.
        m.motor.IrAPosicion(posicion::Clic);
        sim.Evento(1, EV_KEY, BTN_SOUTH, 1);
        sim.Evento(1, EV_KEY, BTN_SOUTH, 0);
        sim.Evento(1, EV_SYN, SYN_REPORT, 0);
        QTRY_COMPARE(m.puntero.Botones().size(), 4); // the start's release + a click
        m.fuente.Cerrar();
        QCOMPARE(sim.Registro(1), QByteArray("GRAB 1\nGRAB 0\n"));
        QVERIFY(m.avisos.isEmpty());
    }

    // Each change of the device's key comes with its new state, the one a
    // read gives at that moment: a held key when the device is taken, each
    // press and release, several in one read, and an unplug as a release.
    void avisosConEstado() {
        prueba::DispositivosSimulados sim;
        sim.Enchufar(0, kMando, "045e:0b00", "304", "pulsadas=304\n");
        QString error;
        auto f = FuenteEvdev::Crear(QString::fromUtf8(kMando), "BTN_SOUTH", {}, error,
                                    {sim.Dispositivos(), sim.Sistema()});
        QVERIFY(f);
        QString avisados, leidos;
        f->AlCambiar([&](std::optional<bool> cerrado) {
            bool c = false;
            QVERIFY(f->Leer(1, c));
            leidos += c ? u'1' : u'0';
            avisados += !cerrado ? u'?' : *cerrado ? u'1' : u'0';
        });
        f->Abrir();
        QCOMPARE(avisados, QStringLiteral("1"));
        sim.Tecla(0, BTN_SOUTH, 0);
        QTRY_COMPARE(avisados, QStringLiteral("10"));
        sim.Tecla(0, BTN_SOUTH, 1);
        sim.Tecla(0, BTN_SOUTH, 2); // autorepeat: no change
        sim.Evento(0, EV_KEY, BTN_SOUTH, 0);
        sim.Evento(0, EV_KEY, BTN_SOUTH, 1);
        sim.Evento(0, EV_SYN, SYN_REPORT, 0);
        QTRY_COMPARE(avisados, QStringLiteral("10101"));
        sim.Desenchufar(0);
        QTRY_COMPARE(avisados, QStringLiteral("101010"));
        QCOMPARE(leidos, avisados);
    }

    // By vendor and product; a device with that name but without the code
    // is not taken.
    void porVendedorYProducto() {
        prueba::DispositivosSimulados sim;
        sim.Enchufar(0, "Pulsador", "16c0:05df", "272");
        sim.Enchufar(1, "Pulsador", "16c0:05e0", "272");
        MotorConDispositivo m(sim, "16c0:05E0", "BTN_LEFT");
        m.Empezar();
        QCOMPARE(m.evdev->Nodo(), sim.Nodo(1));

        prueba::DispositivosSimulados otro;
        otro.Enchufar(0, "Pulsador", "16c0:05df", "272");
        MotorConDispositivo sinCodigo(otro, "Pulsador", "KEY_SPACE");
        sinCodigo.Empezar();
        QVERIFY(!sinCodigo.fuente.Conectado());
    }

    // Unplugged while held: a release, so the move stops; plugged in again
    // it is found without a restart.
    void desenchufarYVolver() {
        prueba::DispositivosSimulados sim;
        sim.Enchufar(0, kMando, "045e:0b00", "304");
        MotorConDispositivo m(sim, QString::fromUtf8(kMando));
        m.Empezar();
        sim.Tecla(0, BTN_SOUTH, 1);
        QTRY_COMPARE(m.puntero.posicion, (Punto{100, 105}));
        sim.Desenchufar(0);
        QTRY_VERIFY(!m.fuente.Conectado());
        QCOMPARE(m.motor.Barrido().SwitchPresionado, Falso);
        m.motor.TickSondeo();
        m.motor.TickSondeo();
        QCOMPARE(m.puntero.posicion, (Punto{100, 105}));

        sim.Enchufar(3, kMando, "045e:0b00", "304");
        QTRY_VERIFY(m.fuente.Conectado());
        QCOMPARE(m.evdev->Nodo(), sim.Nodo(3));
        sim.Tecla(3, BTN_SOUTH, 1);
        QTRY_COMPARE(m.puntero.posicion, (Punto{100, 110}));
    }

    // Absent at start, found when it appears; held when taken counts.
    void apareceDespues() {
        prueba::DispositivosSimulados sim;
        MotorConDispositivo m(sim, QString::fromUtf8(kMando));
        m.Empezar();
        QVERIFY(!m.fuente.Conectado());
        m.motor.TickSondeo();
        QCOMPARE(m.puntero.posicion, (Punto{100, 100}));
        sim.Enchufar(2, kMando, "045e:0b00", "304", "pulsadas=304\n");
        QTRY_VERIFY(m.fuente.Conectado());
        QTRY_COMPARE(m.puntero.posicion, (Punto{100, 105}));
    }

    // A node that cannot be opened: one message naming the device and the
    // command that fixes it; found once access arrives.
    void sinPermiso_data() {
        QTest::addColumn<QString>("dispositivo");
        QTest::newRow("por nombre") << QString::fromUtf8(kMando);
        QTest::newRow("por usb") << "045e:0b00";
    }
    void sinPermiso() {
        QFETCH(QString, dispositivo);
        prueba::DispositivosSimulados sim;
        sim.Enchufar(0, "Teclado", "1234:0001", "57", "permiso=no\n");
        sim.Enchufar(1, kMando, "045e:0b00", "304", "permiso=no\n");
        MotorConDispositivo m(sim, dispositivo);
        m.Empezar();
        QVERIFY(!m.fuente.Conectado());
        QCOMPARE(m.avisos.size(), 1);
        const QString& aviso = m.avisos[0];
        QVERIFY2(aviso.contains("\"Mando adaptativo\"") && aviso.contains(sim.Nodo(1)) &&
                     aviso.contains("sudo zvl-permitir-dispositivo 045e:0b00"),
                 qPrintable(aviso));
        m.fuente.Abrir();
        QCOMPARE(m.avisos.size(), 1);

        // The udev rule's access arrives as a change of the node's mode.
        sim.Enchufar(1, kMando, "045e:0b00", "304");
        ::chmod(QFile::encodeName(sim.Nodo(1)).constData(), 0660);
        QTRY_VERIFY(m.fuente.Conectado());
    }

    // "Pulse el switch ahora": every readable device is heard, none taken;
    // the first press names its device and code.
    void escucha() {
        prueba::DispositivosSimulados sim;
        sim.Enchufar(0, "Teclado", "1234:0001", "57 28");
        sim.Enchufar(1, kMando, "045e:0b00", "304 305");
        sim.Enchufar(2, "Cerrado", "1111:2222", "304", "permiso=no\n");
        EscuchaEvdev escucha({sim.Dispositivos(), sim.Sistema()});
        QList<PulsacionOida> oidas;
        escucha.Empezar([&](const PulsacionOida& o) { oidas << o; });
        sim.Tecla(1, BTN_SOUTH, 0); // a release is no closure
        sim.Tecla(1, BTN_SOUTH, 1);
        QTRY_COMPARE(oidas.size(), 1);
        QCOMPARE(oidas[0].dispositivo, QString::fromUtf8(kMando));
        QCOMPARE(oidas[0].codigo, QStringLiteral("BTN_SOUTH"));
        QVERIFY(oidas[0].tecla.isEmpty());
        sim.Tecla(0, KEY_SPACE, 1);
        QTRY_COMPARE(oidas.size(), 2);
        QCOMPARE(oidas[1].codigo, QStringLiteral("KEY_SPACE"));
        QCOMPARE(sim.Registro(0) + sim.Registro(1), QByteArray()); // nothing grabbed
    }

    // A node that cannot be opened, on a desktop that can take the device
    // another way: that way is used, with no message, until access arrives.
    void respaldoSinPermiso() {
        prueba::DispositivosSimulados sim;
        sim.Enchufar(0, kMando, "045e:0b00", "304", "permiso=no\n");
        QStringList avisos, pedidos;
        prueba::FuenteGrabadora* respaldo = nullptr;
        bool hayRespaldo = true;
        QString error;
        auto f =
            FuenteEvdev::Crear("045e:0b00", "BTN_SOUTH", [&](const QString& m) { avisos << m; },
                               error, {sim.Dispositivos(), sim.Sistema()});
        f->PonerRespaldo([&](const QString& nombre, int codigo) -> std::unique_ptr<FuenteSwitch> {
            pedidos << QStringLiteral("%1 %2").arg(nombre).arg(codigo);
            if (!hayRespaldo)
                return nullptr;
            auto r = std::make_unique<prueba::FuenteGrabadora>();
            r->avisaEstado = true;
            respaldo = r.get();
            return r;
        });
        int cambios = 0;
        std::optional<bool> avisado;
        f->AlCambiar([&](std::optional<bool> cerrado) {
            ++cambios;
            avisado = cerrado;
        });
        f->Abrir();
        QCOMPARE(pedidos, QStringList{"Mando adaptativo 304"});
        QVERIFY(avisos.isEmpty());
        QVERIFY(f->Conectado());
        QVERIFY(!f->AvisaTodoCambio()); // as the way standing in says
        respaldo->Cambiar(1, true);
        QCOMPARE(cambios, 1);
        QCOMPARE(avisado, std::optional<bool>(true)); // the state the way standing in handed
        bool c = false;
        QVERIFY(f->Leer(1, c));
        QVERIFY(c);

        sim.Enchufar(0, kMando, "045e:0b00", "304");
        ::chmod(QFile::encodeName(sim.Nodo(0)).constData(), 0660);
        QTRY_COMPARE(f->Nodo(), sim.Nodo(0));
        QVERIFY(f->Leer(1, c));
        QVERIFY(!c); // read from the node now
        QVERIFY(f->AvisaTodoCambio());

        // No other way: the message.
        prueba::DispositivosSimulados otro;
        otro.Enchufar(0, kMando, "045e:0b00", "304", "permiso=no\n");
        hayRespaldo = false;
        auto g = FuenteEvdev::Crear(QString::fromUtf8(kMando), "BTN_SOUTH",
                                    [&](const QString& m) { avisos << m; }, error,
                                    {otro.Dispositivos(), otro.Sistema()});
        g->PonerRespaldo(
            [&](const QString&, int) -> std::unique_ptr<FuenteSwitch> { return nullptr; });
        g->Abrir();
        QVERIFY(!g->Conectado());
        QCOMPARE(avisos.size(), 1);
    }

    // Another program holds the device: said once.
    void ocupado() {
        prueba::DispositivosSimulados sim;
        sim.Enchufar(0, kMando, "045e:0b00", "304", "ocupado=si\n");
        MotorConDispositivo m(sim, QString::fromUtf8(kMando));
        m.Empezar();
        QVERIFY(m.fuente.Conectado());
        QCOMPARE(m.avisos.size(), 1);
        QVERIFY(m.avisos[0].contains("Otro programa"));
    }
};

QTEST_GUILESS_MAIN(TestEvdev)
#include "tst_evdev_switch.moc"
