#include "engine/motor.h"
#include "fakes.h"
#include "profiles/extra_settings.h"
#include "profiles/switch_settings_ini.h"
#include "switches/profile_switch_source.h"
#include "switches/switch_filter.h"

#include <QTest>

#include <memory>

using namespace zvl;

Q_DECLARE_METATYPE(FiltroSwitch::Tiempos)

namespace {

// The engine scanning one click or move position, read through the
// profile's source with a clock the test moves. The poll is ticked by hand
// every 50 ms of that clock.
struct MotorFiltrado {
    explicit MotorFiltrado(FiltroSwitch::Tiempos tiempos, int posicion) {
        AjustesPerfil a = AjustesPorDefecto();
        a.Paso = 5;
        motor.Aplicar(a);
        ajustes.filtros = tiempos;
        motor.ConectarPanel(&panel);
        fuente.Abrir();
        motor.IniciarBarrido();
        motor.IrAPosicion(posicion);
        puntero.eventos.clear();
    }
    // Holds the switch as given for `ms`, ticking the poll every 50 ms.
    void Mantener(bool cerrado, int ms) {
        serie.cerrado[1] = cerrado;
        for (int t = 0; t < ms; t += 50) {
            motor.TickSondeo();
            reloj += 50;
        }
    }

    prueba::PunteroGrabador puntero;
    prueba::PanelGrabador panel;
    prueba::FuenteGrabadora serie;
    AjustesFuente ajustes;
    std::int64_t reloj = 1000;
    FuentePerfil fuente{{serie, {}, [this] { return ajustes; }, {}, [this] { return reloj; }}};
    Motor motor{puntero, fuente, [this] { puntero.Ceder(); }};
};

// A source the factory builds: its switch is set by the test.
class FuenteDeEventos final : public FuenteSwitch {
  public:
    bool cerrado = false;
    int Switches() const override { return 1; }
    int SwitchElegido() const override { return 1; }
    bool Leer(int, bool& c) override {
        c = cerrado;
        return true;
    }
    bool Alimentar(int) override { return true; }
    void Abrir() override { ++aperturas; }
    void Cerrar() override {}
    bool Conectado() const override { return false; }
    void Cambiar(bool c) {
        cerrado = c;
        AvisarCambio(c);
    }
    int aperturas = 0;
};

} // namespace

// The timing filters alone, on time stamps; then through the profile's
// source and the engine; then the switch settings as zvl.ini holds them.
class TestFiltro : public QObject {
    Q_OBJECT
  private slots:
    // Each row: the filters, then raw changes "t:0|1" in order, and the
    // filtered state expected after each change.
    void filtro_data() {
        QTest::addColumn<FiltroSwitch::Tiempos>("tiempos");
        QTest::addColumn<QStringList>("cambios");
        QTest::addColumn<QString>("filtrado");
        QTest::newRow("apagados pasan todo")
            << FiltroSwitch::Tiempos{0, 0} << QStringList{"0:1", "10:0", "11:1", "12:0"} << "1010";
        QTest::newRow("aceptacion: corto ignorado")
            << FiltroSwitch::Tiempos{300, 0} << QStringList{"0:1", "200:1", "200:0"} << "000";
        QTest::newRow("aceptacion: largo cuenta a los 300")
            << FiltroSwitch::Tiempos{300, 0}
            << QStringList{"0:1", "299:1", "300:1", "400:1", "400:0"} << "00110";
        QTest::newRow("repeticion: rebote ignorado")
            << FiltroSwitch::Tiempos{0, 500}
            << QStringList{"0:1", "100:0", "200:1", "220:0", "601:1", "700:0"} << "100010";
        QTest::newRow("repeticion: rebote sostenido sigue ignorado")
            << FiltroSwitch::Tiempos{0, 500} << QStringList{"0:1", "100:0", "200:1", "900:1"}
            << "1000";
        QTest::newRow("ambos") << FiltroSwitch::Tiempos{100, 500}
                               << QStringList{"0:1",   "150:1", "160:0",  "300:1",
                                              "450:1", "700:0", "1300:1", "1400:1"}
                               << "01000001";
        // Exactly on each boundary: a closure counts once it has lasted the
        // acceptance time, not a millisecond sooner; a closure that starts
        // the ignore-repeat time after the release counts, one a
        // millisecond sooner is ignored.
        QTest::newRow("aceptacion: un ms antes del limite")
            << FiltroSwitch::Tiempos{300, 0} << QStringList{"0:1", "299:1", "299:0"} << "000";
        QTest::newRow("aceptacion: justo en el limite")
            << FiltroSwitch::Tiempos{300, 0} << QStringList{"0:1", "300:1", "300:0"} << "010";
        QTest::newRow("repeticion: un ms antes del limite")
            << FiltroSwitch::Tiempos{0, 500} << QStringList{"0:1", "100:0", "599:1", "700:0"}
            << "1000";
        QTest::newRow("repeticion: justo en el limite")
            << FiltroSwitch::Tiempos{0, 500} << QStringList{"0:1", "100:0", "600:1", "700:0"}
            << "1010";
        // Both at once: the repeat time counts from the release, the
        // acceptance time from the new closure's start.
        QTest::newRow("ambos en sus limites")
            << FiltroSwitch::Tiempos{100, 500}
            << QStringList{"0:1",   "99:1",  "100:1", "200:0", "699:1",
                           "699:0", "700:1", "799:1", "800:1"}
            << "001000001";
        QTest::newRow("cierre ignorado no mueve la suelta")
            << FiltroSwitch::Tiempos{0, 500}
            << QStringList{"0:1", "100:0", "400:1", "450:0", "650:1"} << "10001";
    }
    void filtro() {
        QFETCH(FiltroSwitch::Tiempos, tiempos);
        QFETCH(QStringList, cambios);
        QFETCH(QString, filtrado);
        FiltroSwitch f;
        f.PonerTiempos(tiempos);
        QString visto;
        for (const QString& c : cambios) {
            const QStringList partes = c.split(u':');
            visto += f.Actualizar(partes[1] == "1", partes[0].toLongLong()) ? u'1' : u'0';
        }
        QCOMPARE(visto, filtrado);
    }

