// Measures closure to first action inside the program, without a desktop:
// the real engine, its timers and the real serial line (through the
// modem-line shim). The time runs from the write of the contacts file to the
// pointer move the engine asks for. With ZVL_SHIM_WAIT=unsupported it
// measures the 50 ms poll instead of the wait for line changes.
//
//   bench_wait_latency [closures]
#include "engine/motor.h"
#include "engine/serial_switch_source.h"
#include "engine/state.h"
#include "fakes.h"
#include "platform/qt/qt_serial_line.h"
#include "shim_control.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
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
    prueba::ContactosSimulados contactos("/dev/ttyUSB3");
    Estado e;
    static_cast<AjustesPerfil&>(e) = kAjustesPorDefecto;
    e.Paso = 1;
    prueba::PunteroGrabador puntero;
    prueba::PanelGrabador panel;
    LineaSerieQt linea;
    FuenteSerie fuente(e, linea);
    Motor motor(e, puntero, fuente);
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
    std::vector<double> latencias;
    int perdidos = 0;
    QElapsedTimer reloj;
    for (int i = 0; i < cierres; ++i) {
        const int y = puntero.posicion.y;
        reloj.start();
        contactos.Poner(true, false);
        if (EsperarA([&] { return puntero.posicion.y != y; }))
            latencias.push_back(static_cast<double>(reloj.nsecsElapsed()) / 1e6);
        else
            ++perdidos;
        contactos.Poner(false, false);
        EsperarA([&] { return e.SwitchPresionado == Falso; });
        // The pause runs the event loop, so that the poll keeps its phase.
        QElapsedTimer pausado;
        pausado.start();
        const int ms = pausa(azar);
        while (pausado.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    std::sort(latencias.begin(), latencias.end());
    if (latencias.empty()) {
        std::printf("no closure was seen\n");
        return 1;
    }
    auto percentil = [&](double q) {
        return latencias[static_cast<size_t>(q * static_cast<double>(latencias.size() - 1))];
    };
    double suma = 0;
    for (double l : latencias)
        suma += l;
    std::printf("closure to engine move (%s): median %.3f ms, mean %.3f ms, p99 %.3f ms, max "
                "%.3f ms over %zu; missed %d\n",
                fuente.AvisaTodoCambio() ? "wait" : "50 ms poll", percentil(0.5),
                suma / static_cast<double>(latencias.size()), percentil(0.99), latencias.back(),
                latencias.size(), perdidos);
    return 0;
}
