// The absolute place that KWin's pointer sends once more a moment later, so
// that XWayland hears of it even when the program's own window at that place
// was hidden just before (see RepeticionLugar): the places sent for each
// sequence of puts, relative moves and ticks of the timer.
#include "platform/wayland/place_repeat.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <vector>

using namespace zvl;

Q_DECLARE_METATYPE(std::vector<QPoint>)

class TstPlaceRepeat : public QObject {
    Q_OBJECT
  private slots:
    void placesSent_data();
    void placesSent();
    void lostConnection();
    void realTimer_data();
    void realTimer();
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

// The same through the repeat's own timer, with the event loop running: the
// second motion comes by itself, not before kEspera after the last place
// put (less the 5 % a coarse timer may fire early), and only once. Steps as
// above, without "t"; the test waits until a timer of three times kEspera,
// started after the steps, has fired, so the repeat's has had its turn.
void TstPlaceRepeat::realTimer_data() {
    QTest::addColumn<QString>("pasos");
    QTest::addColumn<std::vector<QPoint>>("enviados");
    const QPoint a(1700, 299), b(300, 600);
    QTest::newRow("a place: sent again by the timer") << "A" << std::vector<QPoint>{a, a};
    QTest::newRow("a second place: only the second again") << "AB" << std::vector<QPoint>{a, b, b};
    QTest::newRow("a relative move: not sent again") << "Ar" << std::vector<QPoint>{a};
}

void TstPlaceRepeat::realTimer() {
    QFETCH(QString, pasos);
    QFETCH(std::vector<QPoint>, enviados);
    QElapsedTimer reloj;
    reloj.start();
    std::vector<QPoint> vistos;
    std::vector<qint64> cuando;
    RepeticionLugar repeticion([&](QPoint p) {
        vistos.push_back(p);
        cuando.push_back(reloj.elapsed());
        return true;
    });
    qint64 ultimoPuesto = 0;
    size_t puestos = 0;
    for (const QChar paso : pasos) {
        if (paso == QLatin1Char('r')) {
            repeticion.Olvidar();
            continue;
        }
        ultimoPuesto = reloj.elapsed();
        ++puestos;
        QVERIFY(repeticion.Poner(paso == QLatin1Char('A') ? QPoint(1700, 299) : QPoint(300, 600)));
    }
    // Nothing is sent again before the event loop runs.
    QCOMPARE(vistos.size(), puestos);
    bool pasado = false;
    QObject contexto; // a timer left after a failure dies with it
    QTimer::singleShot(3 * RepeticionLugar::kEspera, &contexto, [&] { pasado = true; });
    QTRY_VERIFY_WITH_TIMEOUT(pasado, 20000);
    QCOMPARE(vistos, enviados);
    if (vistos.size() > puestos)
        QVERIFY2(cuando.back() - ultimoPuesto >= RepeticionLugar::kEspera.count() * 95 / 100,
                 qPrintable(QStringLiteral("repeated %1 ms after the place")
                                .arg(cuando.back() - ultimoPuesto)));
}

QTEST_GUILESS_MAIN(TstPlaceRepeat)
#include "tst_place_repeat.moc"
