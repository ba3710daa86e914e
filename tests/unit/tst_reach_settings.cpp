// The point-scanning and acceleration settings: from zvl.ini into the
// profile's state, through the options window, and back at the exit.
#include "profiles/extra_settings.h"
#include "program_fixture.h"

#include <QSettings>
#include <QTest>

using namespace zvl;
using prueba::Programa;

namespace {
// Ana comes first, so row 0 in the tests below is the profile whose [Ana] group they write.
QByteArray DosPerfiles() {
    return prueba::RegistroCrudo("Ana") + prueba::RegistroCrudo("General");
}
// A key of zvl.ini as QSettings reads it back.
QString Clave(const QString& ruta, const QString& clave) {
    // Values are compared as text, so booleans must be stored as "true" or "false"; an absent key
    // gives an empty string.
    return QSettings(ruta, QSettings::IniFormat).value(clave).toString();
}
} // namespace

// Programa starts the program on the given records and zvl.ini. Selecting a row loads that profile
// into p.e; clicking cmdOpciones hands the window to the conOpciones callback, where cmdAceptar
// applies the edits; PreguntarSalida, with respuesta set to true, writes the file. Callback and
// answers must be set before the step that uses them.
class TestAjustesAlcance : public QObject {
    Q_OBJECT
  private slots:
    void lectura_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("cruz");
        QTest::addColumn<int>("velocidad");
        QTest::addColumn<bool>("fina");
        QTest::addColumn<bool>("aceleracion");
        QTest::newRow("sin archivo") << QByteArray() << false << 300 << true << false;
        QTest::newRow("todo") << QByteArray("[Ana]\nCruz=true\nVelocidadCruz=120\nCruzFina=false\n"
                                            "Aceleracion=true\n")
                              << true << 120 << false << true;
        QTest::newRow("otro perfil")
            << QByteArray("[Beto]\nCruz=true\n") << false << 300 << true << false;
        // A number outside the range goes to the nearest limit: 9000 becomes 2000 and, in the next
        // row, 3 becomes 50.
        QTest::newRow("velocidad alta")
            << QByteArray("[Ana]\nVelocidadCruz=9000\n") << false << 2000 << true << false;
        QTest::newRow("velocidad baja")
            << QByteArray("[Ana]\nVelocidadCruz=3\n") << false << 50 << true << false;
        // Text that is no number or boolean falls back to the default, 300 and false here, not to
        // a limit.
        QTest::newRow("basura") << QByteArray("[Ana]\nCruz=quizas\nVelocidadCruz=rapido\n") << false
                                << 300 << true << false;
        QTest::newRow("numeros") << QByteArray("[Ana]\nCruz=1\nCruzFina=0\n") << true << 300
                                 << false << false;
    }
    void lectura() {
        QFETCH(QByteArray, ini);
        QFETCH(bool, cruz);
        QFETCH(int, velocidad);
        QFETCH(bool, fina);
        QFETCH(bool, aceleracion);
        Programa p(DosPerfiles(), false, ini);
        p.ventana->Lista().Seleccionar(0);
        QCOMPARE(p.e.Ajustes().Alcance.Cruz, cruz);
        QCOMPARE(p.e.Ajustes().Alcance.VelocidadCruz, velocidad);
        QCOMPARE(p.e.Ajustes().Alcance.CruzFina, fina);
        QCOMPARE(p.e.Ajustes().Alcance.Aceleracion, aceleracion);
        // Even the rows with unusable values must load without an error message to the user.
        QVERIFY(p.avisos.errores.isEmpty());
    }

    // The options window shows the settings, "&Cerrar" applies them (a bad
    // speed becomes 300) and the exit writes them into the profile's group.
    void opcionesYSalida() {
        Programa p(DosPerfiles(), false, "[Ana]\nCruz=true\nVelocidadCruz=450\n");
        p.ventana->Lista().Seleccionar(0);
        // The checks sit in a callback, so without this flag the test could pass with the window
        // never opened and none of them run.
        bool visto = false;
        p.conOpciones = [&](VentanaOpciones& o) {
            visto = true;
            QVERIFY(o.chkCruz->isChecked());
            QVERIFY(o.chkCruzFina->isChecked());
            QCOMPARE(o.txtVelocidadCruz->text(), QStringLiteral("450"));
            QVERIFY(!o.chkAceleracion->isChecked());
            QCOMPARE(o.txtTiempoReaccion->text(), QStringLiteral("0"));
            // Nothing of the design's controls moved to make room.
            QVERIFY(o.fraAlcance->geometry().top() >= o.cmdAceptar->geometry().bottom());
            QVERIFY(o.fraAlcance->geometry().bottom() < o.height());
            // A typed speed is treated differently from one in the file: 9999 gives the default
            // 300 here, where 9000 in zvl.ini gives 2000.
            o.txtVelocidadCruz->setText("9999");
            o.chkCruzFina->setChecked(false);
            o.chkAceleracion->setChecked(true);
            o.cmdAceptar->click();
        };
        p.ventana->cmdOpciones->click();
        QVERIFY(visto);
        // The group, as an older version wrote it, has a speed and no
        // reaction time: the lines keep the speed (reaction time off).
        QCOMPARE(p.e.Ajustes().Alcance, (AjustesAlcance{true, 300, false, true, 0}));
        p.respuesta = true;
        p.ventana->PreguntarSalida();
        const QString ruta = p.dir.filePath("zvl.ini");
        QCOMPARE(Clave(ruta, "Ana/Cruz"), QStringLiteral("true"));
        QCOMPARE(Clave(ruta, "Ana/VelocidadCruz"), QStringLiteral("300"));
        QCOMPARE(Clave(ruta, "Ana/CruzFina"), QStringLiteral("false"));
        QCOMPARE(Clave(ruta, "Ana/Aceleracion"), QStringLiteral("true"));
    }

    // "Por Defecto" puts every one of them off again.
    void porDefecto() {
        // These values all differ from the defaults, so each control has to change visibly when
        // the button is clicked.
        Programa p(DosPerfiles(), false,
                   "[Ana]\nCruz=true\nVelocidadCruz=450\nCruzFina=false\nAceleracion=true\n"
                   "Elementos=true\n");
        p.ventana->Lista().Seleccionar(0);
        p.respuestaPorDefecto = true;
        p.conOpciones = [&](VentanaOpciones& o) {
            QVERIFY(o.chkElementos->isChecked());
            o.cmdPorDefecto->click();
            QVERIFY(!o.chkCruz->isChecked());
            QVERIFY(!o.chkElementos->isChecked());
            QVERIFY(o.chkCruzFina->isChecked());
            QCOMPARE(o.txtVelocidadCruz->text(), QStringLiteral("300"));
            QVERIFY(!o.chkAceleracion->isChecked());
            // The group has a speed and no reaction time, which loads as 0; the defaults bring
            // 500, so this box changes too.
            QCOMPARE(o.txtTiempoReaccion->text(), QStringLiteral("500"));
            o.cmdAceptar->click();
        };
        p.ventana->cmdOpciones->click();
        QCOMPARE(p.e.Ajustes().Alcance, AjustesAlcance{});
    }

    // The reaction time typed into "Opciones": 0 turns it off, a number
    // under the least is taken as the least, anything outside 0 to 3000 (or
    // nothing) as the default; the exit writes it.
    void tiempoDeReaccion_data() {
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<int>("tomado");
        QTest::newRow("dentro") << "700" << 700;
        QTest::newRow("apagado") << "0" << 0;
        // Only the low side is lifted to a limit: 150 becomes 200, while 9999 becomes the default
        // 500 and not 3000.
        QTest::newRow("bajo") << "150" << 200;
        QTest::newRow("alto") << "9999" << 500;
        QTest::newRow("vacio") << "" << 500;
    }
    void tiempoDeReaccion() {
        QFETCH(QString, escrito);
        QFETCH(int, tomado);
        // The starting 400 is not the expected result of any row, so an edit that was ignored
        // cannot pass.
        Programa p(DosPerfiles(), false, "[Ana]\nCruz=true\nTiempoReaccion=400\n");
        p.ventana->Lista().Seleccionar(0);
        p.conOpciones = [&](VentanaOpciones& o) {
            QCOMPARE(o.txtTiempoReaccion->text(), QStringLiteral("400"));
            o.txtTiempoReaccion->setText(escrito);
            o.cmdAceptar->click();
        };
        p.ventana->cmdOpciones->click();
        QCOMPARE(p.e.Ajustes().Alcance.TiempoReaccion, tomado);
        p.respuesta = true;
        p.ventana->PreguntarSalida();
        // The number is written even when it is 0. That matters because a missing key does not
        // always mean off: without a stored speed it stands for the default 500.
        QCOMPARE(Clave(p.dir.filePath("zvl.ini"), "Ana/TiempoReaccion"), QString::number(tomado));
    }

    // With none of them touched, the exit leaves them off.
    void sinCambiosQuedanApagados() {
        Programa p(DosPerfiles());
        p.ventana->Lista().Seleccionar(0);
        p.conOpciones = [&](VentanaOpciones& o) { o.cmdAceptar->click(); };
        p.ventana->cmdOpciones->click();
        p.respuesta = true;
        p.ventana->PreguntarSalida();
        // A fresh AjustesExtra reads the file back, so keys left out of it count as their
        // defaults. General is checked too, although it was never selected.
        AjustesExtra escrito;
        QString error;
        QVERIFY(escrito.Leer(p.dir.filePath("zvl.ini"), error));
        QCOMPARE(escrito.AjustesDePerfil("Ana").Alcance, AjustesAlcance{});
        QCOMPARE(escrito.AjustesDePerfil("General").Alcance, AjustesAlcance{});
    }

    void claves() {
        // The table of known keys holds ours with their defaults.
        QMap<QString, QVariant> tabla;
        // Copied into a map so the checks find each key by name, whatever its order in the table.
        for (const ClaveExtra& c : ClavesDePerfil())
            tabla[QLatin1String(c.nombre)] = c.defecto;
        QCOMPARE(tabla.value("Cruz"), QVariant(false));
        QCOMPARE(tabla.value("VelocidadCruz"), QVariant(300));
        QCOMPARE(tabla.value("CruzFina"), QVariant(true));
        QCOMPARE(tabla.value("Aceleracion"), QVariant(false));
        AjustesExtra a;
        // Takes the whole stored profile and replaces only Alcance, so the result of saving
        // depends on these settings alone.
        const auto guardarAlcance = [&a](const AjustesAlcance& alcance) {
            AjustesPerfil perfil = a.AjustesDePerfil("Ana");
            perfil.Alcance = alcance;
            return a.GuardarAjustesDePerfil("Ana", perfil);
        };
        // The return value tells whether anything changed: saving the defaults for a profile with
        // nothing stored gives false, and turning Cruz on gives true.
        QVERIFY(!guardarAlcance(AjustesAlcance{}));
        QVERIFY(guardarAlcance(AjustesAlcance{true, 300, true, false}));
        // The braces give four of the five values; TiempoReaccion keeps its default on both sides
        // of the comparison.
        QCOMPARE(a.AjustesDePerfil("Ana").Alcance, (AjustesAlcance{true, 300, true, false}));
    }
};

// These tests open real windows and click their buttons, so they need a full QApplication, which
// the guiless main does not create.
QTEST_MAIN(TestAjustesAlcance)
#include "tst_reach_settings.moc"
