// The monitors changing while the program runs, on the windows' side: one
// word to the engine and the panel per burst of the toolkit's signals, and
// the arrow panel kept wholly on a monitor there is.
#include "platform/window_placer.h"
#include "ui/arrow_panel_window.h"
#include "ui/free_place.h"
#include "ui/monitor_watch.h"
#include "ui/panel_placement.h"

#include <QTest>

#include <memory>
#include <vector>

using namespace zvl;

namespace {
using Disposicion = std::vector<Monitor>;
using Areas = std::vector<QRect>;
using Cambios = std::vector<Areas>;
using Lugares = std::vector<QPoint>;
} // namespace
Q_DECLARE_METATYPE(Disposicion)
Q_DECLARE_METATYPE(Areas)
Q_DECLARE_METATYPE(Cambios)
Q_DECLARE_METATYPE(Lugares)

namespace {

Monitor Igual(int x, int y, int w, int h) {
    return {QRect(x, y, w, h), QRect(x, y, w, h)};
}

// Two 1280 × 1024 side by side, the primary on the left.
const Disposicion kDos = {Igual(0, 0, 1280, 1024), Igual(1280, 0, 1280, 1024)};

// A 1920 × 1080 primary and a 1280 × 1024 at its right: a gap under the
// smaller one.
const Areas kDistintos = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};

// Says yes at once; records every request.
struct ColocadorDePrueba final : ColocadorVentanas {
    std::vector<QPoint> pedidos;
    bool Colocar(unsigned long, QPoint lugar) override {
        pedidos.push_back(lugar);
        return true;
    }
};

} // namespace

class TestCambiosDeMonitores : public QObject {
    Q_OBJECT
  private slots:
    // However many signals a change sends, one word once they have been
    // quiet; none when the layout came back to what it was.
    void vigiaUnaVezPorRafaga_data() {
        QTest::addColumn<Disposicion>("despues");
        QTest::addColumn<int>("senales");
        QTest::addColumn<int>("avisos");
        QTest::newRow("quitado, tres senales") << Disposicion{kDos[0]} << 3 << 1;
        QTest::newRow("anadido, una senal")
            << Disposicion{kDos[0], kDos[1], Igual(2560, 0, 800, 600)} << 1 << 1;
        QTest::newRow("movido") << Disposicion{kDos[0], Igual(0, 1024, 1280, 1024)} << 2 << 1;
        QTest::newRow("otro principal") << Disposicion{kDos[1], kDos[0]} << 1 << 1;
        QTest::newRow("otra escala")
            << Disposicion{kDos[0], {QRect(1280, 0, 640, 512), QRect(1280, 0, 1280, 1024)}} << 2
            << 1;
        QTest::newRow("sin cambio") << kDos << 4 << 0;
    }
    void vigiaUnaVezPorRafaga() {
        QFETCH(Disposicion, despues);
        QFETCH(int, senales);
        QFETCH(int, avisos);
        Disposicion actual = kDos;
        int dichos = 0;
        VigiaMonitores vigia([&] { ++dichos; }, [&] { return actual; });
        // The panel and the rest hear after the engine, as often.
        int oidos = 0;
        QObject::connect(&vigia, &VigiaMonitores::cambiaron, [&] {
            ++oidos;
            QCOMPARE(oidos, dichos);
        });
        actual = despues;
        for (int i = 0; i < senales; ++i) {
            vigia.Senal();
            QVERIFY(vigia.Calma().isActive());
        }
        QCOMPARE(dichos, 0);
        vigia.TickCalma();
        QCOMPARE(dichos, avisos);
        QVERIFY(!vigia.Calma().isActive());
        // Another burst that changes nothing says nothing more.
        vigia.Senal();
        vigia.TickCalma();
        QCOMPARE(dichos, avisos);
        // Back to the first layout: a change again.
        actual = kDos;
        vigia.Senal();
        vigia.TickCalma();
        QCOMPARE(dichos, avisos + (despues == kDos ? 0 : 1));
        QCOMPARE(oidos, dichos);
    }

