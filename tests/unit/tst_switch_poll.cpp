#include "engine/engine_timers.h"
#include "engine/motor.h"
#include "engine/pointer_actions.h"
#include "engine/switch_poll.h"
#include "engine/switch_test.h"
#include "fakes.h"
#include "settings/profile_settings.h"
#include "switches/serial_switch_source.h"

#include <QTest>

using namespace zvl;

// The poll's decisions: on a recorded serial line through the serial source,
// and on a recorded switch source.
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
        AjustesPerfil e;
        e.SwitchUsado = static_cast<std::uint8_t>(switchUsado);
        EstadoBarrido b;
        b.AccionHecha = b.SwitchPresionado = Verdadero;
        prueba::LineaGrabadora linea;
        linea.abierto = true;
        int activaciones = 0;
        FuenteSerie fuente(e, linea);
        SondeoSwitch sondeo(b, fuente, [&] { ++activaciones; });
        sondeo.Tick();
        QCOMPARE(linea.llamadas, llamadas);
        QCOMPARE(activaciones, 0);
        const bool suelta = !llamadas.isEmpty();
        QCOMPARE(b.AccionHecha == 0, suelta);
        QCOMPARE(b.SwitchPresionado == 0, suelta);
    }

    void cerradoActivaYAlimentaDespues() {
        AjustesPerfil e;
        e.SwitchUsado = 1;
        prueba::LineaGrabadora linea;
        linea.abierto = true;
        linea.cts = true;
        FuenteSerie fuente(e, linea);
        EstadoBarrido b;
        SondeoSwitch sondeo(b, fuente, [&] { linea.llamadas << "activar"; });
        sondeo.Tick();
        QCOMPARE(linea.llamadas, (QStringList{"cts", "activar", "rts"}));
    }

    void segundaLecturaCerradaNoSuelta() {
        // The contact closes between the two readings: nothing changes.
        AjustesPerfil e;
        e.SwitchUsado = 2;
        EstadoBarrido b;
        b.AccionHecha = b.SwitchPresionado = Verdadero;
        struct Linea : prueba::LineaGrabadora {
            int lecturas = 0;
            bool LeerDSR(bool& a) override {
                a = lecturas++ > 0;
                return true;
            }
        } linea;
        linea.abierto = true;
        int activaciones = 0;
        FuenteSerie fuente(e, linea);
        SondeoSwitch sondeo(b, fuente, [&] { ++activaciones; });
        sondeo.Tick();
        QCOMPARE(activaciones, 0);
        QCOMPARE(b.AccionHecha, Verdadero);
        QCOMPARE(b.SwitchPresionado, Verdadero);
        QCOMPARE(linea.llamadas, QStringList{"dtr"});
    }

    // A second reading that fails says nothing about the switch: the tick
    // ends there, the latches stay set and the line is not powered.
    void segundaLecturaFallidaNoSuelta_data() {
        QTest::addColumn<int>("switchUsado");
        QTest::addColumn<QStringList>("llamadas");
        QTest::newRow("1") << 1 << QStringList{"cts", "cts"};
        QTest::newRow("2") << 2 << QStringList{"dsr", "dsr"};
    }
    void segundaLecturaFallidaNoSuelta() {
        QFETCH(int, switchUsado);
        QFETCH(QStringList, llamadas);
        AjustesPerfil e;
        e.SwitchUsado = static_cast<std::uint8_t>(switchUsado);
        EstadoBarrido b;
        b.AccionHecha = b.SwitchPresionado = Verdadero;
        // Open at the first reading; the port is gone by the second.
        struct Linea : prueba::LineaGrabadora {
            int lecturas = 0;
            bool LeerCTS(bool& a) override { return Leer("cts", a); }
            bool LeerDSR(bool& a) override { return Leer("dsr", a); }
            bool Leer(const char* nombre, bool& a) {
                llamadas << nombre;
                a = false;
                return lecturas++ == 0;
            }
        } linea;
        linea.abierto = true;
        int activaciones = 0;
        FuenteSerie fuente(e, linea);
        SondeoSwitch sondeo(b, fuente, [&] { ++activaciones; });
        sondeo.Tick();
        QCOMPARE(linea.llamadas, llamadas);
        QCOMPARE(activaciones, 0);
        QCOMPARE(b.AccionHecha, Verdadero);
        QCOMPARE(b.SwitchPresionado, Verdadero);
    }

    // The poll's period is 50 ms: twenty ticks a second, which the held
    // moves and the acceleration's one-second steps count on.
    void periodoDelSondeo() {
        TemporizadoresMotor nuevos;
        QCOMPARE(nuevos.tmrSwitch.interval(), 50);
        QCOMPARE(nuevos.tmrSwitch.timerType(), Qt::PreciseTimer);
        prueba::PunteroGrabador puntero;
        prueba::PanelGrabador panel;
        prueba::FuenteGrabadora fuente;
        Motor motor(puntero, fuente, [&] { puntero.Ceder(); });
        motor.Aplicar(AjustesPorDefecto());
        motor.ConectarPanel(&panel);
        motor.IniciarBarrido();
        QTimer& sondeo = motor.Temporizadores().tmrSwitch;
        QVERIFY(sondeo.isActive());
        QCOMPARE(sondeo.interval(), 50);
        motor.Reiniciar(); // the options window's reset keeps it
        motor.IniciarBarrido();
        QCOMPARE(sondeo.interval(), 50);
    }

    void falloTerminaElTick() {
        // A closed port fails its reads: the tick ends before powering.
        AjustesPerfil e;
        e.SwitchUsado = 1;
        EstadoBarrido b;
        b.AccionHecha = Verdadero;
        prueba::LineaGrabadora linea;
        FuenteSerie fuente(e, linea);
        SondeoSwitch sondeo(b, fuente, [] {});
        sondeo.Tick();
        QCOMPARE(linea.llamadas, QStringList{"cts"});
        QCOMPARE(b.AccionHecha, Verdadero);
    }

    void abrirPuertoTresPasos() {
        AjustesPerfil e;
        prueba::LineaGrabadora linea;
        linea.falla = true;
        FuenteSerie fuente(e, linea);
        e.Puerto = 3;
        fuente.Abrir();
        QCOMPARE(linea.llamadas, (QStringList{"cerrar", "numero 3", "abrir"}));
        linea.falla = false;
        e.Puerto = 2;
        fuente.Abrir();
        QVERIFY(linea.abierto);
        QCOMPARE(linea.numero, 2);
        e.Puerto = 4;
        fuente.Abrir(); // reopening an open port moves it
        QCOMPARE(linea.numero, 4);
        fuente.Cerrar();
        QVERIFY(!linea.abierto);
    }

    void cierreSostenidoYSuelta() {
        // Through the dispatcher: a move per tick, a click per closure.
        AjustesPerfil e;
        e.SwitchUsado = 1;
        e.Paso = 3;
        EstadoBarrido b;
        b.Luz = 3;
        prueba::PunteroGrabador puntero;
        prueba::PanelGrabador panel;
        AccionesPuntero acciones(b, e, puntero, panel, [&] { puntero.Ceder(); });
        prueba::LineaGrabadora linea;
        linea.abierto = true;
        FuenteSerie fuente(e, linea);
        SondeoSwitch sondeo(b, fuente, [&] { acciones.ActivarSwitch1(); });
        linea.cts = true;
        for (int i = 0; i < 6; ++i)
            sondeo.Tick();
        QCOMPARE(puntero.posicion, (Punto{100, 118}));
        b.Luz = 5;
        for (int i = 0; i < 6; ++i)
            sondeo.Tick();
        QCOMPARE(puntero.Botones().size(), 3);
        linea.cts = false;
        sondeo.Tick();
        QCOMPARE(b.SwitchPresionado, Falso);
        linea.cts = true;
        sondeo.Tick();
        QCOMPARE(puntero.Botones().size(), 6);
    }

    // The poll on a recorded source: the same decisions whatever the source.
    void fuenteGrabada_data() {
        QTest::addColumn<int>("elegido");
        QTest::addColumn<bool>("cerrado");
        QTest::addColumn<QStringList>("llamadas");
        QTest::addColumn<int>("activaciones");
        QTest::newRow("abierto") << 1 << false << QStringList{"leer 1", "leer 1", "alimentar 1"}
                                 << 0;
        QTest::newRow("cerrado") << 1 << true << QStringList{"leer 1", "alimentar 1"} << 1;
        QTest::newRow("switch 2") << 2 << true << QStringList{"leer 2", "alimentar 2"} << 1;
        QTest::newRow("ninguno") << 0 << true << QStringList{} << 0;
    }
    void fuenteGrabada() {
        QFETCH(int, elegido);
        QFETCH(bool, cerrado);
        QFETCH(QStringList, llamadas);
        QFETCH(int, activaciones);
        EstadoBarrido b;
        b.AccionHecha = b.SwitchPresionado = Verdadero;
        prueba::FuenteGrabadora fuente;
        fuente.elegido = elegido;
        fuente.cerrado[1] = fuente.cerrado[2] = cerrado;
        int vistas = 0;
        SondeoSwitch sondeo(b, fuente, [&] { ++vistas; });
        sondeo.Tick();
        QCOMPARE(fuente.llamadas, llamadas);
        QCOMPARE(vistas, activaciones);
        const bool suelta = elegido != 0 && !cerrado;
        QCOMPARE(b.SwitchPresionado == 0, suelta);
    }

    // A state handed with a source's notice is the tick's one reading: the
    // source is not read (here it would say the opposite), and an open
    // switch re-arms the latches at once. Without a state the tick reads as
    // ever.
    void tickConEstadoAvisado_data() {
        QTest::addColumn<int>("elegido");
        QTest::addColumn<int>("avisado"); // -1: none
        QTest::addColumn<QStringList>("llamadas");
        QTest::addColumn<int>("activaciones");
        QTest::addColumn<bool>("suelta");
        QTest::newRow("cerrado") << 1 << 1 << QStringList{"alimentar 1"} << 1 << false;
        QTest::newRow("abierto") << 1 << 0 << QStringList{"alimentar 1"} << 0 << true;
        QTest::newRow("switch 2") << 2 << 1 << QStringList{"alimentar 2"} << 1 << false;
        QTest::newRow("ninguno") << 0 << 1 << QStringList{} << 0 << false;
        QTest::newRow("sin estado: lee")
            << 1 << -1 << QStringList{"leer 1", "leer 1", "alimentar 1"} << 0 << true;
    }
    void tickConEstadoAvisado() {
        QFETCH(int, elegido);
        QFETCH(int, avisado);
        QFETCH(QStringList, llamadas);
        QFETCH(int, activaciones);
        QFETCH(bool, suelta);
        EstadoBarrido b;
        b.AccionHecha = b.SwitchPresionado = Verdadero;
        prueba::FuenteGrabadora fuente;
        fuente.elegido = elegido;
        fuente.cerrado[1] = fuente.cerrado[2] = avisado == 0;
        int vistas = 0;
        SondeoSwitch sondeo(b, fuente, [&] { ++vistas; });
        sondeo.Tick(avisado < 0 ? std::nullopt : std::optional<bool>(avisado == 1));
        QCOMPARE(fuente.llamadas, llamadas);
        QCOMPARE(vistas, activaciones);
        QCOMPARE(b.AccionHecha == 0, suelta);
        QCOMPARE(b.SwitchPresionado == 0, suelta);
    }

    // The serial source hands, with the line's notice, the state of the
    // chosen switch in the lines read after the change; none when that
    // reading failed or no switch is chosen.
    void serieAvisaElSwitchElegido_data() {
        QTest::addColumn<int>("switchUsado");
        QTest::addColumn<int>("lineas"); // CTS 1, DSR 2; -1: the reading failed
        QTest::addColumn<QString>("avisado");
        QTest::newRow("1: CTS") << 1 << 1 << "1";
        QTest::newRow("1: DSR no es el suyo") << 1 << 2 << "0";
        QTest::newRow("0 como 1") << 0 << 3 << "1";
        QTest::newRow("2: DSR") << 2 << 2 << "1";
        QTest::newRow("2: CTS no es el suyo") << 2 << 1 << "0";
        QTest::newRow("3: ninguno") << 3 << 3 << "?";
        QTest::newRow("lectura fallida") << 1 << -1 << "?";
    }
    void serieAvisaElSwitchElegido() {
        QFETCH(int, switchUsado);
        QFETCH(int, lineas);
        QFETCH(QString, avisado);
        AjustesPerfil e;
        e.SwitchUsado = static_cast<std::uint8_t>(switchUsado);
        prueba::LineaGrabadora linea;
        linea.abierto = true;
        FuenteSerie fuente(e, linea);
        QString visto;
        fuente.AlCambiar([&](std::optional<bool> cerrado) {
            visto += !cerrado ? u'?' : *cerrado ? u'1' : u'0';
        });
        if (lineas < 0)
            linea.CambiarLineas(std::nullopt);
        else
            linea.CambiarLineas(LineasDeEntrada{(lineas & 1) != 0, (lineas & 2) != 0});
        QCOMPARE(visto, avisado);
        QVERIFY(linea.llamadas.isEmpty()); // nothing read
    }

    // The engine on a source whose notices hand their state: a closure acts
    // and an opening re-arms with no reading of the source, only the power
    // after each tick; the same notices without a state are read, once when
    // closed and twice when open. The 50 ms poll reads as ever.
    void avisoConEstadoSinLectura_data() {
        QTest::addColumn<bool>("conEstado");
        QTest::addColumn<QStringList>("llamadas"); // a closure's notice, then an opening's
        QTest::newRow("con estado") << true << QStringList{"alimentar 1", "alimentar 1"};
        QTest::newRow("sin estado")
            << false << QStringList{"leer 1", "alimentar 1", "leer 1", "leer 1", "alimentar 1"};
    }
    void avisoConEstadoSinLectura() {
        QFETCH(bool, conEstado);
        QFETCH(QStringList, llamadas);
        AjustesPerfil a = AjustesPorDefecto();
        a.Paso = 5;
        prueba::PunteroGrabador puntero;
        prueba::PanelGrabador panel;
        prueba::FuenteGrabadora fuente;
        fuente.avisaTodo = true;
        fuente.avisaEstado = conEstado;
        Motor motor(puntero, fuente, [&] { puntero.Ceder(); });
        motor.Aplicar(a);
        motor.ConectarPanel(&panel);
        QTimer& sondeo = motor.Temporizadores().tmrSwitch;
        motor.IniciarBarrido();
        motor.TickSondeo();
        QVERIFY(!sondeo.isActive());
        fuente.llamadas.clear();

        fuente.Cambiar(1, true);
        QCOMPARE(puntero.posicion, (Punto{100, 95}));
        QCOMPARE(motor.Barrido().SwitchPresionado, Verdadero);
        QVERIFY(sondeo.isActive());
        fuente.Cambiar(1, false);
        QCOMPARE(motor.Barrido().SwitchPresionado, Falso);
        QCOMPARE(motor.Barrido().AccionHecha, Falso);
        QVERIFY(!sondeo.isActive());
        QCOMPARE(fuente.llamadas, llamadas);

        fuente.llamadas.clear();
        motor.TickSondeo();
        QCOMPARE(fuente.llamadas, (QStringList{"leer 1", "leer 1", "alimentar 1"}));
    }

    // The engine: a source that delivers events is acted on at once, and
    // only while scanning; the poll's repetition counts from the change.
    void cambioDeFuenteActuaEnSeguida() {
        AjustesPerfil a = AjustesPorDefecto();
        a.Paso = 5;
        prueba::PunteroGrabador puntero;
        prueba::PanelGrabador panel;
        prueba::FuenteGrabadora fuente;
        Motor motor(puntero, fuente, [&] { puntero.Ceder(); });
        motor.Aplicar(a);
        motor.ConectarPanel(&panel);
        fuente.Cambiar(1, true); // stopped: nothing happens
        QVERIFY(fuente.llamadas.isEmpty());
        QCOMPARE(puntero.posicion, (Punto{100, 100}));

        fuente.Cambiar(1, false);
        motor.IniciarBarrido();
        QCOMPARE(int(motor.Barrido().Luz), 1);
        QVERIFY(motor.Temporizadores().Habilitados());
        fuente.Cambiar(1, true);
        QCOMPARE(puntero.posicion, (Punto{100, 95}));
        QCOMPARE(motor.Barrido().SwitchPresionado, Verdadero);
        QVERIFY(motor.Temporizadores().tmrSwitch.isActive());
        QVERIFY(motor.Temporizadores().tmrSwitch.remainingTime() > 40);
        motor.TickBarrido(); // the scan stands still while held
        QCOMPARE(int(motor.Barrido().Luz), 1);
        fuente.Cambiar(1, false);
        QCOMPARE(motor.Barrido().SwitchPresionado, Falso);
        motor.TickBarrido();
        QCOMPARE(int(motor.Barrido().Luz), 2);
        motor.Detener();
        QVERIFY(!motor.Temporizadores().Habilitados());
    }

    // A source that reports every change: the poll rests while the switch
    // is open, a closure runs the tick at once and starts the 50 ms
    // repetition, the opening's tick releases the latches and rests again.
    // A tick that fails keeps the poll running.
    void sondeoEnReposo() {
        AjustesPerfil a = AjustesPorDefecto();
        a.Paso = 5;
        prueba::PunteroGrabador puntero;
        prueba::PanelGrabador panel;
        prueba::FuenteGrabadora fuente;
        fuente.avisaTodo = true;
        Motor motor(puntero, fuente, [&] { puntero.Ceder(); });
        motor.Aplicar(a);
        motor.ConectarPanel(&panel);
        QTimer& sondeo = motor.Temporizadores().tmrSwitch;
        motor.IniciarBarrido();
        QVERIFY(sondeo.isActive()); // the first tick powers the switch
        motor.TickSondeo();
        QCOMPARE(fuente.llamadas, (QStringList{"leer 1", "leer 1", "alimentar 1"}));
        QVERIFY(!sondeo.isActive());

        fuente.Cambiar(1, true);
        QCOMPARE(puntero.posicion, (Punto{100, 95}));
        QVERIFY(sondeo.isActive());
        motor.TickSondeo(); // held: the repetition goes on
        motor.TickSondeo();
        QCOMPARE(puntero.posicion, (Punto{100, 85}));
        QVERIFY(sondeo.isActive());
        fuente.Cambiar(1, false);
        QCOMPARE(motor.Barrido().SwitchPresionado, Falso);
        QVERIFY(!sondeo.isActive());

        // A closure held on a click, which leaves the pointer where it is;
        // then a change whose tick fails: keep polling.
        motor.IrAPosicion(posicion::Clic);
        fuente.Cambiar(1, true);
        QCOMPARE(motor.Barrido().SwitchPresionado, Verdadero);
        fuente.falla = true;
        fuente.Cambiar(1, true);
        QVERIFY(sondeo.isActive());
        fuente.falla = false;
        fuente.Cambiar(1, false);
        QVERIFY(!sondeo.isActive());

        fuente.avisaTodo = false; // the wait gave up: back to the poll
        fuente.Cambiar(1, false);
        QVERIFY(sondeo.isActive());
        motor.TickSondeo();
        QVERIFY(sondeo.isActive());
        motor.Detener();
        fuente.Cambiar(1, true); // stopped: nothing happens
        QVERIFY(!sondeo.isActive());
        QCOMPARE(puntero.posicion, (Punto{100, 85}));
    }

    // A change heard inside the yields of a tick's own action waits for the
    // next tick instead of running a tick inside a tick, with its state or
    // without.
    void cambioDentroDeUnTick_data() {
        QTest::addColumn<bool>("conEstado");
        QTest::addColumn<int>("lecturasEsperadas"); // the closure's tick's
        QTest::newRow("sin estado") << false << 1;
        QTest::newRow("con estado") << true << 0;
    }
    void cambioDentroDeUnTick() {
        QFETCH(bool, conEstado);
        QFETCH(int, lecturasEsperadas);
        prueba::PunteroGrabador puntero;
        prueba::PanelGrabador panel;
        prueba::FuenteGrabadora fuente;
        fuente.avisaTodo = true;
        fuente.avisaEstado = conEstado;
        Motor motor(puntero, fuente, [&] { puntero.Ceder(); });
        motor.Aplicar(AjustesPorDefecto());
        motor.ConectarPanel(&panel);
        motor.IniciarBarrido();
        motor.TickSondeo();
        motor.IrAPosicion(posicion::Clic);
        int lecturas = 0;
        puntero.alCeder = [&] {
            lecturas = static_cast<int>(fuente.llamadas.count("leer 1"));
            fuente.Cambiar(1, true);
        };
        fuente.llamadas.clear();
        fuente.Cambiar(1, true);
        // The start's release, then one click.
        QCOMPARE(puntero.Botones(),
                 (QStringList{"izq arriba", "izq arriba", "izq abajo", "izq arriba"}));
        QCOMPARE(fuente.llamadas.count("leer 1"), lecturas);
        QCOMPARE(lecturas, lecturasEsperadas);
    }

    // The blink timer runs only while a drag is in progress; the indicator
    // is first shown by the first blink tick after the drag started, then
    // hidden and shown at each tick, and hidden for good when it ends.
    void parpadeoSoloArrastrando() {
        prueba::PunteroGrabador puntero;
        prueba::PanelGrabador panel;
        prueba::FuenteGrabadora fuente;
        Motor motor(puntero, fuente, [&] { puntero.Ceder(); });
        motor.Aplicar(AjustesPorDefecto());
        motor.ConectarPanel(&panel);
        QTimer& parpadeo = motor.Temporizadores().tmrLuzParpadeo;
        motor.IniciarBarrido();
        QVERIFY(!parpadeo.isActive());
        QVERIFY(motor.Temporizadores().Habilitados());

        motor.IrAPosicion(posicion::Arrastrar);
        fuente.Cambiar(1, true);
        QCOMPARE(motor.Barrido().Arrastrando, Verdadero);
        QVERIFY(parpadeo.isActive());
        QCOMPARE(parpadeo.interval(), 250);
        QVERIFY(!panel.arrastreVisible);
        motor.TickParpadeo();
        QVERIFY(panel.arrastreVisible);
        motor.TickSondeo(); // held: still the same drag, same phase
        QVERIFY(parpadeo.isActive());
        motor.TickParpadeo();
        QVERIFY(!panel.arrastreVisible);
        fuente.Cambiar(1, false);
        QVERIFY(parpadeo.isActive());

        fuente.Cambiar(1, true); // the second closure on 7 ends the drag
        QCOMPARE(motor.Barrido().Arrastrando, Falso);
        QVERIFY(!parpadeo.isActive());
        QVERIFY(!panel.arrastreVisible);
        fuente.Cambiar(1, false);

        fuente.Cambiar(1, true); // a drag again, ended by stopping the scan
        fuente.Cambiar(1, false);
        QVERIFY(parpadeo.isActive());
        motor.Detener();
        QVERIFY(!parpadeo.isActive());
        motor.IniciarBarrido(); // releases the drag
        QVERIFY(!parpadeo.isActive());

        motor.IrAPosicion(posicion::Arrastrar); // and by the reset after the options window
        fuente.Cambiar(1, true);
        QVERIFY(parpadeo.isActive());
        motor.Reiniciar();
        QVERIFY(!parpadeo.isActive());
        QCOMPARE(motor.Barrido().Arrastrando, Falso);
    }

    // Start and reset of the scan: the same release and reset either way.
    void inicioYReinicio() {
        AjustesPerfil a;
        a.IntervaloDeBarrido = 700;
        a.IntervaloDeParpadeo = 300;
        prueba::PunteroGrabador puntero;
        prueba::PanelGrabador panel;
        panel.cargado = false;
        prueba::FuenteGrabadora fuente;
        Motor motor(puntero, fuente, [&] { puntero.Ceder(); });
        motor.Aplicar(a);
        motor.ConectarPanel(&panel);
        // A drag started by a closure still held, the timers at other
        // intervals: the reset releases the one and sets the others.
        motor.IrAPosicion(posicion::Arrastrar);
        fuente.cerrado[1] = true;
        motor.TickSondeo();
        QCOMPARE(motor.Barrido().SwitchPresionado, Verdadero);
        QCOMPARE(motor.Barrido().Arrastrando, Verdadero);
        motor.Temporizadores().PonerIntervalos(100, 100);
        puntero.eventos.clear();
        motor.Reiniciar();
        QCOMPARE(int(motor.Barrido().Luz), 1);
        QCOMPARE(motor.Barrido().SwitchPresionado, Falso);
        QCOMPARE(motor.Barrido().Arrastrando, Falso);
        QCOMPARE(puntero.Botones(), QStringList{"izq arriba"});
        QCOMPARE(panel.ocultarArrastre, 1);
        QVERIFY(panel.cargado); // hiding the indicator loads the panel
        QCOMPARE(motor.Temporizadores().tmrLuces.interval(), 700);
        QCOMPARE(motor.Temporizadores().tmrLuzParpadeo.interval(), 300);
        QVERIFY(!motor.Temporizadores().Habilitados());

        puntero.EnviarBoton(Boton::Derecho, true);
        motor.SoltarBotones();
        QCOMPARE(puntero.Botones().last(), QStringLiteral("der arriba"));
        QVERIFY(!puntero.Retenido(Boton::Derecho));
    }

    // The options window's live test on a recorded source: shown pressed
    // from the first tick that sees a switch closed to the first that sees
    // it open; each newly pressed switch is offered to the window, the
    // second last when two close in one tick, and the test itself never
    // changes the switch in use (the window decides: a key or device
    // profile keeps its switch).
    void pruebaDeSwitches() {
        AjustesPerfil e;
        EstadoBarrido b;
        prueba::FuenteGrabadora fuente;
        QStringList vistos;
        PruebaSwitches prueba(
            b, fuente, [&](int n, bool c) { vistos << QStringLiteral("%1 %2").arg(n).arg(c); },
            [&](int n) { vistos << QStringLiteral("elegir %1").arg(n); });
        prueba.VentanaAbierta(true);
        prueba.Tick();
        QCOMPARE(fuente.llamadas, (QStringList{"leer 1", "leer 1", "alimentar 1", "leer 2",
                                               "leer 2", "alimentar 2"}));
        fuente.cerrado[1] = fuente.cerrado[2] = true;
        prueba.Tick();
        prueba.Tick(); // held: nothing new
        QCOMPARE(vistos, (QStringList{"1 0", "2 0", "1 1", "elegir 1", "2 1", "elegir 2"}));
        QCOMPARE(int(e.SwitchUsado), 0);
        QCOMPARE(b.AccionHecha, Verdadero);
        // Switch 2's latch, the test's own, holds while it stays closed.
        vistos.clear();
        prueba.Tick();
        QVERIFY(vistos.isEmpty());
        fuente.cerrado[1] = false;
        prueba.Tick();
        QCOMPARE(vistos, QStringList{"1 0"});
        QCOMPARE(b.AccionHecha, Falso);

        // A source of one switch is read for that one only; a failure ends
        // the tick.
        prueba::FuenteGrabadora una;
        una.switches = 1;
        PruebaSwitches pruebaUna(
            b, una, [](int, bool) {}, [](int) {});
        pruebaUna.Tick();
        QCOMPARE(una.llamadas, (QStringList{"leer 1", "leer 1", "alimentar 1"}));
        una.llamadas.clear();
        una.falla = true;
        pruebaUna.Tick();
        QCOMPARE(una.llamadas, QStringList{"leer 1"});
    }
};

QTEST_GUILESS_MAIN(TestSondeo)
#include "tst_switch_poll.moc"
