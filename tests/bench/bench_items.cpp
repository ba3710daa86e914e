// Item scanning's reach benchmark: how long a simulated one-switch user takes
// to click the buttons of real windows by item scanning, beside point
// scanning on the same buttons.
//
// The controls come from the accessibility reader's own read of real
// windows (tests/bench/bench_items.sh starts them on a private desktop and
// reads each once with zvl_atspi_controls): one file a window, "control ROL
// X Y W H FIABLE NOMBRE" a line. Each session chooses the window's buttons
// in a random order (the seed's), every one once.
//
// Item scanning runs the engine's own BarridoElementos on a virtual clock,
// with the scan steps around it played as the engine plays them around the
// lines: "choose a control" is a scan position beside "click"; a closure on
// it starts the item scan over every control read (menus too); the control
// chosen puts the pointer on its centre and the scan on "click" for a whole
// interval; a click puts the scan back on "choose a control", its interval
// counted from the closure and again from its release; an item scan given
// up leaves the scan on "choose a control". The switch is polled every
// 50 ms, the outlines move on the 16 ms frame timer.
//
// Point scanning runs the program's engine (reach_simulation.h, the same
// run as bench_reach) on the same buttons in the same order.
//
// The simulated person (simulated_person.h) sees only the panel's picture,
// the outline where the engine draws it, and the pointer, every 25 ms. It
// waits for the outline that holds its target (a group's outline holds it
// when the target lies inside it), for "click" when it judges the pointer
// inside the target, else for "choose a control", and closes a reaction time
// and a timing error after it first saw it (after its last closure's
// release, as bench_reach's person does); 1 % of the times the outline or
// picture just before the wanted one shows it is taken for it. A closure
// that comes after the outline moved on is taken where the engine is.
//
//   bench_items [--quick] [seeds] NAME=FILE...   20 seeds (--quick: 5) a row
//   bench_items --tried ...                      every item-scanning set-up tried
//   ZVL_BENCH_SOLO=grace bench_items --tried ... only those whose name holds "grace"
//   ZVL_BENCH_TRAZA=1 bench_items 1 NAME=FILE   also prints every closure
#include "engine/item_scan.h"
#include "engine/reaction_learning.h"
#include "reach_simulation.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace zvl;
using simulado::Persona;
using simulado::Resumen;
using simulado::Resumir;
using simulado::Sesion;

namespace {

constexpr unsigned kPrimeraSemilla = 1234;
constexpr long kLimiteObjetivoMs = 120000;
constexpr int kSondeoMs = 50;
constexpr int kFotogramaMs = 16;
// The scan positions of the panel as the person tells them apart.
constexpr int kClic = 5;
constexpr int kElegirControl = 10;
// What a closure on an outline is noted as: this plus the group's number,
// or the control's index.
constexpr int kGrupo = 1000;
constexpr int kControl = 2000;

// The targets: under 4 s per control with under 5 % errors.
constexpr double kSegundosObjetivo = 4;
constexpr double kErroresObjetivo = 5;

struct Ventana {
    std::string nombre;
    std::vector<Control> controles; // as read, id = index
    std::vector<int> botones;       // the targets: indices of the buttons
};

std::optional<Ventana> LeerVentana(const std::string& nombre, const char* archivo) {
    QFile f(QString::fromLocal8Bit(archivo));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    Ventana v{nombre, {}, {}};
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QStringList partes = in.readLine().split(QLatin1Char(' '));
        if (partes.size() < 8 || partes[0] != QLatin1String("control"))
            continue;
        Control c;
        c.nombre = partes.mid(7).join(QLatin1Char(' '));
        c.rol = partes[1] == QLatin1String("boton") ? RolControl::Boton : RolControl::Menu;
        c.rect = QRect(partes[2].toInt(), partes[3].toInt(), partes[4].toInt(), partes[5].toInt());
        c.posicionFiable = partes[6] == QLatin1String("si");
        c.id = static_cast<int>(v.controles.size());
        if (partes[1] == QLatin1String("boton"))
            v.botones.push_back(c.id);
        v.controles.push_back(c);
    }
    return v;
}

bool Traza() {
    return std::getenv("ZVL_BENCH_TRAZA") != nullptr;
}