    // The state a notice hands goes through the same filters as a reading,
    // on the same clock: each row of `filtro` as notices of the serial
    // source, whose filtered state the profile's source hands up.
    void filtroEnAvisos_data() { filtro_data(); }
    void filtroEnAvisos() {
        QFETCH(FiltroSwitch::Tiempos, tiempos);
        QFETCH(QStringList, cambios);
        QFETCH(QString, filtrado);
        prueba::FuenteGrabadora serie;
        serie.avisaEstado = true;
        AjustesFuente ajustes;
        ajustes.filtros = tiempos;
        std::int64_t reloj = 0;
        FuentePerfil fuente({serie, {}, [&] { return ajustes; }, {}, [&] { return reloj; }});
        fuente.Abrir();
        QString visto;
        fuente.AlCambiar([&](std::optional<bool> cerrado) {
            visto += !cerrado ? u'?' : *cerrado ? u'1' : u'0';
        });
        for (const QString& c : cambios) {
            const QStringList partes = c.split(u':');
            reloj = partes[0].toLongLong();
            serie.Cambiar(1, partes[1] == "1");
        }
        QCOMPARE(visto, filtrado);
        QVERIFY(!serie.llamadas.contains("leer 1"));
    }

    void pendiente() {
        FiltroSwitch f;
        f.PonerTiempos({300, 0});
        QCOMPARE(f.Pendiente(), -1);
        f.Actualizar(true, 1000);
        QCOMPARE(f.Pendiente(), 1300);
        f.Actualizar(true, 1300);
        QCOMPARE(f.Pendiente(), -1);
    }

    // Through the engine: with an acceptance time of 300 ms a 200 ms
    // closure does nothing and a 400 ms one clicks once (the click releases
    // a drag first).
    void aceptacionEnElMotor() {
        MotorFiltrado m({300, 0}, 5);
        m.Mantener(true, 200);
        m.Mantener(false, 200);
        QCOMPARE(m.puntero.Botones().size(), 0);
        QCOMPARE(m.motor.Barrido().SwitchPresionado, Falso);
        m.Mantener(true, 400);
        m.Mantener(false, 100);
        QCOMPARE(m.puntero.Botones(), (QStringList{"izq arriba", "izq abajo", "izq arriba"}));
    }

