#include "ui/item_outline_window.h"

#include <QTest>

using namespace zvl;

class TestContornosVentanas : public QObject {
    Q_OBJECT
  private slots:
    // Each outline frames its control from outside, shows the control
    // through its hole, never takes a click or the focus, and the windows
    // are reused from one step to the next.
    void contornos() {
        ContornosElementosVentanas contornos;
        const QRect boton(100, 200, 80, 30);
        contornos.Mostrar({boton, QRect(300, 200, 40, 30), QRect(400, 200, 40, 30)});
        QCOMPARE(contornos.Ventanas().size(), size_t(3));
        const VentanaContorno& v = *contornos.Ventanas().front();
        QVERIFY(v.isVisible());
        QCOMPARE(v.geometry(), QRect(95, 195, 90, 40));
        for (const auto& w : contornos.Ventanas()) {
            QVERIFY(w->windowFlags().testFlag(Qt::WindowTransparentForInput));
            QVERIFY(w->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
            QVERIFY(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            QVERIFY(w->testAttribute(Qt::WA_ShowWithoutActivating));
        }
        // The frame is 5 px wide: its edges are drawn, the control is not.
        const QRegion marco = v.mask();
        QVERIFY(marco.contains(QPoint(0, 0)));
        QVERIFY(marco.contains(QPoint(4, 20)));
        QVERIFY(marco.contains(QPoint(89, 39)));
        QVERIFY(!marco.contains(QPoint(5, 5)));
        QVERIFY(!marco.contains(QPoint(45, 20)));
        QVERIFY(!marco.contains(QPoint(84, 34)));

        contornos.Mostrar({QRect(10, 10, 20, 20)});
        QCOMPARE(contornos.Ventanas().size(), size_t(3));
        QCOMPARE(contornos.Ventanas()[0]->geometry(), QRect(5, 5, 30, 30));
        QVERIFY(!contornos.Ventanas()[0]->mask().contains(QPoint(15, 15)));
        QVERIFY(!contornos.Ventanas()[1]->isVisible());
        QVERIFY(!contornos.Ventanas()[2]->isVisible());

        contornos.Ocultar();
        QVERIFY(!contornos.Ventanas()[0]->isVisible());
    }
};

QTEST_MAIN(TestContornosVentanas)
#include "tst_item_outline_window.moc"