QPoint Centro(const QRect& r) {
    return {r.left() + r.width() / 2, r.top() + r.height() / 2};
}

// One look at the screen while item scanning.
struct VistaElementos {
    int imagen = kElegirControl;
    std::optional<QRect> contorno;
    QPoint puntero;
    // What the outline shown is, and what the one after it will be, as the
    // person who has watched the scan knows them (its learnt order).
    int queEs = -1;
    std::optional<QRect> siguiente;
    int queEsSiguiente = -1;
};

// The simulated person at item scanning: it is given only what it sees and
// drives only its hand.
class PersonaElementos {
  public:
    PersonaElementos(const Persona& p, unsigned semilla)
        : p_(p), azar_(semilla), error_(0, p.errorMs), juicio_(0, p.percepcionPx) {}

    void NuevoObjetivo(const QRect& objetivo) {
        objetivo_ = objetivo;
        juzgado_.reset();
        situacion_.reset();
        cierre_.reset();
    }
    bool Cerrado() const { return cerrado_; }
    int Intencion() const { return intencion_; }

    void Actuar(double t) {
        if (!cerrado_ && cierre_ && t >= cierre_->en) {
            cerrado_ = true;
            intencion_ = cierre_->intencion;
            cierre_.reset();
            situacion_.reset();
            abrirEn_ = t + p_.sostenerMs;
            if (Traza())
                std::printf("  t=%.0f close for %d\n", t, intencion_);
        } else if (cerrado_ && t >= abrirEn_) {
            cerrado_ = false;
            situacion_.reset();
        }
    }

    void Ver(const VistaElementos& v, double t) {
        if (cerrado_ || cierre_)
            return;
        const Situacion s{v.imagen, v.contorno, v.puntero};
        if (situacion_ && *situacion_ == s)
            return;
        situacion_ = s;
        if (v.contorno) {
            if (Contiene(*v.contorno))
                Planear(t, v.queEs);
            else if (v.siguiente && Contiene(*v.siguiente) && Confunde())
                Planear(t, v.queEsSiguiente);
            return;
        }
        const int quiero = Dentro(v.puntero) ? kClic : kElegirControl;
        if (v.imagen == quiero)
            Planear(t, quiero);
        else if (Confunde()) // with two positions, the other is the one before
            Planear(t, quiero);
    }

  private:
    struct Situacion {
        int imagen;
        std::optional<QRect> contorno;
        QPoint puntero;
        friend bool operator==(const Situacion&, const Situacion&) = default;
    };

    bool Contiene(const QRect& contorno) const { return contorno.contains(objetivo_); }
    bool Confunde() { return std::bernoulli_distribution(p_.confusion)(azar_); }
    // The pointer judged against the target's edge, once per place.
    bool Dentro(QPoint puntero) {
        if (!juzgado_ || *juzgado_ != puntero) {
            juzgado_ = puntero;
            dentro_ = simulado::FueraDe(objetivo_, puntero.x(), puntero.y()) + juicio_(azar_) <= 0;
        }
        return dentro_;
    }
    void Planear(double visto, int intencion) {
        cierre_ = simulado::Cierre{visto + std::max(p_.minimoMs, p_.reaccionMs + error_(azar_)),
                                   intencion};
    }

    Persona p_;
    std::mt19937 azar_;
    std::normal_distribution<double> error_;
    std::normal_distribution<double> juicio_;
    QRect objetivo_;
    std::optional<QPoint> juzgado_;
    bool dentro_ = false;
    std::optional<Situacion> situacion_;
    std::optional<simulado::Cierre> cierre_;
    bool cerrado_ = false;
    int intencion_ = -1;
    double abrirEn_ = 0;
};

// The main scan's interval: the engine's own for a profile of 1 s with point
// scanning and the given TiempoReaccion.
int IntervaloPrincipal(int tiempoReaccion) {
    AjustesPerfil a;
    a.IntervaloDeBarrido = 1000;
    a.Alcance.Cruz = true;
    a.Alcance.TiempoReaccion = tiempoReaccion;
    return IntervaloDeBarridoEfectivo(a);
}