    // With 500 ms to ignore repeats, a bounce 100 ms after a release does
    // not move the pointer again.
    void repeticionEnElMotor() {
        MotorFiltrado m({0, 500}, 3);
        m.Mantener(true, 100);
        QCOMPARE(m.puntero.posicion, (Punto{100, 110}));
        m.Mantener(false, 100);
        m.Mantener(true, 100); // the bounce
        QCOMPARE(m.puntero.posicion, (Punto{100, 110}));
        m.Mantener(false, 600);
        m.Mantener(true, 50);
        QCOMPARE(m.puntero.posicion, (Punto{100, 115}));
    }

    // A serial line that reports every change lets the poll rest while the
    // switch is open, through the profile's source too; a closure waiting
    // for its acceptance time is woken by the source's own timer, and a
    // bounce the filter ignores leaves the poll at rest.
    void sondeoEnReposo() {
        MotorFiltrado m({300, 500}, 3);
        QTimer& sondeo = m.motor.Temporizadores().tmrSwitch;
        m.motor.TickSondeo();
        QVERIFY(sondeo.isActive()); // the line cannot wait: poll
        m.serie.avisaTodo = true;
        m.motor.TickSondeo();
        QVERIFY(!sondeo.isActive());

        m.serie.Cambiar(1, true);
        QCOMPARE(m.motor.Barrido().SwitchPresionado, Falso);
        QVERIFY(!sondeo.isActive());
        QVERIFY(m.fuente.Esperando());
        m.reloj += 300;
        m.fuente.DispararEspera();
        QCOMPARE(m.puntero.posicion, (Punto{100, 105}));
        QVERIFY(sondeo.isActive()); // held: the repetition goes on
        m.reloj += 50;
        m.serie.Cambiar(1, false);
        QVERIFY(!sondeo.isActive());
        m.reloj += 100;
        m.serie.Cambiar(1, true); // a bounce
        QVERIFY(!sondeo.isActive());
        QVERIFY(!m.fuente.Esperando());
        QCOMPARE(m.puntero.posicion, (Punto{100, 105}));
    }

    // Notices that hand their state, through the filters to the engine,
    // which reads nothing: a closure shorter than the acceptance time and a
    // bounce soon after a release are not taken. A closure held to its
    // acceptance time is woken by the source's timer, whose notice carries
    // no state: that one the engine reads.
    void filtroDeAvisosEnElMotor_data() {
        QTest::addColumn<FiltroSwitch::Tiempos>("tiempos");
        QTest::addColumn<QStringList>("cambios"); // "ms:0|1", from the start
        QTest::addColumn<int>("y");               // the pointer after them, moving down by 5
        QTest::newRow("aceptacion: cierre corto")
            << FiltroSwitch::Tiempos{300, 0} << QStringList{"0:1", "299:0"} << 100;
        QTest::newRow("aceptacion: rebotes cortos")
            << FiltroSwitch::Tiempos{300, 0}
            << QStringList{"0:1", "20:0", "40:1", "60:0", "280:1", "500:0"} << 100;
        QTest::newRow("repeticion: rebote tras soltar")
            << FiltroSwitch::Tiempos{0, 500} << QStringList{"0:1", "100:0", "200:1", "250:0"}
            << 105;
        QTest::newRow("repeticion: cierre despues")
            << FiltroSwitch::Tiempos{0, 500}
            << QStringList{"0:1", "100:0", "200:1", "250:0", "600:1", "650:0"} << 110;
        QTest::newRow("sin filtros")
            << FiltroSwitch::Tiempos{0, 0} << QStringList{"0:1", "100:0", "200:1", "250:0"} << 110;
    }
    void filtroDeAvisosEnElMotor() {
        QFETCH(FiltroSwitch::Tiempos, tiempos);
        QFETCH(QStringList, cambios);
        QFETCH(int, y);
        MotorFiltrado m(tiempos, 3);
        m.serie.avisaTodo = m.serie.avisaEstado = true;
        m.motor.TickSondeo(); // reads open, powers: the poll rests
        QVERIFY(!m.motor.Temporizadores().tmrSwitch.isActive());
        m.serie.llamadas.clear();
        const std::int64_t inicio = m.reloj;
        for (const QString& c : cambios) {
            const QStringList partes = c.split(u':');
            m.reloj = inicio + partes[0].toLongLong();
            m.serie.Cambiar(1, partes[1] == "1");
        }
        QCOMPARE(m.puntero.posicion, (Punto{100, y}));
        QCOMPARE(m.motor.Barrido().SwitchPresionado, Falso);
        QVERIFY(!m.motor.Temporizadores().tmrSwitch.isActive());
        QVERIFY(!m.fuente.Esperando());
        QVERIFY2(!m.serie.llamadas.contains("leer 1"), qPrintable(m.serie.llamadas.join(',')));
    }

