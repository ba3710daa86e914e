#include "engine/item_scan.h"

#include <QTest>

using namespace zvl;

namespace {
using R = BarridoElementos::Resultado;
using N = BarridoElementos::Nivel;
using Grupos = QList<QList<int>>;

// A control at `rect`; its id is its place in the list plus 100, so that a
// test tells the id apart from the index.
std::vector<Control> Controles(const QList<QRect>& rects, bool fiables = true) {
    std::vector<Control> controles;
    for (qsizetype i = 0; i < rects.size(); ++i)
        controles.push_back({QStringLiteral("c%1").arg(i), RolControl::Boton, rects[i], fiables,
                             static_cast<int>(i) + 100});
    return controles;
}

// `n` buttons of 40 × 20 in one row from x = 0, 50 px apart.
QList<QRect> Fila(int n, int y = 0) {
    QList<QRect> rects;
    for (int i = 0; i < n; ++i)
        rects << QRect(i * 50, y, 40, 20);
    return rects;
}

Grupos ComoLista(const std::vector<std::vector<int>>& grupos) {
    Grupos lista;
    for (const auto& g : grupos)
        lista << QList<int>(g.begin(), g.end());
    return lista;
}

// Two rows: three buttons, then two. Groups {0,1,2} and {3,4}.
const QList<QRect> kDosFilas = {QRect(0, 0, 40, 20), QRect(50, 0, 40, 20), QRect(100, 0, 40, 20),
                                QRect(0, 40, 40, 20), QRect(50, 40, 40, 20)};
} // namespace

class TestBarridoElementos : public QObject {
    Q_OBJECT
  private slots:
    void agrupar_data() {
        QTest::addColumn<QList<QRect>>("rects");
        QTest::addColumn<bool>("fiables");
        QTest::addColumn<Grupos>("grupos");

        QTest::newRow("ninguno") << QList<QRect>{} << true << Grupos{};
        QTest::newRow("una fila, de izquierda a derecha")
            << QList<QRect>{QRect(200, 5, 40, 20), QRect(0, 0, 40, 20), QRect(100, 3, 40, 20)}
            << true << Grupos{{1, 2, 0}};
        // Given bottom-right first: the top row comes first, each left to right.
        QTest::newRow("dos filas") << QList<QRect>{QRect(100, 50, 40, 20), QRect(0, 0, 40, 20),
                                                   QRect(0, 50, 40, 20), QRect(100, 0, 40, 20)}
                                   << true << Grupos{{1, 3}, {2, 0}};
        // The first control covers y 0..29: one starting at 29 shares its
        // row, one starting at 30 begins the next.
        QTest::newRow("solape de un pixel")
            << QList<QRect>{QRect(0, 0, 40, 30), QRect(100, 29, 40, 30), QRect(50, 30, 40, 30)}
            << true << Grupos{{0, 1}, {2}};
        // A tall list on the left takes the buttons beside it into its row.
        QTest::newRow("control alto") << QList<QRect>{QRect(100, 80, 40, 20), QRect(0, 0, 50, 100),
                                                      QRect(100, 0, 40, 20), QRect(100, 40, 40, 20)}
                                      << true << Grupos{{1, 2, 3, 0}};
        QTest::newRow("fila de ocho") << Fila(8) << true << Grupos{{0, 1, 2, 3, 4, 5, 6, 7}};
        QTest::newRow("fila de nueve: cinco y cuatro")
            << Fila(9) << true << Grupos{{0, 1, 2, 3, 4}, {5, 6, 7, 8}};
        QTest::newRow("fila de diecisiete: seis, seis y cinco")
            << Fila(17) << true
            << Grupos{{0, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11}, {12, 13, 14, 15, 16}};
        // A menu bar of three above two rows of four buttons.
        QTest::newRow("menu y rejilla")
            << (QList<QRect>{QRect(0, 0, 30, 18), QRect(30, 0, 30, 18), QRect(60, 0, 30, 18)} +
                Fila(4, 30) + Fila(4, 60))
            << true << Grupos{{0, 1, 2}, {3, 4, 5, 6}, {7, 8, 9, 10}};
        // Places that cannot be trusted, all at one corner (GTK 4 on
        // Wayland): the tree's order, split as evenly.
        QTest::newRow("no fiables") << QList<QRect>(10, QRect(0, 0, 10, 10)) << false
                                    << Grupos{{0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}};
        QTest::newRow("no fiables, vacios")
            << QList<QRect>(3, QRect()) << false << Grupos{{0, 1, 2}};
        // Measured from the window (GTK 3 and Qt on Wayland), in the order
        // GTK 3 gives a grid, the last added first: still read as shown.
        QTest::newRow("no fiables, desde la ventana")
            << (QList<QRect>{QRect(0, 0, 30, 18), QRect(30, 0, 30, 18)} +
                QList<QRect>{QRect(100, 30, 40, 20), QRect(50, 30, 40, 20), QRect(0, 30, 40, 20)})
            << false << Grupos{{0, 1}, {4, 3, 2}};
        QTest::newRow("no fiables en cualquier lugar")
            << QList<QRect>{QRect(100, 100, 10, 10), QRect(0, 0, 10, 10)} << false
            << Grupos{{1}, {0}};
    }
    void agrupar() {
        QFETCH(QList<QRect>, rects);
        QFETCH(bool, fiables);
        QFETCH(Grupos, grupos);
        QCOMPARE(ComoLista(BarridoElementos::Agrupar(Controles(rects, fiables))), grupos);
    }

