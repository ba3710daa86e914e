#include "platform/wayland/wayland_button_guard.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using zvl::Boton;
using zvl::EnviarConGuardian;
using zvl::GuardianWayland;

namespace {

// Writes down what the watchdog was asked to release, in the file `ruta`.
GuardianWayland::Soltar Anotador(const QByteArray& ruta) {
    return [ruta](bool izquierdo, bool derecho) {
        if (FILE* f = std::fopen(ruta.constData(), "w")) {
            std::fprintf(f, "%s%s%s", izquierdo ? "izquierdo" : "", izquierdo && derecho ? " " : "",
                         derecho ? "derecho" : "");
            std::fclose(f);
        }
    };
}

// A process's state letter and parent, from /proc/<pid>/stat; ' ' when gone.
struct EstadoProceso {
    char estado = ' ';
    pid_t padre = 0;
};
EstadoProceso LeerEstado(pid_t pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray linea = f.readAll();
    // The name may hold spaces and parentheses: the fields follow the last ')'.
    const QList<QByteArray> campos = linea.mid(linea.lastIndexOf(')') + 2).split(' ');
    if (campos.size() < 2 || campos[0].isEmpty())
        return {};
    return {campos[0].at(0), static_cast<pid_t>(campos[1].toInt())};
}

// The one child of `padre`: the watchdog it forked.
pid_t HijoDe(pid_t padre) {
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& nombre : pids) {
        bool numero = false;
        const pid_t pid = static_cast<pid_t>(nombre.toInt(&numero));
        if (numero && LeerEstado(pid).padre == padre)
            return pid;
    }
    return -1;
}

// Waits for `pid`, a child of this process, for at most `ms`; -1 when it
// has not ended by then (it is then killed and reaped).
int EsperarFin(pid_t pid, int ms) {
    QElapsedTimer reloj;
    reloj.start();
    for (;;) {
        int estado = 0;
        const pid_t fin = waitpid(pid, &estado, WNOHANG);
        if (fin == pid)
            return estado;
        if (fin < 0 || reloj.elapsed() > ms) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return -1;
        }
        usleep(1000);
    }
}

} // namespace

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

    // The program dies in the middle of sending a button event, or all its
    // processes get SIGTERM while a button is held (a session's end). The
    // watchdog must have been told of a press before it went, and of a
    // release only after it went, and must outlive the signal: what may be
    // held on the desktop is then released.
    void programaMuereConBotones_data() {
        // Events fully sent first: "L" left down, "l" left up, "R", "r".
        QTest::addColumn<QString>("antes");
        // The event inside whose sending the program dies; empty: it is
        // killed by SIGTERM to its whole process group instead.
        QTest::addColumn<QString>("durante");
        QTest::addColumn<QString>("soltado"); // empty: the watchdog stays quiet
        QTest::newRow("dies inside a left press") << ""
                                                  << "L"
                                                  << "izquierdo";
        QTest::newRow("dies inside a right press") << ""
                                                   << "R"
                                                   << "derecho";
        QTest::newRow("dies inside the release of a drag") << "L"
                                                           << "l"
                                                           << "izquierdo";
        QTest::newRow("dies inside a right release during a drag") << "LR"
                                                                   << "r"
                                                                   << "izquierdo derecho";
        QTest::newRow("SIGTERM to the group, left held") << "L"
                                                         << ""
                                                         << "izquierdo";
        QTest::newRow("SIGTERM to the group, both held") << "RL"
                                                         << ""
                                                         << "izquierdo derecho";
        QTest::newRow("SIGTERM to the group, nothing held") << "Ll"
                                                            << ""
                                                            << "";
    }
    void programaMuereConBotones() {
        QFETCH(QString, antes);
        QFETCH(QString, durante);
        QFETCH(QString, soltado);
        // The watchdog, orphaned when the program dies, becomes this
        // process's child, so that its end can be waited for.
        QCOMPARE(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
        QTemporaryDir carpeta;
        const QByteArray ruta = carpeta.filePath(QStringLiteral("soltado")).toLocal8Bit();
        int listo[2];
        int seguir[2];
        QCOMPARE(pipe(listo), 0);
        QCOMPARE(pipe(seguir), 0);
        const QByteArray eventosAntes = antes.toLatin1();
        const QByteArray eventoDurante = durante.toLatin1();
        const pid_t programa = fork();
        QVERIFY(programa >= 0);
        if (programa == 0) {
            // The program: a process group of its own, which its watchdog
            // joins, as a desktop session's programs share theirs.
            close(listo[0]);
            close(seguir[1]);
            setpgid(0, 0);
            // A program that leaves SIGTERM to the system, as the test
            // runner's own handler must not answer for it.
            std::signal(SIGTERM, SIG_DFL);
            GuardianWayland guardian(Anotador(ruta));
            if (!guardian.Activo())
                _exit(2);
            for (char c : eventosAntes)
                EnviarConGuardian(&guardian,
                                  c == 'L' || c == 'l' ? Boton::Izquierdo : Boton::Derecho,
                                  c == 'L' || c == 'R', [] { return true; });
            const char uno = 1;
            if (write(listo[1], &uno, 1) != 1)
                _exit(2);
            char orden = 0;
            if (read(seguir[0], &orden, 1) != 1)
                _exit(2);
            for (char c : eventoDurante)
                EnviarConGuardian(&guardian,
                                  c == 'L' || c == 'l' ? Boton::Izquierdo : Boton::Derecho,
                                  c == 'L' || c == 'R', [] {
                                      raise(SIGKILL); // dies with the event on its way
                                      return true;
                                  });
            _exit(0);
        }
        close(listo[1]);
        close(seguir[0]);
        char uno = 0;
        QCOMPARE(read(listo[0], &uno, 1), ssize_t(1));
        close(listo[0]);
        const pid_t vigilante = HijoDe(programa);
        QVERIFY(vigilante > 0);
        if (eventoDurante.isEmpty()) {
            // Once the watchdog waits on its pipe, the whole group gets
            // SIGTERM, as at a session's end.
            QElapsedTimer reloj;
            reloj.start();
            while (LeerEstado(vigilante).estado != 'S' && reloj.elapsed() < 10000)
                usleep(1000);
            QCOMPARE(LeerEstado(vigilante).estado, 'S');
            QCOMPARE(kill(-programa, SIGTERM), 0);
        } else {
            const char orden = 1;
            QCOMPARE(write(seguir[1], &orden, 1), ssize_t(1));
        }
        close(seguir[1]);
        const int finPrograma = EsperarFin(programa, 20000);
        QVERIFY(finPrograma != -1 && WIFSIGNALED(finPrograma));
        QCOMPARE(WTERMSIG(finPrograma), eventoDurante.isEmpty() ? SIGTERM : SIGKILL);
        const int finVigilante = EsperarFin(vigilante, 20000);
        QVERIFY2(finVigilante != -1, "the watchdog did not end");
        QVERIFY2(WIFEXITED(finVigilante), "the watchdog was killed");
        QCOMPARE(WEXITSTATUS(finVigilante), 0);
        QFile archivo(QString::fromLocal8Bit(ruta));
        if (soltado.isEmpty()) {
            QVERIFY2(!archivo.exists(), "the watchdog released with nothing held");
        } else {
            QVERIFY2(archivo.open(QIODevice::ReadOnly), "the watchdog released nothing");
            QCOMPARE(QString::fromLatin1(archivo.readAll()), soltado);
        }
    }
};

QTEST_GUILESS_MAIN(TstWaylandButtonGuard)
#include "tst_wayland_button_guard.moc"
