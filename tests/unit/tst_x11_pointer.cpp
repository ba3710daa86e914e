// Runs against a real X server (started by the test command).
#include "engine/arrow_panel.h"
#include "engine/pointer_actions.h"
#include "engine/scan.h"
#include "fakes.h"
#include "platform/x11/x11_pointer.h"

#include <QMouseEvent>
#include <QTest>
#include <QWidget>

using namespace zvl;

namespace {
// Logs its mouse events as text in arrival order, so a test can compare the whole sequence.
class VentanaDeClics : public QWidget {
  public:
    QStringList recibidos;

  protected:
    void mousePressEvent(QMouseEvent* ev) override {
        // Any button other than left is logged as "R", a middle click included.
        recibidos << QStringLiteral("press %1").arg(ev->button() == Qt::LeftButton ? "L" : "R");
    }
    void mouseReleaseEvent(QMouseEvent* ev) override {
        recibidos << QStringLiteral("release %1").arg(ev->button() == Qt::LeftButton ? "L" : "R");
    }
};
} // namespace

class TestPunteroX11 : public QObject {
    Q_OBJECT
  private slots:
    // Each test gets its own connection; when this check fails, Qt Test skips the test function.
    void init() {
        puntero_ = PunteroX11::Conectar();
        QVERIFY2(puntero_, "no X display");
    }
    // Harmless after soltarRetenidosAlDestruir, which has already emptied the pointer.
    void cleanup() { puntero_.reset(); }

    void moverPorPaso() {
        AjustesPerfil a;
        a.Paso = 7;
        EstadoBarrido e;
        prueba::PanelGrabador panel;
        AccionesPuntero acciones(e, a, *puntero_, panel);
        QVERIFY(puntero_->PonerPosicion({300, 300}));
        // Set after acciones was built from e, so the test also needs acciones to see later
        // changes to e. With Paso 7, Luz 2 takes x from 300 to 307, then two activations at Luz 3
        // take y from 300 to 314.
        e.Luz = 2;
        acciones.ActivarSwitch1();
        Punto p;
        QVERIFY(puntero_->LeerPosicion(p));
        QCOMPARE(p, (Punto{307, 300}));
        e.Luz = 3;
        acciones.ActivarSwitch1();
        acciones.ActivarSwitch1();
        QVERIFY(puntero_->LeerPosicion(p));
        QCOMPARE(p, (Punto{307, 314}));
    }

    void clicLlegaALaVentana() {
        VentanaDeClics ventana;
        ventana.setGeometry(200, 200, 200, 150);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        // Half of 200x150, mapped only once the window is exposed, when it has its place on
        // screen.
        const QPoint centro = ventana.mapToGlobal(QPoint(100, 75));
        QVERIFY(puntero_->PonerPosicion({centro.x(), centro.y()}));
        QTest::qWait(100);
        const AjustesPerfil a;
        EstadoBarrido e;
        prueba::PanelGrabador panel;
        AccionesPuntero acciones(e, a, *puntero_, panel);
        acciones.AccionMouse(ClicIzquierdo);
        // Polls while running the event loop, since the click comes back through the X server.
        QTRY_COMPARE(ventana.recibidos, (QStringList{"press L", "release L"}));
        acciones.AccionMouse(ClicDerecho);
        // The list still holds the left click's two entries, so the right click brings it to 4 and
        // mid(2) skips the old pair.
        QTRY_COMPARE(ventana.recibidos.size(), 4);
        QCOMPARE(ventana.recibidos.mid(2), (QStringList{"press R", "release R"}));
    }

    void soltarRetenidosAlDestruir() {
        QVERIFY(puntero_->EnviarBoton(Boton::Izquierdo, true));
        puntero_.reset(); // destruction releases the held button
        auto otro = PunteroX11::Conectar();
        QVERIFY(otro);
        QVERIFY(!BotonIzquierdoAbajo());
    }

  private:
    static bool BotonIzquierdoAbajo();
    std::unique_ptr<PunteroX11> puntero_;
};

#include <X11/Xlib.h>
// Asks the server over a separate connection, so the answer doesn't depend on any state kept by
// PunteroX11.
bool TestPunteroX11::BotonIzquierdoAbajo() {
    Display* d = XOpenDisplay(nullptr);
    Window r, c;
    int a, b, x, y;
    unsigned int mascara = 0;
    XQueryPointer(d, DefaultRootWindow(d), &r, &c, &a, &b, &x, &y, &mascara);
    XCloseDisplay(d);
    return (mascara & Button1Mask) != 0;
}

QTEST_MAIN(TestPunteroX11)
#include "tst_x11_pointer.moc"
