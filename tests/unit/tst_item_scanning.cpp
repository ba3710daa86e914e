#include "engine/item_outlines.h"
#include "engine/motor.h"
#include "fakes.h"
#include "item_fakes.h"

#include <QTest>

#include <memory>

using namespace zvl;
using prueba::AccesibilidadGrabada;
using prueba::ContornosGrabados;
using prueba::ControlesGrabados;

Q_DECLARE_METATYPE(std::vector<zvl::Control>)

namespace {

Control Boton(const char* nombre, QRect rect, int id, bool fiable = true) {
    Control c;
    c.nombre = QString::fromLatin1(nombre);
    c.rect = rect;
    c.id = id;
    c.posicionFiable = fiable;
    return c;
}

// Two rows: A and B side by side, C below them. The groups are the rows.
std::vector<Control> DosFilas(bool fiable = true) {
    return {Boton("A", QRect(100, 100, 80, 40), 7, fiable),
            Boton("B", QRect(200, 100, 80, 40), 8, fiable),
            Boton("C", QRect(100, 300, 120, 40), 9, fiable)};
}

// A, B and C side by side: one row, one group.
std::vector<Control> UnaFila(bool fiable = true) {
    return {Boton("A", QRect(100, 100, 80, 40), 7, fiable),
            Boton("B", QRect(200, 100, 80, 40), 8, fiable),
            Boton("C", QRect(300, 100, 80, 40), 9, fiable)};
}

// `cuantos` controls N0, N1, … with ids from 100, all at 0,0 as GTK 4 on
// Wayland gives them: their positions cannot be trusted.
std::vector<Control> Sin(int cuantos) {
    std::vector<Control> controles;
    for (int i = 0; i < cuantos; ++i)
        controles.push_back(
            Boton(qPrintable(QStringLiteral("N%1").arg(i)), QRect(0, 0, 0, 0), 100 + i, false));
    return controles;
}

// The engine with recording fakes on a 1024 × 768 screen and a clock the
// test sets; every position enabled, a scan interval of one second.
struct Banco {
    AjustesPerfil a;
    prueba::PunteroGrabador puntero;
    prueba::FuenteGrabadora fuente;
    prueba::PanelGrabador panel;
    ControlesGrabados controles;
    ContornosGrabados contornos;
    AccesibilidadGrabada accesibilidad;
    std::unique_ptr<Motor> motor;
    double ahora = 0;

    explicit Banco(bool elementos, bool cruz = false) {
        a.Paso = 2;
        a.IntervaloDeBarrido = 1000;
        a.Arriba = a.Derecha = a.Abajo = a.Izquierda = Verdadero;
        a.Click = a.DobleClick = a.Arrastrar = a.BDerecho = Verdadero;
        a.Alcance.Cruz = cruz;
        a.Alcance.Elementos = elementos;
        a.Alcance.TiempoReaccion = 0;
        motor = std::make_unique<Motor>(puntero, fuente, [this] { puntero.Ceder(); });
        Aplicar();
        motor->ConectarPanel(&panel);
        motor->ConectarElementos(&controles, &contornos, &accesibilidad);
        motor->PonerReloj([this] { return ahora; });
        motor->IniciarBarrido();
    }
    // A closure held for two poll ticks, then released, at `ms`.
    void Pulsar(double ms) {
        ahora = ms;
        motor->TickModo();
        fuente.cerrado[1] = true;
        motor->TickSondeo();
        motor->TickSondeo();
        fuente.cerrado[1] = false;
        motor->TickSondeo();
    }
    // The positions the scan shows over `pasos` ticks.
    QList<int> Recorrido(int pasos) {
        QList<int> luces{Luz()};
        for (int i = 0; i < pasos; ++i) {
            motor->TickBarrido();
            luces << Luz();
        }
        return luces;
    }
    // The settings as the test left them, given to the engine.
    void Aplicar() { motor->Aplicar(a); }
    int Luz() const { return motor->Barrido().Luz; }
    // On "choose a control", a closure at 0 reads the window.
    void Elegir() {
        motor->IrAPosicion(posicion::Elementos);
        Pulsar(0);
        puntero.eventos.clear();
    }
};

} // namespace

