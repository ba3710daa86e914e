/*
 * Each row plays a short string of button events into a fresh BotonesRetenidos through Anotar, one
 * character at a time. The held buttons are then read back two ways, as the ordered list from
 * Retenidos and button by button from Retenido, and both must agree with the row's expected names.
 */
#include "platform/held_buttons.h"

#include <QStringList>
#include <QTest>

using zvl::Boton;
using zvl::BotonesRetenidos;

// The bookkeeping behind every backend's release on the way out: a button
// forgotten here stays held on the desktop, one remembered wrongly gets a
// stray release.
class TstHeldButtons : public QObject {
    Q_OBJECT
  private slots:
    void retenidos_data() {
        // Events as "L" left down, "l" left up, "R" right down, "r" right up.
        QTest::addColumn<QString>("eventos");
        QTest::addColumn<QString>("retenidos"); // in the order they are let go
        QTest::newRow("nothing pressed") << ""
                                         << "";
        QTest::newRow("left pressed") << "L"
                                      << "izquierdo";
        QTest::newRow("right pressed") << "R"
                                       << "derecho";
        QTest::newRow("a click") << "Ll"
                                 << "";
        QTest::newRow("pressed twice") << "LL"
                                       << "izquierdo";
        // Presses are not counted: after "LL" a single "l" leaves nothing held.
        QTest::newRow("pressed twice, released once") << "LLl"
                                                      << "";
        QTest::newRow("release of a button not held") << "l"
                                                      << "";
        QTest::newRow("release of the other button") << "Lr"
                                                     << "izquierdo";
        QTest::newRow("both, left first") << "LR"
                                          << "izquierdo derecho";
        // The order is fixed, left before right, whatever order the presses came in.
        QTest::newRow("both, right first: left still goes first") << "RL"
                                                                  << "izquierdo derecho";
        QTest::newRow("right click during a drag") << "LRr"
                                                   << "izquierdo";
        QTest::newRow("pressed again after a click") << "RrR"
                                                     << "derecho";
    }
    void retenidos() {
        QFETCH(QString, eventos);
        QFETCH(QString, retenidos);
        BotonesRetenidos botones;
        // The letter picks the button and its case the direction: "R" notes the right button as
        // down, "l" the left as up. Any letter other than L counts as the right button.
        for (QChar c : eventos)
            botones.Anotar(c.toLower() == u'l' ? Boton::Izquierdo : Boton::Derecho, c.isUpper());
        QStringList lista;
        for (const Boton boton : botones.Retenidos())
            lista << (boton == Boton::Izquierdo ? "izquierdo" : "derecho");
        // With nothing held the join gives an empty string, which matches the rows that expect "".
        QCOMPARE(lista.join(u' '), retenidos);
        // QCOMPARE needs both sides of one type, hence the cast from Qt's signed size.
        QCOMPARE(botones.Retenidos().size(), static_cast<std::size_t>(lista.size()));
        QCOMPARE(botones.Retenido(Boton::Izquierdo), lista.contains(QStringLiteral("izquierdo")));
        QCOMPARE(botones.Retenido(Boton::Derecho), lista.contains(QStringLiteral("derecho")));
    }
};

QTEST_GUILESS_MAIN(TstHeldButtons)
#include "tst_held_buttons.moc"
