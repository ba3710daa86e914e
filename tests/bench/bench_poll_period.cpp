// Measures the switch poll's period: the real timer, the real poll and the
// real serial line (through the modem-line shim), with the contact held
// closed on a move so that every tick does the full work. Prints the median
// and 99th percentile of the error against 50 ms.
//
//   bench_poll_period [ticks] [busy-threads]
#include "engine/engine_timers.h"
#include "engine/pointer_actions.h"
#include "engine/scan.h"
#include "engine/switch_poll.h"
#include "fakes.h"
#include "platform/qt/qt_serial_line.h"
#include "settings/profile_settings.h"
#include "shim_control.h"
#include "switches/serial_switch_source.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

using namespace zvl;

// Runs the engine's switch timer in a Qt event loop while spinning threads compete for the
// processor. Each timeout reads the clock, runs one poll and stores the gap since the previous
// timeout; once enough gaps are in, the loop quits, the threads are joined and the deviations from
// 50 ms are sorted and printed.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // Text that is not a number reads as 0 and becomes 10, so the percentiles below never index an
    // empty vector.
    const int ticks = argc > 1 ? std::max(10, std::atoi(argv[1])) : 1000;
    const int ocupados = argc > 2 ? std::max(0, std::atoi(argv[2])) : 2;
    if (!prueba::ContactosSimulados::Cargado()) {
        std::fprintf(stderr, "run with LD_PRELOAD=<libzvl_modem_shim.so>\n");
        return 2;
    }
    prueba::ContactosSimulados contactos;
    AjustesPerfil e;
    e.SwitchUsado = 1;
    e.Paso = 1;
    EstadoBarrido barrido;
    barrido.Luz = posicion::Derecha;
    prueba::PunteroGrabador puntero;
    prueba::PanelGrabador panel;
    AccionesPuntero acciones(barrido, e, puntero, panel, [&] { puntero.Ceder(); });
    LineaSerieQt linea;
    FuenteSerie fuente(e, linea);
    SondeoSwitch sondeo(barrido, fuente, [&] { acciones.ActivarSwitch1(); });
    e.Puerto = 1;
    fuente.Abrir();
    contactos.Poner(true, false);

    // Load: busy threads competing for the cores.
    std::atomic<bool> fin{false};
    std::vector<std::thread> carga;
    for (int i = 0; i < ocupados; ++i)
        carga.emplace_back([&] {
            // volatile obliges the compiler to keep the increments, so the thread really occupies
            // a core.
            volatile unsigned long x = 0;
            while (!fin.load(std::memory_order_relaxed))
                x = x + 1;
        });

    TemporizadoresMotor timers;
    std::vector<double> periodos;
    // Room for every period up front, so no reallocation falls inside the measured run.
    periodos.reserve(static_cast<size_t>(ticks));
    QElapsedTimer reloj;
    qint64 anterior = -1;
    QObject::connect(&timers.tmrSwitch, &QTimer::timeout, [&] {
        // Read before the poll, so a period runs from start to start and the first one excludes no
        // work.
        const qint64 ahora = reloj.nsecsElapsed();
        sondeo.Tick();
        // The first timeout has no predecessor and only sets the mark: 1000 periods take 1001
        // timeouts.
        if (anterior >= 0)
            periodos.push_back(static_cast<double>(ahora - anterior) / 1e6);
        anterior = ahora;
        if (static_cast<int>(periodos.size()) >= ticks)
            app.quit();
    });
    reloj.start();
    timers.tmrSwitch.start();
    app.exec();
    // Must precede the joins, since the threads spin until they see it.
    fin = true;
    for (auto& t : carga)
        t.join();

    std::vector<double> errores;
    // Early and late ticks count alike: 48.7 and 51.3 ms both give 1.3.
    for (double p : periodos)
        errores.push_back(std::abs(p - 50.0));
    std::sort(errores.begin(), errores.end());
    auto percentil = [&](double q) {
        // Truncates to the rank below: with 1000 errors, 0.99 × 999 = 989.01 picks index 989.
        return errores[static_cast<size_t>(q * static_cast<double>(errores.size() - 1))];
    };
    std::printf("poll period over %zu ticks with %d busy threads: error median %.3f ms, "
                "p99 %.3f ms, max %.3f ms; pointer moved %d px\n",
                errores.size(), ocupados, percentil(0.5), percentil(0.99), errores.back(),
                puntero.posicion.x - 100);
    return 0;
}
