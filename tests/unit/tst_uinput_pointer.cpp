// The uinput pointer driven by the real pointer actions, with the uinput
// shim (tests/shim/uinput_shim.c) preloaded in front of libevdev: the events
// the kernel would receive are checked line by line.
#include "engine/pointer_actions.h"
#include "engine/scan.h"
#include "fakes.h"
#include "platform/uinput/uinput_pointer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>

using namespace zvl;

Q_DECLARE_METATYPE(zvl::Punto)

namespace {

constexpr Escritorio kEscritorio{{0, 0}, 1280, 800};

class Registro {
  public:
    Registro() {
        qputenv("ZVL_UINPUT_LOG", Ruta().toLocal8Bit());
        qunsetenv("ZVL_UINPUT_DENY");
    }
    ~Registro() { qunsetenv("ZVL_UINPUT_LOG"); }
    QStringList Lineas() const {
        QFile f(Ruta());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    void Borrar() { QFile::remove(Ruta()); }

  private:
    QString Ruta() const { return dir_.filePath("uinput.log"); }
    QTemporaryDir dir_;
};

std::unique_ptr<PunteroUinput> Conectar() {
    QString porQue;
    auto p = PunteroUinput::Conectar(kEscritorio, porQue);
    if (!p)
        qWarning() << porQue;
    return p;
}

// A pointer at (100, 200) with a clean log, and the actions that drive it.
struct Banco {
    Registro registro;
    std::unique_ptr<PunteroUinput> puntero = Conectar();
    AjustesPerfil a;
    EstadoBarrido e;
    prueba::PanelGrabador panel;
    std::unique_ptr<AccionesPuntero> acciones;
    Banco() {
        a.Paso = 7;
        if (!puntero)
            return;
        acciones = std::make_unique<AccionesPuntero>(e, a, *puntero, panel);
        puntero->PonerPosicion({100, 200});
        registro.Borrar();
    }
    // One closure at each scan position in turn, the switch read open in
    // between.
    void Cerrar(const QList<int>& luces) {
        for (int luz : luces) {
            e.Luz = static_cast<std::uint8_t>(luz);
            e.AccionHecha = Falso;
            e.SwitchPresionado = Falso;
            acciones->ActivarSwitch1();
        }
    }
};

// Loaded, not only named in LD_PRELOAD: a symbol only the shim exports.
// Without the shim the pointer would be the machine's own /dev/uinput.
bool ShimCargado() {
    return dlsym(RTLD_DEFAULT, "zvl_uinput_shim_cargado") != nullptr;
}

} // namespace

class TstUinputPointer : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QVERIFY2(ShimCargado(), "the uinput shim is not loaded (LD_PRELOAD=libzvl_uinput_shim.so)");
    }

    // An absolute device as large as the layout, the two buttons, and the
    // pointer put at the known corner before anything else.
    void creaElDispositivoYVaALaEsquina() {
        Registro registro;
        {
            auto puntero = Conectar();
            QVERIFY(puntero);
            Punto p;
            QVERIFY(puntero->LeerPosicion(p));
            QCOMPARE(p, (Punto{0, 0}));
        }
        const QStringList esperado{"OPEN",
                                   "KEYBIT 272",
                                   "KEYBIT 273",
                                   "AXIS 0 0 1279 1279",
                                   "AXIS 1 0 799 799",
                                   "SETUP ZVL puntero virtual",
                                   "CREATE",
                                   "ABS_X 0",
                                   "ABS_Y 0",
                                   "SYN",
                                   "DESTROY",
                                   "CLOSE"};
        QCOMPARE(registro.Lineas(), esperado);
    }

    void acciones_data() {
        QTest::addColumn<QList<int>>("luces");
        QTest::addColumn<QStringList>("eventos");
        QTest::newRow("move up") << QList<int>{1} << QStringList{"ABS_Y 193", "SYN"};
        QTest::newRow("move right twice")
            << QList<int>{2, 2} << QStringList{"ABS_X 107", "SYN", "ABS_X 114", "SYN"};
        QTest::newRow("move down") << QList<int>{3} << QStringList{"ABS_Y 207", "SYN"};
        QTest::newRow("move left") << QList<int>{4} << QStringList{"ABS_X 93", "SYN"};
        QTest::newRow("click") << QList<int>{5}
                               << QStringList{"BTN_LEFT 1", "SYN", "BTN_LEFT 0", "SYN"};
        QTest::newRow("double click")
            << QList<int>{6} << QStringList{"BTN_LEFT 1", "SYN", "BTN_LEFT 0", "SYN",
                                            "BTN_LEFT 1", "SYN", "BTN_LEFT 0", "SYN"};
        QTest::newRow("drag right and down")
            << QList<int>{7, 2, 3, 7} << QStringList{"BTN_LEFT 1", "SYN", "ABS_X 107",  "SYN",
                                                     "ABS_Y 207",  "SYN", "BTN_LEFT 0", "SYN"};
        QTest::newRow("right click")
            << QList<int>{8} << QStringList{"BTN_RIGHT 1", "SYN", "BTN_RIGHT 0", "SYN"};
        // A click during a drag ends the drag first, then clicks.
        QTest::newRow("click during a drag")
            << QList<int>{7, 5} << QStringList{"BTN_LEFT 1", "SYN", "BTN_LEFT 0", "SYN",
                                               "BTN_LEFT 1", "SYN", "BTN_LEFT 0", "SYN"};
    }
    void acciones() {
        QFETCH(QList<int>, luces);
        QFETCH(QStringList, eventos);
        Banco b;
        QVERIFY(b.puntero);
        b.Cerrar(luces);
        QCOMPARE(b.registro.Lineas(), eventos);
    }

    // The pointer stops at the layout's edges and the position it reports
    // stays on the screen, as a real pointer's does.
    void bordes_data() {
        QTest::addColumn<Punto>("destino");
        QTest::addColumn<Punto>("llegada");
        QTest::addColumn<QStringList>("eventos");
        QTest::newRow("past the left and top")
            << Punto{-5, -9} << Punto{0, 0} << QStringList{"ABS_X 0", "ABS_Y 0", "SYN"};
        QTest::newRow("past the right")
            << Punto{5000, 200} << Punto{1279, 200} << QStringList{"ABS_X 1279", "SYN"};
        QTest::newRow("last pixel") << Punto{1279, 799} << Punto{1279, 799}
                                    << QStringList{"ABS_X 1279", "ABS_Y 799", "SYN"};
        QTest::newRow("same place sends nothing")
            << Punto{100, 200} << Punto{100, 200} << QStringList{};
    }
    void bordes() {
        QFETCH(Punto, destino);
        QFETCH(Punto, llegada);
        QFETCH(QStringList, eventos);
        Banco b;
        QVERIFY(b.puntero);
        QVERIFY(b.puntero->PonerPosicion(destino));
        Punto p;
        b.puntero->LeerPosicion(p);
        QCOMPARE(p, llegada);
        QCOMPARE(b.registro.Lineas(), eventos);
    }

    // Whatever is held is released before the device is destroyed: the
    // program's way out through its destructor.
    void sueltaAlSalir_data() {
        QTest::addColumn<QList<int>>("luces");
        QTest::addColumn<QStringList>("eventos");
        QTest::newRow("during a drag")
            << QList<int>{7}
            << QStringList{"BTN_LEFT 1", "SYN", "BTN_LEFT 0", "SYN", "DESTROY", "CLOSE"};
        QTest::newRow("nothing held")
            << QList<int>{5}
            << QStringList{"BTN_LEFT 1", "SYN", "BTN_LEFT 0", "SYN", "DESTROY", "CLOSE"};
    }
    void sueltaAlSalir() {
        QFETCH(QList<int>, luces);
        QFETCH(QStringList, eventos);
        Banco b;
        QVERIFY(b.puntero);
        b.Cerrar(luces);
        b.acciones.reset();
        b.puntero.reset();
        QCOMPARE(b.registro.Lineas(), eventos);
    }

    void sinAcceso() {
        Registro registro;
        qputenv("ZVL_UINPUT_DENY", "1");
        QString porQue;
        QVERIFY(!PunteroUinput::Conectar(kEscritorio, porQue));
        qunsetenv("ZVL_UINPUT_DENY");
        QVERIFY2(porQue.contains("/dev/uinput"), qPrintable(porQue));
        QVERIFY(registro.Lineas().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstUinputPointer)
#include "tst_uinput_pointer.moc"