// An item-scanning set-up: the engine's rhythm for a person of the given
// reaction time.
struct Montaje {
    std::string nombre;
    std::function<BarridoElementos::Ritmo(double reaccionMs)> ritmo;
    // Whether the engine learns the reaction time from the closures on the
    // scan, as it does while the profile keeps the default.
    bool aprende = false;
};

// Item scanning on a virtual clock, one millisecond a step.
class SimulacionElementos {
  public:
    SimulacionElementos(const Ventana& v, const BarridoElementos::Ritmo& ritmo, const Persona& p,
                        unsigned semilla, int intervaloMs, bool aprende)
        : ventana_(v), ritmo_(ritmo), persona_(p, semilla), intervalo_(intervaloMs),
          aprende_(aprende), vistazo_(p.vistazoMs),
          faseVistazo_(static_cast<long>(semilla % static_cast<unsigned>(p.vistazoMs))) {
        proximoPaso_ = intervalo_;
    }

    void Objetivo(const QRect& objetivo, Sesion& s) {
        sesion_ = &s;
        clic_.reset();
        persona_.NuevoObjetivo(objetivo);
        const long inicio = t_;
        while (!clic_ && t_ - inicio <= kLimiteObjetivoMs)
            Avanzar();
        const long fin = t_;
        while (persona_.Cerrado())
            Avanzar();
        const bool acierto = clic_ && objetivo.contains(*clic_);
        s.segundos += static_cast<double>(fin - inicio) / 1000.0;
        ++s.objetivos;
        if (!acierto)
            ++s.fallidos;
        if (Traza())
            std::printf("target %d,%d %dx%d: %.1f s%s\n", objetivo.x(), objetivo.y(),
                        objetivo.width(), objetivo.height(),
                        static_cast<double>(fin - inicio) / 1000.0, acierto ? "" : " MISSED");
    }

  private:
    void Avanzar() {
        ++t_;
        const double t = static_cast<double>(t_);
        persona_.Actuar(t);
        if (t_ % kFotogramaMs == 0 && barrido_.Activo() &&
            barrido_.Tick(t) == BarridoElementos::Resultado::Abandonado) {
            ++sesion_->abandonos;
            proximoPaso_ = t_ + intervalo_;
        }
        if (t_ % kSondeoMs == 0)
            Sondear();
        if (!barrido_.Activo() && t_ >= proximoPaso_) {
            luz_ = luz_ == kClic ? kElegirControl : kClic;
            proximoPaso_ += intervalo_;
            aprendizaje_.Mostrado(t);
        }
        if (t_ % vistazo_ == faseVistazo_)
            persona_.Ver(Mirar(), t);
    }

    void Sondear() {
        const bool nueva = persona_.Cerrado() && !manoAntes_;
        const bool soltada = !persona_.Cerrado() && manoAntes_;
        manoAntes_ = persona_.Cerrado();
        if (soltada)
            aprendizaje_.Soltado(static_cast<double>(t_));
        if (soltada && esperaSoltar_) {
            esperaSoltar_ = false;
            proximoPaso_ = t_ + intervalo_;
        }
        if (!nueva)
            return;
        const double t = static_cast<double>(t_);
        int sobre = luz_;
        if (barrido_.Activo()) {
            const BarridoElementos::Resultado r = barrido_.Cierre(t);
            if (r == BarridoElementos::Resultado::Elegido) {
                const auto& grupo = barrido_.Grupos()[static_cast<size_t>(barrido_.Grupo())];
                // A group of one is chosen by the closure meant for the group.
                const bool solo = grupo.size() == 1 && persona_.Intencion() < kControl;
                sobre = solo ? kGrupo + barrido_.Grupo() : kControl + barrido_.Elegido().id;
            } else if (barrido_.NivelActual() == BarridoElementos::Nivel::Controles) {
                sobre = kGrupo + barrido_.Grupo();
            }
            if (r == BarridoElementos::Resultado::Elegido) {
                puntero_ = Centro(barrido_.Elegido().rect);
                luz_ = kClic;
                proximoPaso_ = t_ + intervalo_;
                aprendizaje_.Mostrado(t);
            } else if (r == BarridoElementos::Resultado::Abandonado) {
                ++sesion_->abandonos;
                proximoPaso_ = t_ + intervalo_;
            }
        } else if (luz_ == kClic) {
            Aprender(t);
            clic_ = puntero_;
            luz_ = kElegirControl;
            proximoPaso_ = t_ + intervalo_;
            esperaSoltar_ = true;
            aprendizaje_.Mostrado(t);
        } else {
            Aprender(t);
            barrido_.Empezar(ventana_.controles, ritmo_, t);
        }
        if (sobre != persona_.Intencion())
            ++sesion_->equivocadas;
        if (Traza())
            std::printf("  t=%ld engine takes closure on %d (meant %d)\n", t_, sobre,
                        persona_.Intencion());
    }