    void aceptacionDeAvisoDespiertaYLee() {
        MotorFiltrado m({300, 0}, 3);
        m.serie.avisaTodo = m.serie.avisaEstado = true;
        m.motor.TickSondeo();
        m.serie.llamadas.clear();
        m.serie.Cambiar(1, true);
        QVERIFY(m.fuente.Esperando());
        QCOMPARE(m.puntero.posicion, (Punto{100, 100}));
        QCOMPARE(m.serie.llamadas, QStringList{"alimentar 1"});
        m.reloj += 300;
        m.fuente.DispararEspera();
        QCOMPARE(m.puntero.posicion, (Punto{100, 105}));
        QCOMPARE(m.serie.llamadas, (QStringList{"alimentar 1", "leer 1", "alimentar 1"}));
        m.reloj += 100;
        m.serie.Cambiar(1, false);
        QCOMPARE(m.motor.Barrido().SwitchPresionado, Falso);
        QVERIFY(!m.motor.Temporizadores().tmrSwitch.isActive());
    }

    // A held closure reaching its acceptance time wakes the engine without
    // waiting for the poll.
    void esperaDespiertaAlMotor() {
        MotorFiltrado m({300, 0}, 3);
        m.serie.cerrado[1] = true;
        m.motor.TickSondeo();
        QVERIFY(m.fuente.Esperando());
        QCOMPARE(m.puntero.posicion, (Punto{100, 100}));
        m.reloj += 300;
        m.fuente.DispararEspera();
        QCOMPARE(m.puntero.posicion, (Punto{100, 105}));
    }

    // The factory's source replaces the serial one; its events reach the
    // engine; a failure falls back to the serial switch with one message.
    void fuenteElegidaYRespaldo() {
        prueba::FuenteGrabadora serie;
        AjustesFuente ajustes;
        QStringList avisos;
        FuenteDeEventos* construida = nullptr;
        bool fallar = false;
        FuentePerfil fuente(
            {serie,
             [&](const AjustesFuente&, QString& error) -> std::unique_ptr<FuenteSwitch> {
                 if (fallar) {
                     error = "No hay tal tecla.";
                     return nullptr;
                 }
                 auto f = std::make_unique<FuenteDeEventos>();
                 construida = f.get();
                 return f;
             },
             [&] { return ajustes; }, [&](const QString& m) { avisos << m; }});
        int avisosDeCambio = 0;
        std::optional<bool> avisado;
        fuente.AlCambiar([&](std::optional<bool> cerrado) {
            ++avisosDeCambio;
            avisado = cerrado;
        });
        fuente.Abrir();
        QCOMPARE(serie.llamadas, QStringList{"abrir"});
        QVERIFY(fuente.Conectado());

        ajustes.tipo = TipoFuente::Tecla;
        ajustes.tecla = "F12";
        fuente.Abrir();
        QVERIFY(construida);
        QCOMPARE(construida->aperturas, 1);
        QCOMPARE(fuente.TipoEnUso(), TipoFuente::Tecla);
        QVERIFY(!fuente.Conectado());
        QCOMPARE(fuente.Switches(), 1);
        construida->Cambiar(true);
        QCOMPARE(avisosDeCambio, 1);
        QCOMPARE(avisado, std::optional<bool>(true)); // its state, through the filters
        bool c = false;
        QVERIFY(fuente.Leer(1, c));
        QVERIFY(c);
        // The serial source is not in use: its notice hands no state.
        serie.avisaEstado = true;
        serie.Cambiar(1, false);
        QCOMPARE(avisosDeCambio, 2);
        QCOMPARE(avisado, std::nullopt);
        FuenteDeEventos* primera = construida;
        fuente.Abrir(); // same settings: the same source, opened again
        QCOMPARE(construida, primera);
        QCOMPARE(construida->aperturas, 2);

        fallar = true;
        ajustes.tecla = "Nada";
        fuente.Abrir();
        fuente.Abrir();
        QCOMPARE(fuente.TipoEnUso(), TipoFuente::Serie);
        QCOMPARE(avisos.size(), 1);
        QVERIFY(avisos[0].startsWith("No hay tal tecla."));
        QVERIFY(avisos[0].contains("puerto serie"));
        QCOMPARE(fuente.Switches(), 2);
    }

