// The real serial path (QSerialPort and the program's line code) in front of
// the modem-line shim, which stands in for the switch wiring.
#include "engine/motor.h"
#include "engine/pointer_actions.h"
#include "engine/switch_poll.h"
#include "fakes.h"
#include "platform/port_devices.h"
#include "platform/qt/qt_serial_line.h"
#include "settings/profile_settings.h"
#include "shim_control.h"
#include "switches/serial_switch_source.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QSerialPort>
#include <QSysInfo>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <filesystem>

using namespace zvl;

namespace {
struct Banco {
    prueba::ContactosSimulados contactos;
    AjustesPerfil e;
    EstadoBarrido barrido;
    prueba::PunteroGrabador puntero;
    prueba::PanelGrabador panel;
    AccionesPuntero acciones{barrido, e, puntero, panel, [this] { puntero.Ceder(); }};
    LineaSerieQt linea;
    FuenteSerie fuente{e, linea};
    SondeoSwitch sondeo{barrido, fuente, [this] { acciones.ActivarSwitch1(); }};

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

// The real serial line, with the readings of its input lines by the thread
// that uses it counted (the waiting thread reads the port on its own).
class LineaContada final : public LineaSerie {
  public:
    explicit LineaContada(LineaSerie& linea) : linea_(linea) {}
    int lecturas = 0;

    bool PonerNumero(int numero) override { return linea_.PonerNumero(numero); }
    bool Abrir() override { return linea_.Abrir(); }
    bool Cerrar() override { return linea_.Cerrar(); }
    bool Abierto() const override { return linea_.Abierto(); }
    bool LeerCTS(bool& activa) override {
        ++lecturas;
        return linea_.LeerCTS(activa);
    }
    bool LeerDSR(bool& activa) override {
        ++lecturas;
        return linea_.LeerDSR(activa);
    }
    bool ActivarRTS() override { return linea_.ActivarRTS(); }
    bool ActivarDTR() override { return linea_.ActivarDTR(); }
    bool AvisaCambios() const override { return linea_.AvisaCambios(); }
    void AlCambiarLineas(AvisoLineas aviso) override { linea_.AlCambiarLineas(std::move(aviso)); }

  private:
    LineaSerie& linea_;
};

// The engine on the real serial line, with its timers: the port's wait
// wakes it. The scan timer is stopped so that the position stays put, and
// the poll until a tick (by hand, or on a change) starts it.
struct BancoMotor {
    prueba::ContactosSimulados contactos{"/dev/ttyUSB2"};
    AjustesPerfil e;
    prueba::PunteroGrabador puntero;
    prueba::PanelGrabador panel;
    LineaSerieQt linea;
    LineaContada contada{linea};
    FuenteSerie fuente{e, contada};
    Motor motor{puntero, fuente, [this] { puntero.Ceder(); }};

    explicit BancoMotor(int switchUsado) {
        static_cast<AjustesPerfil&>(e) = AjustesPorDefecto();
        e.SwitchUsado = static_cast<std::uint8_t>(switchUsado);
        e.Paso = 2;
        motor.Aplicar(e);
        motor.ConectarPanel(&panel);
        fuente.Abrir();
        motor.IniciarBarrido();
        motor.Temporizadores().tmrLuces.stop();
        motor.Temporizadores().tmrSwitch.stop();
        motor.IrAPosicion(posicion::Abajo);
    }
    QTimer& Sondeo() { return motor.Temporizadores().tmrSwitch; }
    // The shim says when a wait has begun; a change before it would go
    // unheard, as with a real driver.
    bool Esperando(int veces = 1) const {
        return contactos.Registro().count(QStringLiteral("WAIT")) >= veces;
    }
};

// The folders QSerialPort would put a port's lock file in by itself.
QStringList CarpetasCerrojoSistema() {
    return {"/var/lock",         "/run/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp",
            "/var/lock/lockdev", "/tmp",      "/var/tmp",   QDir::tempPath()};
}

// The lock files by this name (and QLockFile's companion for a stale one) in
// the system's lock folders. Listed, not looked up: the shim would answer a
// look-up of such a path from the test's own folder.
QStringList CerrojosDelSistema(const QString& nombre) {
    QStringList hallados;
    for (const QString& carpeta : CarpetasCerrojoSistema()) {
        std::error_code error;
        for (std::filesystem::directory_iterator i(carpeta.toStdString(), error), fin;
             !error && i != fin; i.increment(error)) {
            const QString archivo = QString::fromStdString(i->path().filename().string());
            if (archivo == nombre || archivo == nombre + QStringLiteral(".rmlock"))
                hallados << carpeta + '/' + archivo;
        }
    }
    return hallados;
}

// A lock file as QLockFile writes it: the holder's process, its program and
// the machine.
QByteArray ContenidoCerrojo(qint64 proceso, const QByteArray& programa) {
    return QByteArray::number(proceso) + '\n' + programa + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n';
}

// Above the kernel's highest process number (2^22): no process has it.
constexpr qint64 kProcesoInexistente = 4194305;

constexpr char kMantenerPuerto[] = "--mantener-puerto";

// Another test, in a process of its own with the shim's folder given: this
// program run with kMantenerPuerto, which opens port 1 and holds it until its
// input ends.
bool MantenerPuertoEnOtroProceso(QProcess& proceso, const QString& carpetaShim) {
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("ZVL_SHIM_DIR"), carpetaShim);
    entorno.insert(QStringLiteral("ZVL_SHIM_DEVICES"), QStringLiteral("/dev/ttyUSB0"));
    proceso.setProcessEnvironment(entorno);
    proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proceso.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kMantenerPuerto)});
    return proceso.waitForStarted() && proceso.waitForReadyRead() &&
           proceso.readLine().trimmed() == "abierto";
}

