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
#include "engine/arrow_panel.h"
#include "engine/crosshair_lines.h"
#include "engine/motor.h"
#include "engine/scan.h"
#include "settings/state.h"
#include "simulated_person.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace zvl;
using simulado::Cierre;
using simulado::kLinea;
using simulado::kNunca;
using simulado::Persona;

namespace {

constexpr int kAncho = 1280;
constexpr int kAlto = 1024;
constexpr double kRadioCirculo = 300;
constexpr double kRadioObjetivo = 16;
constexpr int kObjetivos = 16;
constexpr unsigned kPrimeraSemilla = 1234;
// A target with no click after this long counts as missed.
constexpr long kLimiteObjetivoMs = 120000;
class PunteroSimulado final : public Puntero {
  public:
    Punto posicion{kAncho / 2, kAlto / 2};
    std::optional<Punto> clic; // where the last left press landed
    bool LeerPosicion(Punto& p) override {
        p = posicion;
        return true;
    }
    bool PonerPosicion(Punto p) override {
        posicion = p;
        return true;
    }
    bool MoverRelativo(std::int32_t dx, std::int32_t dy) override {
        posicion.x += dx;
        posicion.y += dy;
        return true;
    }
    bool EnviarBoton(Boton boton, bool abajo) override {
        if (boton == Boton::Izquierdo && abajo)
            clic = posicion;
        return true;
    }
    void Ceder() override {}
    void SoltarRetenidos() override {}
};

class ContactoSimulado final : public FuenteSwitch {
  public:
    bool cerrado = false;
    int Switches() const override { return 1; }
    int SwitchElegido() const override { return 1; }
    bool Leer(int, bool& c) override {
        c = cerrado;
        return true;
    }
    bool Alimentar(int) override { return true; }
    void Abrir() override {}
    void Cerrar() override {}
};

// The arrow panel as the program's own behaves towards the engine: told to
// show, it shows the picture of the scan position of that moment; loading
// runs the skip pass and shows. `imagen` is what is on the screen.
class PanelVisto final : public PanelFlechas {
  public:
    explicit PanelVisto(Estado& e) : e_(e) {}
    int imagen = 0;
    bool Cargado() const override { return cargado_; }
    void MostrarLuz() override { imagen = e_.Luz; }
    void OcultarArrastre() override {
        arrastre_ = false;
        if (cargado_)
            return;
        cargado_ = true;
        AjustarLuz(e_);
        MostrarLuz();
    }
    bool ArrastreVisible() const override { return arrastre_; }
    void PonerArrastreVisible(bool v) override { arrastre_ = v; }

  private:
    Estado& e_;
    bool cargado_ = false;
    bool arrastre_ = false;
};

// The two line windows where the program puts them: 5 pixels wide, the
// middle pixel on the line's place; none while hidden.
class LineasVistas final : public LineasCruz {
  public:
    static constexpr int kGrosor = 5;
    std::optional<QRect> vertical;
    std::optional<QRect> horizontal;
    QRect pantalla;
    // What the lines sweep: the monitor chosen, or the whole layout.
    QRect barrida{0, 0, kAncho, kAlto};
    QRect PantallaDe(std::optional<Punto>) const override { return barrida; }
    void Mostrar(const QRect& p, std::optional<int> x, std::optional<int> y) override {
        const int mitad = kGrosor / 2;
        pantalla = p;
        vertical.reset();
        horizontal.reset();
        if (x)
            vertical = QRect(*x - mitad, p.top(), kGrosor, p.height());
        if (y)
            horizontal = QRect(p.left(), *y - mitad, p.width(), kGrosor);
    }
    void Ocultar() override {
        vertical.reset();
        horizontal.reset();
    }
};

// One look at the screen.
struct Vista {
    int imagen = 0;
    std::optional<int> lineaV; // the middle pixel of a line window
    std::optional<int> lineaH;
    simulado::Zona zona;         // the monitor the lines are drawn on
    std::optional<int> contorno; // the monitor outlined, while one is chosen
    Punto puntero;
};

// What a closure meant for an outlined monitor is noted as: this plus the
// monitor's number.
constexpr int kContorno = 100;

bool EsMovimiento(int posicion) {
    return posicion >= 1 && posicion <= 4;
}

// The simulated person. It is given only what it sees (Ver) and drives only
// the contact (Actuar).
class Usuario {
  public:
    // `ciclo`: the pictures the scan shows in turn, as the user has learnt
    // them by watching.
    Usuario(const Persona& p, bool cruz, std::vector<int> ciclo, unsigned semilla)
        : p_(p), cruz_(cruz), ciclo_(std::move(ciclo)), azar_(semilla), error_(0, p.errorMs),
          juicio_(0, p.percepcionPx), seguidor_(p, Traza() ? stdout : nullptr) {}

