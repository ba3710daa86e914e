// The panel put at its place by the desktop's own placer (sway's IPC): the
// tries after each show, and the messages of sway's protocol.
#include "platform/wayland/sway_ipc.h"
#include "platform/window_placer.h"
#include "ui/arrow_panel_window.h"
#include "ui/panel_placement.h"

#include <QTest>

#include <memory>
#include <vector>

using namespace zvl;

namespace {

// Says no `negativas` times, then yes; records every request.
struct ColocadorDePrueba final : ColocadorVentanas {
    int negativas = 0;
    struct Pedido {
        unsigned long ventana;
        QPoint lugar;
    };
    std::vector<Pedido> pedidos;
    bool Colocar(unsigned long ventana, QPoint lugar) override {
        pedidos.push_back({ventana, lugar});
        return static_cast<int>(pedidos.size()) > negativas;
    }
};

std::unique_ptr<VentanaFlechas> Panel() {
    VentanaFlechas::Imagenes imagenes;
    QString error;
    if (!VentanaFlechas::CargarImagenes(QStringLiteral(ZVL_PLANTILLA_DIR), imagenes, error))
        return nullptr;
    return std::make_unique<VentanaFlechas>(std::move(imagenes));
}

QByteArray Respuesta(std::uint32_t tipo, const QByteArray& carga) {
    return MensajeSway(tipo, carga);
}

} // namespace

class TestColocacionPanel : public QObject {
    Q_OBJECT
  private slots:
    // Each show asks for the place the program gave the panel, again while
    // the desktop says no, and at most five times.
    void intentos_data() {
        QTest::addColumn<int>("negativas");
        QTest::addColumn<int>("pedidos");
        QTest::newRow("a la primera") << 0 << 1;
        QTest::newRow("a la tercera") << 2 << 3;
        QTest::newRow("nunca") << 100 << 5;
    }
    void intentos() {
        QFETCH(int, negativas);
        QFETCH(int, pedidos);
        ColocadorDePrueba colocador;
        colocador.negativas = negativas;
        ColocacionPanel colocacion(colocador);
        auto panel = Panel();
        QVERIFY(panel);
        panel->move(900, 600);
        panel->show();
        QCOMPARE(colocacion.IntentosPendientes(), 5);
        for (int i = 0; i < 10 && colocacion.IntentosPendientes() > 0; ++i)
            colocacion.Intentar();
        QCOMPARE(static_cast<int>(colocador.pedidos.size()), pedidos);
        for (const auto& p : colocador.pedidos) {
            QCOMPARE(p.ventana, static_cast<unsigned long>(panel->winId()));
            QCOMPARE(p.lugar, QPoint(900, 600));
        }
        // A hidden panel is not placed; the next show starts again.
        panel->hide();
        colocador.pedidos.clear();
        colocador.negativas = 0;
        panel->show();
        colocacion.Intentar();
        QCOMPARE(static_cast<int>(colocador.pedidos.size()), 1);
        panel->hide();
        colocacion.Intentar();
        QCOMPARE(static_cast<int>(colocador.pedidos.size()), 1);
    }

    void mensajeSway() {
        const QByteArray m = MensajeSway(kOrdenSway, "exit");
        QCOMPARE(m.size(), 6 + 8 + 4);
        QVERIFY(m.startsWith("i3-ipc"));
        QByteArray carga;
        QVERIFY(CargaDeRespuestaSway(m, kOrdenSway, carga));
        QCOMPARE(carga, QByteArray("exit"));
        QCOMPARE(OrdenColocar(0x400007, QPoint(1146, 621)),
                 QByteArray("[id=4194311] border none, move absolute position 1146 px 621 px"));
    }

    // A reply is taken whole or not at all; only a reply where every
    // command succeeded counts.
    void respuestas_data() {
        QTest::addColumn<QByteArray>("datos");
        QTest::addColumn<bool>("entera");
        QTest::addColumn<bool>("bien");
        const QByteArray exito = R"([{"success":true},{"success":true}])";
        QTest::newRow("exito") << Respuesta(0, exito) << true << true;
        QTest::newRow("sin ventana")
            << Respuesta(0, R"([{"success":false,"error":"No matching node."}])") << true << false;
        QTest::newRow("una de dos")
            << Respuesta(0, R"([{"success":true},{"success":false}])") << true << false;
        QTest::newRow("a medias") << Respuesta(0, exito).left(20) << false << false;
        QTest::newRow("solo cabecera") << Respuesta(0, exito).left(14) << false << false;
        QTest::newRow("otro tipo") << Respuesta(4, exito) << false << false;
        QTest::newRow("sin magia")
            << QByteArray("i3-ipX") + Respuesta(0, exito).mid(6) << false << false;
        QTest::newRow("no es json") << Respuesta(0, "ok") << true << false;
        QTest::newRow("lista vacia") << Respuesta(0, "[]") << true << false;
    }
    void respuestas() {
        QFETCH(QByteArray, datos);
        QFETCH(bool, entera);
        QFETCH(bool, bien);
        QByteArray carga;
        QCOMPARE(CargaDeRespuestaSway(datos, kOrdenSway, carga), entera);
        QCOMPARE(entera && OrdenesSwayBien(carga), bien);
    }

