// The bookkeeping every pointer backend shares, driven through a backend of
// the test's own whose desktop is a list of the button events it was sent.
#include "platform/button_watchdog.h"
#include "platform/pointer_base.h"

#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using zvl::Boton;
using zvl::GuardianProceso;
using zvl::PunteroBase;
using zvl::Punto;
using zvl::ReglasBotones;

namespace {

// Events are written "L" left down, "l" left up, "R" right down, "r" right
// up. After an event, '*' makes the desktop refuse it and '!' kills the
// program while it is being sent.
struct Evento {
    Boton boton = Boton::Izquierdo;
    bool abajo = false;
    char suerte = ' ';
};

QList<Evento> Leer(const QString& texto) {
    QList<Evento> eventos;
    for (const QChar c : texto) {
        if ((c == u'*' || c == u'!') && !eventos.isEmpty())
            eventos.last().suerte = c.toLatin1();
        else
            eventos.append({c.toLower() == u'l' ? Boton::Izquierdo : Boton::Derecho, c.isUpper()});
    }
    return eventos;
}

QChar Letra(Boton boton, bool abajo) {
    const QChar letra = boton == Boton::Izquierdo ? u'l' : u'r';
    return abajo ? letra.toUpper() : letra;
}

class PunteroDePrueba final : public PunteroBase {
  public:
    // `escritorio` receives every event that reaches the desktop; it outlives
    // the pointer, so that what its destruction sends can be read.
    PunteroDePrueba(QString& escritorio, ReglasBotones reglas, GuardianProceso* guardian = nullptr)
        : PunteroBase(guardian, reglas), escritorio_(escritorio) {}
    ~PunteroDePrueba() override { SoltarRetenidos(); }

    bool LeerPosicion(Punto&) override { return false; }
    bool PonerPosicion(Punto) override { return true; }
    bool MoverRelativo(std::int32_t, std::int32_t) override { return true; }

    // Sends `evento` with the fate it asks for; what EnviarBoton returned.
    bool Enviar(const Evento& evento) {
        suerte_ = evento.suerte;
        const bool enviado = EnviarBoton(evento.boton, evento.abajo);
        suerte_ = ' ';
        return enviado;
    }

  protected:
    bool EnviarAlEscritorio(Boton boton, bool abajo) override {
        if (suerte_ == '!')
            raise(SIGKILL);
        escritorio_.append(Letra(boton, abajo));
        return suerte_ != '*';
    }

  private:
    QString& escritorio_;
    char suerte_ = ' ';
};

// How each kind of desktop treats a stray release and a refused press.
ReglasBotones Reglas(const QString& nombre) {
    if (nombre == u"x11")
        return {.enviarSueltaNoRetenida = true, .pulsacionFallidaRetenida = true};
    if (nombre == u"uinput")
        return {.enviarSueltaNoRetenida = false, .pulsacionFallidaRetenida = false};
    return {}; // a Wayland compositor's
}

// What the watchdog of a program that ran `eventos` released after the
// program's end ("izquierdo", "derecho", both, or empty for nothing). The
// program ends without any destructor, as a crash would, after letting go of
// its buttons itself when `soltarAntes`.
QString SoltadoPorElGuardian(const QString& eventos, bool soltarAntes) {
    QTemporaryDir carpeta;
    const QByteArray ruta = carpeta.filePath(QStringLiteral("soltado")).toLocal8Bit();
    // The watchdog, orphaned when the program ends, becomes this process's
    // child, so that its end can be waited for.
    if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0)
        return QStringLiteral("(no subreaper)");
    const QList<Evento> lista = Leer(eventos);
    const pid_t programa = fork();
    if (programa == 0) {
        GuardianProceso guardian([&ruta](bool izquierdo, bool derecho) {
            if (FILE* f = std::fopen(ruta.constData(), "w")) {
                std::fputs(izquierdo && derecho ? "izquierdo derecho"
                                                : (izquierdo ? "izquierdo" : "derecho"),
                           f);
                std::fclose(f);
            }
        });
        QString escritorio;
        PunteroDePrueba puntero(escritorio, Reglas({}), &guardian);
        for (const Evento& evento : lista)
            puntero.Enviar(evento);
        if (soltarAntes)
            puntero.SoltarRetenidos();
        _exit(0);
    }
    if (programa < 0)
        return QStringLiteral("(no fork)");
    // Every child, the watchdog among them, once it has ended.
    while (waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
    }
    QFile archivo(QString::fromLocal8Bit(ruta));
    if (!archivo.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(archivo.readAll());
}

} // namespace