    // `monitor`: the monitor that holds the target, as the person sees.
    void NuevoObjetivo(double ox, double oy, int monitor) {
        ox_ = ox;
        oy_ = oy;
        monitor_ = monitor;
        juzgado_.reset();
        situacion_.reset();
        // A plan made for the last target is dropped when the next one shows.
        if (cierre_ && !EsMovimiento(cierre_->intencion))
            cierre_.reset();
    }

    // The closure now held or last made: what the user meant it for.
    int Intencion() const { return intencion_; }
    bool Cerrado() const { return cerrado_; }

    void Actuar(double t, ContactoSimulado& contacto) {
        if (!cerrado_ && cierre_ && t >= cierre_->en) {
            cerrado_ = true;
            contacto.cerrado = true;
            intencion_ = cierre_->intencion;
            cierre_.reset();
            situacion_.reset();
            recorrido_.clear();
            if (EsMovimiento(intencion_)) {
                abrirEn_ = soltarPrevisto_;
            } else {
                abrirEn_ = t + p_.sostenerMs;
                // What shows after a stop belongs to the next line or pass.
                if (intencion_ == kLinea)
                    seguidor_.Parado();
            }
            if (Traza())
                std::printf("  t=%.0f close for %d\n", t, intencion_);
        } else if (cerrado_ && t >= abrirEn_) {
            cerrado_ = false;
            contacto.cerrado = false;
            if (EsMovimiento(intencion_))
                RecordarVelocidad();
            situacion_.reset();
            if (Traza())
                std::printf("  t=%.0f open\n", t);
        }
    }

    void Ver(const Vista& v, double t) {
        const bool lineas = v.lineaV || v.lineaH;
        if (!lineas)
            seguidor_.SinLineas();
        if (cerrado_) {
            VerSosteniendo(v, t);
            if (lineas)
                SeguirLinea(v, t);
            return;
        }
        if (lineas) {
            SeguirLinea(v, t);
            return;
        }
        // A stop still to come for lines that went away is held back when
        // seen in time.
        if (cierre_ && cierre_->intencion == kLinea && cierre_->en - t >= p_.reaccionMs)
            cierre_.reset();
        if (cierre_)
            return; // already on its way
        // While the monitors are outlined in turn, the one that holds the
        // target is wanted, as a picture is.
        const int quiero = v.contorno ? kContorno + monitor_ : Quiero(v.puntero);
        const int imagen = v.contorno ? kContorno + *v.contorno : v.imagen;
        const Situacion s{imagen, quiero, v.puntero};
        if (!situacion_ || !(s == *situacion_)) {
            situacion_ = s;
            visto_ = t;
            decidido_ = false;
        }
        if (decidido_)
            return;
        decidido_ = true;
        if (imagen == quiero ||
            (imagen == Anterior(quiero) && std::bernoulli_distribution(p_.confusion)(azar_)))
            Planear(visto_ + Retraso(), quiero, v.puntero);
    }

  private:
    struct Situacion {
        int imagen;
        int quiero;
        Punto puntero;
        friend bool operator==(const Situacion&, const Situacion&) = default;
    };
    struct Muestra {
        double t;
        int lugar;
    };

    static bool Traza() { return std::getenv("ZVL_BENCH_TRAZA") != nullptr; }
    double Error() { return error_(azar_); }
    double Retraso() { return std::max(p_.minimoMs, p_.reaccionMs + Error()); }

    // The picture the scan shows before `imagen`.
    int Anterior(int imagen) const {
        const auto i = std::find(ciclo_.begin(), ciclo_.end(), imagen);
        if (i == ciclo_.end())
            return -1;
        return i == ciclo_.begin() ? ciclo_.back() : *(i - 1);
    }