    // A closure on the scan, as the engine learns from it: the scan and the
    // outlines are then paced for the reaction time learnt.
    void Aprender(double t) {
        if (!aprende_ || !aprendizaje_.Cierre(t, static_cast<double>(intervalo_)))
            return;
        const int reaccion = aprendizaje_.EnUso(kTiempoReaccionDefecto);
        intervalo_ = IntervaloPrincipal(reaccion);
        ritmo_ = BarridoElementos::RitmoParaReaccion(reaccion, 1000);
    }

    VistaElementos Mirar() const {
        VistaElementos v;
        v.imagen = luz_;
        v.puntero = puntero_;
        if (!barrido_.Activo())
            return v;
        const std::vector<QRect> contornos = barrido_.Contornos();
        if (contornos.empty())
            return v;
        v.contorno = contornos.front();
        const auto& grupos = barrido_.Grupos();
        const int g = barrido_.Grupo();
        if (barrido_.NivelActual() == BarridoElementos::Nivel::Grupos) {
            v.queEs = kGrupo + g;
            const int sigue = (g + 1) % static_cast<int>(grupos.size());
            v.siguiente = RectDe(grupos[static_cast<size_t>(sigue)]);
            v.queEsSiguiente = kGrupo + sigue;
        } else {
            const auto& grupo = grupos[static_cast<size_t>(g)];
            const int c = barrido_.ControlDelGrupo();
            const int sigue = grupo[static_cast<size_t>(c + 1) % grupo.size()];
            v.queEs = kControl + grupo[static_cast<size_t>(c)];
            v.siguiente = ventana_.controles[static_cast<size_t>(sigue)].rect;
            v.queEsSiguiente = kControl + sigue;
        }
        return v;
    }

    QRect RectDe(const std::vector<int>& grupo) const {
        QRect r;
        for (int i : grupo)
            r = r.united(ventana_.controles[static_cast<size_t>(i)].rect);
        return r;
    }

    const Ventana& ventana_;
    BarridoElementos::Ritmo ritmo_;
    PersonaElementos persona_;
    BarridoElementos barrido_;
    long intervalo_;
    bool aprende_;
    AprendizajeReaccion aprendizaje_;
    long vistazo_;
    long faseVistazo_;
    long t_ = 0;
    long proximoPaso_ = 0;
    int luz_ = kElegirControl;
    bool manoAntes_ = false;
    bool esperaSoltar_ = false;
    QPoint puntero_{simulado::kAncho / 2, simulado::kAlto / 2};
    std::optional<QPoint> clic_;
    Sesion* sesion_ = nullptr;
};

// The window's buttons in the seed's order.
std::vector<int> Orden(const Ventana& v, unsigned semilla) {
    std::vector<int> orden = v.botones;
    std::mt19937 azar(semilla);
    std::shuffle(orden.begin(), orden.end(), azar);
    return orden;
}

Sesion SesionElementos(const Ventana& v, const Montaje& m, const Persona& p, unsigned semilla) {
    Sesion s;
    SimulacionElementos sim(v, m.ritmo(p.reaccionMs), p, semilla,
                            IntervaloPrincipal(kTiempoReaccionDefecto), m.aprende);
    for (int i : Orden(v, semilla))
        sim.Objetivo(v.controles[static_cast<size_t>(i)].rect, s);
    return s;
}

