// Reach benchmark: how long a simulated one-switch user takes to click
// targets, and how often it fails, for the direction scan and for point
// scanning in each shape of its lines that was tried.
//
// The program's own engine (scan tick, switch poll, pointer actions,
// crosshair sweep) runs on a virtual clock: every timer fires at its
// interval, the switch is a contact the simulated user closes and opens, and
// the pointer is a point on one 1280 × 1024 monitor or on two side by side.
// Targets: 16 circles of 32 px on a circle of 300 px radius around a
// monitor's centre, in the ISO 9241-411 order (each across the circle from
// the one before); on two monitors two targets on one, the next two on the
// other. With two monitors the lines sweep either the whole layout or the
// monitor chosen first: each monitor outlined in turn for one scan interval,
// the one that holds the pointer first, a closure chooses (the benchmark
// plays this step in front of the engine's switch, as it did before the
// engine had its own; the engine takes the closure that begins it).
//
// The user (simulated_person.h) knows only what a person at the screen
// sees: the picture the arrow panel shows (the panel is connected as the
// real one is, and reads the scan position when the engine tells it to show
// it), the line windows where the engine puts them, the monitors' outlines,
// the pointer, and the order of the panel's pictures. It looks every 25 ms.
// It closes the switch a reaction time (400 or 700 ms) after what it waits
// for (the wanted picture or outline, the pointer seen at or past the
// target), and times a moving line or pointer from the speed it saw,
// deciding no later than a reaction time before it acts; a line too close
// to the target for that is timed on its next pass. Every action carries a
// timing error drawn from a normal distribution of sd a fifth of the
// reaction time (80 ms at 400 ms, 140 ms at 700 ms; the 700 ms user is also
// run with the 80 ms of the figures before). It can fail, and each failure
// is counted:
//   errors   a target whose click landed outside it (a click that came after
//            the scan moved on, a pointer judged inside that was not), or no
//            click in two minutes;
//   wrong    a closure the engine took on another position than the one the
//            user meant (late, or the picture before the wanted one taken
//            for it);
//   gave up  a sweep or a monitor choice that ended with no stop: the line's
//            passes never came within reach of the target, or the user held
//            back too long.
//
//   bench_reach [seeds]            20 seeds (sessions of 16 targets) per row
//   bench_reach --quick            10 seeds
//   bench_reach --sd 800           one timing error's sd for every user, in ms
//   bench_reach --only matched     only the set-ups whose name holds "matched"
//   ZVL_BENCH_TRAZA=1 bench_reach 1   also prints every closure, line and target
//
// The run itself (engine, screen and person) is reach_simulation.h, which
// bench_items plays on the buttons of real windows.
#include "reach_simulation.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

using namespace zvl;
using namespace zvl::simulado;