    // What the user wants from the scan, judging the pointer by eye.
    int Quiero(Punto puntero) {
        if (!juzgado_ || !(*juzgado_ == puntero)) {
            juzgado_ = puntero;
            dentro_ =
                std::hypot(puntero.x - ox_, puntero.y - oy_) + juicio_(azar_) <= kRadioObjetivo;
        }
        if (dentro_)
            return 5;
        if (cruz_)
            return kPosicionCruz;
        const double dx = ox_ - puntero.x;
        const double dy = oy_ - puntero.y;
        if (std::abs(dx) >= std::abs(dy))
            return dx > 0 ? 2 : 4;
        return dy > 0 ? 3 : 1;
    }

    // How far the pointer still has to go for a move, along its direction.
    double Falta(int direccion, Punto puntero) const {
        switch (direccion) {
        case 1:
            return puntero.y - oy_;
        case 2:
            return ox_ - puntero.x;
        case 3:
            return oy_ - puntero.y;
        default:
            return puntero.x - ox_;
        }
    }
    static int Coordenada(int direccion, Punto puntero) {
        return direccion == 2 || direccion == 4 ? puntero.x : puntero.y;
    }

    void Planear(double en, int intencion, Punto puntero) {
        cierre_ = Cierre{en, intencion};
        if (!EsMovimiento(intencion))
            return;
        // A move's release: from the speed seen at the start of earlier
        // moves until this one's own speed is seen.
        errorSoltar_ = Error();
        soltarPrevisto_ =
            velocidadInicial_ > 0
                ? en + std::max(0.0, Falta(intencion, puntero)) / velocidadInicial_ + errorSoltar_
                : kNunca;
    }

    // Holding: a move is released when the user judges the pointer there; a
    // closure that moves the wrong way is released once seen.
    void VerSosteniendo(const Vista& v, double t) {
        if (!EsMovimiento(intencion_))
            return;
        const double reaccion = std::max(p_.minimoMs, p_.reaccionMs + errorSoltar_);
        if (v.lineaV || v.lineaH || v.imagen != intencion_) {
            abrirEn_ = std::min(abrirEn_, t + reaccion);
            return;
        }
        const int lugar = Coordenada(intencion_, v.puntero);
        recorrido_.push_back({t, lugar});
        const double falta = Falta(intencion_, v.puntero);
        if (falta <= 0) {
            abrirEn_ = std::min(abrirEn_, t + reaccion);
            return;
        }
        const std::optional<double> velocidad = VelocidadReciente(intencion_);
        if (!velocidad)
            return;
        const double llegada = t + falta / *velocidad;
        if (llegada - t >= p_.reaccionMs)
            abrirEn_ = llegada + errorSoltar_;
        else if (abrirEn_ == kNunca)
            abrirEn_ = t + reaccion; // too close to time it: as soon as it can
    }

    // Pixels per millisecond along the move, from the last 200 ms seen.
    std::optional<double> VelocidadReciente(int direccion) const {
        const Muestra& ultima = recorrido_.back();
        for (const Muestra& m : recorrido_) {
            if (ultima.t - m.t > 200)
                continue;
            if (ultima.t - m.t < 100)
                break;
            const int signo = direccion == 2 || direccion == 3 ? 1 : -1;
            const double v = signo * (ultima.lugar - m.lugar) / (ultima.t - m.t);
            if (v > 0)
                return v;
            break;
        }
        return std::nullopt;
    }

    // The speed at the start of the move just ended, for timing the next.
    void RecordarVelocidad() {
        if (recorrido_.size() < 2)
            return;
        const int signo = intencion_ == 2 || intencion_ == 3 ? 1 : -1;
        const Muestra& a = recorrido_.front();
        auto b = std::find_if(recorrido_.begin(), recorrido_.end(),
                              [&](const Muestra& m) { return m.t - a.t >= 300; });
        if (b == recorrido_.end())
            return;
        const double v = signo * (b->lugar - a.lugar) / (b->t - a.t);
        if (v > 0)
            velocidadInicial_ = v;
    }

    void SeguirLinea(const Vista& v, double t) {
        seguidor_.Ver(v.lineaV, v.lineaH, v.zona, ox_, oy_, t, cerrado_, cierre_,
                      [this] { return Error(); });
    }

