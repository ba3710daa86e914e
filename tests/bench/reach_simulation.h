#pragma once

// The reach benchmarks' run of the program's engine on a virtual clock with
// a simulated person (simulated_person.h): the pointer, the switch, the
// arrow panel and the line windows as the person sees them, the person
// itself, and the simulation that plays one target after another. Shared by
// bench_reach (targets on a circle) and bench_items (the buttons of real
// windows, beside item scanning).
#include "engine/arrow_panel.h"
#include "engine/crosshair_lines.h"
#include "engine/motor.h"
#include "engine/scan.h"
#include "platform/pointer_base.h"
#include "settings/profile_settings.h"
#include "simulated_person.h"

#include <QRect>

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

namespace zvl::simulado {

inline constexpr int kAncho = 1280;
inline constexpr int kAlto = 1024;
inline constexpr double kRadioObjetivo = 16;

// How far (x, y) lies outside the rectangle `r`, its pixels taken as squares:
// negative inside, by the distance to the nearest edge.
inline double FueraDe(const QRect& r, double x, double y) {
    const double izquierda = r.left() - 0.5;
    const double derecha = r.right() + 0.5;
    const double arriba = r.top() - 0.5;
    const double abajo = r.bottom() + 0.5;
    const double dx = std::max({izquierda - x, x - derecha, 0.0});
    const double dy = std::max({arriba - y, y - abajo, 0.0});
    if (dx > 0 || dy > 0)
        return std::hypot(dx, dy);
    return -std::min({x - izquierda, derecha - x, y - arriba, abajo - y});
}
// A target with no click after this long counts as missed.
inline constexpr long kLimiteObjetivoMs = 120000;
// The buttons go through the pointer base, as a backend's do.
class PunteroSimulado final : public PunteroBase {
  public:
    PunteroSimulado() : PunteroBase(nullptr, {}) {}
    ~PunteroSimulado() override { SoltarRetenidos(); }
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

  protected:
    bool EnviarAlEscritorio(Boton boton, bool abajo) override {
        if (boton == Boton::Izquierdo && abajo)
            clic = posicion;
        return true;
    }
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
// show a scan position, it shows its picture; loading runs the engine's skip
// pass (`ajustarLuz`) and shows the position it leaves. `imagen` is what is
// on the screen.
class PanelVisto final : public PanelFlechas {
  public:
    explicit PanelVisto(std::function<int()> ajustarLuz) : ajustarLuz_(std::move(ajustarLuz)) {}
    int imagen = 0;
    bool Cargado() const override { return cargado_; }
    void MostrarLuz(int luz) override { imagen = luz; }
    void OcultarArrastre() override {
        arrastre_ = false;
        if (cargado_)
            return;
        cargado_ = true;
        MostrarLuz(ajustarLuz_());
    }
    bool ArrastreVisible() const override { return arrastre_; }
    void PonerArrastreVisible(bool v) override { arrastre_ = v; }

