// The options window through the main window, on the offscreen platform;
// the serial line is the real one in front of the modem-line shim.
#include "engine/switch_poll.h"
#include "program_fixture.h"
#include "shim_control.h"
#include "ui/options_values.h"

#include <QSettings>
#include <QTest>

using namespace zvl;
using prueba::Programa;

namespace {
QByteArray DosPerfiles() {
    return prueba::RegistroCrudo("Ana", 4, 700) + prueba::RegistroCrudo("General");
}
} // namespace

class TestOpciones : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QVERIFY2(prueba::ContactosSimulados::Cargado(),
                 "needs the modem-line shim preloaded (LD_PRELOAD=libzvl_modem_shim.so)");
    }

    void valoresAlCerrar_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("vacio");
        QTest::addColumn<int>("minimo");
        QTest::addColumn<int>("maximo");
        QTest::addColumn<int>("defecto");
        QTest::addColumn<int>("valor");
        QTest::newRow("paso vacio") << ""
                                    << "2" << 1 << 10 << 2 << 2;
        QTest::newRow("paso 300") << "300"
                                  << "2" << 1 << 10 << 2 << 2;
        QTest::newRow("paso 10") << "10"
                                 << "2" << 1 << 10 << 2 << 10;
        QTest::newRow("paso 0") << "0"
                                << "2" << 1 << 10 << 2 << 2;
        QTest::newRow("paso 2.5 al par") << "2.5"
                                         << "2" << 1 << 10 << 2 << 2;
        QTest::newRow("paso 3.5 al par") << "3.5"
                                         << "2" << 1 << 10 << 2 << 4;
        QTest::newRow("barrido 5000") << "5000"
                                      << "1000" << 100 << 5000 << 1000 << 5000;
        QTest::newRow("barrido 99") << "99"
                                    << "1000" << 100 << 5000 << 1000 << 1000;
        QTest::newRow("barrido mas alla de 16 bits") << "99999999999999999999"
                                                     << "1000" << 100 << 5000 << 1000 << 1000;
        QTest::newRow("parpadeo 1000") << "1000"
                                       << "250" << 100 << 1000 << 250 << 1000;
        QTest::newRow("parpadeo 50") << "50"
                                     << "250" << 100 << 1000 << 250 << 250;
        QTest::newRow("blancos y resto") << "  7x9"
                                         << "2" << 1 << 10 << 2 << 7;
        QTest::newRow("signo") << "-3"
                               << "2" << 1 << 10 << 2 << 2;
        QTest::newRow("no es numero") << "abc"
                                      << "2" << 1 << 10 << 2 << 2;
    }
    void valoresAlCerrar() {
        QFETCH(QString, texto);
        QFETCH(QString, vacio);
        QFETCH(int, minimo);
        QFETCH(int, maximo);
        QFETCH(int, defecto);
        QFETCH(int, valor);
        QCOMPARE(ValorAlCerrar(texto, vacio, minimo, maximo, defecto), valor);
    }

    void cargaYCerrar() {
        prueba::ContactosSimulados contactos;
        Programa p(DosPerfiles(), true);
        p.ventana->Lista().Seleccionar(0);
        p.e.SwitchUsado = 0;
        p.e.Arriba = Falso;
        p.e.PosicionVentana = 4;
        p.e.IntervaloDeParpadeo = -250; // damaged profile
        bool visto = false;
        p.conOpciones = [&](VentanaOpciones& o) {
            visto = true;
            QCOMPARE(p.e.OpcionesAbiertas, Verdadero);
            QCOMPARE(o.windowTitle(), QStringLiteral("Opciones de 'Ana'"));
            QCOMPARE(o.txtPaso->text(), QStringLiteral("4"));
            QCOMPARE(o.txtIntervaloDeBarrido->text(), QStringLiteral("700"));
            QCOMPARE(o.txtIntervaloDeParpadeo->text(), QStringLiteral("250"));
            QVERIFY(!o.optSwitch1->isChecked() && !o.optSwitch2->isChecked());
            QCOMPARE(int(p.e.SwitchUsado), 0);
            QVERIFY(!o.chkArriba->isChecked());
            QVERIFY(o.chkAbajo->isChecked());
            QCOMPARE(o.cboPosicion->currentIndex(), 3);
            QCOMPARE(o.cboUsuario->count(), 2);
            QCOMPARE(o.cboUsuario->currentIndex(), -1);
            QVERIFY(p.lineaReal.Abierto()); // opening reopens the port
            QVERIFY(o.lblDispositivo->text().contains("/dev/ttyUSB0"));
            o.txtPaso->setText("3.5");
            o.txtIntervaloDeBarrido->setText("");
            o.txtIntervaloDeParpadeo->setText("50");
            o.chkArriba->setChecked(true);
            o.chkDerecho->setChecked(false);
            o.cboPosicion->setCurrentIndex(5);
            p.e.Luz = 7;
            p.e.Arrastrando = Verdadero;
            o.cmdAceptar->click();
            QCOMPARE(p.e.OpcionesAbiertas, Falso);
        };
        p.ventana->cmdOpciones->click();
        QVERIFY(visto);
        QCOMPARE(p.e.Paso, std::uint8_t(4));
        QCOMPARE(p.e.IntervaloDeBarrido, std::int16_t(1000));
        QCOMPARE(p.e.IntervaloDeParpadeo, std::int16_t(250));
        QCOMPARE(p.e.Arriba, Verdadero);
        QCOMPARE(p.e.BDerecho, Falso);
        QCOMPARE(int(p.e.PosicionVentana), 6);
        QCOMPARE(p.tabla[0].Paso, std::uint8_t(4));
        QCOMPARE(p.tabla[0].BDerecho, Falso);
        QCOMPARE(RecortarBlancos(p.tabla[0].Nombre()), QStringLiteral("Ana"));
        QCOMPARE(p.Temporizadores().tmrLuces.interval(), 1000);
        QVERIFY(!p.Temporizadores().Habilitados());
        QCOMPARE(int(p.e.Luz), 1);
        QCOMPARE(p.e.Arrastrando, Falso);
        QCOMPARE(p.puntero.Botones(), QStringList{"izq arriba"});
        QVERIFY(p.Panel().Cargado()); // loaded, hidden
        QVERIFY(!p.Panel().Ventana()->isVisible());
        QCOMPARE(p.e.FlechasCargadas, Verdadero);
    }

    void filtroDeTeclas() {
        prueba::ContactosSimulados contactos;
        Programa p({}, true);
        p.conOpciones = [&](VentanaOpciones& o) {
            o.txtPaso->clear();
            o.txtPaso->setFocus();
            QTest::keyClicks(o.txtPaso, "a1 -+.,b2");
            QCOMPARE(o.txtPaso->text(), QStringLiteral("12"));
            QTest::keyClick(o.txtPaso, Qt::Key_Backspace);
            QCOMPARE(o.txtPaso->text(), QStringLiteral("1"));
            QVERIFY(p.avisos.errores.isEmpty());
        };
        p.ventana->AbrirOpciones();
    }

    void valoresBienEnOrden() {
        prueba::ContactosSimulados contactos;
        Programa p({}, true);
        p.conOpciones = [&](VentanaOpciones& o) {
            o.activateWindow();
            o.txtPaso->setText("0");
            o.txtIntervaloDeBarrido->setText("1000");
            o.txtIntervaloDeParpadeo->setText("5000");
            QVERIFY(!o.valores_bien());
            QCOMPARE(
                p.avisos.errores,
                (QStringList{"Por favor ingrese un valor entre 1 y 10 \rpara el Paso del mouse",
                             "Por favor ingrese un valor entre 100 y 1000 para el Intervalo "
                             "de parpadeo"}));
            QCOMPARE(p.avisos.iconos[0], Avisos::Icono::Exclamacion);
            QCOMPARE(o.focusWidget(), o.txtIntervaloDeParpadeo);
            // A carriage return typed into a good box moves on.
            o.txtIntervaloDeParpadeo->setText("300");
            o.txtPaso->setText("5");
            int codigo = 13;
            o.txtPaso->setFocus();
            o.solo_numeros(o.txtPaso, codigo);
            QCOMPARE(codigo, 0);
            QCOMPARE(o.focusWidget(), o.txtIntervaloDeBarrido);
            o.cmdAceptar->click();
        };
        p.ventana->AbrirOpciones();
    }

    void porDefectoYCajaDeCierre() {
        prueba::ContactosSimulados contactos("/dev/ttyUSB0,/dev/ttyUSB1");
        Programa p(DosPerfiles(), true);
        p.ventana->Lista().Seleccionar(0);
        p.e.SwitchUsado = 2;
        p.e.Puerto = 2;
        p.e.Paso = 7;
        p.tabla[0].Paso = 7;
        p.conOpciones = [&](VentanaOpciones& o) {
            o.cmdPorDefecto->click(); // answered No: nothing changes
            QCOMPARE(p.preguntasPorDefecto, 1);
            QCOMPARE(o.txtPaso->text(), QStringLiteral("7"));
            QVERIFY(o.optSwitch2->isChecked());
            p.respuestaPorDefecto = true;
            o.cmdPorDefecto->click();
            QCOMPARE(o.txtPaso->text(), QStringLiteral("2"));
            QCOMPARE(o.txtIntervaloDeBarrido->text(), QStringLiteral("1000"));
            QCOMPARE(o.cboPosicion->currentIndex(), 0);
            QVERIFY(o.optSwitch1->isChecked());
            QCOMPARE(o.cboSwitchEstandar->currentIndex(), 0);
            QVERIFY(o.close()); // the title-bar close box
        };
        p.ventana->AbrirOpciones();
        QCOMPARE(int(p.e.SwitchUsado), 1);
        QCOMPARE(int(p.e.Puerto), 1);
        QCOMPARE(p.e.Paso, std::uint8_t(7));
        QCOMPARE(p.tabla[0].Paso, std::uint8_t(7));
        QCOMPARE(p.e.OpcionesAbiertas, Falso);
        QCOMPARE(contactos.Registro().filter("OPEN").last(), QStringLiteral("OPEN /dev/ttyUSB0"));
    }

    void pruebaDeSwitches() {
        prueba::ContactosSimulados contactos;
        Programa p({}, true);
        p.conOpciones = [&](VentanaOpciones& o) {
            o.tmrSwitch.stop(); // ticks by hand
            o.TickPrueba();     // powers both lines
            QCOMPARE(contactos.Lineas(), QStringLiteral("rts=1 dtr=1"));
            contactos.Poner(false, true);
            o.TickPrueba();
            QVERIFY(o.lblTest2->autoFillBackground()); // red
            QVERIFY(!o.lblTest1->autoFillBackground());
            QVERIFY(o.optSwitch2->isChecked());
            QCOMPARE(int(p.e.SwitchUsado), 2);
            o.TickPrueba();
            QVERIFY(o.lblTest2->autoFillBackground()); // red while held
            contactos.Poner(false, false);
            o.TickPrueba();
            QVERIFY(!o.lblTest2->autoFillBackground());
            QCOMPARE(p.e.Switch2Enganchado, Falso);
            // Both in one tick: switch 1 is read first, switch 2 wins.
            contactos.Poner(true, true);
            o.TickPrueba();
            QVERIFY(o.lblTest1->autoFillBackground() && o.lblTest2->autoFillBackground());
            QVERIFY(o.optSwitch2->isChecked());
            QCOMPARE(int(p.e.SwitchUsado), 2);
            QCOMPARE(p.puntero.eventos, QStringList{}); // never a pointer action
            o.close();
        };
        p.ventana->AbrirOpciones();
        QCOMPARE(p.e.AccionHecha, Verdadero); // released by the next poll that reads open
    }

    // The serial switch is always connected; another switch that is not
    // says so in the first test; "Otro switch…" opens the profile's switch
    // settings.
    void otroSwitch() {
        prueba::ContactosSimulados contactos;
        Programa p(DosPerfiles(), true);
        p.conOpciones = [&](VentanaOpciones& o) {
            o.tmrSwitch.stop();
            o.TickPrueba();
            QCOMPARE(o.lblTest1->text(), QStringLiteral("Test del switch 1"));
            QVERIFY(o.cmdOtroSwitch->isEnabled());
            QString titulo;
            QTimer::singleShot(0, &o, [&] {
                auto* v = o.findChild<VentanaSwitch*>();
                QVERIFY(v);
                titulo = v->windowTitle();
                v->reject();
            });
            o.cmdOtroSwitch->click();
            QCOMPARE(titulo, QStringLiteral("Switch de 'General'"));
            o.close();
        };
        p.ventana->AbrirOpciones();
    }

    void tabYEscSalenDeLasCajas_data() {
        QTest::addColumn<QString>("caja");
        for (const char* caja : {"txtPaso", "txtIntervaloDeBarrido", "txtIntervaloDeParpadeo",
                                 "txtVelocidadCruz", "txtTamanoPanel"})
            QTest::newRow(caja) << caja;
    }
    void tabYEscSalenDeLasCajas() {
        // The digits-only boxes let Tab, Shift+Tab and Esc do what they do
        // everywhere else: a keyboard user is never held in a box.
        QFETCH(QString, caja);
        Programa p;
        bool visibleTrasEsc = true;
        p.conOpciones = [&](VentanaOpciones& o) {
            o.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&o));
            auto* c = o.findChild<QLineEdit*>(caja);
            QVERIFY(c);
            const QString antes = c->text();
            for (Qt::Key tecla : {Qt::Key_Tab, Qt::Key_Backtab}) {
                c->setFocus();
                QVERIFY(c->hasFocus());
                QTest::keyClick(c, tecla,
                                tecla == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
                QVERIFY2(!c->hasFocus(), "the box kept the keyboard");
            }
            QCOMPARE(c->text(), antes);
            c->setFocus();
            QTest::keyClick(c, Qt::Key_Escape);
            visibleTrasEsc = o.isVisible();
            if (visibleTrasEsc)
                o.close();
        };
        p.ventana->AbrirOpciones();
        QVERIFY2(!visibleTrasEsc, "Esc in the box did not close the window");
    }

    void otroSwitchAceptadoSeGuarda() {
        // The switch chosen is in zvl.ini as soon as "Otro switch…" is
        // accepted, before the options window closes.
        prueba::ContactosSimulados contactos;
        Programa p(DosPerfiles(), true);
        QVariant enDisco;
        p.conOpciones = [&](VentanaOpciones& o) {
            QTimer::singleShot(0, &o, [&] {
                auto* v = o.findChild<VentanaSwitch*>();
                QVERIFY(v);
                v->txtAceptacion->setText(QStringLiteral("300"));
                v->cmdAceptar->click();
            });
            o.cmdOtroSwitch->click();
            enDisco = QSettings(p.dir.filePath("zvl.ini"), QSettings::IniFormat)
                          .value("General/TiempoAceptacion");
            o.close();
        };
        p.ventana->AbrirOpciones();
        QCOMPARE(enDisco.toString(), QStringLiteral("300"));
    }

    void eliminarDesdeOpciones() {
        prueba::ContactosSimulados contactos;
        Programa p(prueba::RegistroCrudo("Ana") + prueba::RegistroCrudo("Beto") +
                       prueba::RegistroCrudo("General"),
                   true);
        p.ventana->Lista().Seleccionar(1); // Beto is current
        p.respuestaEliminar = true;
        p.conOpciones = [&](VentanaOpciones& o) {
            o.cboUsuario->setCurrentIndex(0);
            o.cmdEliminar->click();
            QCOMPARE(o.cboUsuario->count(), 2);
            QCOMPARE(o.cboUsuario->currentIndex(), -1);
            QCOMPARE(p.preguntasEliminar,
                     QStringList{"¿Eliminar el usuario 'Ana' y su carpeta de imágenes?"});
            o.cmdEliminar->click(); // nothing selected: nothing happens
            QCOMPARE(o.cboUsuario->count(), 2);
            o.cboUsuario->setCurrentIndex(0);
            o.cmdEliminar->click();
            QCOMPARE(p.avisos.errores, QStringList{"No se puede eliminar el usuario actual !"});
            QCOMPARE(p.preguntasEliminar.size(), 1); // refusals ask nothing
            o.close();
        };
        p.ventana->AbrirOpciones();
        QCOMPARE(p.ventana->cboUsuario->count(), 2);
        QCOMPARE(RecortarBlancos(p.ventana->cboUsuario->currentText()), QStringLiteral("Beto"));
        QCOMPARE(int(p.e.UsuarioActual), 0);
    }

    // "&Eliminar" asks first; "No" leaves the profile, its entry in both
    // lists and its pictures as they were.
    void eliminarPreguntaPrimero_data() {
        QTest::addColumn<bool>("si");
        QTest::newRow("no") << false;
        QTest::newRow("si") << true;
    }
    void eliminarPreguntaPrimero() {
        QFETCH(bool, si);
        prueba::ContactosSimulados contactos;
        Programa p(prueba::RegistroCrudo("Ana") + prueba::RegistroCrudo("General"), true);
        QVERIFY(QDir(p.dir.path()).mkdir("Ana"));
        prueba::EscribirArchivo(p.dir.filePath("Ana/imagen1.bmp"), "de Ana");
        p.ventana->Lista().Seleccionar(1); // General is current
        p.respuestaEliminar = si;
        p.conOpciones = [&](VentanaOpciones& o) {
            o.cboUsuario->setCurrentIndex(0);
            o.cmdEliminar->click();
            QCOMPARE(p.preguntasEliminar,
                     QStringList{"¿Eliminar el usuario 'Ana' y su carpeta de imágenes?"});
            QCOMPARE(o.cboUsuario->count(), si ? 1 : 2);
            QCOMPARE(o.cboUsuario->currentIndex(), si ? -1 : 0);
            o.close();
        };
        p.ventana->AbrirOpciones();
        QVERIFY(p.avisos.errores.isEmpty());
        QCOMPARE(p.ventana->cboUsuario->count(), si ? 1 : 2);
        QCOMPARE(RecortarBlancos(p.ventana->cboUsuario->currentText()), QStringLiteral("General"));
        QCOMPARE(int(p.e.UsuarioActual), si ? 0 : 1);
        QCOMPARE(RecortarBlancos(p.tabla[0].Nombre()),
                 si ? QStringLiteral("General") : QStringLiteral("Ana"));
        QCOMPARE(QFileInfo::exists(p.dir.filePath("Ana")), !si);
        if (!si)
            QCOMPARE(prueba::LeerArchivo(p.dir.filePath("Ana/imagen1.bmp")), QByteArray("de Ana"));
    }

    void agregarDesdeLaVentana() {
        prueba::ContactosSimulados contactos;
        Programa p({}, true);
        p.nombreNuevo = "beto";
        p.ventana->cmdAgregar->click();
        QCOMPARE(p.ventana->cboUsuario->count(), 2);
        QCOMPARE(RecortarBlancos(p.ventana->cboUsuario->currentText()), QStringLiteral("Beto"));
        QVERIFY(QFileInfo(p.dir.filePath("Beto/imagen1.bmp")).exists());
        QCOMPARE(p.Temporizadores().tmrLuces.interval(), 1000);
    }
};

QTEST_MAIN(TestOpciones)
#include "tst_options_window.moc"