Sesion SesionCruz(const Ventana& v, const simulado::Configuracion& c, const Persona& p,
                  unsigned semilla) {
    Sesion s;
    simulado::Simulacion sim(c, p, simulado::Disposicion::Uno, semilla);
    for (int i : Orden(v, semilla)) {
        const QRect& r = v.controles[static_cast<size_t>(i)].rect;
        const QPoint centro = Centro(r);
        sim.Objetivo(centro.x(), centro.y(), s, r);
    }
    return s;
}

std::string Formato(const char* formato, double a, double b = 0) {
    char texto[64];
    std::snprintf(texto, sizeof texto, formato, a, b);
    return texto;
}

std::string Relleno(const std::string& texto, int ancho) {
    const auto caracteres =
        std::count_if(texto.begin(), texto.end(), [](char c) { return (c & 0xC0) != 0x80; });
    return texto +
           std::string(static_cast<std::size_t>(std::max<long>(0, ancho - caracteres)), ' ');
}

void Fila(const std::string& ventana, const std::string& metodo,
          const std::function<Sesion(unsigned)>& sesion, int semillas) {
    const Resumen r = Resumir(sesion, kPrimeraSemilla, semillas);
    const std::string objetivo = std::string(r.media < kSegundosObjetivo ? "met" : "missed") +
                                 ", " + (r.errores < kErroresObjetivo ? "met" : "missed");
    std::printf("%s %s %s %s %s %s %s\n", Relleno(ventana, 8).c_str(), Relleno(metodo, 62).c_str(),
                Relleno(Formato("%.1f ± %.1f", r.media, r.sd), 12).c_str(),
                Relleno(Formato("%.1f %%", r.errores), 7).c_str(),
                Relleno(Formato("%.1f", r.total.equivocadas * r.porCien), 6).c_str(),
                Relleno(Formato("%.1f", r.total.abandonos * r.porCien), 8).c_str(),
                objetivo.c_str());
    std::fflush(stdout);
}

// An item-scanning rhythm: interval and grace for the profile's
// TiempoReaccion `r`, and the group's size and passes.
BarridoElementos::Ritmo Ritmo(int intervalo, int gracia, int porGrupo = BarridoElementos::kPorGrupo,
                              int pasadasEnGrupo = BarridoElementos::kPasadasMaximas) {
    BarridoElementos::Ritmo ritmo;
    ritmo.intervaloMs = intervalo;
    ritmo.graciaMs = gracia;
    ritmo.porGrupo = porGrupo;
    ritmo.pasadasEnGrupo = pasadasEnGrupo;
    return ritmo;
}

// The item-scanning set-ups tried; the first is the engine as it is kept.
std::vector<Montaje> Montajes(bool todos) {
    std::vector<Montaje> m;
    const auto porReaccion = [](int partes, int pasadas, std::optional<int> perfil = {}) {
        return [=](double r) {
            BarridoElementos::Ritmo ritmo = BarridoElementos::RitmoParaReaccion(
                perfil.value_or(static_cast<int>(r)), 1000, partes);
            ritmo.pasadasEnGrupo = pasadas;
            return ritmo;
        };
    };
    m.push_back({"items: kept, TiempoReaccion = the person's", porReaccion(11, 1)});
    m.push_back({"items: kept, defaults (TiempoReaccion 500, learnt)",
                 porReaccion(11, 1, kTiempoReaccionDefecto), true});
    m.push_back({"items: kept, defaults (TiempoReaccion 500, not learnt)",
                 porReaccion(11, 1, kTiempoReaccionDefecto)});
    m.push_back({"items: before (1 s, no grace)", [](double) { return Ritmo(1000, 0); }});
    if (!todos)
        return m;
    const auto fijo = [](int i, int g, int n = BarridoElementos::kPorGrupo, int p = 3) {
        return [=](double) { return Ritmo(i, g, n, p); };
    };
    for (int i : {740, 660, 580})
        m.push_back({"items: " + std::to_string(i) + " ms, no grace", fijo(i, 0)});
    for (auto [i, g] : {std::pair{600, 150},
                        {500, 200},
                        {450, 225},
                        {400, 250},
                        {350, 275},
                        {300, 300},
                        {500, 250},
                        {500, 150}})
        m.push_back(
            {"items: " + std::to_string(i) + " ms, grace " + std::to_string(g), fijo(i, g)});
    for (int n : {4, 6, 12})
        m.push_back(
            {"items: 450 ms, grace 225, groups of " + std::to_string(n), fijo(450, 225, n)});
    m.push_back({"items: 450 ms, grace 225, one pass in a group", fijo(450, 225, 8, 1)});
    m.push_back({"items: 1 s, no grace, one pass in a group", fijo(1000, 0, 8, 1)});
    for (int partes : {9, 10, 11, 12, 13})
        for (int pasadas : {1, 3})
            m.push_back({"items: reaction × " + std::to_string(partes) + "/10, grace centred, " +
                             std::to_string(pasadas) + (pasadas == 1 ? " pass" : " passes") +
                             " in a group",
                         porReaccion(partes, pasadas)});
    for (int partes : {10, 11, 12})
        m.push_back({"items: defaults (500), × " + std::to_string(partes) + "/10, one pass",
                     porReaccion(partes, 1, kTiempoReaccionDefecto)});
    if (const char* solo = std::getenv("ZVL_BENCH_SOLO"))
        std::erase_if(m,
                      [&](const Montaje& x) { return x.nombre.find(solo) == std::string::npos; });
    return m;
}