    // Closures at the given times (ms from the start, 1000 ms a step) and
    // the control chosen by the last.
    void eleccion_data() {
        QTest::addColumn<QList<QRect>>("rects");
        QTest::addColumn<QList<double>>("cierres");
        QTest::addColumn<int>("elegido"); // index into rects

        // Group 0 at 500; entered there, its third control 2000 ms later.
        QTest::newRow("primer grupo") << kDosFilas << QList<double>{500, 2500} << 2;
        QTest::newRow("segundo grupo") << kDosFilas << QList<double>{1500, 1600} << 3;
        QTest::newRow("borde del paso") << kDosFilas << QList<double>{1000, 1999} << 3;
        // Past the last group the first comes again (step 2 of 2 groups);
        // inside, step 3 of 3 controls is the first again.
        QTest::newRow("vuelta") << kDosFilas << QList<double>{2500, 5500} << 0;
        // A group of one control is chosen by the closure that picks the group.
        QTest::newRow("grupo de uno")
            << QList<QRect>{QRect(0, 0, 40, 20), QRect(0, 40, 40, 20), QRect(50, 40, 40, 20)}
            << QList<double>{100} << 0;
        // A single group is entered from the start.
        QTest::newRow("un solo grupo") << Fila(3) << QList<double>{1000} << 1;
        QTest::newRow("un solo control") << Fila(1) << QList<double>{2500} << 0;
    }
    void eleccion() {
        QFETCH(QList<QRect>, rects);
        QFETCH(QList<double>, cierres);
        QFETCH(int, elegido);
        BarridoElementos b;
        QCOMPARE(b.Empezar(Controles(rects), 1000, 0), R::Sigue);
        for (qsizetype i = 0; i < cierres.size(); ++i) {
            QCOMPARE(b.Tick(cierres[i]), R::Sigue);
            QCOMPARE(b.Cierre(cierres[i]), i + 1 == cierres.size() ? R::Elegido : R::Sigue);
        }
        QVERIFY(!b.Activo());
        QCOMPARE(b.Elegido().rect, rects[elegido]);
        QCOMPARE(b.Elegido().id, elegido + 100);
    }

    // What is outlined: the group as one rectangle, then the control alone.
    void contornos() {
        BarridoElementos b;
        b.Empezar(Controles(kDosFilas), 500, 0);
        QCOMPARE(b.NivelActual(), N::Grupos);
        QCOMPARE(b.Contornos(), std::vector<QRect>{QRect(0, 0, 140, 20)});
        b.Tick(600);
        QCOMPARE(b.Grupo(), 1);
        QCOMPARE(b.Contornos(), std::vector<QRect>{QRect(0, 40, 90, 20)});
        b.Cierre(700);
        QCOMPARE(b.NivelActual(), N::Controles);
        QCOMPARE(b.Contornos(), std::vector<QRect>{QRect(0, 40, 40, 20)});
        b.Tick(1200);
        QCOMPARE(b.ControlDelGrupo(), 1);
        QCOMPARE(b.Contornos(), std::vector<QRect>{QRect(50, 40, 40, 20)});
        QCOMPARE(b.Cierre(1300), R::Elegido);
        QVERIFY(b.Contornos().empty());
    }