int MantenerPuerto() {
    if (!prueba::ContactosSimulados::Cargado())
        return 1;
    QSerialPort puerto(DispositivoDePuerto(1));
    if (!puerto.open(QIODevice::ReadWrite))
        return 1;
    std::puts("abierto");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}

bool Escribir(const QString& ruta, const QByteArray& contenido) {
    QFile f(ruta);
    return QDir().mkpath(QFileInfo(ruta).path()) && f.open(QIODevice::WriteOnly) &&
           f.write(contenido) == contenido.size();
}

QByteArray Leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestLineaSerie : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QVERIFY2(prueba::ContactosSimulados::Cargado(),
                 "needs the modem-line shim preloaded (LD_PRELOAD=libzvl_modem_shim.so)");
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
        b.barrido.Luz = 3;
        b.fuente.Abrir();
        QVERIFY(b.linea.Abierto());
        b.Ticks(1); // powers RTS
        b.contactos.Poner(true, false);
        b.Ticks(7);
        QCOMPARE(b.puntero.posicion, (Punto{100, 114}));
        b.contactos.Poner(false, false);
        b.Ticks(3);
        QCOMPARE(b.puntero.posicion, (Punto{100, 114}));
        QCOMPARE(b.barrido.SwitchPresionado, Falso);
    }

    void clicUnaVezPorCierre() {
        Banco b(2);
        b.barrido.Luz = 5;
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
        b.barrido.Luz = 2;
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
        b.barrido.Luz = 2;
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
        b.barrido.Luz = 5;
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
        b.barrido.Luz = 2;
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
        QCOMPARE(b.motor.Barrido().SwitchPresionado, Verdadero);
        QVERIFY(b.Sondeo().isActive());
        b.contactos.Poner(false, false);
        QTRY_COMPARE(b.motor.Barrido().SwitchPresionado, Falso);
        QVERIFY(!b.Sondeo().isActive());
        QVERIFY(b.fuente.AvisaTodoCambio());
    }

    // The waiting thread reads the lines right after each change and hands
    // them, on the line's thread, with its notice: the contacts as the
    // wiring makes them from the powered output lines.
    void esperaEntregaLasLineas() {
        prueba::ContactosSimulados contactos("/dev/ttyUSB1");
        LineaSerieQt linea;
        QStringList entregadas;
        bool enSuHilo = true;
        linea.AlCambiarLineas([&](std::optional<LineasDeEntrada> lineas) {
            enSuHilo = enSuHilo && QThread::currentThread() == qApp->thread();
            entregadas << (!lineas ? QStringLiteral("?")
                                   : QStringLiteral("cts=%1 dsr=%2")
                                         .arg(int(lineas->cts))
                                         .arg(int(lineas->dsr)));
        });
        QVERIFY(linea.PonerNumero(1));
        QVERIFY(linea.Abrir());
        QVERIFY(linea.ActivarRTS() && linea.ActivarDTR());
        const auto esperando = [&contactos](int veces) {
            return contactos.Registro().count(QStringLiteral("WAIT")) >= veces;
        };
        QTRY_VERIFY(esperando(1));
        const struct {
            bool switch1, switch2;
        } pasos[] = {{true, false}, {false, false}, {false, true}, {true, true}, {false, false}};
        QStringList esperadas;
        for (const auto& paso : pasos) {
            const int veces = static_cast<int>(contactos.Registro().count(QStringLiteral("WAIT")));
            contactos.Poner(paso.switch1, paso.switch2);
            esperadas
                << QStringLiteral("cts=%1 dsr=%2").arg(int(paso.switch1)).arg(int(paso.switch2));
            QTRY_COMPARE(entregadas, esperadas);
            QTRY_VERIFY(esperando(veces + 1)); // waiting again before the next change
        }
        QVERIFY(enSuHilo);
        linea.Cerrar();
    }

    // A closure the wait hands with its lines is acted on with no reading of
    // the line by the engine.
    void cierreSinLecturaDelMotor_data() {
        QTest::addColumn<int>("switchUsado");
        QTest::newRow("switch 1, CTS") << 1;
        QTest::newRow("switch 2, DSR") << 2;
    }
    void cierreSinLecturaDelMotor() {
        QFETCH(int, switchUsado);
        BancoMotor b(switchUsado);
        b.motor.IrAPosicion(posicion::Clic);
        b.contada.lecturas = 0;
        b.motor.TickSondeo(); // reads open, powers the switch
        QCOMPARE(b.contada.lecturas, 2);
        QVERIFY(!b.Sondeo().isActive());
        QTRY_VERIFY(b.Esperando());
        b.contada.lecturas = 0;
        int lecturasAlClic = -1;
        b.puntero.alCeder = [&] {
            if (lecturasAlClic < 0)
                lecturasAlClic = b.contada.lecturas;
        };
        b.contactos.Poner(switchUsado == 1, switchUsado == 2);
        QTRY_COMPARE(b.puntero.Botones().size(), 4); // the start's release, then a click
        QCOMPARE(lecturasAlClic, 0);
        b.contactos.Poner(false, false);
        QTRY_COMPARE(b.motor.Barrido().SwitchPresionado, Falso);
        QVERIFY(!b.Sondeo().isActive());
    }

    // A switch held closed when the scan starts: the first tick reads the
    // unpowered line open and powers it; the line then rises, which is a
    // change like a closure.
    void cerradoAlEmpezarSeVeAlAlimentar() {
        BancoMotor b(1);
        b.motor.IrAPosicion(5);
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
        QCOMPARE(b.motor.Barrido().SwitchPresionado, Falso);
        QVERIFY(b.Sondeo().isActive());
        QVERIFY(!b.contactos.Registro().contains(QStringLiteral("WAIT")));
    }

    // QSerialPort's lock file for a port of the shim lives in the test's own
    // folder: a lock for the same name elsewhere (held by a copy of the
    // program on this machine, or by another test running at the same time)
    // keeps no test from its port, and nothing appears in the system's lock
    // folders. A lock in the test's own folder counts as ever: a live one
    // keeps the port shut, a stale one is cleared.
    void cerrojoEnCarpetaPropia_data() {
        QTest::addColumn<QString>("carpeta"); // whose shim folder has a lock before the opening
        QTest::addColumn<bool>("vivo");       // held by a running test, or left by a dead one
        QTest::addColumn<bool>("abre");
        QTest::newRow("no lock") << "" << false << true;
        QTest::newRow("another test holds the port") << "otra" << true << true;
        QTest::newRow("stale, another test's") << "otra" << false << true;
        QTest::newRow("stale, own") << "propia" << false << true;
        QTest::newRow("another process holds it here") << "propia" << true << false;
    }
    void cerrojoEnCarpetaPropia() {
        QFETCH(QString, carpeta);
        QFETCH(bool, vivo);
        QFETCH(bool, abre);
        const QString nombre = QStringLiteral("LCK..ttyUSB0");
        const QStringList antes = CerrojosDelSistema(nombre);
        prueba::ContactosSimulados otraPrueba;
        Banco b(1); // the shim's folder is now this test's
        const prueba::ContactosSimulados& duena = carpeta == "otra" ? otraPrueba : b.contactos;
        const QString propio = b.contactos.CarpetaCerrojos() + '/' + nombre;
        const QString dejado = duena.CarpetaCerrojos() + '/' + nombre;
        QProcess titular;
        const auto fin = qScopeGuard([&titular] {
            titular.closeWriteChannel();
            titular.waitForFinished();
        });
        QByteArray contenido;
        if (!carpeta.isEmpty() && vivo) {
            QVERIFY(MantenerPuertoEnOtroProceso(titular, duena.Carpeta()));
            contenido = Leer(dejado);
            QCOMPARE(contenido.split('\n').value(0), QByteArray::number(titular.processId()));
        } else if (!carpeta.isEmpty()) {
            contenido = ContenidoCerrojo(kProcesoInexistente, "tst_serial_line");
            QVERIFY(Escribir(dejado, contenido));
        }

        b.fuente.Abrir();
        QCOMPARE(b.linea.Abierto(), abre);
        if (abre)
            QCOMPARE(Leer(propio).split('\n').value(0),
                     QByteArray::number(QCoreApplication::applicationPid()));
        QCOMPARE(CerrojosDelSistema(nombre), antes);
        b.fuente.Cerrar();
        QCOMPARE(CerrojosDelSistema(nombre), antes);
        if (carpeta == "otra" || !abre)
            QCOMPARE(Leer(dejado), contenido);
        // Unlocked, or left as it was; no stale lock's companion remains.
        QCOMPARE(QDir(b.contactos.CarpetaCerrojos()).entryList(QDir::Files | QDir::Hidden),
                 abre ? QStringList() : QStringList{nombre});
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

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], kMantenerPuerto) == 0)
        return MantenerPuerto();
    TestLineaSerie prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}
#include "tst_serial_line.moc"
