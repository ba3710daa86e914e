// Runs against a real X server (started by the test command): the key
// source with XTest standing in for a keyboard-type switch interface.
#include "platform/x11/device_switch_source.h"
#include "platform/x11/key_listener.h"
#include "platform/x11/key_switch_source.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <linux/input-event-codes.h>

using namespace zvl;

namespace {

// The keyboard's hand: XTest key events on its own connection.
class Teclado {
  public:
    Teclado() : d_(XOpenDisplay(nullptr)) {}
    ~Teclado() {
        if (d_)
            XCloseDisplay(d_);
    }
    void Boton(int boton, bool abajo) {
        XTestFakeButtonEvent(d_, static_cast<unsigned>(boton), abajo, 0);
        XSync(d_, False);
    }
    void Mover(int x, int y) {
        XTestFakeMotionEvent(d_, -1, x, y, 0);
        XSync(d_, False);
    }
    void Tecla(const char* nombre, bool abajo) {
        XTestFakeKeyEvent(d_, XKeysymToKeycode(d_, XStringToKeysym(nombre)), abajo, 0);
        XSync(d_, False);
    }

  private:
    Display* d_;
};

// Lets the event loop run for `ms`.
void Esperar(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class VentanaDeTeclas : public QWidget {
  public:
    QStringList teclas;
    int clics = 0;

  protected:
    void mousePressEvent(QMouseEvent*) override { ++clics; }
    void keyPressEvent(QKeyEvent* ev) override {
        if (ev->key() >= Qt::Key_F1 && ev->key() <= Qt::Key_F35)
            teclas << QKeySequence(ev->key()).toString();
    }
};

} // namespace

class TestTeclaX11 : public QObject {
    Q_OBJECT
  private slots:
    void nombres_data() {
        QTest::addColumn<QString>("tecla");
        QTest::addColumn<bool>("valida");
        QTest::addColumn<bool>("escritura");
        QTest::newRow("F12") << "F12" << true << false;
        QTest::newRow("Pause") << "Pause" << true << false;
        QTest::newRow("space") << "space" << true << true;
        QTest::newRow("a") << "a" << true << true;
        QTest::newRow("7") << "7" << true << true;
        QTest::newRow("Return") << "Return" << true << true;
        QTest::newRow("Up") << "Up" << true << true;
        QTest::newRow("Escape") << "Escape" << true << true;
        QTest::newRow("no existe") << "Nada" << false << false;
        QTest::newRow("vacia") << "" << false << false;
    }
    void nombres() {
        QFETCH(QString, tecla);
        QFETCH(bool, valida);
        QFETCH(bool, escritura);
        QString error;
        QCOMPARE(FuenteTeclaX11::Crear(tecla, {}, error) != nullptr, valida);
        QCOMPARE(error.isEmpty(), valida);
        QCOMPARE(EsTeclaDeEscritura(tecla), escritura);
    }

    // A key held through the autorepeat is one closure and one release;
    // the focused window never sees it, whatever locks are on.
    void mantenidaEsUnCierre() {
        VentanaDeTeclas ventana;
        ventana.setGeometry(100, 100, 200, 100);
        ventana.show();
        ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        QString error;
        QStringList avisos;
        auto fuente = FuenteTeclaX11::Crear(
            "F12", [&](const QString& m) { avisos << m; }, error);
        QVERIFY(fuente);
        QStringList cambios;
        // The state each notice hands, which the engine takes instead of a read.
        QStringList avisados;
        fuente->AlCambiar([&](std::optional<bool> cerrado) {
            bool c = false;
            fuente->Leer(1, c);
            cambios << (c ? "cerrado" : "abierto");
            avisados << (!cerrado ? "nada" : *cerrado ? "cerrado" : "abierto");
        });
        fuente->Abrir();
        QVERIFY(fuente->Conectado());
        Teclado teclado;
        teclado.Tecla("Num_Lock", true);
        teclado.Tecla("Num_Lock", false);
        teclado.Tecla("F12", true);
        Esperar(1200); // past the first repeat and many more
        teclado.Tecla("F12", false);
        QTRY_COMPARE(cambios, (QStringList{"cerrado", "abierto"}));
        QCOMPARE(avisados, cambios);
        teclado.Tecla("Num_Lock", true);
        teclado.Tecla("Num_Lock", false);
        teclado.Tecla("F11", true); // a key not taken reaches the window
        teclado.Tecla("F11", false);
        QTRY_COMPARE(ventana.teclas, QStringList{"F11"});
        QVERIFY(avisos.isEmpty());
        fuente->Cerrar();
        teclado.Tecla("F12", true);
        teclado.Tecla("F12", false);
        QTRY_COMPARE(ventana.teclas, (QStringList{"F11", "F12"}));
        QCOMPARE(cambios.size(), 2);
    }