    // Three passes with no closure give up, at either level; a millisecond
    // before that the scan goes on.
    void abandono_data() {
        QTest::addColumn<QList<double>>("cierres");
        QTest::addColumn<double>("fin");                            // the first moment given up
        QTest::newRow("grupos") << QList<double>{} << 6000.0;       // 3 × 2 groups
        QTest::newRow("controles") << QList<double>{500} << 9500.0; // 3 × 3 controls
        QTest::newRow("segundo grupo") << QList<double>{1200} << 7200.0; // 3 × 2 controls
    }
    void abandono() {
        QFETCH(QList<double>, cierres);
        QFETCH(double, fin);
        BarridoElementos b;
        b.Empezar(Controles(kDosFilas), 1000, 0);
        for (double t : cierres)
            QCOMPARE(b.Cierre(t), R::Sigue);
        QCOMPARE(b.Tick(fin - 1), R::Sigue);
        QCOMPARE(b.Tick(fin), R::Abandonado);
        QVERIFY(!b.Activo());
        QVERIFY(b.Contornos().empty());
        QCOMPARE(b.Cierre(fin + 1), R::Abandonado);
    }

    // With a grace, a closure that soon after a step is taken for the
    // outline just left; two groups {0,1,2} and {3,4}, 400 ms a step, a grace
    // of 150 ms. `cierres`: the closures, the last chooses `elegido`.
    void gracia_data() {
        QTest::addColumn<int>("pasadasEnGrupo");
        QTest::addColumn<QList<double>>("cierres");
        QTest::addColumn<int>("elegido");

        // Group 1 shows from 400: a closure at 549 still meant group 0. Its
        // second control shows from 949: a closure at 1049 still meant the
        // first, one at 1099 the second.
        QTest::newRow("dentro de la gracia") << 3 << QList<double>{549, 1049} << 0;
        QTest::newRow("fin de la gracia") << 3 << QList<double>{549, 1099} << 1;
        QTest::newRow("pasada la gracia") << 3 << QList<double>{550, 1350} << 4;
        // The first outline of a level has nothing before it: a closure at
        // 100 enters group 0, the one at 200 chooses its first control.
        QTest::newRow("primer contorno") << 3 << QList<double>{100, 200} << 0;
        // Past the last group the first comes again: a closure at 850 is
        // meant for the last group, group 1, which shows from 400 to 800.
        QTest::newRow("vuelta a empezar") << 3 << QList<double>{850, 1000} << 3;
        // One pass over group 0's controls (100 to 1300), then the groups
        // again from the first: a closure at 1400 is still meant for its
        // last control; one at 1500 enters group 0 again.
        QTest::newRow("tras la ultima pasada") << 1 << QList<double>{100, 1400} << 2;
        QTest::newRow("de vuelta a los grupos") << 1 << QList<double>{100, 1500, 1600} << 0;
    }
    void gracia() {
        QFETCH(int, pasadasEnGrupo);
        QFETCH(QList<double>, cierres);
        QFETCH(int, elegido);
        BarridoElementos::Ritmo ritmo;
        ritmo.intervaloMs = 400;
        ritmo.graciaMs = 150;
        ritmo.pasadasEnGrupo = pasadasEnGrupo;
        BarridoElementos b;
        QCOMPARE(b.Empezar(Controles(kDosFilas), ritmo, 0), R::Sigue);
        for (qsizetype i = 0; i < cierres.size(); ++i) {
            QCOMPARE(b.Tick(cierres[i]), R::Sigue);
            QCOMPARE(b.Cierre(cierres[i]), i + 1 == cierres.size() ? R::Elegido : R::Sigue);
        }
        QCOMPARE(b.Elegido().id, elegido + 100);
    }

    // One pass over a group's controls goes back to the groups; the scan
    // gives up after three passes over them.
    void una_pasada_en_el_grupo() {
        BarridoElementos::Ritmo ritmo;
        ritmo.intervaloMs = 1000;
        ritmo.pasadasEnGrupo = 1;
        BarridoElementos b;
        b.Empezar(Controles(kDosFilas), ritmo, 0);
        QCOMPARE(b.Cierre(1500), R::Sigue); // group 1 entered: its 2 controls
        QCOMPARE(b.Tick(3499), R::Sigue);
        QCOMPARE(b.NivelActual(), N::Controles);
        QCOMPARE(b.Tick(3500), R::Sigue);
        QCOMPARE(b.NivelActual(), N::Grupos);
        QCOMPARE(b.Grupo(), 0);
        QCOMPARE(b.Tick(4500), R::Sigue);
        QCOMPARE(b.Grupo(), 1);
        QCOMPARE(b.Tick(9499), R::Sigue); // 3 passes of 2 groups from 3500
        QCOMPARE(b.Tick(9500), R::Abandonado);
    }