    Persona p_;
    bool cruz_;
    std::vector<int> ciclo_;
    std::mt19937 azar_;
    std::normal_distribution<double> error_;
    std::normal_distribution<double> juicio_;
    double ox_ = 0;
    double oy_ = 0;
    int monitor_ = 0;

    std::optional<Punto> juzgado_;
    bool dentro_ = false;
    std::optional<Situacion> situacion_;
    double visto_ = 0;
    bool decidido_ = false;

    std::optional<Cierre> cierre_;
    bool cerrado_ = false;
    int intencion_ = -1;
    double abrirEn_ = 0;
    double soltarPrevisto_ = kNunca;
    double errorSoltar_ = 0;
    std::deque<Muestra> recorrido_;
    double velocidadInicial_ = 0;

    simulado::SeguidorDeLinea seguidor_;
};

struct Configuracion {
    std::string nombre;
    int paso = 2;
    bool aceleracion = false;
    bool cruz = true;
    unsigned habilitadas = 1u << 4; // bit p-1: scan position p; click only
    // The lines' shape tried for a person of the given reaction (ms) in
    // place of the one the settings give; none: the settings' own.
    std::function<std::optional<FormaCruz>(double)> forma;
    // The profile's TiempoReaccion for a person of the given reaction;
    // none: a new profile's.
    std::function<int(double)> tiempoReaccion;
    // The scan interval the timer runs at, for a person of the given
    // reaction (ms); none: the engine's own timer's (the profile's 1 s,
    // lengthened for the reaction time in use, which it may learn).
    std::function<int(const Estado&, double)> intervalo;
    // After a click-type action the engine puts the scan back on "place the
    // pointer"; false plays the scan as it was before that: it goes on from
    // the action's position.
    bool volverACruz = true;
};

// The monitors: one, or two side by side where the lines sweep either the
// monitor chosen first (each outlined in turn for one scan interval, the
// one that holds the pointer first, a closure chooses) or the whole layout.
enum class Disposicion { Uno, DosEligiendo, DosEntera };

int Monitores(Disposicion d) {
    return d == Disposicion::Uno ? 1 : 2;
}

QRect Monitor(int numero) {
    return {numero * kAncho, 0, kAncho, kAlto};
}

// The monitor a point lies on.
int MonitorDe(Punto p, Disposicion d) {
    return std::clamp(p.x / kAncho, 0, Monitores(d) - 1);
}

// The monitor of the k-th target: on two monitors, two targets on one and
// then two on the other, so that half the targets call for the other
// monitor.
int MonitorDelObjetivo(int k, Disposicion d) {
    return d == Disposicion::Uno ? 0 : (k / 2) % 2;
}

// What one session of targets gave.
struct Sesion {
    double segundos = 0;
    int objetivos = 0;
    int fallidos = 0;    // click outside the target, or none in time
    int equivocadas = 0; // closures taken on another position than meant
    int abandonos = 0;   // sweeps that gave up
};

// The scan positions a set-up visits, in order.
std::vector<int> Ciclo(const Configuracion& c) {
    std::vector<int> ciclo;
    for (int posicion = 1; posicion <= 8; ++posicion)
        if (c.habilitadas & (1u << (posicion - 1)))
            ciclo.push_back(posicion);
    if (c.cruz)
        ciclo.push_back(kPosicionCruz);
    return ciclo;
}

// One simulated user with the engine on a virtual clock.
class Simulacion {
  public:
    Simulacion(const Configuracion& c, const Persona& p, Disposicion d, unsigned semilla)
        : usuario_(p, c.cruz, Ciclo(c), semilla), disposicion_(d), vistazo_(p.vistazoMs) {
        e_.Paso = static_cast<std::uint8_t>(c.paso);
        e_.IntervaloDeBarrido = 1000;
        e_.IntervaloDeParpadeo = 250;
        auto bandera = [&](int posicion) {
            return ComoBooleano(c.habilitadas & (1u << (posicion - 1)));
        };
        e_.Arriba = bandera(1);
        e_.Derecha = bandera(2);
        e_.Abajo = bandera(3);
        e_.Izquierda = bandera(4);
        e_.Click = bandera(5);
        e_.DobleClick = bandera(6);
        e_.Arrastrar = bandera(7);
        e_.BDerecho = bandera(8);
        e_.SwitchUsado = 1;
        e_.Alcance.Cruz = c.cruz;
        e_.Alcance.Aceleracion = c.aceleracion;
        if (c.tiempoReaccion)
            e_.Alcance.TiempoReaccion = c.tiempoReaccion(p.reaccionMs);
        if (c.forma)
            motor_.ProbarFormaCruz(c.forma(p.reaccionMs));
        motor_.AplicarIntervalos();
        if (c.intervalo)
            intervaloFijo_ = c.intervalo(e_, p.reaccionMs);
        volverACruz_ = c.volverACruz;
        if (d == Disposicion::DosEntera)
            lineas_.barrida = Monitor(0).united(Monitor(1));
        motor_.ConectarPanel(&panel_);
        motor_.ConectarLineas(&lineas_);
        motor_.PonerReloj([this] { return static_cast<double>(t_); });
        motor_.IniciarBarrido(); // loads the panel, which shows the first picture
        motor_.Detener();        // the virtual clock drives the ticks
        proximoBarrido_ = t_ + Intervalo();
        // The eye's glances fall anywhere in the screen's cycle.
        faseVistazo_ = static_cast<long>(semilla % static_cast<unsigned>(vistazo_));
    }

