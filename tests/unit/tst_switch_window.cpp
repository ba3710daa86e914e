// The switch settings window and its rules, on the offscreen platform.
#include "fakes.h"
#include "profiles/extra_settings.h"
#include "profiles/switch_settings_ini.h"
#include "switch_settings_fixtures.h"
#include "ui/switch_edit.h"
#include "ui/switch_window.h"

#include <QTest>

using namespace zvl;
using prueba::Dispositivo;
using prueba::Tecla;

namespace {

// Checks over a tiny fixed vocabulary, so the rules are tested without asking X or the input
// devices for real names. F99 and KEY_NADA fall outside it, and the rows that must be refused rely
// on that.
ComprobacionesSwitch Comprobaciones() {
    ComprobacionesSwitch c;
    c.teclaValida = [](const QString& t) { return t == "F12" || t == "a" || t == "space"; };
    // The typing keys are a subset of the valid ones: "space" has to pass teclaValida first, or it
    // would be refused as a bad name instead of leading to the question. F12 is valid but not a
    // typing key.
    c.teclaDeEscritura = [](const QString& t) { return t == "a" || t == "space"; };
    c.codigoValido = [](const QString& t) { return t.startsWith("BTN_") || t == "57"; };
    return c;
}

// A listener the test makes hear.
class EscuchaDePrueba final : public EscuchaSwitch {
  public:
    // The window gets the listener as a unique_ptr from the factory, so the test only reaches it
    // through this pointer, written at construction. Nothing resets it on destruction: use it only
    // while the listener is alive.
    explicit EscuchaDePrueba(EscuchaDePrueba** yo) { *yo = this; }
    void Empezar(std::function<void(const PulsacionOida&)> oida) override { oida_ = oida; }
    // Runs the window's callback synchronously, so its effects can be checked on the next line.
    // Empezar must have come first, as calling an empty std::function throws.
    void Oir(const PulsacionOida& o) { oida_(o); }

  private:
    std::function<void(const PulsacionOida&)> oida_;
};

} // namespace

// addColumn and QFETCH need a registered meta-type for these types. The macro specializes a global
// Qt template, so it has to stay outside the anonymous namespace.
Q_DECLARE_METATYPE(AjustesFuente)
Q_DECLARE_METATYPE(PulsacionOida)

class TestVentanaSwitch : public QObject {
    Q_OBJECT
  private slots:
    void problema_data() {
        QTest::addColumn<AjustesFuente>("ajustes");
        QTest::addColumn<QString>("problema"); // part of it; empty: none
        // One above the limit of 5000 and otherwise default settings: the filter times are checked
        // even when no key or device is configured.
        AjustesFuente filtroMalo;
        filtroMalo.filtros.aceptacion = 5001;
        QTest::newRow("serie") << AjustesFuente{} << "";
        QTest::newRow("filtro") << filtroMalo << "0 a 5000";
        QTest::newRow("tecla") << Tecla("F12") << "";
        QTest::newRow("tecla vacia") << Tecla("") << "tecla de X";
        QTest::newRow("tecla mala") << Tecla("F99") << "\"F99\"";
        QTest::newRow("nombre") << Dispositivo("Mando", "BTN_SOUTH") << "";
        QTest::newRow("usb") << Dispositivo("045e:0b00", "57") << "";
        // Three digits on each side of the colon: text shaped like a USB id but with the wrong
        // length is refused, not taken as a device name. The row above, with 045e:0b00, has the
        // four and four that pass.
        QTest::newRow("usb malo") << Dispositivo("45e:b00", "BTN_SOUTH") << "vvvv:pppp";
        QTest::newRow("sin dispositivo") << Dispositivo("", "BTN_SOUTH") << "vvvv:pppp";
        QTest::newRow("codigo malo") << Dispositivo("Mando", "KEY_NADA") << "\"KEY_NADA\"";
    }
    void problema() {
        QFETCH(AjustesFuente, ajustes);
        QFETCH(QString, problema);
        const QString p = edicion_switch::Problema(ajustes, Comprobaciones());
        // The empty case needs its own branch: every string contains the empty string, so contains
        // alone would let a row that expects no problem pass with any problem.
        if (problema.isEmpty())
            QVERIFY2(p.isEmpty(), qPrintable(p));
        else
            QVERIFY2(p.contains(problema), qPrintable(p));
    }

