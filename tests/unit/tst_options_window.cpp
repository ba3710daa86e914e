// The options window through the main window, on the offscreen platform
// with two monitors; the serial line is the real one in front of the
// modem-line shim.
#include "engine/switch_poll.h"
#include "offscreen_screens.h"
#include "profiles/switch_settings_ini.h"
#include "program_fixture.h"
#include "settings/profile_settings.h"
#include "settings/settings_table.h"
#include "shim_control.h"
#include "switch_settings_fixtures.h"
#include "ui/options_values.h"

#include <QAccessible>
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace zvl;
using prueba::Dispositivo;
using prueba::Programa;
using prueba::Tecla;

namespace {
QByteArray DosPerfiles() {
    return prueba::RegistroCrudo("Ana", 4, 700) + prueba::RegistroCrudo("General");
}

// Puts the current profile's switch into zvl.ini, as "Otro switch…" does.
void PonerSwitch(Programa& p, const AjustesFuente& a) {
    GuardarAjustesFuente(p.extras, RecortarBlancos(p.tabla[p.e.Indice()].Nombre()), a);
}

// The controls Tab visits from the one that has the focus, once round.
QList<QWidget*> CadenaDeTab() {
    QList<QWidget*> cadena;
    for (QWidget* w = QApplication::focusWidget(); w && !cadena.contains(w) && cadena.size() < 100;
         w = QApplication::focusWidget()) {
        cadena << w;
        QTest::keyClick(w, Qt::Key_Tab);
    }
    return cadena;
}

// The two monitors the tests run on: the primary on the right, so that the
// `Monitor` setting's numbers (from the left) are not the screens' order.
const QRect kMonitorIzquierdo(0, 0, 1024, 768);
const QRect kMonitorPrincipal(1024, 0, 800, 600);

// Empty when the panel lies on `monitor`, in its top-left quarter for the
// place "Arr - Izq" (0) or in its bottom-right one for "Aba - Der" (3).
QString FueraDeLugar(const QRect& panel, const QRect& monitor, int posicion) {
    const QPoint centro = monitor.center();
    const bool enSuCuarto = posicion == 0
                                ? panel.right() < centro.x() && panel.bottom() < centro.y()
                                : panel.left() > centro.x() && panel.top() > centro.y();
    if (monitor.contains(panel) && enSuCuarto)
        return {};
    return QStringLiteral("panel at %1,%2 %3x%4")
        .arg(panel.x())
        .arg(panel.y())
        .arg(panel.width())
        .arg(panel.height());
}

QStringList Entradas(const QComboBox& lista) {
    QStringList entradas;
    for (int i = 0; i < lista.count(); ++i)
        entradas << lista.itemText(i);
    return entradas;
}

// A profile's `Monitor` as zvl.ini holds it; "-" when it is not there.
QString MonitorEnDisco(const Programa& p, const QString& perfil) {
    return QSettings(p.dir.filePath("zvl.ini"), QSettings::IniFormat)
        .value(perfil + "/Monitor", QStringLiteral("-"))
        .toString();
}

// The rule of a number box by its name, as the window has it.
ReglaNumero ReglaDeCaja(const QString& nombre) {
    if (nombre == QLatin1String("paso"))
        return ReglaDe(QStringLiteral("Paso"));
    if (nombre == QLatin1String("barrido"))
        return ReglaDe(QStringLiteral("IntervaloDeBarrido"));
    return ReglaDe(QStringLiteral("IntervaloDeParpadeo"));
}

QLineEdit* CajaDe(const VentanaOpciones& o, const QString& regla) {
    if (regla == QLatin1String("paso"))
        return o.txtPaso;
    if (regla == QLatin1String("barrido"))
        return o.txtIntervaloDeBarrido;
    return o.txtIntervaloDeParpadeo;
}

// The serial controls, which only a serial switch shows.
QList<QWidget*> ControlesSerie(const VentanaOpciones& o) {
    return {o.Label8,     o.cboSwitchEstandar, o.lblDispositivo,
            o.optSwitch1, o.optSwitch2,        o.lblTest2};
}
} // namespace

Q_DECLARE_METATYPE(AjustesFuente)

