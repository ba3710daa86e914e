#include "ui/item_list_window.h"

#include <QTest>

using namespace zvl;

class TestListaVentana : public QObject {
    Q_OBJECT
  private slots:
    // Right of the panel with the top edges level; left of it when the
    // right side has no room; kept on the screen.
    void lugar_data() {
        QTest::addColumn<QRect>("panel");
        QTest::addColumn<QSize>("tamano");
        QTest::addColumn<QPoint>("lugar");
        QTest::newRow("a la derecha")
            << QRect(100, 50, 130, 160) << QSize(200, 120) << QPoint(230, 50);
        QTest::newRow("justo cabe")
            << QRect(950, 50, 130, 160) << QSize(200, 120) << QPoint(1080, 50);
        QTest::newRow("a la izquierda")
            << QRect(1100, 50, 130, 160) << QSize(200, 120) << QPoint(900, 50);
        QTest::newRow("abajo del todo")
            << QRect(100, 700, 130, 100) << QSize(200, 300) << QPoint(230, 500);
        QTest::newRow("pantalla estrecha")
            << QRect(0, 0, 1200, 160) << QSize(200, 120) << QPoint(0, 0);
    }
    void lugar() {
        QFETCH(QRect, panel);
        QFETCH(QSize, tamano);
        QFETCH(QPoint, lugar);
        QCOMPARE(VentanaListaElementos::LugarJuntoAlPanel(panel, tamano, QRect(0, 0, 1280, 800)),
                 lugar);
    }

    // One line per entry, beside the panel; never a click or the focus; the
    // highlighted name is its accessible name.
    void muestra() {
        VentanaListaElementos v;
        ListaElementos lista{
            {QStringLiteral("Abrir"), QStringLiteral("Guardar"), QStringLiteral("Cerrar")}, 1};
        v.Mostrar(lista, QRect(100, 50, 130, 160), QRect(0, 0, 1280, 800));
        QVERIFY(v.isVisible());
        QCOMPARE(v.pos(), QPoint(230, 50));
        const int linea = v.height() / 3;
        QCOMPARE(v.height(), 3 * linea);
        QVERIFY(linea >= v.fontMetrics().height());
        QVERIFY(v.width() >= v.fontMetrics().horizontalAdvance(QStringLiteral("Guardar")));
        QVERIFY(v.width() <= VentanaListaElementos::kAnchoMaximo);
        QCOMPARE(v.accessibleName(), QStringLiteral("Guardar"));
        QVERIFY(v.windowFlags().testFlag(Qt::WindowTransparentForInput));
        QVERIFY(v.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        QVERIFY(v.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(v.testAttribute(Qt::WA_ShowWithoutActivating));
        // A long name is cut, not the window made wider.
        lista.entradas[2] = QString(400, QLatin1Char('m'));
        v.Mostrar(lista, QRect(100, 50, 130, 160), QRect(0, 0, 1280, 800));
        QCOMPARE(v.width(), VentanaListaElementos::kAnchoMaximo);
    }
};

QTEST_MAIN(TestListaVentana)
#include "tst_item_list_window.moc"