    // Runs one target; adds its time and failures to `s`.
    void Objetivo(double ox, double oy, Sesion& s) {
        const long inicio = t_;
        puntero_.clic.reset();
        usuario_.NuevoObjetivo(
            ox, oy, MonitorDe({static_cast<int>(ox), static_cast<int>(oy)}, disposicion_));
        ox_ = ox;
        oy_ = oy;
        sesion_ = &s;
        while (!puntero_.clic && t_ - inicio <= kLimiteObjetivoMs)
            Avanzar();
        const long fin = t_;
        // The closure ends before the next target.
        while (mano_.cerrado)
            Avanzar();
        const bool acierto = puntero_.clic && std::hypot(puntero_.clic->x - ox,
                                                         puntero_.clic->y - oy) <= kRadioObjetivo;
        s.segundos += static_cast<double>(fin - inicio) / 1000.0;
        ++s.objetivos;
        if (!acierto)
            ++s.fallidos;
        if (std::getenv("ZVL_BENCH_TRAZA"))
            std::printf("target %.0f,%.0f: %.1f s, click at %d,%d%s; reaction learnt %d ms\n", ox,
                        oy, static_cast<double>(fin - inicio) / 1000.0,
                        puntero_.clic ? puntero_.clic->x : -1,
                        puntero_.clic ? puntero_.clic->y : -1, acierto ? "" : " MISSED",
                        motor_.Aprendizaje().Reaccion().value_or(0));
    }

  private:
    // The scan interval: the set-up's, or the one the engine's timer runs
    // at (which follows the reaction time it learns).
    long Intervalo() {
        return intervaloFijo_ ? *intervaloFijo_ : motor_.Temporizadores().tmrLuces.interval();
    }

    // One millisecond: the user's hand, the program's timers, the user's eye.
    void Avanzar() {
        ++t_;
        usuario_.Actuar(static_cast<double>(t_), mano_);
        const bool barriendo = motor_.Cruz().Activa();
        if (contorno_ && t_ - contornoDesde_ >= Intervalo())
            SiguienteContorno();
        if (t_ % 50 == 0)
            Sondear();
        if (t_ % 16 == 0)
            motor_.TickCruz();
        if (barriendo && !motor_.Cruz().Activa()) {
            // Placing the pointer moves the scan on to click; giving up
            // leaves it on "place the pointer".
            if (e_.Luz == kPosicionCruz)
                ++sesion_->abandonos;
            // Either restarts the scan interval.
            proximoBarrido_ = t_ + Intervalo();
        }
        if (contorno_)
            proximoBarrido_ = t_ + Intervalo(); // the scan waits for the choice
        if (t_ >= proximoBarrido_) {
            motor_.TickBarrido();
            proximoBarrido_ += Intervalo();
        }
        if (t_ % vistazo_ == faseVistazo_)
            usuario_.Ver(Mirar(), static_cast<double>(t_));
    }