    // The panel's frame kept wholly on a monitor: where it is when one holds
    // it, else the least move onto the monitor it overlaps most or lies
    // nearest.
    void dentroDeUnMonitor_data() {
        QTest::addColumn<Areas>("monitores");
        QTest::addColumn<QRect>("marco");
        QTest::addColumn<QPoint>("lugar");
        QTest::newRow("entero en el principal")
            << kDistintos << QRect(100, 100, 200, 150) << QPoint(100, 100);
        QTest::newRow("entero en el otro")
            << kDistintos << QRect(2000, 500, 200, 150) << QPoint(2000, 500);
        QTest::newRow("a caballo, mas en el principal")
            << kDistintos << QRect(1800, 100, 200, 150) << QPoint(1720, 100);
        QTest::newRow("a caballo, mas en el otro")
            << kDistintos << QRect(1900, 100, 200, 150) << QPoint(1920, 100);
        QTest::newRow("en el hueco bajo el otro")
            << kDistintos << QRect(2500, 1050, 200, 150) << QPoint(2500, 874);
        QTest::newRow("fuera, a la izquierda")
            << kDistintos << QRect(-500, 300, 200, 150) << QPoint(0, 300);
        QTest::newRow("su monitor quitado")
            << Areas{kDistintos[0]} << QRect(2000, 500, 200, 150) << QPoint(1720, 500);
        QTest::newRow("mas ancho que el monitor")
            << Areas{kDistintos[0]} << QRect(100, 100, 2000, 150) << QPoint(0, 100);
        QTest::newRow("sin monitores")
            << Areas{} << QRect(-900, 5000, 200, 150) << QPoint(-900, 5000);
    }
    void dentroDeUnMonitor() {
        QFETCH(Areas, monitores);
        QFETCH(QRect, marco);
        QFETCH(QPoint, lugar);
        QCOMPARE(DentroDeUnMonitor(marco, monitores), lugar);
    }

    // A panel at a corner or the centre of the profile's monitor 2 (the
    // second from the left) over a run of layouts: on the primary while
    // there is no second, back on the second when it returns, and moved with
    // it. 200 × 150 at the bottom-right corner is 1080, 874 from a
    // 1280 × 1024 monitor's corner.
    void panelTrasCambios_data() {
        QTest::addColumn<Areas>("monitores");
        QTest::addColumn<int>("posicion");
        QTest::addColumn<QPoint>("lugar");
        const QPoint abajoDerecha(1080, 874);
        const QRect izquierda(0, 0, 1280, 1024);
        const QRect derecha(1280, 0, 1280, 1024);
        QTest::newRow("los dos") << Areas{izquierda, derecha} << 4
                                 << derecha.topLeft() + abajoDerecha;
        QTest::newRow("quitado el suyo: el principal")
            << Areas{izquierda} << 4 << izquierda.topLeft() + abajoDerecha;
        QTest::newRow("vuelve") << Areas{izquierda, derecha} << 4
                                << derecha.topLeft() + abajoDerecha;
        QTest::newRow("el suyo, movido debajo") << Areas{izquierda, QRect(1280, 1024, 1280, 1024)}
                                                << 4 << QPoint(1280, 1024) + abajoDerecha;
        QTest::newRow("el suyo es el principal ahora")
            << Areas{derecha, izquierda} << 1 << derecha.topLeft();
        QTest::newRow("libre: donde estaba") << Areas{izquierda} << 6 << abajoDerecha;
    }
    void panelTrasCambios() {
        QFETCH(Areas, monitores);
        QFETCH(int, posicion);
        QFETCH(QPoint, lugar);
        const QPoint enOrigen = posicion == 1 ? QPoint(0, 0) : QPoint(1080, 874);
        const QRect monitor = MonitorDelPanel(2, monitores);
        const QPoint puesto = LugarEnMonitor(posicion, enOrigen, monitor);
        QCOMPARE(DentroDeUnMonitor(QRect(puesto, QSize(200, 150)), monitores), lugar);
    }

