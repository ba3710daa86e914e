#include "platform/wayland/wayland_button_guard.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using zvl::GuardianWayland;

// What the watchdog does once the program is gone: here it writes down what
// it was asked to release, in a file the test reads.
class TstWaylandButtonGuard : public QObject {
    Q_OBJECT
  private slots:
    void soltarAlIrseElPrograma_data() {
        // Events as "L" left down, "l" left up, "R" right down, "r" right up.
        QTest::addColumn<QString>("eventos");
        QTest::addColumn<QString>("soltado"); // empty: the watchdog stays quiet
        QTest::newRow("nothing pressed") << ""
                                         << "";
        QTest::newRow("left held") << "L"
                                   << "izquierdo";
        QTest::newRow("right held") << "R"
                                    << "derecho";
        QTest::newRow("both held") << "LR"
                                   << "izquierdo derecho";
        QTest::newRow("a click") << "Ll"
                                 << "";
        QTest::newRow("a drag let go") << "LlRr"
                                       << "";
        QTest::newRow("pressed again after a click") << "LlL"
                                                     << "izquierdo";
        QTest::newRow("right click during a drag") << "LRr"
                                                   << "izquierdo";
    }
    void soltarAlIrseElPrograma() {
        QFETCH(QString, eventos);
        QFETCH(QString, soltado);
        QTemporaryDir carpeta;
        const QByteArray ruta = carpeta.filePath(QStringLiteral("soltado")).toLocal8Bit();
        {
            GuardianWayland guardian([ruta](bool izquierdo, bool derecho) {
                if (FILE* f = std::fopen(ruta.constData(), "w")) {
                    std::fprintf(f, "%s%s%s", izquierdo ? "izquierdo" : "",
                                 izquierdo && derecho ? " " : "", derecho ? "derecho" : "");
                    std::fclose(f);
                }
            });
            QVERIFY(guardian.Activo());
            for (QChar c : eventos)
                guardian.Informar(c.toLower() == u'l', c.isUpper());
        } // the program's end: the pipe closes, the destructor waits for the watchdog
        QFile archivo(QString::fromLocal8Bit(ruta));
        if (soltado.isEmpty()) {
            QVERIFY2(!archivo.exists(), "the watchdog released with nothing held");
        } else {
            QVERIFY(archivo.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromLatin1(archivo.readAll()), soltado);
        }
    }
};

QTEST_GUILESS_MAIN(TstWaylandButtonGuard)
#include "tst_wayland_button_guard.moc"