    // The poll's tick; a closure the engine takes is checked against what
    // the user meant it for.
    void Sondear() {
        const bool nueva = mano_.cerrado && !manoAntes_;
        manoAntes_ = mano_.cerrado;
        std::optional<int> elegido;
        if (disposicion_ == Disposicion::DosEligiendo) {
            if (contorno_ && nueva)
                elegido = *contorno_;
            else if (EmpiezaEleccion(nueva))
                return;
            else if (contorno_)
                return; // the engine sees nothing while a monitor is chosen
        }
        if (elegido) {
            // The choice's closure starts the lines on that monitor.
            lineas_.barrida = Monitor(*elegido);
            contorno_.reset();
        }
        contacto_.cerrado = mano_.cerrado;
        const bool yaTomado = e_.SwitchPresionado != 0;
        const BarridoCruz::Fase fase = motor_.Cruz().FaseActual();
        const int sobre = elegido ? kContorno + *elegido : motor_.Cruz().Activa() ? kLinea : e_.Luz;
        const bool enLineas = motor_.Cruz().Activa();
        motor_.TickSondeo();
        if (!elegido && !enLineas && !motor_.Cruz().Activa() && e_.Luz != sobre)
            SaltoTrasAccion(sobre);
        if (esperaSoltar_ && e_.SwitchPresionado == 0) {
            esperaSoltar_ = false;
            proximoBarrido_ = t_ + Intervalo();
        }
        if (yaTomado || e_.SwitchPresionado == 0)
            return;
        if (sobre != usuario_.Intencion())
            ++sesion_->equivocadas;
        if (!std::getenv("ZVL_BENCH_TRAZA"))
            return;
        std::printf("  t=%ld engine takes closure on %d (meant %d)", t_, sobre,
                    usuario_.Intencion());
        if (sobre == kLinea) {
            const bool vertical =
                fase == BarridoCruz::Fase::Vertical || fase == BarridoCruz::Fase::VerticalFina;
            std::printf(": line (phase %d) stopped %+d px from the target", static_cast<int>(fase),
                        vertical ? motor_.Cruz().Cruce().x - static_cast<int>(std::lround(ox_))
                                 : motor_.Cruz().Cruce().y - static_cast<int>(std::lround(oy_)));
        }
        std::printf("\n");
    }

    // The engine put the scan back on "place the pointer" after an action
    // at `desde`: shown for a whole interval from now, or, when the set-up
    // plays the scan as before, undone.
    void SaltoTrasAccion(int desde) {
        if (volverACruz_) {
            // A whole interval from the closure, and again from its release.
            proximoBarrido_ = t_ + Intervalo();
            esperaSoltar_ = true;
            return;
        }
        e_.Luz = static_cast<std::uint8_t>(desde);
        panel_.MostrarLuz();
    }

    // A closure on "place the pointer" with two monitors starts the choice
    // of the monitor instead of the lines. The engine takes it as its own
    // choice would begin, so that it counts as an answer to "place the
    // pointer" (the reaction time it learns), and then sees nothing until
    // the choice's closure: its lines are put away and its latches let go.
    bool EmpiezaEleccion(bool nueva) {
        if (!nueva || motor_.Cruz().Activa() || e_.Luz != kPosicionCruz || e_.SwitchPresionado)
            return false;
        if (usuario_.Intencion() != kPosicionCruz)
            ++sesion_->equivocadas;
        contacto_.cerrado = true;
        motor_.TickSondeo();
        motor_.Detener();
        contacto_.cerrado = false;
        motor_.TickSondeo();
        e_.Luz = static_cast<std::uint8_t>(kPosicionCruz);
        contorno_ = MonitorDe(puntero_.posicion, disposicion_);
        contornoDesde_ = t_;
        vueltasContorno_ = 0;
        return true;
    }

    // The next monitor's outline; after three rounds with no choice, the
    // scan goes on.
    void SiguienteContorno() {
        contornoDesde_ = t_;
        const int primero = MonitorDe(puntero_.posicion, disposicion_);
        contorno_ = (*contorno_ + 1) % Monitores(disposicion_);
        if (*contorno_ == primero && ++vueltasContorno_ == BarridoCruz::kPasadasMaximas) {
            contorno_.reset();
            ++sesion_->abandonos;
            proximoBarrido_ = t_ + Intervalo();
        }
    }

