#include "engine/reaction_learning.h"

#include "engine/motor.h"
#include "fakes.h"

#include <QTest>

using namespace zvl;

namespace {
// The engine on a moves-only scan with point scanning on (so that the
// reaction time lengthens the scan's step), recording fakes and a clock the
// test sets.
struct Banco {
    AjustesPerfil e;
    prueba::PunteroGrabador puntero;
    prueba::FuenteGrabadora fuente;
    prueba::PanelGrabador panel;
    Motor motor{puntero, fuente, [this] { puntero.Ceder(); }};
    double ahora = 0;

    Banco() {
        e.Paso = 2;
        e.IntervaloDeBarrido = 1000;
        e.IntervaloDeParpadeo = 250;
        e.Arriba = e.Derecha = e.Abajo = e.Izquierda = Verdadero;
        e.Alcance.Cruz = true;
        e.Alcance.TiempoReaccion = kTiempoReaccionDefecto;
        motor.Aplicar(e);
        motor.ConectarPanel(&panel);
        motor.PonerReloj([this] { return ahora; });
    }
    // A closure `retraso` ms after the next position shows at `ms`, let go
    // a poll later.
    void CerrarTras(double ms, double retraso) {
        ahora = ms;
        motor.TickBarrido();
        ahora = ms + retraso;
        fuente.cerrado[1] = true;
        motor.TickSondeo();
        ahora += 50;
        fuente.cerrado[1] = false;
        motor.TickSondeo();
    }
};
} // namespace

class TestAprendizajeReaccion : public QObject {
    Q_OBJECT
  private slots:
    // Each closure comes `retraso` ms after its position was shown, with the
    // scan's interval at `intervalo`; the estimate is the median of the last
    // fifteen closures counted, within 300 to 1500 ms, from the third on.
    void estima_data() {
        QTest::addColumn<QList<double>>("retrasos");
        QTest::addColumn<double>("intervalo");
        QTest::addColumn<int>("esperado"); // 0: none yet
        QTest::newRow("dos: aun nada") << QList<double>{800, 800} << 1000.0 << 0;
        QTest::newRow("tres: la mediana") << QList<double>{700, 900, 800} << 1000.0 << 800;
        // Of an even count the upper of the two middle ones: 600 700 | 800
        // 900 gives 800, not 700 (a reaction taken long costs less than one
        // taken short).
        QTest::newRow("cuatro: la mayor de las dos del medio")
            << QList<double>{600, 900, 700, 800} << 1000.0 << 800;
        // 410 420 430 | 470 480 490: 470, not 430.
        QTest::newRow("seis: la mayor de las dos del medio")
            << QList<double>{490, 410, 480, 420, 470, 430} << 1000.0 << 470;
        QTest::newRow("demasiado pronto no cuenta") << QList<double>{150, 700, 900} << 1000.0 << 0;
        QTest::newRow("mas que el intervalo no cuenta")
            << QList<double>{700, 1500, 900, 800} << 1000.0 << 800;
        QTest::newRow("uno raro apenas mueve")
            << QList<double>{600, 650, 600, 2000, 600} << 3000.0 << 600;
        // Twenty old closures at 500 ms would hold the median of them all;
        // the last fifteen alone are at 1000 ms.
        QList<double> viejasYNuevas(20, 500);
        viejasYNuevas.append(QList<double>(15, 1000));
        QTest::newRow("las quince ultimas") << viejasYNuevas << 1000.0 << 1000;
        QTest::newRow("no mas de 1500") << QList<double>{2500, 2600, 2700} << 3000.0 << 1500;
        QTest::newRow("no menos de 300") << QList<double>{210, 220, 230} << 1000.0 << 300;
    }
    void estima() {
        QFETCH(QList<double>, retrasos);
        QFETCH(double, intervalo);
        QFETCH(int, esperado);
        AprendizajeReaccion a;
        double t = 10000;
        for (double r : retrasos) {
            a.Mostrado(t);
            a.Cierre(t + r, intervalo);
            t += 5000;
        }
        QCOMPARE(a.Reaccion().value_or(0), esperado);
    }

    // The hand on the switch: the delay counts from its release when that
    // came after the showing.
    void desdeQueSuelta() {
        AprendizajeReaccion a;
        for (double t : {0.0, 5000.0, 10000.0}) {
            a.Mostrado(t);
            a.Soltado(t + 300);
            a.Cierre(t + 1000, 2000);
        }
        QCOMPARE(a.Reaccion(), std::optional<int>(700));
    }

    // A closure with nothing shown since the last one is no answer.
    void sinMostrarNoCuenta() {
        AprendizajeReaccion a;
        a.Mostrado(0);
        a.Cierre(600, 1000);
        a.Cierre(1200, 1000);
        a.Cierre(1800, 1000);
        a.Mostrado(2000);
        a.Cierre(2600, 1000);
        QCOMPARE(a.Reaccion(), std::nullopt);
    }

    // Only a profile that keeps the default takes the estimate; forgotten,
    // the default again.
    void enUso_data() {
        QTest::addColumn<int>("perfil");
        QTest::addColumn<int>("esperado");
        QTest::newRow("por defecto") << 500 << 800;
        QTest::newRow("puesto a 700") << 700 << 700;
        QTest::newRow("apagado") << 0 << 0;
    }
    void enUso() {
        QFETCH(int, perfil);
        QFETCH(int, esperado);
        AprendizajeReaccion a;
        QCOMPARE(a.EnUso(perfil), perfil);
        for (double t : {0.0, 5000.0, 10000.0}) {
            a.Mostrado(t);
            a.Cierre(t + 800, 1000);
        }
        QCOMPARE(a.EnUso(perfil), esperado);
        a.Olvidar();
        QCOMPARE(a.EnUso(perfil), perfil);
    }

    // The engine's reset (the options applied, which may be another
    // person's) forgets what it learnt: three closures 800 ms after their
    // positions make the scan's step 800 + 480 + 100 ms; after the reset the
    // profile's default reaction (500 ms, which needs less than the
    // profile's 1000 ms) is in use again, and the step is 1000 ms.
    void motorOlvidaAlReiniciar() {
        Banco b;
        b.motor.IniciarBarrido();
        b.motor.AplicarIntervalos();
        QCOMPARE(b.motor.Temporizadores().tmrLuces.interval(), 1000);
        for (double t : {0.0, 5000.0, 10000.0})
            b.CerrarTras(t, 800);
        QCOMPARE(b.motor.Aprendizaje().Reaccion(), std::optional<int>(800));
        QCOMPARE(b.motor.Temporizadores().tmrLuces.interval(), 1380);
        b.motor.Reiniciar();
        QCOMPARE(b.motor.Aprendizaje().Reaccion(), std::nullopt);
        QCOMPARE(b.motor.Aprendizaje().EnUso(kTiempoReaccionDefecto), kTiempoReaccionDefecto);
        QCOMPARE(b.motor.Temporizadores().tmrLuces.interval(), 1000);
        // And it learns afresh from there: two closures are not enough.
        b.CerrarTras(20000, 900);
        b.CerrarTras(25000, 900);
        QCOMPARE(b.motor.Aprendizaje().Reaccion(), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestAprendizajeReaccion)
#include "tst_reaction_learning.moc"