    // Every value of zvl.ini that sends a profile back to the serial switch
    // is told in one form: the file, the profile, the key and its value.
    void valoresMalos_data() {
        QTest::addColumn<QVariantMap>("valores");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("razon");
        QTest::newRow("fuente desconocida")
            << QVariantMap{{"Fuente", "teclado"}} << "Fuente"
            << "teclado"
            << "los valores posibles son serie, tecla y dispositivo.";
        // An empty value is still printed after the equals sign, so the message reads "tiene
        // Tecla=: falta el nombre de la tecla."
        QTest::newRow("tecla vacia") << QVariantMap{{"Fuente", "tecla"}, {"Tecla", ""}} << "Tecla"
                                     << ""
                                     << "falta el nombre de la tecla.";
        QTest::newRow("tecla que no existe")
            << QVariantMap{{"Fuente", "tecla"}, {"Tecla", "F99"}} << "Tecla"
            << "F99"
            << "no es el nombre de una tecla de X (por ejemplo F12, Pause o Scroll_Lock).";
        QTest::newRow("dispositivo malo")
            << QVariantMap{{"Fuente", "dispositivo"},
                           {"Dispositivo", "45e:b00"},
                           {"Codigo", "BTN_SOUTH"}}
            << "Dispositivo"
            << "45e:b00"
            << "hace falta el nombre del dispositivo o su fabricante y producto USB como "
               "vvvv:pppp (cuatro cifras hexadecimales cada uno).";
        // The device name is good here, so the blame must fall on Codigo. Each row has a single
        // wrong value, which makes the key named in the message unambiguous.
        QTest::newRow("codigo vacio")
            << QVariantMap{{"Fuente", "dispositivo"}, {"Dispositivo", "Mando"}, {"Codigo", ""}}
            << "Codigo"
            << ""
            << "falta la tecla o el botón del dispositivo (por ejemplo KEY_SPACE o BTN_SOUTH).";
        QTest::newRow("codigo que no existe")
            << QVariantMap{{"Fuente", "dispositivo"},
                           {"Dispositivo", "Mando"},
                           {"Codigo", "KEY_NADA"}}
            << "Codigo"
            << "KEY_NADA"
            << "no es el código de una tecla ni de un botón (por ejemplo KEY_SPACE, KEY_ENTER, "
               "BTN_LEFT, BTN_SOUTH o su número).";
    }
    void valoresMalos() {
        QFETCH(QVariantMap, valores);
        QFETCH(QString, clave);
        QFETCH(QString, valor);
        QFETCH(QString, razon);
        AjustesExtra extras;
        // Written value by value, not through GuardarAjustesFuente, because a source type such as
        // "teclado" has no TipoFuente to save it from.
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            extras.PonerValor("Ana María", it.key(), it.value());
        const ComprobacionesSwitch c = Comprobaciones();
        // Only the two validity checks are handed over. Whether a key types text plays no part in
        // reading a profile; that is asked about when saving in the window.
        const AjustesFuente a =
            LeerAjustesFuente(extras, "Ana María", {c.teclaValida, c.codigoValido});
        QCOMPARE(a.tipo, TipoFuente::Serie);
        QCOMPARE(a.problema, QStringLiteral("En zvl.ini, el perfil \"Ana María\" tiene %1=%2: %3 "
                                            "Se usa el switch del puerto serie.")
                                 .arg(clave, valor, razon));
    }

    // Without checks any key and code are taken as written: the source that
    // is built from them tells what is wrong.
    void sinComprobaciones() {
        AjustesExtra extras;
        GuardarAjustesFuente(extras, "Ana", Tecla("F99"));
        QCOMPARE(LeerAjustesFuente(extras, "Ana"), Tecla("F99"));
        GuardarAjustesFuente(extras, "Ana", Dispositivo("Mando", "KEY_NADA"));
        QCOMPARE(LeerAjustesFuente(extras, "Ana"), Dispositivo("Mando", "KEY_NADA"));
        // The checks are given separately: with the key check left empty, the code check alone
        // decides for a device, and this one accepts KEY_NADA.
        QCOMPARE(LeerAjustesFuente(extras, "Ana",
                                   {{}, [](const QString& c) { return c == "KEY_NADA"; }}),
                 Dispositivo("Mando", "KEY_NADA"));
    }

