// The absolute place that KWin's pointer sends once more a moment later, so
// that XWayland hears of it even when the program's own window at that place
// was hidden just before (see RepeticionLugar): the places sent for each
// sequence of puts, relative moves and ticks of the timer.
#include "platform/wayland/place_repeat.h"

#include <QTest>

#include <vector>

using namespace zvl;

Q_DECLARE_METATYPE(std::vector<QPoint>)

class TstPlaceRepeat : public QObject {
    Q_OBJECT
  private slots:
    void placesSent_data();
    void placesSent();
    void lostConnection();
};

// Steps: "A" and "B" put the pointer at two places, "r" is a relative move,
// "t" the timer's tick.
void TstPlaceRepeat::placesSent_data() {
    QTest::addColumn<QString>("pasos");
    QTest::addColumn<std::vector<QPoint>>("enviados");
    const QPoint a(1700, 299), b(300, 600);
    QTest::newRow("a place, then the tick: sent twice") << "At" << std::vector<QPoint>{a, a};
    QTest::newRow("only one repeat for one place") << "Att" << std::vector<QPoint>{a, a};
    QTest::newRow("a relative move before the tick: not sent again")
        << "Art" << std::vector<QPoint>{a};
    QTest::newRow("a second place before the tick: the second repeated")
        << "ABt" << std::vector<QPoint>{a, b, b};
    QTest::newRow("a place after a relative move: repeated")
        << "ArBt" << std::vector<QPoint>{a, b, b};
    QTest::newRow("no place yet: the tick sends nothing") << "t" << std::vector<QPoint>{};
}

void TstPlaceRepeat::placesSent() {
    QFETCH(QString, pasos);
    QFETCH(std::vector<QPoint>, enviados);
    std::vector<QPoint> vistos;
    RepeticionLugar repeticion([&](QPoint p) {
        vistos.push_back(p);
        return true;
    });
    for (const QChar paso : pasos) {
        if (paso == QLatin1Char('A'))
            QVERIFY(repeticion.Poner({1700, 299}));
        else if (paso == QLatin1Char('B'))
            QVERIFY(repeticion.Poner({300, 600}));
        else if (paso == QLatin1Char('r'))
            repeticion.Olvidar();
        else
            QVERIFY(repeticion.Repetir());
    }
    QCOMPARE(vistos, enviados);
}

// A connection lost before the second motion says so at the tick.
void TstPlaceRepeat::lostConnection() {
    int veces = 0;
    RepeticionLugar repeticion([&](QPoint) { return ++veces == 1; });
    QVERIFY(repeticion.Poner({10, 20}));
    QVERIFY(!repeticion.Repetir());
    QCOMPARE(veces, 2);
}

QTEST_GUILESS_MAIN(TstPlaceRepeat)
#include "tst_place_repeat.moc"