    // The free place over a run of monitor changes: a 200 × 150 panel the
    // person left at 1500, 300 on the right monitor goes onto the left one
    // while the right is gone and back when it returns, and the profile
    // keeps 1500, 300 unless the panel was moved by hand in between (to
    // 100, 100, after the first change, where a row asks).
    void lugarLibre_data() {
        QTest::addColumn<QPoint>("elegido");
        QTest::addColumn<Cambios>("cambios");
        QTest::addColumn<bool>("aMano");
        QTest::addColumn<Lugares>("lugares");
        QTest::addColumn<QPoint>("guardado");
        const QRect izquierda(0, 0, 1280, 1024);
        const QRect derecha(1280, 0, 1280, 1024);
        const QRect pequeno(0, 0, 1024, 768);
        const QPoint elegido(1500, 300);
        QTest::newRow("quitado y vuelto")
            << elegido << Cambios{{izquierda}, {izquierda, derecha}} << false
            << Lugares{QPoint(1080, 300), elegido} << elegido;
        QTest::newRow("quitado, y cerrado el panel")
            << elegido << Cambios{{izquierda}} << false << Lugares{QPoint(1080, 300)} << elegido;
        QTest::newRow("quitado, otro cambio sin volver")
            << elegido << Cambios{{izquierda}, {pequeno}} << false
            << Lugares{QPoint(1080, 300), QPoint(824, 300)} << elegido;
        QTest::newRow("quitado, movido a mano, vuelto")
            << elegido << Cambios{{izquierda}, {izquierda, derecha}} << true
            << Lugares{QPoint(1080, 300), QPoint(100, 100)} << QPoint(100, 100);
        QTest::newRow("nunca fuera")
            << elegido << Cambios{{izquierda, derecha}} << false << Lugares{elegido} << elegido;
        // Kept from a monitor missing at the load: the nearest corner of
        // what there is.
        QTest::newRow("fuera de todos al cargar")
            << QPoint(3000, 2000) << Cambios{{izquierda, derecha}, {izquierda}} << false
            << Lugares{QPoint(2360, 874), QPoint(1080, 874)} << QPoint(3000, 2000);
    }
    void lugarLibre() {
        QFETCH(QPoint, elegido);
        QFETCH(Cambios, cambios);
        QFETCH(bool, aMano);
        QFETCH(Lugares, lugares);
        QFETCH(QPoint, guardado);
        LugarLibre libre;
        QRect marco(elegido, QSize(200, 150));
        for (size_t i = 0; i < cambios.size(); ++i) {
            marco.moveTopLeft(libre.Ajustar(marco, cambios[i]));
            if (aMano && i == 0)
                marco.moveTopLeft(QPoint(100, 100));
            else
                QCOMPARE(marco.topLeft(), lugares[i]);
        }
        QCOMPARE(libre.AGuardar(marco.topLeft()), guardado);
    }

    // Placed again while shown, the panel is put at its new place by the
    // desktop's placer too, as after a show, at every try: the desktop may
    // still answer the toolkit's own move by its rule after agreeing once.
    void recolocadoPideOtraVez() {
        VentanaFlechas::Imagenes imagenes;
        QString error;
        QVERIFY(VentanaFlechas::CargarImagenes(QStringLiteral(ZVL_PLANTILLA_DIR), imagenes, error));
        auto panel = std::make_unique<VentanaFlechas>(std::move(imagenes));
        ColocadorDePrueba colocador;
        ColocacionPanel colocacion(colocador);
        panel->move(900, 600);
        panel->show();
        colocacion.Intentar();
        QCOMPARE(colocador.pedidos, std::vector<QPoint>{QPoint(900, 600)});
        QCOMPARE(colocacion.IntentosPendientes(), 0);
        panel->move(40, 30);
        EventoPanelRecolocado evento;
        QCoreApplication::sendEvent(panel.get(), &evento);
        QCOMPARE(colocacion.IntentosPendientes(), 5);
        for (int i = 0; i < 10 && colocacion.IntentosPendientes() > 0; ++i)
            colocacion.Intentar();
        // The placer takes the place without the frame, which the panel has
        // once shown.
        QCOMPARE(panel->frameGeometry().topLeft(), QPoint(40, 30));
        const QPoint sinMarco = panel->geometry().topLeft();
        const std::vector<QPoint> pedidos = {QPoint(900, 600), sinMarco, sinMarco,
                                             sinMarco,         sinMarco, sinMarco};
        QCOMPARE(colocador.pedidos, pedidos);
        // The next show asks until the desktop agrees, as before.
        panel->hide();
        panel->show();
        colocacion.Intentar();
        QCOMPARE(colocacion.IntentosPendientes(), 0);
    }
};

QTEST_MAIN(TestCambiosDeMonitores)
#include "tst_monitor_changes.moc"
