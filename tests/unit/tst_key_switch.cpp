// Runs against a real X server (started by the test command): the key
// source with XTest standing in for a keyboard-type switch interface.
#include "platform/x11/key_switch_source.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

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
    void Tecla(const char* nombre, bool abajo) {
        XTestFakeKeyEvent(d_, XKeysymToKeycode(d_, XStringToKeysym(nombre)), abajo, 0);
        XFlush(d_);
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

  protected:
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
        fuente->AlCambiar([&] {
            bool c = false;
            fuente->Leer(1, c);
            cambios << (c ? "cerrado" : "abierto");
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

QTEST_MAIN(TestTeclaX11)
#include "tst_key_switch.moc"