std::vector<simulado::Configuracion> Cruces() {
    simulado::Configuracion defecto;
    defecto.nombre = "point: defaults (TiempoReaccion 500)";
    simulado::Configuracion propio = defecto;
    propio.nombre = "point: TiempoReaccion = the person's";
    propio.tiempoReaccion = [](double r) { return static_cast<int>(r); };
    return {defecto, propio};
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    int semillas = 20;
    bool todos = false;
    std::vector<Ventana> ventanas;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--quick") == 0)
            semillas = 5;
        else if (std::strcmp(arg, "--tried") == 0)
            todos = true;
        else if (const char* igual = std::strchr(arg, '=')) {
            const std::string nombre(arg, igual);
            std::optional<Ventana> v = LeerVentana(nombre, igual + 1);
            if (!v || v->botones.empty()) {
                std::fprintf(stderr, "bench_items: no buttons read from %s\n", igual + 1);
                return 2;
            }
            ventanas.push_back(std::move(*v));
        } else
            semillas = std::max(1, std::atoi(arg));
    }
    if (ventanas.empty()) {
        std::fprintf(stderr, "usage: bench_items [--quick] [--tried] [seeds] NAME=FILE...\n");
        return 2;
    }
    const Persona p;
    std::printf("items: %d seeds (%u to %u), each a session choosing every button of the window "
                "once in the seed's order\n",
                semillas, kPrimeraSemilla, kPrimeraSemilla + semillas - 1);
    for (const Ventana& v : ventanas)
        std::printf("window %s: %zu controls read, %zu of them buttons; item groups %zu\n",
                    v.nombre.c_str(), v.controles.size(), v.botones.size(),
                    BarridoElementos::Agrupar(v.controles).size());
    std::printf("user: reaction %g ms, timing sd %g ms, looks every %d ms, holds %g ms, takes the "
                "outline or picture before the wanted one for it %g %% of the time\n",
                p.reaccionMs, p.errorMs, p.vistazoMs, p.sostenerMs, 100 * p.confusion);
    std::printf("errors: targets clicked outside or not at all; wrong: closures taken on another "
                "place than meant, per 100 targets; gave up: item scans or sweeps that ended with "
                "no choice, per 100 targets\n");
    std::printf("%s %s %s %s %s %s %s\n", Relleno("window", 8).c_str(),
                Relleno("method", 62).c_str(), Relleno("s ± sd", 12).c_str(),
                Relleno("errors", 7).c_str(), Relleno("wrong", 6).c_str(),
                Relleno("gave up", 8).c_str(), "target: under 4 s, under 5 % errors");
    std::fflush(stdout);
    for (const Ventana& v : ventanas) {
        for (const Montaje& m : Montajes(todos))
            Fila(
                v.nombre, m.nombre,
                [&](unsigned semilla) { return SesionElementos(v, m, p, semilla); }, semillas);
        for (const simulado::Configuracion& c : Cruces())
            Fila(
                v.nombre, c.nombre, [&](unsigned semilla) { return SesionCruz(v, c, p, semilla); },
                semillas);
    }
    return 0;
}