    Vista Mirar() const {
        Vista v;
        v.contorno = contorno_;
        v.imagen = panel_.imagen;
        const int mitad = LineasVistas::kGrosor / 2;
        if (lineas_.vertical)
            v.lineaV = lineas_.vertical->left() + mitad;
        if (lineas_.horizontal)
            v.lineaH = lineas_.horizontal->top() + mitad;
        const QRect& p = lineas_.pantalla;
        v.zona = {p.left(), p.top(), p.width(), p.height()};
        v.puntero = puntero_.posicion;
        return v;
    }

    Estado e_;
    PunteroSimulado puntero_;
    ContactoSimulado mano_;     // the switch as the user works it
    ContactoSimulado contacto_; // the switch as the engine reads it
    bool manoAntes_ = false;    // at the last poll
    PanelVisto panel_{e_};
    LineasVistas lineas_;
    Motor motor_{e_, puntero_, contacto_};
    Usuario usuario_;
    Disposicion disposicion_;
    std::optional<int> contorno_; // the monitor outlined, while one is chosen
    long contornoDesde_ = 0;
    int vueltasContorno_ = 0;
    long vistazo_;
    long faseVistazo_ = 0;
    long t_ = 0;
    long proximoBarrido_ = 0;
    std::optional<long> intervaloFijo_;
    bool volverACruz_ = true;
    bool esperaSoltar_ = false;
    Sesion* sesion_ = nullptr;
    double ox_ = 0;
    double oy_ = 0;
};

Sesion MedirSesion(const Configuracion& c, const Persona& p, Disposicion d, unsigned semilla) {
    Sesion s;
    Simulacion sim(c, p, d, semilla);
    for (int k = 0; k < kObjetivos; ++k) {
        // ISO order: 0, 8, 1, 9, ... each across the circle.
        const int i = (k % 2 == 0) ? k / 2 : k / 2 + kObjetivos / 2;
        const double angulo = 2 * M_PI * i / kObjetivos;
        const QRect monitor = Monitor(MonitorDelObjetivo(k, d));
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
    std::vector<double> medias;
    Sesion total;
    for (int k = 0; k < semillas; ++k) {
        const Sesion s = MedirSesion(c, p, d, kPrimeraSemilla + static_cast<unsigned>(k));
        medias.push_back(s.segundos / s.objetivos);
        total.segundos += s.segundos;
        total.objetivos += s.objetivos;
        total.fallidos += s.fallidos;
        total.equivocadas += s.equivocadas;
        total.abandonos += s.abandonos;
    }
    const double media = total.segundos / total.objetivos;
    double cuadrados = 0;
    for (const double m : medias)
        cuadrados += (m - media) * (m - media);
    const double sd =
        medias.size() > 1 ? std::sqrt(cuadrados / static_cast<double>(medias.size() - 1)) : 0;
    const auto [menor, mayor] = std::minmax_element(medias.begin(), medias.end());
    const double errores = 100.0 * total.fallidos / total.objetivos;
    const double porCien = 100.0 / total.objetivos;
    std::string objetivo;
    if (c.cruz) {
        const double segundos = SegundosObjetivo(p.reaccionMs);
        objetivo = Formato("%g s: ", segundos) + (media < segundos ? "met" : "missed") +
                   Formato(", %g %%: ", kErroresObjetivo) +
                   (errores < kErroresObjetivo ? "met" : "missed");
    }
    std::printf("%s %s %s %s %s %s %s %s\n", Relleno(c.nombre, 52).c_str(),
                Relleno(NombreDisposicion(d), 11).c_str(),
                Relleno(Formato("%.0f (sd %.0f)", p.reaccionMs, p.errorMs), 12).c_str(),
                Relleno(Formato("%.1f ± %.1f (%.1f–%.1f)", media, sd, *menor, *mayor), 27).c_str(),
                Relleno(Formato("%.1f %%", errores), 7).c_str(),
                Relleno(Formato("%.1f", total.equivocadas * porCien), 6).c_str(),
                Relleno(Formato("%.1f", total.abandonos * porCien), 8).c_str(), objetivo.c_str());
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
    auto unSegundo = [](const Estado&, double) { return 1000; };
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
    cruz.intervalo = [](const Estado&, double r) {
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
    cruz.intervalo = [](const Estado& e, double) {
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
            cruz.intervalo = [](const Estado& e, double) { return IntervaloDeBarridoEfectivo(e); };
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