    // "Pulse el switch ahora" hears a key of any keyboard by its X name,
    // without taking it.
    void escucha() {
        auto escucha = EscuchaTeclaX11::Crear();
        QVERIFY(escucha);
        QStringList oidas;
        escucha->Empezar([&](const PulsacionOida& o) { oidas << o.tecla; });
        Teclado teclado;
        teclado.Tecla("F5", true);
        teclado.Tecla("F5", false);
        QTRY_COMPARE(oidas, QStringList{"F5"});
    }

    // A key another program holds: said once; the source is not connected.
    void teclaOcupada() {
        QString error;
        auto primera = FuenteTeclaX11::Crear("Pause", {}, error);
        primera->Abrir();
        QVERIFY(primera->Conectado());
        QStringList avisos;
        auto segunda = FuenteTeclaX11::Crear(
            "Pause", [&](const QString& m) { avisos << m; }, error);
        segunda->Abrir();
        segunda->Abrir();
        QVERIFY(!segunda->Conectado());
        QCOMPARE(avisos.size(), 1);
        QVERIFY2(avisos[0].contains("Otro programa") && avisos[0].contains("\"Pause\""),
                 qPrintable(avisos[0]));
        primera.reset();
        segunda->Abrir();
        QVERIFY(segunda->Conectado());
    }
};

// The X device grab, for a keyboard or mouse whose node cannot be opened:
// XTest's own devices stand in for a switch interface.
class TestDispositivoX11 : public QObject {
    Q_OBJECT
  private slots:
    void codigos_data() {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<bool>("valido");
        QTest::newRow("KEY_F12") << KEY_F12 << true;
        QTest::newRow("KEY_SPACE") << KEY_SPACE << true;
        QTest::newRow("BTN_LEFT") << BTN_LEFT << true;
        QTest::newRow("BTN_RIGHT") << BTN_RIGHT << true;
        QTest::newRow("BTN_SOUTH") << BTN_SOUTH << false; // gamepads are not X devices
        QTest::newRow("KEY_MAX") << KEY_MAX << false;
        QTest::newRow("negativo") << -1 << false;
    }
    void codigos() {
        QFETCH(int, codigo);
        QFETCH(bool, valido);
        QCOMPARE(FuenteDispositivoX11::Crear("x", codigo) != nullptr, valido);
    }

    // Only the grabbed device's events are taken; the key or button is the
    // switch and the focused window sees none of them.
    void tomaElDispositivo() {
        VentanaDeTeclas ventana;
        ventana.setGeometry(100, 100, 200, 100);
        ventana.show();
        ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        auto teclado = FuenteDispositivoX11::Crear("Virtual core XTEST keyboard", KEY_F12);
        auto raton = FuenteDispositivoX11::Crear("Virtual core XTEST pointer", BTN_LEFT);
        QVERIFY(teclado && raton);
        QStringList cambios;
        // The state each notice hands, which the engine takes instead of a read.
        QStringList avisados;
        auto anotar = [&](FuenteSwitch& f, const char* quien) {
            f.AlCambiar([&f, &cambios, &avisados, quien](std::optional<bool> cerrado) {
                bool c = false;
                f.Leer(1, c);
                cambios << QStringLiteral("%1 %2").arg(quien, c ? "cerrado" : "abierto");
                avisados << QStringLiteral("%1 %2").arg(quien, !cerrado   ? "nada"
                                                               : *cerrado ? "cerrado"
                                                                          : "abierto");
            });
        };
        anotar(*teclado, "tecla");
        anotar(*raton, "boton");
        // Before the grab: a grabbed device floats, and XTest's motion would
        // then move that device alone.
        Teclado xtest;
        xtest.Mover(200, 150);
        teclado->Abrir();
        raton->Abrir();
        QVERIFY(teclado->Conectado() && raton->Conectado());
        xtest.Tecla("F12", true);
        xtest.Tecla("F12", false);
        xtest.Boton(1, true);
        xtest.Boton(1, false);
        xtest.Boton(3, true); // another button of the grabbed mouse
        xtest.Boton(3, false);
        QTRY_COMPARE(cambios, (QStringList{"tecla cerrado", "tecla abierto", "boton cerrado",
                                           "boton abierto"}));
        QCOMPARE(avisados, cambios);
        teclado->Cerrar();
        raton->Cerrar();
        QVERIFY(!teclado->Conectado());
        xtest.Tecla("F12", true);
        xtest.Tecla("F12", false);
        xtest.Boton(1, true);
        xtest.Boton(1, false);
        QTRY_COMPARE(ventana.teclas, QStringList{"F12"});
        QTRY_COMPARE(ventana.clics, 1); // only the click after the release
        QCOMPARE(cambios.size(), 4);
    }

    void dispositivoAusente() {
        auto f = FuenteDispositivoX11::Crear("Interfaz que no está", KEY_SPACE);
        QVERIFY(f);
        QVERIFY(!f->Presente());
        f->Abrir();
        QVERIFY(!f->Conectado());
    }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    TestTeclaX11 teclas;
    TestDispositivoX11 dispositivos;
    return QTest::qExec(&teclas, argc, argv) | QTest::qExec(&dispositivos, argc, argv);
}
#include "tst_key_switch.moc"