    // zvl.ini as the user wrote it: good values are taken, bad ones named
    // once, with the serial switch in their place; the file keeps them.
    void ajustesDelArchivo_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("problema"); // part of the message, or empty
        QTest::newRow("vacio") << "" << int(TipoFuente::Serie) << "";
        QTest::newRow("tecla") << "Fuente=tecla\nTecla=F12\n" << int(TipoFuente::Tecla) << "";
        QTest::newRow("mayusculas") << "Fuente=Tecla\nTecla=Pause\n"
                                    << int(TipoFuente::Tecla) << "";
        QTest::newRow("nombre") << "Fuente=dispositivo\nDispositivo=Mando Adaptativo\n"
                                   "Codigo=BTN_SOUTH\n"
                                << int(TipoFuente::Dispositivo) << "";
        QTest::newRow("usb") << "Fuente=dispositivo\nDispositivo=045e:0b00\nCodigo=304\n"
                             << int(TipoFuente::Dispositivo) << "";
        QTest::newRow("fuente mala") << "Fuente=raton\n"
                                     << int(TipoFuente::Serie) << "Fuente=raton";
        QTest::newRow("sin tecla") << "Fuente=tecla\n" << int(TipoFuente::Serie) << "Tecla=";
        QTest::newRow("usb mal formado")
            << "Fuente=dispositivo\nDispositivo=45e:b00\nCodigo=BTN_LEFT\n"
            << int(TipoFuente::Serie) << "Dispositivo=45e:b00";
        QTest::newRow("sin codigo") << "Fuente=dispositivo\nDispositivo=Pulsador\n"
                                    << int(TipoFuente::Serie) << "Codigo=";
        QTest::newRow("filtro malo") << "Fuente=tecla\nTecla=F12\nTiempoAceptacion=9000\n"
                                     << int(TipoFuente::Tecla) << "TiempoAceptacion=9000";
        QTest::newRow("filtro texto") << "IgnorarRepeticion=mucho\n"
                                      << int(TipoFuente::Serie) << "IgnorarRepeticion=mucho";
    }
    void ajustesDelArchivo() {
        QFETCH(QString, texto);
        QFETCH(int, tipo);
        QFETCH(QString, problema);
        QTemporaryDir dir;
        const QString ruta = dir.filePath("zvl.ini");
        const QByteArray datos = "[Ana]\n" + texto.toUtf8();
        {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(datos);
        }
        AjustesExtra extra;
        QString error;
        QVERIFY(extra.Leer(ruta, error));
        const AjustesFuente a = LeerAjustesFuente(extra, "Ana");
        QCOMPARE(int(a.tipo), tipo);
        if (problema.isEmpty())
            QVERIFY2(a.problema.isEmpty(), qPrintable(a.problema));
        else
            QVERIFY2(a.problema.contains(problema) && a.problema.contains("\"Ana\""),
                     qPrintable(a.problema));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), datos);
    }

    void filtrosDelArchivo() {
        AjustesExtra extra;
        extra.PonerValor("Ana", "TiempoAceptacion", "300");
        extra.PonerValor("Ana", "IgnorarRepeticion", 500);
        const AjustesFuente a = LeerAjustesFuente(extra, "Ana");
        QCOMPARE(a.filtros, (FiltroSwitch::Tiempos{300, 500}));
        AjustesFuente b = a;
        b.tipo = TipoFuente::Dispositivo;
        b.dispositivo = "Pulsador, modelo 2";
        b.codigo = "KEY_SPACE";
        GuardarAjustesFuente(extra, "Ana", b);
        QCOMPARE(LeerAjustesFuente(extra, "Ana"), b);
        QCOMPARE(LeerAjustesFuente(extra, "Otro"), AjustesFuente{});
    }

    void vendedorProducto() {
        int v = 0, p = 0;
        QVERIFY(EsVendedorProducto("045e:0B00", &v, &p));
        QCOMPARE(v, 0x045e);
        QCOMPARE(p, 0x0b00);
        for (const char* malo : {"045e:0b0", "045e0b00", "045e:0b00\n", "g45e:0b00", "045e:0b00:1",
                                 " 045e:0b00", "045e:0b00\"; RUN+=\"x"})
            QVERIFY2(!EsVendedorProducto(malo), malo);
    }
};

QTEST_GUILESS_MAIN(TestFiltro)
#include "tst_switch_filter.moc"
