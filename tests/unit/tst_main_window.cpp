// The main window, the arrow panel and the tray rules, on the offscreen
// platform with recorded pointer and serial line.
#include "fakes.h"
#include "platform/folders.h"
#include "profile_fakes.h"
#include "profiles/current_profile.h"
#include "profiles/record_codec.h"
#include "program_fixture.h"
#include "shell/on_top.h"
#include "shell/tray_icon.h"
#include "ui/main_window.h"
#include "ui/twips.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace zvl;
using prueba::Programa;

class TestVentanaPrincipal : public QObject {
    Q_OBJECT
  private slots:
    void inicioDelBarridoEnOrden() {
        Programa p;
        // A drag under way and the switch still held from its closure, the
        // scan on "double click".
        QCOMPARE(p.puntero.Botones(), QStringList{});
        p.linea.abierto = true;
        p.motor.IrAPosicion(posicion::Arrastrar);
        p.linea.cts = true;
        p.motor.TickSondeo();
        p.linea.cts = false;
        p.motor.IrAPosicion(posicion::DobleClic);
        QCOMPARE(p.motor.Barrido().Arrastrando, Verdadero);
        QCOMPARE(p.motor.Barrido().SwitchPresionado, Verdadero);
        p.puntero.eventos.clear();
        QStringList cronologia;
        // What each outside step sees of the others.
        p.puntero.alCeder = [&] {
            cronologia << QStringLiteral("soltar: timers=%1 panel=%2")
                              .arg(p.Temporizadores().tmrSwitch.isActive())
                              .arg(p.Panel().Cargado());
        };
        struct Linea : prueba::LineaGrabadora {
            std::function<void()> alCerrar;
            bool Cerrar() override {
                alCerrar();
                return LineaGrabadora::Cerrar();
            }
        };
        auto& linea = p.linea;
        linea.llamadas.clear();
        p.ventana->cmdAceptar->click();
        QCOMPARE(p.puntero.Botones(), QStringList{"izq arriba"});
        QCOMPARE(cronologia, QStringList{"soltar: timers=1 panel=0"});
        QCOMPARE(linea.llamadas, (QStringList{"cerrar", "numero 1", "abrir"}));
        QVERIFY(!p.ventana->isVisible());
        QVERIFY(p.Panel().Cargado());
        QVERIFY(p.Panel().Ventana()->isVisible());
        QVERIFY(p.Temporizadores().Habilitados());
        QCOMPARE(int(p.motor.Barrido().Luz), 1);
        QCOMPARE(p.motor.Barrido().SwitchPresionado, Falso);
        QCOMPARE(p.motor.Barrido().Arrastrando, Falso);
        QVERIFY(p.Panel().Cargado());
        QVERIFY(!p.Panel().ArrastreVisible());
        QVERIFY(p.Panel().Ventana()->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    }

    void inicioAvanzaSobreDeshabilitadas() {
        Programa p;
        prueba::CambiarAjustes(p.e, [](AjustesPerfil& a) { a.Arriba = a.Derecha = Falso; });
        p.ventana->IniciarBarrido();
        QCOMPARE(int(p.motor.Barrido().Luz), 3);
    }

    void imagenQueFalta() {
        Programa p;
        QVERIFY(QFile::remove(p.dir.filePath("general/imagen3.bmp")));
        p.ventana->cmdAceptar->click();
        QCOMPARE(p.avisos.errores.size(), 1);
        QVERIFY(p.avisos.errores[0].contains("imagen3.bmp"));
        QVERIFY(p.ventana->isVisible());
        QVERIFY(!p.Panel().Cargado());
        QVERIFY(!p.Panel().Cargado());
        QVERIFY(!p.Temporizadores().Habilitados());
    }

    void seleccionCambiaIntervalos() {
        Programa p(prueba::RegistroCrudo("Ana", 3, 700) + prueba::RegistroCrudo("General"));
        QCOMPARE(p.ventana->cboUsuario->count(), 2);
        QCOMPARE(p.e.Indice(), 1); // "General" is the last profile by default
        p.ventana->Lista().Seleccionar(0);
        QCOMPARE(p.e.Indice(), 0);
        QCOMPARE(p.e.Ajustes().Paso, std::uint8_t(3));
        QCOMPARE(p.Temporizadores().tmrLuces.interval(), 700);
        QCOMPARE(p.Temporizadores().tmrLuzParpadeo.interval(), 250);
        QVERIFY(!p.Temporizadores().Habilitados());
    }

    // Choosing another profile in the list forgets the reaction time the
    // engine learnt from the last person's closures: Ana's three closures,
    // each 800 ms after a position showed, make her scan's step 800 + 480 +
    // 100 ms; back on the main window, "General" (the same 1000 ms and the
    // default reaction time, 500 ms, which needs less) steps at 1000 ms, as
    // it does for someone never timed.
    void otroPerfilOlvidaLaReaccion() {
        Programa p(prueba::RegistroCrudo("Ana") + prueba::RegistroCrudo("General"), false,
                   "[Ana]\nCruz=true\n[General]\nCruz=true\n");
        double ahora = 0;
        p.motor.PonerReloj([&] { return ahora; });
        p.ventana->Lista().Seleccionar(0);
        QCOMPARE(p.Temporizadores().tmrLuces.interval(), 1000);
        p.ventana->IniciarBarrido();
        QVERIFY(p.linea.abierto);
        for (double t : {1000.0, 6000.0, 11000.0}) {
            ahora = t;
            p.motor.TickBarrido(); // a position shows
            ahora = t + 800;
            p.linea.cts = true; // switch 1 closed
            p.motor.TickSondeo();
            ahora = t + 850;
            p.linea.cts = false;
            p.motor.TickSondeo();
        }
        QCOMPARE(p.motor.Aprendizaje().Reaccion(), std::optional<int>(800));
        QCOMPARE(p.Temporizadores().tmrLuces.interval(), 1380);
        p.ventana->VolverDelPanel();
        QVERIFY(p.ventana->isVisible());
        p.ventana->Lista().Seleccionar(1);
        QCOMPARE(RecortarBlancos(p.tabla[p.e.Indice()].Nombre()), QStringLiteral("General"));
        QCOMPARE(p.motor.Aprendizaje().Reaccion(), std::nullopt);
        QCOMPARE(p.Temporizadores().tmrLuces.interval(), 1000);
    }

    void menuVuelve_data() {
        QTest::addColumn<bool>("cerrando");
        QTest::newRow("the Menú label") << false;
        // openbox keeps a close button on the panel, and a pager may close
        // any window: the same way back, never a hidden panel.
        QTest::newRow("the window manager closes the panel") << true;
    }

    void menuVuelve() {
        QFETCH(bool, cerrando);
        Programa p;
        p.ventana->IniciarBarrido();
        // A box opened now must be kept above the panel.
        QVERIFY(HayVentanaOnTop());
        bool timersAlMostrar = true;
        QObject vigia;
        p.ventana->installEventFilter(&vigia);
        struct Filtro : QObject {
            TemporizadoresMotor* t;
            bool* activos;
            bool eventFilter(QObject*, QEvent* ev) override {
                if (ev->type() == QEvent::Show)
                    *activos = t->Habilitados();
                return false;
            }
        } filtro;
        filtro.t = &p.Temporizadores();
        filtro.activos = &timersAlMostrar;
        p.ventana->installEventFilter(&filtro);
        if (cerrando) {
            QVERIFY(!p.Panel().Ventana()->close());
        } else {
            QLabel* menu = p.Panel().Ventana()->lblMenu();
            QTest::mouseClick(menu, Qt::LeftButton);
        }
        QVERIFY(!timersAlMostrar);
        QVERIFY(!HayVentanaOnTop());
        QVERIFY(p.ventana->isVisible());
        QVERIFY(!p.Panel().Cargado());
        QVERIFY(!p.Panel().Cargado());
        QCOMPARE(p.linea.llamadas.count("cerrar"), 1); // the port stays open
        QVERIFY(p.linea.abierto);
    }

    void descargaGuardaPosicion() {
        Programa p;
        prueba::CambiarAjustes(p.e, [](AjustesPerfil& a) { a.PosicionVentana = 6; });
        p.ventana->IniciarBarrido();
        VentanaFlechas* panel = p.Panel().Ventana();
        panel->move(37, 201);
        const double ppp = panel->PuntosPorPulgada();
        p.Panel().Descargar();
        const auto left = RedondearTwips(PixelesATwips(37, ppp));
        const auto top = RedondearTwips(PixelesATwips(201, ppp));
        QCOMPARE(p.e.Ajustes().LeftLibre, left);
        QCOMPARE(p.e.Ajustes().TopLibre, top);
        QCOMPARE(p.tabla[p.e.Indice()].LeftLibre, left);
        QCOMPARE(p.tabla[p.e.Indice()].TopLibre, top);
        // The free placement puts it back there.
        p.ventana->IniciarBarrido();
        QCOMPARE(p.Panel().Ventana()->pos(), QPoint(37, 201));
    }

    // A free place kept from a monitor that is not connected now: the panel
    // shows whole on the screen there is, and the profile keeps its place
    // for when the monitor is back, unless the panel is moved meanwhile.
    void libreFueraDeLaPantalla_data() {
        QTest::addColumn<std::int16_t>("left");
        QTest::addColumn<std::int16_t>("top");
        QTest::addColumn<bool>("moverlo");
        QTest::newRow("beyond the bottom right")
            << std::int16_t(30000) << std::int16_t(30000) << false;
        QTest::newRow("left of and above it")
            << std::int16_t(-9000) << std::int16_t(-6000) << false;
        QTest::newRow("moved by hand then") << std::int16_t(30000) << std::int16_t(30000) << true;
    }
    void libreFueraDeLaPantalla() {
        QFETCH(std::int16_t, left);
        QFETCH(std::int16_t, top);
        QFETCH(bool, moverlo);
        Programa p;
        prueba::CambiarAjustes(p.e, [&](AjustesPerfil& a) {
            a.PosicionVentana = 6;
            a.LeftLibre = left;
            a.TopLibre = top;
        });
        p.ventana->IniciarBarrido();
        VentanaFlechas* panel = p.Panel().Ventana();
        const QRect pantalla = panel->screen()->geometry();
        QVERIFY2(pantalla.contains(panel->frameGeometry()),
                 qPrintable(QStringLiteral("the panel at %1, %2")
                                .arg(panel->frameGeometry().x())
                                .arg(panel->frameGeometry().y())));
        if (moverlo)
            panel->move(37, 201);
        const double ppp = panel->PuntosPorPulgada();
        p.Panel().Descargar();
        const std::int16_t leftGuardado = moverlo ? RedondearTwips(PixelesATwips(37, ppp)) : left;
        const std::int16_t topGuardado = moverlo ? RedondearTwips(PixelesATwips(201, ppp)) : top;
        QCOMPARE(p.e.Ajustes().LeftLibre, leftGuardado);
        QCOMPARE(p.e.Ajustes().TopLibre, topGuardado);
        QCOMPARE(p.tabla[p.e.Indice()].LeftLibre, leftGuardado);
        QCOMPARE(p.tabla[p.e.Indice()].TopLibre, topGuardado);
    }

    void colocaciones_data() {
        QTest::addColumn<int>("posicion");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        // Screen 19200 x 15360 twips, panel 2015 x 2690 twips.
        QTest::newRow("1 arriba izquierda") << 1 << 0.0f << 0.0f;
        QTest::newRow("2 arriba derecha") << 2 << 17185.0f << 0.0f;
        QTest::newRow("3 abajo izquierda") << 3 << 0.0f << 12670.0f;
        QTest::newRow("4 abajo derecha") << 4 << 17185.0f << 12670.0f;
        QTest::newRow("5 centro, medio twip") << 5 << 8592.5f << 6335.0f;
        QTest::newRow("6 libre") << 6 << -120.0f << 300.0f;
        QTest::newRow("0 libre") << 0 << -120.0f << 300.0f;
        QTest::newRow("200 libre") << 200 << -120.0f << 300.0f;
    }
    void colocaciones() {
        QFETCH(int, posicion);
        QFETCH(float, left);
        QFETCH(float, top);
        const PosicionTwips lugar = PosicionPanel(posicion, 19200, 15360, 2015, 2690, -120, 300);
        QCOMPARE(lugar.left, left);
        QCOMPARE(lugar.top, top);
    }

    void redondeo_data() {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("guardado");
        QTest::newRow("12.5 al par") << 12.5 << 12;
        QTest::newRow("13.5 al par") << 13.5 << 14;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("12.4") << 12.4 << 12;
        QTest::newRow("fuera por arriba") << 40000.0 << 32767;
        QTest::newRow("fuera por abajo") << -40000.0 << -32768;
    }
    void redondeo() {
        QFETCH(double, twips);
        QFETCH(int, guardado);
        QCOMPARE(int(RedondearTwips(twips)), guardado);
    }

    void clicEnBandeja_data() {
        QTest::addColumn<int>("razon");
        QTest::addColumn<int>("bandera"); // 0 none, 1 options, 2 adding, 3 exit question
        QTest::addColumn<bool>("vuelve");
        const int izq = QSystemTrayIcon::Trigger, doble = QSystemTrayIcon::DoubleClick,
                  der = QSystemTrayIcon::Context, medio = QSystemTrayIcon::MiddleClick;
        QTest::newRow("izquierdo") << izq << 0 << true;
        QTest::newRow("doble") << doble << 0 << true;
        QTest::newRow("derecho") << der << 0 << true;
        QTest::newRow("medio") << medio << 0 << false;
        QTest::newRow("desconocido") << int(QSystemTrayIcon::Unknown) << 0 << false;
        QTest::newRow("derecho con opciones") << der << 1 << false;
        QTest::newRow("izquierdo agregando") << izq << 2 << false;
        QTest::newRow("doble confirmando salida") << doble << 3 << false;
    }
    void clicEnBandeja() {
        QFETCH(int, razon);
        QFETCH(int, bandera);
        QFETCH(bool, vuelve);
        const VentanasModales modales{bandera == 1, bandera == 2, bandera == 3};
        const auto r = static_cast<QSystemTrayIcon::ActivationReason>(razon);
        QCOMPARE(IconoBandeja::ClicVuelve(modales, r), vuelve);
    }

    void bandejaVuelveDelBarrido() {
        Programa p;
        p.ventana->IniciarBarrido();
        p.ventana->Bandeja().ClicEnIcono(QSystemTrayIcon::Context);
        QVERIFY(p.ventana->isVisible());
        QVERIFY(!p.Panel().Cargado());
        QVERIFY(!p.Temporizadores().Habilitados());
        QCOMPARE(p.ventana->focusWidget(), p.ventana->cmdAceptar);
        // Without the panel loaded: shows the window and unloads nothing.
        p.ventana->Bandeja().ClicEnIcono(QSystemTrayIcon::Trigger);
        QVERIFY(p.ventana->isVisible());
        // Ignored while the exit question is open.
        p.ventana->hide();
        bool visibleEnLaPregunta = true;
        p.alPreguntarSalida = [&] {
            p.ventana->Bandeja().ClicEnIcono(QSystemTrayIcon::Trigger);
            visibleEnLaPregunta = p.ventana->isVisible();
        };
        p.ventana->PreguntarSalida(); // answered no
        QVERIFY(!visibleEnLaPregunta);
    }

    void escPreguntaYNoSigue() {
        Programa p;
        QTest::keyClick(p.ventana.get(), Qt::Key_Escape);
        QCOMPARE(p.preguntas, QStringList{"salir? confirmando=-1"});
        QVERIFY(!p.ventana->ConfirmandoSalida());
        QVERIFY(p.ventana->isVisible());
        // The visible "Desactivar" gets there through an Esc keystroke.
        p.ventana->activateWindow();
        p.ventana->cmdDesactivar2->setFocus();
        p.ventana->cmdDesactivar2->click();
        QTRY_COMPARE(p.preguntas.size(), 2);
        // Any other close is refused and asks too.
        QVERIFY(!p.ventana->close());
        QCOMPARE(p.preguntas.size(), 3);
        QVERIFY(p.ventana->isVisible());
        QVERIFY(QDir(p.dir.path())
                    .entryList({QStringLiteral(".usuarios.dat.*")}, QDir::Files | QDir::Hidden)
                    .isEmpty());
    }

    void finDeSesionGuardaLoDeLaSalida() {
        // Logging out ends the program with a signal: what the confirmed
        // exit writes is written then too. zvl.ini is written already when
        // the options window closes.
        Programa p(prueba::RegistroCrudo("Ana") + prueba::RegistroCrudo("General"));
        p.ventana->Lista().Seleccionar(0);
        const QByteArray antes = prueba::LeerArchivo(p.dir.filePath("usuarios.dat"));
        p.conOpciones = [&](VentanaOpciones& o) {
            o.txtPaso->setText(QStringLiteral("7"));
            o.chkCruz->setChecked(true);
            o.cmdAceptar->click();
        };
        p.ventana->AbrirOpciones();
        const QSettings ini(p.dir.filePath("zvl.ini"), QSettings::IniFormat);
        QCOMPARE(ini.value("Ana/Cruz").toBool(), true);
        QCOMPARE(prueba::LeerArchivo(p.dir.filePath("usuarios.dat")), antes);

        QCOMPARE(p.ventana->GuardarAlTerminar(), QStringList());
        const QByteArray despues = prueba::LeerArchivo(p.dir.filePath("usuarios.dat"));
        QCOMPARE(despues.size(), 96);
        QCOMPARE(int(despues.at(20)), 7);
        QCOMPARE(despues.mid(48), antes.mid(48));
        QCOMPARE(prueba::LeerArchivo(p.dir.filePath("zvl.dat")),
                 QByteArray("Ana").leftJustified(20));
        QVERIFY(p.avisos.errores.isEmpty());

        // Saved once: a later end (or the exit's own) finds nothing to do.
        QVERIFY(QFile::remove(p.dir.filePath("usuarios.dat")));
        QCOMPARE(p.ventana->GuardarAlTerminar(), QStringList());
        QVERIFY(!QFile::exists(p.dir.filePath("usuarios.dat")));
    }

    void finDeSesionSinCajas() {
        // No one may be there to close a box: the reasons are returned.
        Programa p(prueba::RegistroCrudo("General"));
        QVERIFY(QFile::remove(p.dir.filePath("usuarios.dat")));
        QVERIFY(QDir(p.dir.path()).mkdir("usuarios.dat"));
        const QStringList fallos = p.ventana->GuardarAlTerminar();
        QCOMPARE(fallos.size(), 1);
        QVERIFY2(fallos[0].contains(p.dir.filePath("usuarios.dat")) &&
                     fallos[0].contains(QStringLiteral("es una carpeta")),
                 qPrintable(fallos[0]));
        QVERIFY(p.avisos.errores.isEmpty());
    }

    void unaCajaAlInicio() {
        // Everything the start-up found wrong in the files, in one box.
        QByteArray doce;
        for (int i = 0; i < 12; ++i)
            doce += prueba::RegistroCrudo("Perfil" + QByteArray::number(i));
        Programa p(doce, false, "[Ana\nFuente=1\n");
        QCOMPARE(p.avisos.errores.size(), 1);
        QVERIFY2(p.avisos.errores[0].contains(p.dir.filePath("usuarios.dat")) &&
                     p.avisos.errores[0].contains(p.dir.filePath("zvl.ini")),
                 qPrintable(p.avisos.errores[0]));
    }

    void salidaEscribeAntesDeDescargar() {
        Programa p(prueba::RegistroCrudo("Ana") + prueba::RegistroCrudo("General"));
        p.ventana->Lista().Seleccionar(0);
        prueba::CambiarAjustes(p.e, [](AjustesPerfil& a) { a.PosicionVentana = 6; });
        p.ventana->IniciarBarrido();
        p.Panel().Ventana()->move(150, 90);
        bool terminado = false;
        connect(p.ventana.get(), &VentanaPrincipal::terminado, [&] { terminado = true; });
        p.respuesta = true;
        p.ventana->PreguntarSalida();
        QVERIFY(terminado);
        QCOMPARE(p.preguntas.size(), 1); // asked once, also while closing
        QVERIFY(!p.ventana->isVisible());
        QVERIFY(!p.Panel().Cargado());
        QVERIFY(!p.linea.abierto); // the main window's unload closed the port
        QVERIFY(p.ventana->Saliendo());
        // The table got the panel's place, the file was written before it.
        QVERIFY(p.tabla[0].LeftLibre != 0);
        const QByteArray usuarios = prueba::LeerArchivo(p.dir.filePath("usuarios.dat"));
        QCOMPARE(usuarios.size(), 96);
        QCOMPARE(DecodificarUsuario(usuarios.left(48)).LeftLibre, std::int16_t(0));
        QCOMPARE(prueba::LeerArchivo(p.dir.filePath("zvl.dat")),
                 QByteArray("Ana").leftJustified(20, ' '));
    }

    // zvl.ini is read at start and rewritten at the confirmed exit, keeping
    // what the program does not know; a damaged one is kept aside and said
    // once.
    void ajustesExtraAlSalir() {
        Programa p({}, false, "[Programa]\nFutura=1\n[%General]\nOtra=dos\n");
        QVERIFY(p.avisos.errores.isEmpty());
        p.extras.PonerValorPrograma(QStringLiteral("Nueva"), QStringLiteral("tres"));
        p.respuesta = true;
        p.ventana->PreguntarSalida();
        QSettings ini(p.dir.filePath("zvl.ini"), QSettings::IniFormat);
        QCOMPARE(ini.value("Programa/Futura").toString(), QStringLiteral("1"));
        QCOMPARE(ini.value("Programa/Nueva").toString(), QStringLiteral("tres"));
        QCOMPARE(ini.value("General/Otra").toString(), QStringLiteral("dos"));
        QVERIFY(p.avisos.errores.isEmpty());
    }

    void ajustesExtraDanados() {
        const QByteArray danado = "[Programa\nFutura=1\n";
        Programa p({}, false, danado);
        QCOMPARE(p.avisos.errores.size(), 1);
        QVERIFY(p.avisos.errores[0].contains("zvl.ini.bak"));
        QCOMPARE(prueba::LeerArchivo(p.dir.filePath("zvl.ini.bak")), danado);
        QCOMPARE(p.ventana->Lista().Cantidad(), 1); // the profiles load all the same
    }

    // The profile's TamanoPanel scales the pictures smoothly and the panel
    // follows; the default shows them as they are.
    void tamanoDelPanel_data() {
        QTest::addColumn<QByteArray>("valor");
        QTest::addColumn<int>("lado");
        QTest::newRow("sin valor") << QByteArray() << 128;
        QTest::newRow("256") << QByteArray("256") << 256;
        QTest::newRow("64") << QByteArray("64") << 64;
        QTest::newRow("por encima") << QByteArray("1000") << 512;
        QTest::newRow("por debajo") << QByteArray("10") << 64;
        QTest::newRow("no es numero") << QByteArray("grande") << 128;
    }
    void tamanoDelPanel() {
        QFETCH(QByteArray, valor);
        QFETCH(int, lado);
        const QByteArray ini =
            valor.isEmpty() ? QByteArray() : "[%General]\nTamanoPanel=" + valor + "\n";
        Programa p({}, false, ini);
        p.ventana->IniciarBarrido();
        VentanaFlechas* panel = p.Panel().Ventana();
        QCOMPARE(panel->imgImagen()->pixmap().width(), lado);
        QCOMPARE(panel->width(), lado);
        QVERIFY(panel->lblMenu()->geometry().top() >= lado); // the label stays below
        QVERIFY(panel->height() > lado);
    }

    void ayudaEnLaCarpeta() {
        Programa p;
        p.ventana->cmdAyuda->click();
        QCOMPARE(p.preguntas, QStringList{"ayuda " + QDir(p.dir.path()).filePath("zvl.html")});
        QVERIFY(p.avisos.errores.isEmpty());
    }

    void ayudaSinNavegador() {
        // With no browser installed the button must still say something:
        // where the page is, to open it by other means.
        Programa p;
        p.hayNavegador = false;
        p.ventana->cmdAyuda->click();
        QCOMPARE(p.avisos.errores.size(), 1);
        QVERIFY2(p.avisos.errores[0].contains(QDir(p.dir.path()).filePath("zvl.html")),
                 qPrintable(p.avisos.errores[0]));
    }
};

QTEST_MAIN(TestVentanaPrincipal)
#include "tst_main_window.moc"