    // The warning is for a typing key used as an X key, and it points to the input device source
    // as the way out. A device source gets none.
    void avisos() {
        QVERIFY(edicion_switch::AvisoEscritura(Tecla("F12"), Comprobaciones()).isEmpty());
        const QString aviso = edicion_switch::AvisoEscritura(Tecla("space"), Comprobaciones());
        QVERIFY(aviso.contains("\"space\"") && aviso.contains("Dispositivo de entrada"));
        QVERIFY(edicion_switch::AvisoEscritura(Dispositivo("a", "57"), Comprobaciones()).isEmpty());
        QVERIFY(edicion_switch::NotaTecla(true).contains("Wayland"));
        QVERIFY(edicion_switch::NotaTecla(true).contains("Dispositivo de entrada"));
        QVERIFY(!edicion_switch::NotaTecla(false).contains("Wayland"));
    }

    void loOido_data() {
        QTest::addColumn<AjustesFuente>("antes");
        QTest::addColumn<PulsacionOida>("oida");
        QTest::addColumn<AjustesFuente>("despues");
        // The parts are key, device and code, and an empty part was not heard. A closure can
        // arrive both ways at once, as in "ambas".
        const PulsacionOida tecla{"F12", "", ""};
        const PulsacionOida boton{"", "Mando", "BTN_SOUTH"};
        const PulsacionOida ambas{"space", "Interfaz", "KEY_SPACE"};
        AjustesFuente teclaYDispositivo = Dispositivo("Interfaz", "KEY_SPACE");
        teclaYDispositivo.tecla = "space";
        QTest::newRow("serie, tecla") << AjustesFuente{} << tecla << Tecla("F12");
        QTest::newRow("serie, boton")
            << AjustesFuente{} << boton << Dispositivo("Mando", "BTN_SOUTH");
        QTest::newRow("serie, ambas") << AjustesFuente{} << ambas << teclaYDispositivo;
        // Only a device was heard, so the source changes from key to device, but the old key F1
        // stays in its field. The lambda is called on the spot to build that expected value.
        QTest::newRow("tecla, boton") << Tecla("F1") << boton << [] {
            AjustesFuente a = Dispositivo("Mando", "BTN_SOUTH");
            a.tecla = "F1";
            return a;
        }();
        // With both parts heard, a key source stays a key source and still takes the device and
        // code. From serial the same closure selects the device, as the "serie, ambas" row shows.
        AjustesFuente teclaAmbas = teclaYDispositivo;
        teclaAmbas.tipo = TipoFuente::Tecla;
        QTest::newRow("tecla, ambas") << Tecla("F1") << ambas << teclaAmbas;
        QTest::newRow("dispositivo, ambas") << Dispositivo("x", "y") << ambas << teclaYDispositivo;
    }
    void loOido() {
        QFETCH(AjustesFuente, antes);
        QFETCH(PulsacionOida, oida);
        QFETCH(AjustesFuente, despues);
        QCOMPARE(edicion_switch::ConLoOido(antes, oida), despues);
    }

