// Measures closure to first action inside the program, without a desktop:
// the real engine, its timers and the real serial line (through the
// modem-line shim). The time runs from the write of the contacts file to the
// pointer move the engine asks for. With ZVL_SHIM_WAIT=unsupported it
// measures the 50 ms poll instead of the wait for line changes. With the
// wait, it also splits each closure at the moment the wait returned (the
// shim notes it): before it, the test's stand-in for the driver (a file
// written, inotify, a thread woken); after it, the program's own part.
//
//   bench_wait_latency [closures]
#include "engine/motor.h"
#include "fakes.h"
#include "platform/qt/qt_serial_line.h"
#include "settings/profile_settings.h"
#include "shim_control.h"
#include "switches/serial_switch_source.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

using namespace zvl;

namespace {
// Runs the event loop until `hecho` or a second has passed; false on timeout.
template <typename F> bool EsperarA(F hecho) {
    QElapsedTimer limite;
    limite.start();
    while (!hecho()) {
        if (limite.elapsed() > 1000)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

std::int64_t AhoraNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Prints the median, mean, 99th percentile and maximum of `ms`.
void Resumir(const char* que, std::vector<double> ms, int perdidos) {
    if (ms.empty()) {
        std::printf("%s: none seen\n", que);
        return;
    }
    std::sort(ms.begin(), ms.end());
    auto percentil = [&](double q) {
        return ms[static_cast<size_t>(q * static_cast<double>(ms.size() - 1))];
    };
    double suma = 0;
    for (double l : ms)
        suma += l;
    std::printf("%s: median %.3f ms, mean %.3f ms, p99 %.3f ms, max %.3f ms over %zu; missed %d\n",
                que, percentil(0.5), suma / static_cast<double>(ms.size()), percentil(0.99),
                ms.back(), ms.size(), perdidos);
}

// The times the shim's wait returned with a change, from its log.
std::vector<std::int64_t> Despertares(const QStringList& registro) {
    std::vector<std::int64_t> ns;
    for (const QString& linea : registro)
        if (linea.startsWith(QLatin1String("WAKE ")))
            ns.push_back(linea.mid(5).toLongLong());
    return ns;
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int cierres = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;
    if (!prueba::ContactosSimulados::Cargado()) {
        std::fprintf(stderr, "run with LD_PRELOAD=<libzvl_modem_shim.so>\n");
        return 2;
    }
    // A device name of its own: QSerialPort's lock file keeps two programs
    // off one port, and the tests use the first.
    qputenv("ZVL_SHIM_WAKES", "1");
    prueba::ContactosSimulados contactos("/dev/ttyUSB3");
    AjustesPerfil e;
    static_cast<AjustesPerfil&>(e) = AjustesPorDefecto();
    e.Paso = 1;
    prueba::PunteroGrabador puntero;
    prueba::PanelGrabador panel;
    LineaSerieQt linea;
    FuenteSerie fuente(e, linea);
    Motor motor(puntero, fuente, [&] { puntero.Ceder(); });
    motor.Aplicar(e);
    motor.ConectarPanel(&panel);
    fuente.Abrir();
    if (!linea.Abierto()) {
        // QSerialPort's lock file: another program holds the same port.
        std::fprintf(stderr, "the port did not open (is another test using it?)\n");
        return 2;
    }
    motor.IniciarBarrido();
    motor.Temporizadores().tmrLuces.stop(); // the position stays on "up"
    QThread::msleep(200);
    QCoreApplication::processEvents();

    std::mt19937 azar(1216);
    std::uniform_int_distribution<int> pausa(60, 200);
    struct Cierre {
        std::int64_t inicio, movido;
    };
    std::vector<Cierre> vistos;
    int perdidos = 0;
    for (int i = 0; i < cierres; ++i) {
        const int y = puntero.posicion.y;
        const std::int64_t inicio = AhoraNs();
        contactos.Poner(true, false);
        if (EsperarA([&] { return puntero.posicion.y != y; }))
            vistos.push_back({inicio, AhoraNs()});
        else
            ++perdidos;
        contactos.Poner(false, false);
        EsperarA([&] { return motor.Barrido().SwitchPresionado == Falso; });
        // The pause runs the event loop, so that the poll keeps its phase.
        QElapsedTimer pausado;
        pausado.start();
        const int ms = pausa(azar);
        while (pausado.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    if (vistos.empty()) {
        std::printf("no closure was seen\n");
        return 1;
    }
    const bool espera = fuente.AvisaTodoCambio();
    std::vector<double> total, hastaDespertar, programa;
    const std::vector<std::int64_t> despertares = Despertares(contactos.Registro());
    for (const Cierre& c : vistos) {
        total.push_back(static_cast<double>(c.movido - c.inicio) / 1e6);
        const auto d = std::lower_bound(despertares.begin(), despertares.end(), c.inicio);
        if (d == despertares.end() || *d > c.movido)
            continue;
        hastaDespertar.push_back(static_cast<double>(*d - c.inicio) / 1e6);
        programa.push_back(static_cast<double>(c.movido - *d) / 1e6);
    }
    Resumir(espera ? "closure to engine move (wait)" : "closure to engine move (50 ms poll)", total,
            perdidos);
    if (espera) {
        Resumir("  closure to the wait's return (the shim)", hastaDespertar, 0);
        Resumir("  the wait's return to engine move (the program)", programa, 0);
    }
    return 0;
}