  private:
    std::function<int()> ajustarLuz_;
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
inline constexpr int kContorno = 100;

inline bool EsMovimiento(int posicion) {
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
    // `rect`: the target's rectangle; none, a circle of kRadioObjetivo
    // around (ox, oy).
    void NuevoObjetivo(double ox, double oy, int monitor, std::optional<QRect> rect = {}) {
        rect_ = rect;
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
            const double juicio = juicio_(azar_);
            dentro_ = rect_
                          ? FueraDe(*rect_, puntero.x, puntero.y) + juicio <= 0
                          : std::hypot(puntero.x - ox_, puntero.y - oy_) + juicio <= kRadioObjetivo;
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
    std::optional<QRect> rect_;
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
    std::function<int(const AjustesPerfil&, double)> intervalo;
    // After a click-type action the engine puts the scan back on "place the
    // pointer"; false plays the scan as it was before that: it goes on from
    // the action's position.
    bool volverACruz = true;
};

// The monitors: one, or two side by side where the lines sweep either the
// monitor chosen first (each outlined in turn for one scan interval, the
// one that holds the pointer first, a closure chooses) or the whole layout.
enum class Disposicion { Uno, DosEligiendo, DosEntera };

inline int Monitores(Disposicion d) {
    return d == Disposicion::Uno ? 1 : 2;
}

inline QRect Monitor(int numero) {
    return {numero * kAncho, 0, kAncho, kAlto};
}

// The monitor a point lies on.
inline int MonitorDe(Punto p, Disposicion d) {
    return std::clamp(p.x / kAncho, 0, Monitores(d) - 1);
}

// The monitor of the k-th target: on two monitors, two targets on one and
// then two on the other, so that half the targets call for the other
// monitor.
inline int MonitorDelObjetivo(int k, Disposicion d) {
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

// The sessions of one row of a table, one a seed from `primera` on: the
// mean seconds per target over them all, the sd and range of the sessions'
// means, and the counts summed.
struct Resumen {
    Sesion total;
    double media = 0;
    double sd = 0;
    double menor = 0;
    double mayor = 0;
    // Errors in per cent of the targets; per 100 targets, for the counts.
    double errores = 0;
    double porCien = 0;
};

inline Resumen Resumir(const std::function<Sesion(unsigned semilla)>& sesion, unsigned primera,
                       int semillas) {
    std::vector<double> medias;
    Resumen r;
    Sesion& total = r.total;
    for (int k = 0; k < semillas; ++k) {
        const Sesion s = sesion(primera + static_cast<unsigned>(k));
        medias.push_back(s.segundos / s.objetivos);
        total.segundos += s.segundos;
        total.objetivos += s.objetivos;
        total.fallidos += s.fallidos;
        total.equivocadas += s.equivocadas;
        total.abandonos += s.abandonos;
    }
    r.media = total.segundos / total.objetivos;
    double cuadrados = 0;
    for (const double m : medias)
        cuadrados += (m - r.media) * (m - r.media);
    r.sd = medias.size() > 1 ? std::sqrt(cuadrados / static_cast<double>(medias.size() - 1)) : 0;
    const auto [menor, mayor] = std::minmax_element(medias.begin(), medias.end());
    r.menor = *menor;
    r.mayor = *mayor;
    r.errores = 100.0 * total.fallidos / total.objetivos;
    r.porCien = 100.0 / total.objetivos;
    return r;
}

// The scan positions a set-up visits, in order.
inline std::vector<int> Ciclo(const Configuracion& c) {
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
        ajustes_.Paso = static_cast<std::uint8_t>(c.paso);
        ajustes_.IntervaloDeBarrido = 1000;
        ajustes_.IntervaloDeParpadeo = 250;
        auto bandera = [&](int posicion) {
            return ComoBooleano(c.habilitadas & (1u << (posicion - 1)));
        };
        ajustes_.Arriba = bandera(1);
        ajustes_.Derecha = bandera(2);
        ajustes_.Abajo = bandera(3);
        ajustes_.Izquierda = bandera(4);
        ajustes_.Click = bandera(5);
        ajustes_.DobleClick = bandera(6);
        ajustes_.Arrastrar = bandera(7);
        ajustes_.BDerecho = bandera(8);
        ajustes_.SwitchUsado = 1;
        ajustes_.Alcance.Cruz = c.cruz;
        ajustes_.Alcance.Aceleracion = c.aceleracion;
        if (c.tiempoReaccion)
            ajustes_.Alcance.TiempoReaccion = c.tiempoReaccion(p.reaccionMs);
        if (c.forma)
            motor_.ProbarFormaCruz(c.forma(p.reaccionMs));
        motor_.Aplicar(ajustes_); // the intervals follow
        if (c.intervalo)
            intervaloFijo_ = c.intervalo(ajustes_, p.reaccionMs);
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
    // `rect`: the target's rectangle, (ox, oy) its centre; none, a circle of
    // kRadioObjetivo around (ox, oy).
    void Objetivo(double ox, double oy, Sesion& s, std::optional<QRect> rect = {}) {
        const long inicio = t_;
        puntero_.clic.reset();
        usuario_.NuevoObjetivo(
            ox, oy, MonitorDe({static_cast<int>(ox), static_cast<int>(oy)}, disposicion_), rect);
        ox_ = ox;
        oy_ = oy;
        sesion_ = &s;
        while (!puntero_.clic && t_ - inicio <= kLimiteObjetivoMs)
            Avanzar();
        const long fin = t_;
        // The closure ends before the next target.
        while (mano_.cerrado)
            Avanzar();
        const bool acierto =
            puntero_.clic &&
            (rect ? rect->contains(puntero_.clic->x, puntero_.clic->y)
                  : std::hypot(puntero_.clic->x - ox, puntero_.clic->y - oy) <= kRadioObjetivo);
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
    // The engine's position and whether it holds a closure: the harness's
    // bookkeeping, never the person's (who sees Mirar()).
    int Luz() const { return motor_.Barrido().Luz; }
    bool Tomado() const { return motor_.Barrido().SwitchPresionado != 0; }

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
            motor_.TickModo();
        if (barriendo && !motor_.Cruz().Activa()) {
            // Placing the pointer moves the scan on to click; giving up
            // leaves it on "place the pointer".
            if (Luz() == kPosicionCruz)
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
        const bool yaTomado = Tomado();
        const BarridoCruz::Fase fase = motor_.Cruz().FaseActual();
        const int sobre = elegido ? kContorno + *elegido : motor_.Cruz().Activa() ? kLinea : Luz();
        const bool enLineas = motor_.Cruz().Activa();
        motor_.TickSondeo();
        if (!elegido && !enLineas && !motor_.Cruz().Activa() && Luz() != sobre)
            SaltoTrasAccion(sobre);
        if (esperaSoltar_ && !Tomado()) {
            esperaSoltar_ = false;
            proximoBarrido_ = t_ + Intervalo();
        }
        if (yaTomado || !Tomado())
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
        motor_.IrAPosicion(desde);
        panel_.MostrarLuz(desde);
    }

    // A closure on "place the pointer" with two monitors starts the choice
    // of the monitor instead of the lines. The engine takes it as its own
    // choice would begin, so that it counts as an answer to "place the
    // pointer" (the reaction time it learns), and then sees nothing until
    // the choice's closure: its lines are put away and its latches let go.
    bool EmpiezaEleccion(bool nueva) {
        if (!nueva || motor_.Cruz().Activa() || Luz() != kPosicionCruz || Tomado())
            return false;
        if (usuario_.Intencion() != kPosicionCruz)
            ++sesion_->equivocadas;
        contacto_.cerrado = true;
        motor_.TickSondeo();
        motor_.Detener();
        contacto_.cerrado = false;
        motor_.TickSondeo();
        motor_.IrAPosicion(kPosicionCruz);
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

    AjustesPerfil ajustes_;
    PunteroSimulado puntero_;
    ContactoSimulado mano_;     // the switch as the user works it
    ContactoSimulado contacto_; // the switch as the engine reads it
    bool manoAntes_ = false;    // at the last poll
    PanelVisto panel_{[this] { return motor_.AjustarLuz(); }};
    LineasVistas lineas_;
    // Nothing of a program's own runs between button events on the virtual
    // clock: the yield is empty.
    Motor motor_{puntero_, contacto_, [] {}};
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

} // namespace zvl::simulado