    // A window whose controls make one group has no groups to go back to:
    // however few passes the rhythm makes inside a group, its controls are
    // stepped over three times before the scan gives up, never left after
    // the first pass. Three buttons in one row; `fin`: the first moment
    // given up, worked out by hand as 3 passes × 3 controls × the step.
    void un_solo_grupo_hace_tres_pasadas_data() {
        QTest::addColumn<int>("reaccion"); // 0: the profile's 1000 ms
        QTest::addColumn<int>("paso");     // the step that reaction gives
        QTest::addColumn<double>("fin");
        QTest::newRow("sin reaccion") << 0 << 1000 << 9000.0;
        QTest::newRow("reaccion de 400 ms") << 400 << 440 << 3960.0;
        QTest::newRow("reaccion de 700 ms") << 700 << 770 << 6930.0;
    }
    void un_solo_grupo_hace_tres_pasadas() {
        QFETCH(int, reaccion);
        QFETCH(int, paso);
        QFETCH(double, fin);
        const BarridoElementos::Ritmo ritmo = BarridoElementos::RitmoParaReaccion(reaccion, 1000);
        QCOMPARE(ritmo.intervaloMs, paso);
        BarridoElementos b;
        QCOMPARE(b.Empezar(Controles(Fila(3)), ritmo, 0), R::Sigue);
        QCOMPARE(b.Grupos().size(), size_t(1));
        for (int pasada = 0; pasada < 3; ++pasada) {
            for (int control = 0; control < 3; ++control) {
                const double t = (pasada * 3 + control) * paso;
                QCOMPARE(b.Tick(t), R::Sigue);
                QCOMPARE(b.NivelActual(), N::Controles);
                QCOMPARE(b.ControlDelGrupo(), control);
                QCOMPARE(b.Contornos(), std::vector<QRect>{Fila(3)[control]});
            }
        }
        QCOMPARE(b.Tick(fin - 1), R::Sigue);
        QCOMPARE(b.NivelActual(), N::Controles);
        QCOMPARE(b.Tick(fin), R::Abandonado);
        QVERIFY(!b.Activo());
    }

    // The rhythm for a reaction time: 400 ms gives 440 ms a step (11
    // tenths) and a grace of 225 (400 + 45 ms seen late on average, less
    // half the step); none set keeps the profile's interval.
    void ritmo_para_reaccion_data() {
        QTest::addColumn<int>("reaccion");
        QTest::addColumn<int>("intervalo");
        QTest::addColumn<int>("gracia");
        QTest::addColumn<int>("pasadas");
        QTest::newRow("400 ms") << 400 << 440 << 225 << 1;
        QTest::newRow("700 ms") << 700 << 770 << 360 << 1;
        QTest::newRow("sin reaccion") << 0 << 1000 << 0 << BarridoElementos::kPasadasMaximas;
    }
    void ritmo_para_reaccion() {
        QFETCH(int, reaccion);
        QFETCH(int, intervalo);
        QFETCH(int, gracia);
        QFETCH(int, pasadas);
        const BarridoElementos::Ritmo r = BarridoElementos::RitmoParaReaccion(reaccion, 1000);
        QCOMPARE(r.intervaloMs, intervalo);
        QCOMPARE(r.graciaMs, gracia);
        QCOMPARE(r.pasadasEnGrupo, pasadas);
    }

    // No control: said at once, nothing outlined, and a later start works.
    void vacio() {
        BarridoElementos b;
        QCOMPARE(b.Empezar({}, 1000, 0), R::Vacio);
        QVERIFY(!b.Activo());
        QVERIFY(b.Contornos().empty());
        QCOMPARE(b.Tick(10), R::Abandonado);
        QCOMPARE(b.Cierre(10), R::Abandonado);
        QCOMPARE(b.Empezar(Controles(kDosFilas), 1000, 20), R::Sigue);
        QCOMPARE(b.NivelActual(), N::Grupos);
        QCOMPARE(b.Grupo(), 0);
    }
};

QTEST_MAIN(TestBarridoElementos)
#include "tst_item_scan.moc"