class TestElegirControl : public QObject {
    Q_OBJECT
  private slots:
    // "Choose a control" comes last, only with the setting; off, the scan
    // is what it always was and nothing is read or turned on.
    void posiciones_data() {
        QTest::addColumn<bool>("elementos");
        QTest::addColumn<bool>("cruz");
        QTest::addColumn<bool>("derecho");
        QTest::addColumn<QList<int>>("luces");
        QTest::newRow("apagado") << false << false << true
                                 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 1, 2};
        QTest::newRow("apagado con cruz")
            << false << true << true << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 1};
        QTest::newRow("encendido")
            << true << false << true << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 10, 1};
        QTest::newRow("encendido con cruz")
            << true << true << true << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        QTest::newRow("encendido sin clic derecho")
            << true << false << false << QList<int>{1, 2, 3, 4, 5, 6, 7, 10, 1, 2};
    }
    void posiciones() {
        QFETCH(bool, elementos);
        QFETCH(bool, cruz);
        QFETCH(bool, derecho);
        QFETCH(QList<int>, luces);
        Banco b(elementos, cruz);
        b.a.BDerecho = ComoBooleano(derecho);
        b.Aplicar();
        QCOMPARE(b.Recorrido(static_cast<int>(luces.size()) - 1), luces);
        QCOMPARE(PosicionHabilitada(b.motor->Ajustes(), kPosicionElementos), elementos);
        QCOMPARE(b.controles.lecturas, 0);
        QCOMPARE(b.accesibilidad.encendidos, elementos ? 1 : 0);
    }

    // A closure on a disabled "choose a control" does nothing.
    void apagadoNoLee() {
        Banco b(false);
        b.motor->IrAPosicion(posicion::Elementos);
        b.Pulsar(0);
        QCOMPARE(b.controles.lecturas, 0);
        QVERIFY(!b.motor->Elementos().Activo());
    }

    // A closure on the position reads the window once; the groups are
    // outlined a scan interval each; closures enter a group and choose a
    // control; the pointer lands at its centre and the scan shows "click",
    // where one more closure clicks.
    void eligeYColoca_data() {
        QTest::addColumn<QList<double>>("cierres");
        QTest::addColumn<QList<QRect>>("contornos");
        QTest::addColumn<int>("cx");
        QTest::addColumn<int>("cy");
        QTest::addColumn<bool>("soloDerecho");
        const QRect filaAB(100, 100, 180, 40);
        const QRect a(100, 100, 80, 40);
        const QRect b(200, 100, 80, 40);
        const QRect c(100, 300, 120, 40);
        // Into the first row at 500; B is outlined from 1500.
        QTest::newRow("B") << QList<double>{500, 1700} << QList<QRect>{filaAB, a, b} << 240 << 120
                           << false;
        QTest::newRow("A") << QList<double>{300, 900} << QList<QRect>{filaAB, a} << 140 << 120
                           << false;
        // The second row holds one control: chosen as the row is.
        QTest::newRow("C, fila de uno")
            << QList<double>{1500} << QList<QRect>{filaAB, c} << 160 << 320 << false;
        // Over the three passes, the second row of the second pass.
        QTest::newRow("C en la segunda pasada")
            << QList<double>{3200} << QList<QRect>{filaAB, c, filaAB, c} << 160 << 320 << false;
        QTest::newRow("B, sólo clic derecho")
            << QList<double>{500, 1700} << QList<QRect>{filaAB, a, b} << 240 << 120 << true;
    }
    void eligeYColoca() {
        QFETCH(QList<double>, cierres);
        QFETCH(QList<QRect>, contornos);
        QFETCH(int, cx);
        QFETCH(int, cy);
        const Punto centro{cx, cy};
        QFETCH(bool, soloDerecho);
        Banco b(true);
        if (soloDerecho) {
            b.a.Click = b.a.DobleClick = b.a.Arrastrar = Falso;
            b.Aplicar();
        }
        b.controles.controles = DosFilas();
        b.Elegir();
        QCOMPARE(b.controles.lecturas, 1);
        QCOMPARE(b.controles.pantallas, (std::vector<QRect>{QRect(0, 0, 1024, 768)}));
        QVERIFY(b.motor->Elementos().Activo());
        // The clock runs to each closure in steps of a tenth of a second,
        // as the timer would.
        double t = 0;
        for (double cierre : cierres) {
            for (; t < cierre; t += 100) {
                b.ahora = t;
                b.motor->TickModo();
                // The scan stands still meanwhile.
                b.motor->TickBarrido();
                QCOMPARE(b.Luz(), kPosicionElementos);
            }
            b.Pulsar(cierre);
        }
        QCOMPARE(b.contornos.mostrados.size(), contornos.size());
        for (qsizetype i = 0; i < contornos.size(); ++i)
            QCOMPARE(b.contornos.mostrados[i], QList<QRect>{contornos[i]});
        QVERIFY(!b.motor->Elementos().Activo());
        QCOMPARE(b.contornos.ocultados, 1);
        QCOMPARE(b.controles.lecturas, 1);
        QCOMPARE(b.controles.accionados, QList<int>{});
        // Positions to trust: outlines, no list.
        QCOMPARE(b.panel.listas.size(), 0);
        QCOMPARE(b.panel.listasOcultas, 0);
        QCOMPARE(b.puntero.posicion, centro);
        QCOMPARE(b.puntero.Botones(), QStringList{});
        QCOMPARE(b.Luz(), soloDerecho ? 8 : 5);
        b.Pulsar(cierres.back() + 2000);
        QCOMPARE(b.puntero.Botones(), soloDerecho
                                          ? (QStringList{"izq arriba", "der abajo", "der arriba"})
                                          : (QStringList{"izq arriba", "izq abajo", "izq arriba"}));
        QCOMPARE(b.puntero.posicion, centro);
    }

    // An empty window, and three passes without a closure: the scan goes
    // on from "choose a control"; only the empty window is told.
    void sigueElBarrido_data() {
        QTest::addColumn<bool>("vacia");
        QTest::addColumn<double>("hasta");
        QTest::newRow("vacía") << true << 0.0;
        // Two rows, three passes of a second each.
        QTest::newRow("abandonado") << false << 6000.0;
    }
    void sigueElBarrido() {
        QFETCH(bool, vacia);
        QFETCH(double, hasta);
        Banco b(true);
        if (!vacia)
            b.controles.controles = DosFilas();
        b.Elegir();
        b.ahora = hasta - 1;
        b.motor->TickModo();
        QCOMPARE(b.motor->Elementos().Activo(), !vacia);
        b.ahora = hasta;
        b.motor->TickModo();
        QVERIFY(!b.motor->Elementos().Activo());
        QCOMPARE(b.panel.sinControles, vacia ? 1 : 0);
        QCOMPARE(b.contornos.ocultados, vacia ? 0 : 1);
        QCOMPARE(b.controles.lecturas, 1);
        QCOMPARE(b.Luz(), kPosicionElementos);
        QCOMPARE(b.puntero.eventos, QStringList{});
        b.motor->TickBarrido();
        QCOMPARE(b.Luz(), 1);
        // A new closure reads the window again.
        b.motor->IrAPosicion(posicion::Elementos);
        b.Pulsar(hasta + 1000);
        QCOMPARE(b.controles.lecturas, 2);
    }

    // Where positions cannot be trusted nothing is outlined: the panel
    // lists the names, the place scanned highlighted, and the control
    // chosen does its own action, once; the pointer stays where it was.
    // Each list is written "entry|entry|…:highlighted", one per change.
    void sinPosicionFiable_data() {
        QTest::addColumn<std::vector<Control>>("leidos");
        QTest::addColumn<QList<double>>("cierres");
        QTest::addColumn<QStringList>("listas");
        QTest::addColumn<int>("accionado");
        // Three controls in a row are one group, entered at once: at 1.5 s
        // the second is highlighted.
        QTest::newRow("un grupo, el segundo")
            << UnaFila(false) << QList<double>{1500} << QStringList{"A|B|C:0", "A|B|C:1"} << 8;
        // Placed within their window, the rows are the groups as where
        // positions can be trusted: the first row entered at 0.5 s, its
        // second name at 1.5 s.
        QTest::newRow("dos filas, B")
            << DosFilas(false) << QList<double>{500, 1700}
            << QStringList{QStringLiteral("A … B|C:0"), "A|B:0", "A|B:1"} << 8;
        // Ten are two groups of five, named by their ends: the second group
        // at 1 s, entered at 1.5 s, its second name at 2.5 s.
        const QString grupos = QStringLiteral("N0 … N4|N5 … N9");
        const QString segundo = QStringLiteral("N5|N6|N7|N8|N9");
        QTest::newRow("dos grupos, N6")
            << Sin(10) << QList<double>{1500, 2700}
            << QStringList{grupos + ":0", grupos + ":1", segundo + ":0", segundo + ":1"} << 106;
        // Nine: five and four; the first group, its first name at once.
        QTest::newRow("nueve, N0") << Sin(9) << QList<double>{500, 900}
                                   << QStringList{"N0 … N4|N5 … N8:0", "N0|N1|N2|N3|N4:0"} << 100;
        // Two: both names in the one group.
        QTest::newRow("dos, el primero")
            << Sin(2) << QList<double>{200} << QStringList{"N0|N1:0"} << 100;
    }
    void sinPosicionFiable() {
        QFETCH(std::vector<Control>, leidos);
        QFETCH(QList<double>, cierres);
        QFETCH(QStringList, listas);
        QFETCH(int, accionado);
        Banco b(true);
        b.controles.controles = leidos;
        b.Elegir();
        // The clock runs to each closure in steps of a tenth of a second,
        // as the timer would.
        double t = 0;
        for (double cierre : cierres) {
            for (; t < cierre; t += 100) {
                b.ahora = t;
                b.motor->TickModo();
            }
            b.Pulsar(cierre);
        }
        QVERIFY(!b.motor->Elementos().Activo());
        QStringList vistas;
        for (const ListaElementos& l : b.panel.listas) {
            QStringList entradas(l.entradas.begin(), l.entradas.end());
            vistas << entradas.join('|') + ':' + QString::number(l.resaltada);
        }
        QCOMPARE(vistas, listas);
        QCOMPARE(b.panel.listasOcultas, 1);
        QCOMPARE(b.controles.accionados, QList<int>{accionado});
        QCOMPARE(b.contornos.mostrados, QList<QList<QRect>>{});
        QCOMPARE(b.contornos.ocultados, 0);
        QCOMPARE(b.puntero.posicion, (Punto{100, 100}));
        for (const QString& evento : b.puntero.eventos)
            QVERIFY2(evento == "poner 100,100" || evento == "ceder", qPrintable(evento));
        QCOMPARE(b.puntero.Botones(), QStringList{});
        // The scan goes on from "choose a control", shown afresh.
        QCOMPARE(b.Luz(), kPosicionElementos);
        b.motor->TickBarrido();
        QCOMPARE(b.Luz(), 1);
        QCOMPARE(b.controles.accionados, QList<int>{accionado});
    }

    // Given up, or left for the main window, the list goes away.
    void sinPosicionFiableOculta_data() {
        QTest::addColumn<bool>("detener");
        QTest::newRow("abandonado") << false;
        QTest::newRow("detenido") << true;
    }
    void sinPosicionFiableOculta() {
        QFETCH(bool, detener);
        Banco b(true);
        b.controles.controles = UnaFila(false);
        b.Elegir();
        QCOMPARE(b.panel.listas.size(), 1);
        if (detener) {
            b.motor->Detener();
        } else {
            // One group of three, three passes of a second each.
            b.ahora = 9000;
            b.motor->TickModo();
        }
        QVERIFY(!b.motor->Elementos().Activo());
        QCOMPARE(b.panel.listasOcultas, 1);
        QCOMPARE(b.controles.accionados, QList<int>{});
    }

    // Going back to the main window ends the choice and hides the outlines.
    void detenerTermina() {
        Banco b(true);
        b.controles.controles = DosFilas();
        b.Elegir();
        QCOMPARE(b.contornos.mostrados.size(), 1);
        b.motor->Detener();
        QVERIFY(!b.motor->Elementos().Activo());
        QCOMPARE(b.contornos.ocultados, 1);
    }

    // The desktop's accessibility is on while the profile has the setting,
    // and back as it was when the setting goes or the engine does.
    void accesibilidad() {
        auto b = std::make_unique<Banco>(true);
        QCOMPARE(b->accesibilidad.encendidos, 1);
        b->motor->IniciarBarrido();
        QCOMPARE(b->accesibilidad.encendidos, 1);
        b->a.Alcance.Elementos = false;
        b->Aplicar();
        b->motor->Reiniciar();
        QCOMPARE(b->accesibilidad.restaurados, 1);
        b->a.Alcance.Elementos = true;
        b->Aplicar();
        b->motor->Reiniciar();
        QCOMPARE(b->accesibilidad.encendidos, 2);
        const AccesibilidadGrabada* vista = &b->accesibilidad;
        b->motor.reset();
        QCOMPARE(vista->restaurados, 2);
    }
};

QTEST_MAIN(TestElegirControl)
#include "tst_item_scanning.moc"