    // The profile's `Monitor`: the primary, or a monitor counted from the
    // left, then from the top; a number past the last is the primary.
    // Two layouts, the primary (always listed first) on the right of the
    // other two in one and between them in the other, so that the last
    // monitor counted is the primary in one and not in the other: a count
    // one short answers the primary there, and that row tells it apart.
    void monitorDelPanel_data() {
        QTest::addColumn<QList<QRect>>("monitores");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QRect>("monitor");
        // The primary first; one left of it at negative coordinates, one
        // below that.
        const QList<QRect> izquierda = {QRect(0, 0, 1920, 1080), QRect(-1280, 824, 1280, 1024),
                                        QRect(-1280, -200, 1280, 1024)};
        QTest::newRow("principal") << izquierda << 0 << QRect(0, 0, 1920, 1080);
        QTest::newRow("1, el de la izquierda") << izquierda << 1 << QRect(-1280, -200, 1280, 1024);
        QTest::newRow("2, debajo de ese") << izquierda << 2 << QRect(-1280, 824, 1280, 1024);
        QTest::newRow("3, el principal") << izquierda << 3 << QRect(0, 0, 1920, 1080);
        QTest::newRow("4, no hay: el principal") << izquierda << 4 << QRect(0, 0, 1920, 1080);
        QTest::newRow("negativo: el principal") << izquierda << -1 << QRect(0, 0, 1920, 1080);
        // The primary between one on its left and one on its right, given
        // in neither order.
        const QList<QRect> enMedio = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024),
                                      QRect(-1280, 0, 1280, 1024)};
        QTest::newRow("en medio: 1, el de la izquierda")
            << enMedio << 1 << QRect(-1280, 0, 1280, 1024);
        QTest::newRow("en medio: 2, el principal") << enMedio << 2 << QRect(0, 0, 1920, 1080);
        QTest::newRow("en medio: 3, el de la derecha")
            << enMedio << 3 << QRect(1920, 0, 1280, 1024);
        QTest::newRow("en medio: 4, no hay: el principal")
            << enMedio << 4 << QRect(0, 0, 1920, 1080);
        // Two in one column: the top one first, whatever the list's order.
        const QList<QRect> columna = {QRect(0, 1080, 1920, 1080), QRect(0, 0, 1920, 1080)};
        QTest::newRow("columna: 1, el de arriba") << columna << 1 << QRect(0, 0, 1920, 1080);
        QTest::newRow("columna: 2, el principal, abajo")
            << columna << 2 << QRect(0, 1080, 1920, 1080);
    }
    void monitorDelPanel() {
        QFETCH(QList<QRect>, monitores);
        QFETCH(int, numero);
        QFETCH(QRect, monitor);
        QCOMPARE(MonitorDelPanel(numero, std::vector<QRect>(monitores.begin(), monitores.end())),
                 monitor);
    }

    // The corners and the centre go onto the monitor; the free place stays.
    void lugarEnMonitor_data() {
        QTest::addColumn<int>("posicion");
        QTest::addColumn<QPoint>("lugar");
        QTest::newRow("arriba izquierda") << 1 << QPoint(-1280, -200);
        QTest::newRow("abajo derecha") << 4 << QPoint(-1280 + 1180, -200 + 900);
        QTest::newRow("centro") << 5 << QPoint(-1280 + 1180, -200 + 900);
        QTest::newRow("libre") << 6 << QPoint(1180, 900);
        QTest::newRow("libre, 0") << 0 << QPoint(1180, 900);
    }
    void lugarEnMonitor() {
        QFETCH(int, posicion);
        QFETCH(QPoint, lugar);
        const QPoint enOrigen = posicion == 1 ? QPoint(0, 0) : QPoint(1180, 900);
        QCOMPARE(LugarEnMonitor(posicion, enOrigen, QRect(-1280, -200, 1280, 1024)), lugar);
    }

    // Without sway there is nothing to ask.
    void sinSway() {
        qunsetenv("SWAYSOCK");
        QVERIFY(!ColocadorSway::Abrir());
        qputenv("SWAYSOCK", "/nonexistent/sway-ipc.sock");
        auto colocador = ColocadorSway::Abrir();
        QVERIFY(colocador);
        QVERIFY(!colocador->Colocar(1, QPoint(0, 0)));
        qunsetenv("SWAYSOCK");
    }
};

QTEST_MAIN(TestColocacionPanel)
#include "tst_panel_placement.moc"
