// The route to an absolute position on a desktop that takes only relative
// moves and keeps the pointer on its monitors (mutter): played from every
// monitor of hand-built layouts against a model of that desktop, it must
// end on the aim whatever monitor the pointer started on.
#include "platform/relative_route.h"

#include <QTest>

#include <algorithm>
#include <vector>

using namespace zvl;

Q_DECLARE_METATYPE(std::vector<zvl::Rectangulo>)

namespace {

constexpr std::int32_t kLejos = 100000;

bool Contiene(const Rectangulo& r, Punto p) {
    return p.x >= r.x && p.x < r.x + r.ancho && p.y >= r.y && p.y < r.y + r.alto;
}

// The desktop as mutter keeps its pointer: a move that ends on a monitor
// goes there; one that ends off them all stops at the edge of the monitor
// the pointer is on.
class EscritorioQueRetiene {
  public:
    EscritorioQueRetiene(std::vector<Rectangulo> monitores, Punto inicio)
        : monitores_(std::move(monitores)), p_(inicio) {}

    void Mover(Punto d) {
        const Punto fin{p_.x + d.x, p_.y + d.y};
        if (std::any_of(monitores_.begin(), monitores_.end(),
                        [&](const Rectangulo& r) { return Contiene(r, fin); })) {
            p_ = fin;
            return;
        }
        const auto propio = std::find_if(monitores_.begin(), monitores_.end(),
                                         [&](const Rectangulo& r) { return Contiene(r, p_); });
        if (propio == monitores_.end()) {
            p_ = fin;
            return;
        }
        p_.x = std::clamp(fin.x, propio->x, propio->x + propio->ancho - 1);
        p_.y = std::clamp(fin.y, propio->y, propio->y + propio->alto - 1);
    }
    Punto Posicion() const { return p_; }

  private:
    std::vector<Rectangulo> monitores_;
    Punto p_;
};

// Places worth starting or aiming at on a monitor: its four corners and a
// point inside.
std::vector<Punto> Lugares(const Rectangulo& r) {
    const std::int32_t d = r.x + r.ancho - 1, a = r.y + r.alto - 1;
    return {{r.x, r.y}, {d, r.y}, {r.x, a}, {d, a}, {r.x + r.ancho / 3, r.y + r.alto * 2 / 3}};
}

} // namespace

class PruebaRutaRelativa : public QObject {
    Q_OBJECT

  private slots:
    void llegaDesdeCualquierMonitor_data() {
        QTest::addColumn<std::vector<Rectangulo>>("monitores");
        using V = std::vector<Rectangulo>;
        QTest::newRow("uno") << V{{0, 0, 1280, 800}};
        QTest::newRow("dos, arriba a ras") << V{{0, 0, 1280, 800}, {1280, 0, 1024, 768}};
        QTest::newRow("el de la izquierda, más bajo")
            << V{{1280, 0, 1920, 1080}, {0, 200, 1280, 800}};
        QTest::newRow("uno sobre otro") << V{{0, 0, 1920, 1080}, {0, 1080, 1280, 1024}};
        QTest::newRow("a la izquierda, en negativo")
            << V{{0, 0, 1920, 1080}, {-1280, 0, 1280, 1024}};
        QTest::newRow("encima, en negativo") << V{{0, 0, 1920, 1080}, {0, -768, 1024, 768}};
        QTest::newRow("tres en L")
            << V{{0, 0, 1280, 1024}, {1280, 0, 1280, 1024}, {1280, 1024, 1280, 1024}};
        QTest::newRow("tres a ras por abajo")
            << V{{1280, 0, 1920, 1080}, {0, 280, 1280, 800}, {3200, 56, 1680, 1024}};
        // Both corners lie as far from the desktop's: a move from one may
        // end on a monitor as far as the one it left.
        QTest::newRow("esquinas a la misma distancia") << V{{0, 600, 800, 600}, {600, 0, 800, 600}};
        QTest::newRow("cuatro en cuadro") << V{
            {0, 0, 1280, 800}, {1280, 0, 1280, 800}, {0, 800, 1280, 800}, {1280, 800, 1280, 800}};
    }
    void llegaDesdeCualquierMonitor() {
        QFETCH(std::vector<Rectangulo>, monitores);
        for (const Rectangulo& desde : monitores)
            for (const Punto inicio : Lugares(desde))
                for (const Rectangulo& hacia : monitores)
                    for (const Punto destino : Lugares(hacia)) {
                        EscritorioQueRetiene escritorio(monitores, inicio);
                        for (const Punto paso : RutaRelativa(destino, monitores, kLejos))
                            escritorio.Mover(paso);
                        if (!(escritorio.Posicion() == destino))
                            QFAIL(qPrintable(QStringLiteral("from %1,%2 to %3,%4: ended at %5,%6")
                                                 .arg(inicio.x)
                                                 .arg(inicio.y)
                                                 .arg(destino.x)
                                                 .arg(destino.y)
                                                 .arg(escritorio.Posicion().x)
                                                 .arg(escritorio.Posicion().y)));
                    }
    }

    // With no monitors known, as before: the desktop's corner, then the aim.
    void sinMonitores() {
        const std::vector<Punto> ruta = RutaRelativa({300, 200}, {}, kLejos);
        QCOMPARE(ruta.size(), size_t{2});
        QCOMPARE(ruta[0], (Punto{-kLejos, -kLejos}));
        QCOMPARE(ruta[1], (Punto{300, 200}));
    }
};

QTEST_APPLESS_MAIN(PruebaRutaRelativa)
#include "tst_relative_route.moc"
