#include "platform/overlay.h"
#include "ui/arrow_panel_window.h"
#include "ui/panel_mirror.h"

#include <QTest>

#include <memory>
#include <vector>

using zvl::EspejoPanel;
using zvl::VentanaFlechas;

namespace {

// Records what the mirror asks of the desktop's overlay layer.
struct CapaDePrueba final : zvl::CapaEncima {
    struct Copia {
        QImage imagen;
        QPoint lugar;
    };
    std::vector<Copia> copias;
    int ocultada = 0;
    void Mostrar(const QImage& imagen, QPoint lugar) override { copias.push_back({imagen, lugar}); }
    void Ocultar() override { ++ocultada; }
};

std::unique_ptr<VentanaFlechas> Panel() {
    VentanaFlechas::Imagenes imagenes;
    QString error;
    if (!VentanaFlechas::CargarImagenes(QStringLiteral(ZVL_PLANTILLA_DIR), imagenes, error))
        return nullptr;
    return std::make_unique<VentanaFlechas>(std::move(imagenes));
}

// The mirror copies on the loop's next pass.
void Pasada() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

class TstPanelMirror : public QObject {
    Q_OBJECT
  private slots:
    void copiaAlMostrarCadaCambioYQuitaAlOcultar() {
        CapaDePrueba capa;
        EspejoPanel espejo(capa);
        auto panel = Panel();
        QVERIFY(panel);
        panel->move(40, 30);
        panel->MostrarLuz(1);
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
        Pasada();
        QVERIFY(!capa.copias.empty());
        QCOMPARE(capa.copias.back().imagen.size(), panel->size());
        QCOMPARE(capa.copias.back().lugar, panel->mapToGlobal(QPoint(0, 0)));
        const QImage primera = capa.copias.back().imagen;

        // A new scan position changes the copy: the desktop shows what the
        // panel shows.
        const size_t antes = capa.copias.size();
        panel->MostrarLuz(2);
        panel->repaint();
        Pasada();
        QVERIFY(capa.copias.size() > antes);
        QVERIFY(capa.copias.back().imagen != primera);
        QCOMPARE(capa.copias.back().imagen, panel->grab().toImage());

        panel->hide();
        Pasada();
        QCOMPARE(capa.ocultada, 1);
    }

    // Many changes within one pass of the loop make one copy, and the
    // copying's own painting makes none.
    void unaCopiaPorPasada() {
        CapaDePrueba capa;
        EspejoPanel espejo(capa);
        auto panel = Panel();
        QVERIFY(panel);
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
        Pasada();
        capa.copias.clear();
        for (int luz = 1; luz <= 8; ++luz) {
            panel->MostrarLuz(luz);
            panel->repaint();
        }
        Pasada();
        Pasada();
        QCOMPARE(capa.copias.size(), size_t{1});
    }

    // Other windows are not the panel: nothing is copied.
    void otrasVentanasNo() {
        CapaDePrueba capa;
        EspejoPanel espejo(capa);
        QWidget otra;
        otra.resize(50, 50);
        otra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&otra));
        otra.repaint();
        otra.hide();
        Pasada();
        QVERIFY(capa.copias.empty());
        QCOMPARE(capa.ocultada, 0);
    }
};

QTEST_MAIN(TstPanelMirror)
#include "tst_panel_mirror.moc"