class TstPointerBase : public QObject {
    Q_OBJECT
  private slots:
    void loQueLlegaAlEscritorio_data() {
        QTest::addColumn<QString>("reglas"); // "wayland", "x11" or "uinput"
        QTest::addColumn<QString>("eventos");
        QTest::addColumn<QString>("llegan");    // what reached the desktop
        QTest::addColumn<QString>("devueltos"); // what EnviarBoton returned, '1' or '0'
        QTest::addColumn<QString>("alSalir");   // what SoltarRetenidos sent
        QTest::newRow("wayland: a click") << "wayland"
                                          << "Ll"
                                          << "Ll"
                                          << "11"
                                          << "";
        QTest::newRow("wayland: a stray release is kept back") << "wayland"
                                                               << "l"
                                                               << ""
                                                               << "1"
                                                               << "";
        QTest::newRow("wayland: release of the other button") << "wayland"
                                                              << "Lr"
                                                              << "L"
                                                              << "11"
                                                              << "l";
        QTest::newRow("wayland: right click during a drag") << "wayland"
                                                            << "LRr"
                                                            << "LRr"
                                                            << "111"
                                                            << "l";
        QTest::newRow("wayland: both held, left goes first") << "wayland"
                                                             << "RL"
                                                             << "RL"
                                                             << "11"
                                                             << "lr";
        QTest::newRow("wayland: a refused press is still let go") << "wayland"
                                                                  << "L*"
                                                                  << "L"
                                                                  << "0"
                                                                  << "l";
        QTest::newRow("wayland: a refused release is not sent again") << "wayland"
                                                                      << "Ll*"
                                                                      << "Ll"
                                                                      << "10"
                                                                      << "";
        QTest::newRow("x11: a stray release goes") << "x11"
                                                   << "l"
                                                   << "l"
                                                   << "1"
                                                   << "";
        QTest::newRow("x11: a release twice goes twice") << "x11"
                                                         << "Lll"
                                                         << "Lll"
                                                         << "111"
                                                         << "";
        QTest::newRow("x11: a refused press is still let go") << "x11"
                                                              << "R*"
                                                              << "R"
                                                              << "0"
                                                              << "r";
        QTest::newRow("uinput: a refused press is not held") << "uinput"
                                                             << "L*"
                                                             << "L"
                                                             << "0"
                                                             << "";
        QTest::newRow("uinput: nor released after") << "uinput"
                                                    << "L*l"
                                                    << "L"
                                                    << "01"
                                                    << "";
        QTest::newRow("uinput: pressed again after a refusal") << "uinput"
                                                               << "L*L"
                                                               << "LL"
                                                               << "01"
                                                               << "l";
    }
    void loQueLlegaAlEscritorio() {
        QFETCH(QString, reglas);
        QFETCH(QString, eventos);
        QFETCH(QString, llegan);
        QFETCH(QString, devueltos);
        QFETCH(QString, alSalir);
        QString escritorio;
        {
            PunteroDePrueba puntero(escritorio, Reglas(reglas));
            QString respuestas;
            for (const Evento& evento : Leer(eventos))
                respuestas.append(puntero.Enviar(evento) ? u'1' : u'0');
            QCOMPARE(escritorio, llegan);
            QCOMPARE(respuestas, devueltos);
            escritorio.clear();
            puntero.SoltarRetenidos();
            QCOMPARE(escritorio, alSalir);
            escritorio.clear();
        }
        QVERIFY2(escritorio.isEmpty(), "the destruction released a button a second time");
    }

    void destruirSueltaLoRetenido() {
        QString escritorio;
        {
            PunteroDePrueba puntero(escritorio, Reglas({}));
            puntero.Enviar({Boton::Derecho, true});
            puntero.Enviar({Boton::Izquierdo, true});
        }
        QCOMPARE(escritorio, QStringLiteral("RLlr"));
    }

    // The watchdog is told of every button event the pointer sends: of a
    // press before it goes, of a release after.
    void guardianSabeLoRetenido_data() {
        QTest::addColumn<QString>("eventos");
        QTest::addColumn<bool>("soltarAntes");
        QTest::addColumn<QString>("soltado"); // empty: the watchdog stays quiet
        QTest::newRow("left held at the end") << "L" << false << "izquierdo";
        QTest::newRow("both held at the end") << "RL" << false << "izquierdo derecho";
        QTest::newRow("a click") << "Ll" << false << "";
        QTest::newRow("let go on the way out") << "LR" << true << "";
        QTest::newRow("dies inside a press") << "R!" << false << "derecho";
        QTest::newRow("dies inside the release of a drag") << "Ll!" << false << "izquierdo";
        QTest::newRow("a refused press") << "L*" << false << "izquierdo";
        QTest::newRow("a refused press let go on the way out") << "L*" << true << "";
        QTest::newRow("a stray release") << "Lr" << false << "izquierdo";
    }
    void guardianSabeLoRetenido() {
        QFETCH(QString, eventos);
        QFETCH(bool, soltarAntes);
        QFETCH(QString, soltado);
        QCOMPARE(SoltadoPorElGuardian(eventos, soltarAntes), soltado);
    }
};

QTEST_GUILESS_MAIN(TstPointerBase)
#include "tst_pointer_base.moc"