    // The window: shows what zvl.ini holds, refuses what cannot work, asks
    // about a typing key, saves and reopens the source; hears a closure;
    // shows the switch in use, also when it is not connected.
    void ventana() {
        AjustesExtra extras;
        GuardarAjustesFuente(extras, "Ana", Dispositivo("Mando", "BTN_SOUTH"));
        // This time must come through the whole test: the window shows it, and it is still 300
        // after the source has been changed to a key and saved.
        extras.PonerValor("Ana", "TiempoAceptacion", 300);
        prueba::FuenteGrabadora fuente;
        QStringList preguntas, avisos;
        bool respuesta = false;
        EscuchaDePrueba* escucha = nullptr;
        ServiciosSwitch servicios{Comprobaciones(), false,
                                  [&] { return std::make_unique<EscuchaDePrueba>(&escucha); }};
        // The callbacks record questions and notices instead of opening dialogs, which would block
        // the test. They capture locals by reference, so those are declared before the window and
        // outlive it.
        VentanaSwitch v({LeerAjustesFuente(extras, "Ana"), "Ana", fuente, servicios,
                         [&](const AjustesFuente& a) { GuardarAjustesFuente(extras, "Ana", a); },
                         [&](QWidget*, const QString& t) {
                             preguntas << t;
                             return respuesta;
                         },
                         [&](QWidget*, const QString& t) { avisos << t; }},
                        nullptr);
        // The list index is compared with the enum value, so the entries of cboFuente must keep
        // the order of TipoFuente.
        QCOMPARE(v.cboFuente->currentIndex(), int(TipoFuente::Dispositivo));
        QCOMPARE(v.txtDispositivo->text(), QStringLiteral("Mando"));
        QCOMPARE(v.txtAceptacion->text(), QStringLiteral("300"));
        QVERIFY(!v.txtTecla->isEnabled());
        QCOMPARE(v.lblEstado->text(), QStringLiteral("Switch en uso: suelto"));

        v.txtCodigo->setText("KEY_NADA");
        QVERIFY(!v.Guardar());
        QCOMPARE(avisos.size(), 1);
        // A refused save must not reopen the source. The calls are filtered because reading the
        // switch state is recorded in the same list.
        QVERIFY(fuente.llamadas.filter("abrir").isEmpty());

        v.cboFuente->setCurrentIndex(int(TipoFuente::Tecla));
        QVERIFY(v.txtTecla->isEnabled());
        QVERIFY(!v.lblNotaTecla->text().isEmpty());
        // KEY_NADA was typed into the code field earlier, yet this save gets as far as the
        // question: what is wrong in a device field does not block a key source.
        v.txtTecla->setText("space");
        QVERIFY(!v.Guardar()); // the question is answered no
        QCOMPARE(preguntas.size(), 1);
        // Answering no leaves the stored profile as it was, still on the device.
        QCOMPARE(extras.Valor("Ana", "Fuente").toString(), QStringLiteral("dispositivo"));

        QVERIFY(v.cmdEscuchar->isEnabled());
        v.Escuchar();
        QVERIFY(escucha);
        QVERIFY(!v.cmdEscuchar->isEnabled());
        // One closure ends the listening: the key lands in the field in place of "space" and the
        // button is enabled again.
        escucha->Oir({"F12", "", ""});
        QCOMPARE(v.txtTecla->text(), QStringLiteral("F12"));
        QVERIFY(v.cmdEscuchar->isEnabled());
        // The answer is still set to no, but F12 is not a typing key, so nothing is asked and the
        // save goes through.
        QVERIFY(v.Guardar());
        QCOMPARE(extras.Valor("Ana", "Fuente").toString(), QStringLiteral("tecla"));
        QCOMPARE(extras.Valor("Ana", "Tecla").toString(), QStringLiteral("F12"));
        QCOMPARE(extras.Valor("Ana", "TiempoAceptacion").toInt(), 300);
        // Three saves were tried and the source was opened once, by the one that succeeded.
        QCOMPARE(fuente.llamadas.filter("abrir"), QStringList{"abrir"});

        fuente.cerrado[1] = true;
        // Called directly so the test need not wait for a timer.
        v.TickEstado();
        QCOMPARE(v.lblEstado->text(), QStringLiteral("Switch en uso: pulsado"));
        prueba::FuenteGrabadora ausente;
        ausente.conectado = false;
        // No tick is run on this window: the label and the button must be right as soon as it is
        // built.
        VentanaSwitch sinConexion({LeerAjustesFuente(extras, "Ana"), "Ana", ausente, {}}, nullptr);
        QCOMPARE(sinConexion.lblEstado->text(), QStringLiteral("Switch en uso: no conectado"));
        QVERIFY(!sinConexion.cmdEscuchar->isEnabled()); // nothing to listen with
    }
};

// Widgets need a full application object, so the variant without a GUI would not do here.
QTEST_MAIN(TestVentanaSwitch)
#include "tst_switch_window.moc"