class TestOpciones : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QVERIFY2(prueba::ContactosSimulados::Cargado(),
                 "needs the modem-line shim preloaded (LD_PRELOAD=libzvl_modem_shim.so)");
    }

    // What "Cerrar" keeps of a number box, under the program's own rule for
    // that box (a changed limit or default shows here), checked against
    // numbers worked out by hand from the published limits.
    void valoresAlCerrar_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("regla"); // paso, barrido or parpadeo
        QTest::addColumn<int>("valor");
        QTest::newRow("paso vacio") << ""
                                    << "paso" << 2;
        QTest::newRow("paso 300") << "300"
                                  << "paso" << 2;
        QTest::newRow("paso 10") << "10"
                                 << "paso" << 10;
        QTest::newRow("paso 1") << "1"
                                << "paso" << 1;
        QTest::newRow("paso 0") << "0"
                                << "paso" << 2;
        QTest::newRow("paso 2.5 al par") << "2.5"
                                         << "paso" << 2;
        QTest::newRow("paso 3.5 al par") << "3.5"
                                         << "paso" << 4;
        QTest::newRow("barrido vacio") << ""
                                       << "barrido" << 1000;
        QTest::newRow("barrido 5000") << "5000"
                                      << "barrido" << 5000;
        QTest::newRow("barrido 5001") << "5001"
                                      << "barrido" << 1000;
        QTest::newRow("barrido 100") << "100"
                                     << "barrido" << 100;
        QTest::newRow("barrido 99") << "99"
                                    << "barrido" << 1000;
        QTest::newRow("barrido 10") << "10"
                                    << "barrido" << 1000;
        QTest::newRow("barrido mas alla de 16 bits") << "99999999999999999999"
                                                     << "barrido" << 1000;
        QTest::newRow("parpadeo vacio") << ""
                                        << "parpadeo" << 250;
        QTest::newRow("parpadeo 1000") << "1000"
                                       << "parpadeo" << 1000;
        QTest::newRow("parpadeo 1001") << "1001"
                                       << "parpadeo" << 250;
        QTest::newRow("parpadeo 100") << "100"
                                      << "parpadeo" << 100;
        QTest::newRow("parpadeo 50") << "50"
                                     << "parpadeo" << 250;
        QTest::newRow("parpadeo 99") << "99"
                                     << "parpadeo" << 250;
        QTest::newRow("blancos y resto") << "  7x9"
                                         << "paso" << 7;
        QTest::newRow("signo") << "-3"
                               << "paso" << 2;
        QTest::newRow("no es numero") << "abc"
                                      << "paso" << 2;
    }
    void valoresAlCerrar() {
        QFETCH(QString, texto);
        QFETCH(QString, regla);
        QFETCH(int, valor);
        const ReglaNumero r = ReglaDeCaja(regla);
        // As the window reads its boxes: an empty one is the default.
        QCOMPARE(ValorAlCerrar(texto, QString::number(r.defecto), r.minimo, r.maximo, r.defecto),
                 valor);
    }

    // The number boxes' limits and defaults are those README.md and
    // docs/settings.md publish, in the rules the window uses and in what
    // the window does at each limit: Return with a number just outside
    // names the limits, the limit itself passes, and "&Cerrar" keeps the
    // limit and takes a number past it as the default.
    void limitesPublicados_data() {
        QTest::addColumn<QString>("regla");
        QTest::addColumn<int>("minimo");
        QTest::addColumn<int>("maximo");
        QTest::addColumn<int>("defecto");
        QTest::newRow("Paso del mouse") << "paso" << 1 << 10 << 2;
        QTest::newRow("Intervalo de barrido") << "barrido" << 100 << 5000 << 1000;
        QTest::newRow("Intervalo de parpadeo") << "parpadeo" << 100 << 1000 << 250;
    }
    void limitesPublicados() {
        QFETCH(QString, regla);
        QFETCH(int, minimo);
        QFETCH(int, maximo);
        QFETCH(int, defecto);
        const ReglaNumero r = ReglaDeCaja(regla);
        QCOMPARE(r.minimo, minimo);
        QCOMPARE(r.maximo, maximo);
        QCOMPARE(r.defecto, defecto);
        const QString aviso = QString::fromUtf8(r.mensaje);
        QVERIFY2(aviso.contains(QStringLiteral("entre %1 y %2").arg(minimo).arg(maximo)),
                 qPrintable(aviso));

        for (const int cerrado : {minimo, minimo - 1, maximo, maximo + 1}) {
            prueba::ContactosSimulados contactos;
            Programa p({}, true);
            bool visto = false;
            p.conOpciones = [&](VentanaOpciones& o) {
                visto = true;
                QLineEdit* caja = CajaDe(o, regla);
                for (const int n : {minimo - 1, minimo, maximo, maximo + 1}) {
                    p.avisos.errores.clear();
                    caja->setText(QString::number(n));
                    const bool dentro = n >= minimo && n <= maximo;
                    QCOMPARE(o.valores_bien(), dentro);
                    QCOMPARE(p.avisos.errores, dentro ? QStringList{} : QStringList{aviso});
                }
                caja->setText(QString::number(cerrado));
                o.cmdAceptar->click();
            };
            p.ventana->AbrirOpciones();
            QVERIFY(visto);
            const int guardado = regla == QLatin1String("paso") ? p.e.Ajustes().Paso
                                 : regla == QLatin1String("barrido")
                                     ? p.e.Ajustes().IntervaloDeBarrido
                                     : p.e.Ajustes().IntervaloDeParpadeo;
            QCOMPARE(guardado, cerrado >= minimo && cerrado <= maximo ? cerrado : defecto);
        }
    }

    void monitoresDeLaLista_data() {
        QTest::addColumn<int>("presentes");
        QTest::addColumn<int>("guardado");
        QTest::addColumn<QList<int>>("lista");
        QTest::newRow("uno, el principal") << 1 << 0 << QList<int>{0, 1};
        QTest::newRow("dos, el segundo") << 2 << 2 << QList<int>{0, 1, 2};
        QTest::newRow("dos, el quinto que falta") << 2 << 5 << QList<int>{0, 1, 2, 5};
        QTest::newRow("ninguno") << 0 << 0 << QList<int>{0};
        QTest::newRow("ninguno, el primero") << 0 << 1 << QList<int>{0, 1};
    }
    void monitoresDeLaLista() {
        QFETCH(int, presentes);
        QFETCH(int, guardado);
        QFETCH(QList<int>, lista);
        const std::vector<int> hecha = MonitoresDeLaLista(presentes, guardado);
        QCOMPARE(QList<int>(hecha.begin(), hecha.end()), lista);
    }

    // The panel's monitor: shown from zvl.ini, written as chosen at
    // "&Cerrar", and a value nobody touched comes back as it was written,
    // the number of a monitor not connected now too. The title-bar close
    // box writes nothing.
    void monitorDelPanel_data() {
        QTest::addColumn<QByteArray>("ini");   // Ana's Monitor; empty: none
        QTest::addColumn<QString>("mostrado"); // the entry shown on opening
        QTest::addColumn<QString>("elegido");  // empty: left alone
        QTest::addColumn<QString>("tamano");   // the panel's new size; empty: left alone
        QTest::addColumn<bool>("porDefecto");  // "Por Defecto" pressed and confirmed
        QTest::addColumn<bool>("cerrar");      // "&Cerrar"; false: the close box
        QTest::addColumn<QString>("guardado"); // Ana's Monitor then; "-": none
        QTest::newRow("sin valor, sin tocar") << QByteArray() << "Principal"
                                              << ""
                                              << "" << false << true << "-";
        QTest::newRow("2, sin tocar") << QByteArray("2") << "Monitor 2"
                                      << ""
                                      << "" << false << true << "2";
        QTest::newRow("2, otro tamaño") << QByteArray("2") << "Monitor 2"
                                        << ""
                                        << "256" << false << true << "2";
        QTest::newRow("5 que falta, sin tocar") << QByteArray("5") << "Monitor 5 (no conectado)"
                                                << ""
                                                << "" << false << true << "5";
        QTest::newRow("5 que falta, otro tamaño") << QByteArray("5") << "Monitor 5 (no conectado)"
                                                  << ""
                                                  << "256" << false << true << "5";
        QTest::newRow("escrito en mayúsculas, sin tocar") << QByteArray("Principal") << "Principal"
                                                          << ""
                                                          << "" << false << true << "Principal";
        QTest::newRow("elegir el 1") << QByteArray() << "Principal"
                                     << "Monitor 1"
                                     << "" << false << true << "1";
        QTest::newRow("elegir el principal") << QByteArray("2") << "Monitor 2"
                                             << "Principal"
                                             << "" << false << true << "principal";
        QTest::newRow("elegir el 2 en vez del que falta")
            << QByteArray("5") << "Monitor 5 (no conectado)"
            << "Monitor 2"
            << "" << false << true << "2";
        QTest::newRow("por defecto") << QByteArray("2") << "Monitor 2"
                                     << ""
                                     << "" << true << true << "principal";
        QTest::newRow("elegido y cerrado con la caja") << QByteArray("2") << "Monitor 2"
                                                       << "Monitor 1"
                                                       << "256" << false << false << "2";
        QTest::newRow("sin valor, elegido y cerrado con la caja") << QByteArray() << "Principal"
                                                                  << "Monitor 2"
                                                                  << "" << false << false << "-";
    }
    void monitorDelPanel() {
        QFETCH(QByteArray, ini);
        QFETCH(QString, mostrado);
        QFETCH(QString, elegido);
        QFETCH(QString, tamano);
        QFETCH(bool, porDefecto);
        QFETCH(bool, cerrar);
        QFETCH(QString, guardado);
        Programa p(DosPerfiles(), false,
                   ini.isEmpty() ? QByteArray() : "[Ana]\nMonitor=" + ini + "\n");
        p.ventana->Lista().Seleccionar(0);
        p.respuestaPorDefecto = true;
        const QByteArray antes = prueba::LeerArchivo(p.dir.filePath("zvl.ini"));
        bool visto = false;
        p.conOpciones = [&](VentanaOpciones& o) {
            visto = true;
            QStringList entradas = {"Principal", "Monitor 1", "Monitor 2"};
            if (mostrado.contains("no conectado"))
                entradas << mostrado;
            QCOMPARE(Entradas(*o.cboMonitor), entradas);
            QCOMPARE(o.cboMonitor->currentText(), mostrado);
            QVERIFY(o.cboMonitor->isEnabled());
            if (!elegido.isEmpty())
                o.cboMonitor->setCurrentIndex(o.cboMonitor->findText(elegido));
            if (!tamano.isEmpty())
                o.txtTamanoPanel->setText(tamano);
            if (porDefecto) {
                o.cmdPorDefecto->click();
                QCOMPARE(o.cboMonitor->currentText(), QStringLiteral("Principal"));
            }
            if (cerrar)
                o.cmdAceptar->click();
            else
                QVERIFY(o.close());
        };
        p.ventana->AbrirOpciones();
        QVERIFY(visto);
        QCOMPARE(MonitorEnDisco(p, "Ana"), guardado);
        QCOMPARE(MonitorEnDisco(p, "General"), QStringLiteral("-"));
        if (!cerrar)
            QCOMPARE(prueba::LeerArchivo(p.dir.filePath("zvl.ini")), antes);
        QVERIFY(p.avisos.errores.isEmpty());
    }

    // "Monitor a usar" follows the monitors while the window is open: a
    // third plugged in is listed and, being the one stored, no longer "not
    // connected"; a choice made on screen stays chosen when monitors go,
    // and is what "&Cerrar" writes.
    void listaDeMonitoresAlCambiar() {
        Programa p(DosPerfiles(), false, "[Ana]\nMonitor=3\n");
        p.ventana->Lista().Seleccionar(0);
        bool visto = false;
        p.conOpciones = [&](VentanaOpciones& o) {
            visto = true;
            const auto cambio = [&](std::vector<Monitor> monitores) {
                p.monitores = std::move(monitores);
                p.vigiaMonitores.Senal();
                p.vigiaMonitores.TickCalma();
            };
            QCOMPARE(Entradas(*o.cboMonitor), QStringList({"Principal", "Monitor 1", "Monitor 2",
                                                           "Monitor 3 (no conectado)"}));
            const QRect tercero(1824, 0, 640, 480);
            std::vector<Monitor> tres = p.monitores;
            tres.push_back({tercero, tercero});
            cambio(tres);
            QCOMPARE(Entradas(*o.cboMonitor),
                     QStringList({"Principal", "Monitor 1", "Monitor 2", "Monitor 3"}));
            QCOMPARE(o.cboMonitor->currentText(), QStringLiteral("Monitor 3"));
            o.cboMonitor->setCurrentIndex(o.cboMonitor->findText("Monitor 2"));
            cambio({tres[0]});
            QCOMPARE(Entradas(*o.cboMonitor),
                     QStringList({"Principal", "Monitor 1", "Monitor 2 (no conectado)"}));
            QCOMPARE(o.cboMonitor->currentText(), QStringLiteral("Monitor 2 (no conectado)"));
            o.cmdAceptar->click();
        };
        p.ventana->AbrirOpciones();
        QVERIFY(visto);
        QCOMPARE(MonitorEnDisco(p, "Ana"), QStringLiteral("2"));
    }

    // "&Cerrar" puts the panel on the monitor chosen, at the place chosen,
    // also when it was loaded (hidden) before: "Monitor 1" is the one on
    // the left, not the primary.
    void panelEnElMonitorElegido_data() {
        QTest::addColumn<QByteArray>("ini");  // Ana's Monitor; empty: none
        QTest::addColumn<QRect>("antes");     // where the panel sat before
        QTest::addColumn<QString>("elegido"); // empty: left alone
        QTest::addColumn<int>("posicion");    // the place chosen, from 0
        QTest::addColumn<QRect>("monitor");   // where it sits then
        QTest::newRow("principal al 1")
            << QByteArray() << kMonitorPrincipal << "Monitor 1" << 0 << kMonitorIzquierdo;
        QTest::newRow("1 al principal")
            << QByteArray("1") << kMonitorIzquierdo << "Principal" << 0 << kMonitorPrincipal;
        QTest::newRow("1 al 2, que es el principal")
            << QByteArray("1") << kMonitorIzquierdo << "Monitor 2" << 0 << kMonitorPrincipal;
        QTest::newRow("el que falta es el principal")
            << QByteArray("5") << kMonitorPrincipal << "Monitor 1" << 0 << kMonitorIzquierdo;
        QTest::newRow("otra esquina del mismo")
            << QByteArray("1") << kMonitorIzquierdo << "" << 3 << kMonitorIzquierdo;
    }
    void panelEnElMonitorElegido() {
        QFETCH(QByteArray, ini);
        QFETCH(QRect, antes);
        QFETCH(QString, elegido);
        QFETCH(int, posicion);
        QFETCH(QRect, monitor);
        Programa p(DosPerfiles(), false,
                   ini.isEmpty() ? QByteArray() : "[Ana]\nMonitor=" + ini + "\n");
        p.ventana->Lista().Seleccionar(0);
        p.conOpciones = [&](VentanaOpciones& o) {
            o.cboPosicion->setCurrentIndex(0); // top left
            o.cmdAceptar->click();
        };
        p.ventana->AbrirOpciones();
        QVERIFY(p.Panel().Cargado()); // loaded, hidden
        QCOMPARE(FueraDeLugar(p.Panel().Ventana()->geometry(), antes, 0), QString());
        p.conOpciones = [&](VentanaOpciones& o) {
            if (!elegido.isEmpty())
                o.cboMonitor->setCurrentIndex(o.cboMonitor->findText(elegido));
            o.cboPosicion->setCurrentIndex(posicion);
            o.cmdAceptar->click();
        };
        p.ventana->AbrirOpciones();
        p.ventana->IniciarBarrido();
        QVERIFY(p.Panel().Ventana()->isVisible());
        QCOMPARE(FueraDeLugar(p.Panel().Ventana()->geometry(), monitor, posicion), QString());
    }

    // Alt+U takes the keyboard to the list of monitors, and a screen reader
    // names the list by its label.
    void teclaYNombreDelMonitor() {
        Programa p(DosPerfiles());
        bool visto = false;
        p.conOpciones = [&](VentanaOpciones& o) {
            visto = true;
            o.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&o));
            o.cmdAceptar->setFocus();
            QTest::keyClick(&o, Qt::Key_U, Qt::AltModifier);
            QCOMPARE(QApplication::focusWidget(), o.cboMonitor);
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o.cboMonitor);
            QVERIFY(i);
            // On Linux a list's name is its entry; its label is a relation.
            const auto etiquetas = i->relations(QAccessible::Label);
            QVERIFY(std::any_of(etiquetas.begin(), etiquetas.end(),
                                [&](const auto& r) { return r.first->object() == o.lblMonitor; }));
            QCOMPARE(etiquetas.front().first->text(QAccessible::Name),
                     QStringLiteral("Monitor a usar:"));
            QVERIFY(!i->text(QAccessible::Description).isEmpty());
            o.close();
        };
        p.ventana->AbrirOpciones();
        QVERIFY(visto);
    }

    void cargaYCerrar() {
        prueba::ContactosSimulados contactos;
        Programa p(DosPerfiles(), true);
        p.ventana->Lista().Seleccionar(0);
        prueba::CambiarAjustes(p.e, [](AjustesPerfil& a) {
            a.SwitchUsado = 0;
            a.Arriba = Falso;
            a.PosicionVentana = 4;
            a.IntervaloDeParpadeo = -250; // damaged profile
        });
        bool visto = false;
        p.conOpciones = [&](VentanaOpciones& o) {
            visto = true;
            QVERIFY(p.ventana->OpcionesAbiertas());
            QCOMPARE(o.windowTitle(), QStringLiteral("Opciones de 'Ana'"));
            QCOMPARE(o.txtPaso->text(), QStringLiteral("4"));
            QCOMPARE(o.txtIntervaloDeBarrido->text(), QStringLiteral("700"));
            QCOMPARE(o.txtIntervaloDeParpadeo->text(), QStringLiteral("250"));
            QVERIFY(!o.optSwitch1->isChecked() && !o.optSwitch2->isChecked());
            QCOMPARE(int(p.e.Ajustes().SwitchUsado), 0);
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
            // A drag under way on "drag", its closure over.
            QCOMPARE(p.puntero.Botones(), QStringList{});
            p.motor.IrAPosicion(posicion::Arrastrar);
            p.motor.TickSondeo(); // powers the switch
            contactos.Poner(true, false);
            p.motor.TickSondeo();
            contactos.Poner(false, false);
            QCOMPARE(int(p.motor.Barrido().Luz), 7);
            QCOMPARE(p.motor.Barrido().Arrastrando, Verdadero);
            p.puntero.eventos.clear();
            o.cmdAceptar->click();
            QVERIFY(!p.ventana->OpcionesAbiertas());
        };
        p.ventana->cmdOpciones->click();
        QVERIFY(visto);
        QCOMPARE(p.e.Ajustes().Paso, std::uint8_t(4));
        QCOMPARE(p.e.Ajustes().IntervaloDeBarrido, std::int16_t(1000));
        QCOMPARE(p.e.Ajustes().IntervaloDeParpadeo, std::int16_t(250));
        QCOMPARE(p.e.Ajustes().Arriba, Verdadero);
        QCOMPARE(p.e.Ajustes().BDerecho, Falso);
        QCOMPARE(int(p.e.Ajustes().PosicionVentana), 6);
        QCOMPARE(p.tabla[0].Paso, std::uint8_t(4));
        QCOMPARE(p.tabla[0].BDerecho, Falso);
        QCOMPARE(RecortarBlancos(p.tabla[0].Nombre()), QStringLiteral("Ana"));
        QCOMPARE(p.Temporizadores().tmrLuces.interval(), 1000);
        QVERIFY(!p.Temporizadores().Habilitados());
        QCOMPARE(int(p.motor.Barrido().Luz), 1);
        QCOMPARE(p.motor.Barrido().Arrastrando, Falso);
        QCOMPARE(p.puntero.Botones(), QStringList{"izq arriba"});
        QVERIFY(p.Panel().Cargado()); // loaded, hidden
        QVERIFY(!p.Panel().Ventana()->isVisible());
        QVERIFY(p.Panel().Cargado());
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
        prueba::CambiarAjustes(p.e, [](AjustesPerfil& a) {
            a.SwitchUsado = 2;
            a.Puerto = 2;
            a.Paso = 7;
        });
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
        QCOMPARE(int(p.e.Ajustes().SwitchUsado), 1);
        QCOMPARE(int(p.e.Ajustes().Puerto), 1);
        QCOMPARE(p.e.Ajustes().Paso, std::uint8_t(7));
        QCOMPARE(p.tabla[0].Paso, std::uint8_t(7));
        QVERIFY(!p.ventana->OpcionesAbiertas());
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
            QCOMPARE(int(p.e.Ajustes().SwitchUsado), 2);
            o.TickPrueba();
            QVERIFY(o.lblTest2->autoFillBackground()); // red while held
            contactos.Poner(false, false);
            o.TickPrueba();
            // Unmarked as its latch is let go, so that its next closure
            // shows again (below).
            QVERIFY(!o.lblTest2->autoFillBackground());
            // Both in one tick: switch 1 is read first, switch 2 wins.
            contactos.Poner(true, true);
            o.TickPrueba();
            QVERIFY(o.lblTest1->autoFillBackground() && o.lblTest2->autoFillBackground());
            QVERIFY(o.optSwitch2->isChecked());
            QCOMPARE(int(p.e.Ajustes().SwitchUsado), 2);
            QCOMPARE(p.puntero.eventos, QStringList{}); // never a pointer action
            o.close();
        };
        p.ventana->AbrirOpciones();
        // Released by the next poll that reads open.
        QCOMPARE(p.motor.Barrido().AccionHecha, Verdadero);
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
                                 "txtVelocidadCruz", "txtTiempoReaccion", "txtTamanoPanel"})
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

    // A serial switch shows the port and the choice of switch 1 or 2, and
    // Tab reaches them; a key or a device hides them, out of the Tab chain,
    // and is named instead. A key this build cannot take is read as the
    // serial switch the engine falls back to, and the user is told so.
    void controlesDelSwitch_data() {
        QTest::addColumn<AjustesFuente>("ajustes");
        QTest::addColumn<bool>("serie");
        QTest::addColumn<QString>("enUso");
        QTest::addColumn<QString>("prueba");
        QTest::addColumn<QString>("aviso"); // what the engine told; empty: nothing
        QTest::newRow("serie") << AjustesFuente{} << true << ""
                               << "Test del switch 1"
                               << "";
        QTest::newRow("tecla") << Tecla("F12") << false << "Tecla: F12"
                               << "Test del switch"
                               << "";
        QTest::newRow("dispositivo") << Dispositivo("Mando inalámbrico", "BTN_SOUTH") << false
                                     << "Dispositivo: Mando inalámbrico (BTN_SOUTH)"
                                     << "Test del switch"
                                     << "";
        QTest::newRow("tecla que no existe")
            << Tecla("F99") << true << ""
            << "Test del switch 1"
            << "En zvl.ini, el perfil \"General\" tiene Tecla=F99: no es el nombre de una tecla "
               "de X (por ejemplo F12, Pause o Scroll_Lock). Se usa el switch del puerto serie.";
    }
    void controlesDelSwitch() {
        QFETCH(AjustesFuente, ajustes);
        QFETCH(bool, serie);
        QFETCH(QString, enUso);
        QFETCH(QString, prueba);
        QFETCH(QString, aviso);
        prueba::ContactosSimulados contactos;
        Programa p({}, true);
        p.validez.tecla = [](const QString& t) { return t == "F12"; };
        PonerSwitch(p, ajustes);
        bool visto = false;
        p.conOpciones = [&](VentanaOpciones& o) {
            visto = true;
            o.tmrSwitch.stop();
            const QList<QWidget*> controlesSerie = ControlesSerie(o);
            for (qsizetype i = 0; i < controlesSerie.size(); ++i)
                QVERIFY2(controlesSerie[i]->isVisibleTo(&o) == serie,
                         qPrintable(QStringLiteral("serial control %1").arg(i)));
            QCOMPARE(o.lblSwitchEnUso->isVisibleTo(&o), !serie);
            QCOMPARE(o.lblSwitchEnUso->text(), enUso);
            QVERIFY(o.cmdOtroSwitch->isVisibleTo(&o) && o.cmdOtroSwitch->isEnabled());
            o.TickPrueba();
            QCOMPARE(o.lblTest1->text(), prueba);
            o.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&o));
            o.cmdAceptar->setFocus();
            const QList<QWidget*> cadena = CadenaDeTab();
            QVERIFY(cadena.contains(o.txtPaso) && cadena.contains(o.cmdAceptar));
            QVERIFY(cadena.contains(o.cmdOtroSwitch));
            QCOMPARE(cadena.contains(o.cboSwitchEstandar), serie);
            QCOMPARE(cadena.contains(o.optSwitch1) || cadena.contains(o.optSwitch2), serie);
            // Nor do hidden controls answer their access keys (a button
            // that does is down at once).
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_2, Qt::AltModifier);
            QCOMPARE(o.optSwitch2->isDown(), serie);
            o.close();
        };
        p.ventana->AbrirOpciones();
        QVERIFY(visto);
        QCOMPARE(p.avisosSwitch, aviso.isEmpty() ? QStringList{} : QStringList{aviso});
    }

    // The live test shows the key or device switch in use, not the serial
    // port's contacts, and says when that switch cannot be read.
    void pruebaSigueAlSwitchEnUso_data() {
        QTest::addColumn<AjustesFuente>("ajustes");
        QTest::newRow("tecla") << Tecla("F12");
        QTest::newRow("dispositivo") << Dispositivo("Mando", "BTN_SOUTH");
    }
    void pruebaSigueAlSwitchEnUso() {
        QFETCH(AjustesFuente, ajustes);
        prueba::ContactosSimulados contactos;
        Programa p({}, true);
        PonerSwitch(p, ajustes);
        const int usado = p.e.Ajustes().SwitchUsado;
        bool visto = false;
        p.conOpciones = [&](VentanaOpciones& o) {
            visto = true;
            o.tmrSwitch.stop();
            contactos.Poner(true, true);
            o.TickPrueba();
            QVERIFY(!o.lblTest1->autoFillBackground());
            p.otra.Cambiar(1, true);
            o.TickPrueba();
            QVERIFY(o.lblTest1->autoFillBackground()); // red
            o.TickPrueba();
            QVERIFY(o.lblTest1->autoFillBackground()); // red while held
            p.otra.Cambiar(1, false);
            o.TickPrueba();
            QVERIFY(!o.lblTest1->autoFillBackground());
            QCOMPARE(o.lblTest1->text(), QStringLiteral("Test del switch"));
            p.otra.conectado = false;
            o.TickPrueba();
            QCOMPARE(o.lblTest1->text(), QStringLiteral("Test del switch: no conectado"));
            QCOMPARE(int(p.e.Ajustes().SwitchUsado), usado);
            QCOMPARE(p.puntero.eventos, QStringList{}); // never a pointer action
            o.close();
        };
        p.ventana->AbrirOpciones();
        QVERIFY(visto);
    }

    // A closure of serial switch 2 chooses it only for a serial profile. A
    // key or device profile whose switch could not be taken reads the serial
    // port in its place, and still keeps its choice.
    void cierreDelSwitch2_data() {
        QTest::addColumn<AjustesFuente>("ajustes");
        QTest::addColumn<QString>("errorOtra");
        QTest::addColumn<int>("usado");
        QTest::newRow("serie") << AjustesFuente{} << "" << 2;
        QTest::newRow("tecla que no se tomó")
            << Tecla("F12") << "El teclado no tiene la tecla \"F12\"." << 1;
        QTest::newRow("dispositivo que no se tomó")
            << Dispositivo("Mando", "BTN_SOUTH") << "No se puede leer el mando." << 1;
    }
    void cierreDelSwitch2() {
        QFETCH(AjustesFuente, ajustes);
        QFETCH(QString, errorOtra);
        QFETCH(int, usado);
        prueba::ContactosSimulados contactos;
        Programa p({}, true);
        p.errorOtra = errorOtra;
        PonerSwitch(p, ajustes);
        QCOMPARE(int(p.e.Ajustes().SwitchUsado), 1);
        bool visto = false;
        p.conOpciones = [&](VentanaOpciones& o) {
            visto = true;
            o.tmrSwitch.stop();
            o.TickPrueba();
            contactos.Poner(false, true);
            o.TickPrueba();
            QCOMPARE(int(p.e.Ajustes().SwitchUsado), usado);
            QCOMPARE(o.optSwitch2->isChecked(), usado == 2);
            contactos.Poner(false, false);
            o.TickPrueba();
            o.cmdAceptar->click();
        };
        p.ventana->AbrirOpciones();
        QVERIFY(visto);
        QCOMPARE(int(p.tabla[p.e.Indice()].SwitchUsado), usado);
        QCOMPARE(p.avisosSwitch.filter(errorOtra).size(), errorOtra.isEmpty() ? 0 : 1);
    }

    // A key that could not be taken leaves the serial switch in use: the
    // window says so, and its one test follows the serial switch the
    // profile had chosen, which no closure changes.
    void teclaNoTomada() {
        prueba::ContactosSimulados contactos;
        Programa p({}, true);
        p.errorOtra = QStringLiteral("El teclado no tiene la tecla \"F12\".");
        PonerSwitch(p, Tecla("F12"));
        prueba::CambiarAjustes(p.e, [](AjustesPerfil& a) { a.SwitchUsado = 2; });
        bool visto = false;
        p.conOpciones = [&](VentanaOpciones& o) {
            visto = true;
            o.tmrSwitch.stop();
            QCOMPARE(o.lblSwitchEnUso->text(),
                     QStringLiteral("Tecla: F12\nNo se pudo tomar: se usa el switch del puerto "
                                    "serie."));
            QVERIFY(o.lblSwitchEnUso->heightForWidth(o.lblSwitchEnUso->width()) <=
                    o.lblSwitchEnUso->height());
            o.TickPrueba();
            contactos.Poner(true, false);
            o.TickPrueba();
            QVERIFY(!o.lblTest1->autoFillBackground()); // switch 1 is not the one in use
            contactos.Poner(false, true);
            o.TickPrueba();
            QVERIFY(o.lblTest1->autoFillBackground());
            contactos.Poner(false, false);
            o.TickPrueba();
            QVERIFY(!o.lblTest1->autoFillBackground());
            QCOMPARE(int(p.e.Ajustes().SwitchUsado), 2);
            o.close();
        };
        p.ventana->AbrirOpciones();
        QVERIFY(visto);
    }

    // "Otro switch…" that changes the kind of switch changes the window at
    // once, and the live test follows the new switch.
    void otroSwitchCambiaLaVentana_data() {
        QTest::addColumn<AjustesFuente>("antes");
        QTest::addColumn<AjustesFuente>("despues");
        QTest::addColumn<QString>("enUso"); // empty: the serial controls
        QTest::newRow("serie a tecla") << AjustesFuente{} << Tecla("F12") << "Tecla: F12";
        QTest::newRow("tecla a serie") << Tecla("F12") << AjustesFuente{} << "";
        QTest::newRow("tecla a dispositivo") << Tecla("F12") << Dispositivo("Mando", "BTN_SOUTH")
                                             << "Dispositivo: Mando (BTN_SOUTH)";
    }
    void otroSwitchCambiaLaVentana() {
        QFETCH(AjustesFuente, antes);
        QFETCH(AjustesFuente, despues);
        QFETCH(QString, enUso);
        const bool serie = enUso.isEmpty();
        prueba::ContactosSimulados contactos;
        Programa p({}, true);
        PonerSwitch(p, antes);
        bool visto = false;
        p.conOpciones = [&](VentanaOpciones& o) {
            visto = true;
            o.tmrSwitch.stop();
            QTimer::singleShot(0, &o, [&] {
                auto* v = o.findChild<VentanaSwitch*>();
                QVERIFY(v);
                v->cboFuente->setCurrentIndex(static_cast<int>(despues.tipo));
                v->txtTecla->setText(despues.tecla);
                v->txtDispositivo->setText(despues.dispositivo);
                v->txtCodigo->setText(despues.codigo);
                v->cmdAceptar->click();
            });
            o.cmdOtroSwitch->click();
            for (QWidget* w : ControlesSerie(o))
                QCOMPARE(w->isVisibleTo(&o), serie);
            QCOMPARE(o.lblSwitchEnUso->isVisibleTo(&o), !serie);
            QCOMPARE(o.lblSwitchEnUso->text(), enUso);
            o.TickPrueba();
            QVERIFY(!o.lblTest1->autoFillBackground());
            if (serie) {
                QVERIFY(p.lineaReal.Abierto());
                contactos.Poner(true, false);
            } else {
                p.otra.Cambiar(1, true);
            }
            o.TickPrueba();
            QVERIFY(o.lblTest1->autoFillBackground());
            o.close();
        };
        p.ventana->AbrirOpciones();
        QVERIFY(visto);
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
        QCOMPARE(p.e.Indice(), 0);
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
        QCOMPARE(p.e.Indice(), si ? 0 : 1);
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

// Two monitors side by side, the primary on the right. The offscreen
// platform takes its screens in the order of their names, the first as the
// primary.
int main(int argc, char** argv) {
    return prueba::ConPantallas<TestOpciones>(argc, argv, R"({"screens": [
            {"name": "A-principal", "x": 1024, "y": 0, "width": 800, "height": 600,
             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
            {"name": "B-izquierda", "x": 0, "y": 0, "width": 1024, "height": 768,
             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
}
#include "tst_options_window.moc"