namespace {

constexpr double kRadioCirculo = 300;
constexpr int kObjetivos = 16;
constexpr unsigned kPrimeraSemilla = 1234;

Sesion MedirSesion(const Configuracion& c, const Persona& p, Disposicion d, unsigned semilla) {
    Sesion s;
    Simulacion sim(c, p, d, semilla);
    for (int k = 0; k < kObjetivos; ++k) {
        // ISO order: 0, 8, 1, 9, ... each across the circle.
        const int i = (k % 2 == 0) ? k / 2 : k / 2 + kObjetivos / 2;
        const double angulo = 2 * M_PI * i / kObjetivos;
        const QRect monitor = simulado::Monitor(MonitorDelObjetivo(k, d));
        sim.Objetivo(monitor.left() + kAncho / 2 + kRadioCirculo * std::cos(angulo),
                     kAlto / 2 + kRadioCirculo * std::sin(angulo), s);
    }
    return s;
}

// The timing error of a person who reacts in `reaccionMs`: a fifth of it
// (80 ms at 400 ms, 140 ms at 700 ms), as variable as it is slow.
constexpr double kErrorPorReaccion = 0.2;

struct Argumentos {
    int semillas = 20;
    Persona persona;
    bool errorFijo = false; // --sd given: the same for every reaction
    std::string solo;       // --only TEXT: the set-ups whose name holds it
};

Argumentos Leer(int argc, char* argv[]) {
    Argumentos a;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            a.semillas = 10;
        else if (std::strcmp(argv[i], "--sd") == 0 && i + 1 < argc) {
            a.persona.errorMs = std::atof(argv[++i]);
            a.errorFijo = true;
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            a.solo = argv[++i];
        else
            a.semillas = std::max(1, std::atoi(argv[i]));
    }
    return a;
}

// `texto` padded with spaces to `ancho` characters (not bytes: "±" and "–"
// take more than one).
std::string Relleno(const std::string& texto, int ancho) {
    const auto caracteres =
        std::count_if(texto.begin(), texto.end(), [](char c) { return (c & 0xC0) != 0x80; });
    return texto +
           std::string(static_cast<std::size_t>(std::max<long>(0, ancho - caracteres)), ' ');
}

std::string Formato(const char* formato, double a, double b = 0, double c = 0, double d = 0) {
    char texto[96];
    std::snprintf(texto, sizeof texto, formato, a, b, c, d);
    return texto;
}

// The targets for point scanning: seconds per target and errors, by
// reaction time.
double SegundosObjetivo(double reaccionMs) {
    return reaccionMs <= 400 ? 6.5 : 9;
}
constexpr double kErroresObjetivo = 8;

const char* NombreDisposicion(Disposicion d) {
    switch (d) {
    case Disposicion::Uno:
        return "one";
    case Disposicion::DosEligiendo:
        return "two, choose";
    default:
        return "two, whole";
    }
}

// One row of the table: the sessions of one set-up at one reaction time.
void Fila(const Configuracion& c, const Persona& p, Disposicion d, int semillas) {
    const Resumen r = Resumir([&](unsigned semilla) { return MedirSesion(c, p, d, semilla); },
                              kPrimeraSemilla, semillas);
    std::string objetivo;
    if (c.cruz) {
        const double segundos = SegundosObjetivo(p.reaccionMs);
        objetivo = Formato("%g s: ", segundos) + (r.media < segundos ? "met" : "missed") +
                   Formato(", %g %%: ", kErroresObjetivo) +
                   (r.errores < kErroresObjetivo ? "met" : "missed");
    }
    std::printf(
        "%s %s %s %s %s %s %s %s\n", Relleno(c.nombre, 52).c_str(),
        Relleno(NombreDisposicion(d), 11).c_str(),
        Relleno(Formato("%.0f (sd %.0f)", p.reaccionMs, p.errorMs), 12).c_str(),
        Relleno(Formato("%.1f ± %.1f (%.1f–%.1f)", r.media, r.sd, r.menor, r.mayor), 27).c_str(),
        Relleno(Formato("%.1f %%", r.errores), 7).c_str(),
        Relleno(Formato("%.1f", r.total.equivocadas * r.porCien), 6).c_str(),
        Relleno(Formato("%.1f", r.total.abandonos * r.porCien), 8).c_str(), objetivo.c_str());
    std::fflush(stdout);
}

// The third round: the reaction time learnt from the person's closures
// where the profile keeps the default, and the shapes tried with it.
std::vector<Configuracion> TercerRonda() {
    auto forma = [](auto f) { return [f](double r) { return std::optional(f(r)); }; };
    std::vector<Configuracion> c;
    Configuracion cruz;
    cruz.tiempoReaccion = [](double) { return kTiempoReaccionDefecto; };
    cruz.nombre = "point: defaults, reaction learnt";
    c.push_back(cruz);
    // The shapes, with the reaction time set for the person.
    cruz.tiempoReaccion = [](double r) { return static_cast<int>(r); };
    cruz.nombre = "point: matched, run-in a reaction and 50 ms";
    cruz.forma = forma([](double r) {
        FormaCruz f = BarridoCruz::FormaParaReaccion(static_cast<int>(r));
        f.atras -= f.velocidadFina * 0.05;
        return f;
    });
    c.push_back(cruz);
    for (const double escala : {0.85, 1.2}) {
        cruz.nombre = "point: matched, first line x" + Formato("%g", escala);
        cruz.forma = forma([escala](double r) {
            FormaCruz f = BarridoCruz::FormaParaReaccion(static_cast<int>(r));
            const double margen = f.adelante * (escala - 1);
            f.velocidad *= escala;
            f.atras += margen;
            f.adelante += margen;
            return f;
        });
        c.push_back(cruz);
    }
    cruz.nombre = "point: matched, slow pass at 8 px per sd";
    cruz.forma = forma([](double r) {
        FormaCruz f = BarridoCruz::FormaParaReaccion(static_cast<int>(r));
        const double escala = 8.0 / 6.0;
        f.atras -= f.velocidadFina * (r + 100) / 1000 * (1 - escala);
        f.velocidadFina *= escala;
        return f;
    });
    c.push_back(cruz);
    cruz.nombre = "point: matched, no slow pass, first line at 10 px per sd";
    cruz.forma = forma([](double r) {
        FormaCruz f = BarridoCruz::FormaParaReaccion(static_cast<int>(r));
        f.fina = false;
        f.velocidad = 10 * 1000 / (r / 5);
        return f;
    });
    c.push_back(cruz);
    cruz.forma = {};
    // A reaction time taken a little long: what an estimate that errs
    // upwards costs (+100 at 400 ms would be the default, learnt).
    for (const int mas : {50, 75}) {
        cruz.nombre = "point: TiempoReaccion the reaction + " + std::to_string(mas);
        cruz.tiempoReaccion = [mas](double r) { return static_cast<int>(r) + mas; };
        c.push_back(cruz);
    }
    return c;
}

// The set-ups compared: the direction scan, point scanning as it was, and
// each way tried of making it faster.
std::vector<Configuracion> Configuraciones() {
    auto forma = [](auto f) { return [f](double r) { return std::optional(f(r)); }; };
    auto propio = [](double r) { return static_cast<int>(r); };
    auto unSegundo = [](const AjustesPerfil&, double) { return 1000; };
    std::vector<Configuracion> c;
    Configuracion direccion;
    direccion.cruz = false;
    direccion.habilitadas = 0xFFu;
    direccion.nombre = "direction scan, defaults (Paso 2)";
    c.push_back(direccion);
    direccion.nombre = "direction scan, Paso 10 + Aceleracion";
    direccion.paso = 10;
    direccion.aceleracion = true;
    c.push_back(direccion);
    // The first round's set-ups: the scan at 1 s going on from the click.
    Configuracion cruz;
    cruz.intervalo = unSegundo;
    cruz.volverACruz = false;
    cruz.nombre = "point: before (TiempoReaccion 0: 300 px/s, band)";
    cruz.tiempoReaccion = [](double) { return 0; };
    c.push_back(cruz);
    cruz.tiempoReaccion = {};
    cruz.nombre = "point: fine from the coarse run in a reaction";
    cruz.forma = forma([](double r) {
        FormaCruz f = BarridoCruz::FormaFija(300, true);
        f.atras = f.velocidad * r / 1000;
        f.adelante = 2 * kRadioObjetivo;
        return f;
    });
    c.push_back(cruz);
    cruz.nombre = "point: fine timed for the person, 300 px/s";
    cruz.forma = forma([](double r) {
        FormaCruz f = BarridoCruz::FormaParaReaccion(static_cast<int>(r));
        const double escala = 300 / f.velocidad;
        f.velocidad = 300;
        f.velocidadFina = 75;
        f.adelante *= escala;
        f.atras = 75 * (r + 100) / 1000 + f.adelante;
        return f;
    });
    c.push_back(cruz);
    cruz.forma = {};
    cruz.nombre = "point: speeds matched (TiempoReaccion = reaction)";
    cruz.tiempoReaccion = propio;
    c.push_back(cruz);
    cruz.nombre = "point: matched, lines from the pointer";
    cruz.forma = forma([](double r) {
        FormaCruz f = BarridoCruz::FormaParaReaccion(static_cast<int>(r));
        f.desdePuntero = true;
        return f;
    });
    c.push_back(cruz);
    cruz.forma = {};
    cruz.nombre = "point: matched, scan interval reaction / 0.65";
    cruz.intervalo = [](const AjustesPerfil&, double r) {
        return static_cast<int>(std::lround(r / 0.65));
    };
    c.push_back(cruz);
    cruz.intervalo = unSegundo;
    cruz.tiempoReaccion = {};
    for (const int fijo : {400, 700}) {
        cruz.nombre = "point: TiempoReaccion " + std::to_string(fijo) + " for everyone";
        cruz.tiempoReaccion = [fijo](double) { return fijo; };
        c.push_back(cruz);
    }
    cruz.nombre = "point: defaults of round 1 (TiempoReaccion " +
                  std::to_string(kTiempoReaccionDefecto) + ")";
    cruz.tiempoReaccion = [](double) { return kTiempoReaccionDefecto; };
    // As it was then: the shape of the default, with nothing learnt.
    cruz.forma =
        forma([](double) { return BarridoCruz::FormaParaReaccion(kTiempoReaccionDefecto); });
    c.push_back(cruz);
    cruz.forma = {};

    // The second round: the scan after an action, and its interval.
    cruz.tiempoReaccion = propio;
    cruz.nombre = "point: matched, back to place the pointer";
    cruz.volverACruz = true;
    c.push_back(cruz);
    cruz.nombre = "point: matched, interval for the reaction";
    cruz.volverACruz = false;
    cruz.intervalo = {};
    c.push_back(cruz);
    cruz.nombre = "point: matched, back + interval reaction + 2 sd";
    cruz.volverACruz = true;
    cruz.intervalo = [](const AjustesPerfil& e, double) {
        const int r = e.Alcance.TiempoReaccion;
        return std::max<int>(e.IntervaloDeBarrido, r + 2 * r / 5 + 100);
    };
    c.push_back(cruz);
    cruz.nombre = "point: matched, back + interval for the reaction";
    cruz.intervalo = {};
    c.push_back(cruz);
    // The slow pass, with the scan as kept: a band of 1.5 sd of the first
    // stop either side instead of 2.
    cruz.nombre = "point: matched, back + interval, band 1.5 sd";
    cruz.forma = forma([](double r) {
        FormaCruz f = BarridoCruz::FormaParaReaccion(static_cast<int>(r));
        const double quitar = 0.5 * f.adelante / 2;
        f.atras -= quitar;
        f.adelante -= quitar;
        return f;
    });
    c.push_back(cruz);
    // The slow pass from a stop taken back by the half poll it was seen late
    // on average (25 ms of the first line's run): the band as long, nearer.
    cruz.nombre = "point: matched, back + interval, band from the poll's lag";
    cruz.forma = forma([](double r) {
        FormaCruz f = BarridoCruz::FormaParaReaccion(static_cast<int>(r));
        const double retraso = f.velocidad * 0.025;
        f.atras -= retraso;
        f.adelante += retraso;
        return f;
    });
    c.push_back(cruz);
    cruz.forma = {};
    for (const int fijo : {500, 600, 700}) {
        cruz.nombre = "point: back + interval, TiempoReaccion " + std::to_string(fijo) +
                      (fijo == kTiempoReaccionDefecto ? " (defaults)" : "");
        cruz.tiempoReaccion = [fijo](double) { return fijo; };
        // The second round's engine learnt nothing: the default's shape and
        // interval all along.
        if (fijo == kTiempoReaccionDefecto) {
            cruz.forma = forma([fijo](double) { return BarridoCruz::FormaParaReaccion(fijo); });
            cruz.intervalo = [](const AjustesPerfil& e, double) {
                return IntervaloDeBarridoEfectivo(e);
            };
        }
        c.push_back(cruz);
        cruz.forma = {};
        cruz.intervalo = {};
    }
    for (const Configuracion& r : TercerRonda())
        c.push_back(r);
    return c;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const Argumentos a = Leer(argc, argv);
    const Persona& p = a.persona;
    const AjustesAlcance nuevo;
    std::printf("reach: %d seeds (%u to %u), each a session of %d targets of %g px on a circle "
                "of %g px radius around a monitor's centre; monitors of %d × %d, two side by "
                "side with two targets on one and the next two on the other\n",
                a.semillas, kPrimeraSemilla, kPrimeraSemilla + a.semillas - 1, kObjetivos,
                2 * kRadioObjetivo, kRadioCirculo, kAncho, kAlto);
    std::printf("user: looks every %d ms at the panel's picture, the line windows, the "
                "monitors' outlines and the pointer; timing sd %s; judges the pointer against "
                "the target's edge with sd %g px; takes the picture before the wanted one for "
                "it %g %% of the time\n",
                p.vistazoMs,
                a.errorFijo ? Formato("%g ms", p.errorMs).c_str()
                            : Formato("%g of the reaction time", kErrorPorReaccion).c_str(),
                p.percepcionPx, 100 * p.confusion);
    std::printf(
        "point scanning: VelocidadCruz %d, CruzFina %d, a new profile's TiempoReaccion "
        "%d; scan interval 1 s (the engine's lengthened for the reaction time in use), only click "
        "and place "
        "the pointer\n",
        nuevo.VelocidadCruz, nuevo.CruzFina ? 1 : 0, kTiempoReaccionDefecto);
    std::printf("monitors: one; two, choose: the monitor chosen first, then the lines on it; "
                "two, whole: the lines over both\n");
    std::printf("errors: targets clicked outside or not at all; wrong: closures taken on "
                "another position than meant, per 100 targets; gave up: sweeps or monitor "
                "choices that ended with no stop, per 100 targets\n");
    std::printf("%s %s %s %s %s %s %s %s\n", Relleno("set-up", 52).c_str(),
                Relleno("monitors", 11).c_str(), Relleno("reaction ms", 12).c_str(),
                Relleno("s per target ± sd (min–max)", 27).c_str(), Relleno("errors", 7).c_str(),
                Relleno("wrong", 6).c_str(), Relleno("gave up", 8).c_str(),
                "target: under 6.5 s at 400 ms, 9 s at 700 ms; under 8 % errors");
    std::fflush(stdout);
    struct Usuario {
        double reaccionMs;
        double errorMs;
    };
    std::vector<Usuario> usuarios;
    for (const double r : {400.0, 700.0})
        usuarios.push_back({r, a.errorFijo ? p.errorMs : kErrorPorReaccion * r});
    // The 700 ms user as the figures before had it.
    if (!a.errorFijo)
        usuarios.push_back({700, 80});
    for (const Configuracion& c : Configuraciones()) {
        if (c.nombre.find(a.solo) == std::string::npos)
            continue;
        for (const Usuario& u : usuarios) {
            Persona persona = p;
            persona.reaccionMs = u.reaccionMs;
            persona.errorMs = u.errorMs;
            for (const Disposicion d :
                 {Disposicion::Uno, Disposicion::DosEligiendo, Disposicion::DosEntera}) {
                // The direction scan and the earlier user only on one monitor.
                if (d != Disposicion::Uno &&
                    (!c.cruz || u.errorMs != kErrorPorReaccion * u.reaccionMs))
                    continue;
                Fila(c, persona, d, a.semillas);
            }
        }
    }
    return 0;
}
