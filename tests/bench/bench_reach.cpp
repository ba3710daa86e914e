// Reach benchmark: how long a simulated one-switch user takes to click
// targets, and how often the click misses, for three ways of scanning.
//
// The program's own engine (scan tick, switch poll, pointer actions,
// crosshair sweep) runs on a virtual clock: every timer fires at its
// interval, the switch is a contact the simulated user closes and opens, and
// the pointer is a point on a 1280 × 1024 screen. Targets: 16 circles of 32
// px on a circle of 300 px radius around the centre, in the ISO 9241-411
// order (each across the circle from the one before). The user closes the
// switch 400 ms after the change it waits for (a scan picture, a line
// starting), or anticipates a moving pointer or line; every action carries a
// timing error drawn from a normal distribution of sd 80 ms. A target is hit
// when the click lands inside it.
//
//   bench_reach [rounds]     (default 10 rounds of 16 targets per set-up)
//   ZVL_BENCH_TRAZA=1 bench_reach 1   also prints every scan step and line phase
#include "engine/motor.h"
#include "engine/scan.h"
#include "engine/state.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <vector>

using namespace zvl;

namespace {

constexpr int kAncho = 1280;
constexpr int kAlto = 1024;
constexpr double kRadioCirculo = 300;
constexpr double kRadioObjetivo = 16;
constexpr double kReaccionMs = 400;
constexpr double kErrorMs = 80;
constexpr int kObjetivos = 16;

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

class PanelMudo final : public PanelFlechas {
  public:
    bool Cargado() const override { return true; }
    void MostrarLuz() override {}
    void OcultarArrastre() override {}
    bool ArrastreVisible() const override { return false; }
    void PonerArrastreVisible(bool) override {}
};

class LineasSimuladas final : public LineasCruz {
  public:
    QRect PantallaDe(std::optional<Punto>) const override { return {0, 0, kAncho, kAlto}; }
    void Mostrar(const QRect&, std::optional<int>, std::optional<int>) override {}
    void Ocultar() override {}
};

struct Configuracion {
    const char* nombre;
    int paso;
    bool aceleracion;
    bool cruz;
    unsigned habilitadas; // bit p-1: scan position p
};

struct Resultado {
    double segundos = 0;
    int clics = 0;
    int fallos = 0;
};

// One simulated user with the engine on a virtual clock.
class Simulacion {
  public:
    Simulacion(const Configuracion& c, unsigned semilla) : azar_(semilla), error_(0, kErrorMs) {
        e_.Paso = static_cast<std::uint8_t>(c.paso);
        e_.IntervaloDeBarrido = 1000;
        e_.IntervaloDeParpadeo = 250;
        auto bandera = [&](int p) { return ComoBooleano(c.habilitadas & (1u << (p - 1))); };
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
        motor_.ConectarPanel(&panel_);
        motor_.ConectarLineas(&lineas_);
        motor_.PonerReloj([this] { return static_cast<double>(t_); });
        motor_.IniciarBarrido();
        AjustarLuz(e_);   // as the panel does when it loads
        motor_.Detener(); // the virtual clock drives the ticks
        proximoBarrido_ = t_ + e_.IntervaloDeBarrido;
    }

    // Runs one target: returns the time to the click and whether it hit.
    std::pair<double, bool> Objetivo(double ox, double oy) {
        const long inicio = t_;
        puntero_.clic.reset();
        while (!puntero_.clic) {
            Decidir(ox, oy);
            Avanzar();
            if (t_ - inicio > 600000) // ten minutes: lost
                break;
        }
        // Let the closure end before the next target.
        while (contacto_.cerrado) {
            Decidir(ox, oy);
            Avanzar();
        }
        const bool acierto = puntero_.clic && std::hypot(puntero_.clic->x - ox,
                                                         puntero_.clic->y - oy) <= kRadioObjetivo;
        if (std::getenv("ZVL_BENCH_TRAZA"))
            std::printf("target %.0f,%.0f: %.1f s, click at %d,%d\n", ox, oy,
                        (t_ - inicio) / 1000.0, puntero_.clic ? puntero_.clic->x : -1,
                        puntero_.clic ? puntero_.clic->y : -1);
        return {static_cast<double>(t_ - inicio) / 1000.0, acierto};
    }

  private:
    double Error() { return error_(azar_); }

    // One millisecond of the program's timers.
    void Avanzar() {
        ++t_;
        const bool antes = motor_.Cruz().Activa();
        if (t_ % 50 == 0)
            motor_.TickSondeo();
        if (t_ % 16 == 0)
            motor_.TickCruz();
        // Placing the pointer or giving up restarts the scan interval.
        if (antes && !motor_.Cruz().Activa())
            proximoBarrido_ = t_ + e_.IntervaloDeBarrido;
        if (t_ >= proximoBarrido_) {
            motor_.TickBarrido();
            proximoBarrido_ += e_.IntervaloDeBarrido;
        }
        if (e_.Luz != luzVista_ && std::getenv("ZVL_BENCH_TRAZA"))
            std::printf("t=%ld luz %d pointer %d,%d\n", t_, e_.Luz, puntero_.posicion.x,
                        puntero_.posicion.y);
        if (e_.Luz != luzVista_) {
            luzVista_ = e_.Luz;
            cambioLuz_ = t_;
            plan_.reset();
        }
    }

    // The user's plan: close the switch at `cerrarEn`, open it at `abrirEn`.
    struct Plan {
        double cerrarEn;
        double abrirEn;
    };

    void Decidir(double ox, double oy) {
        if (motor_.Cruz().Activa()) {
            DecidirLinea(ox, oy);
            return;
        }
        if (contacto_.cerrado) {
            SoltarMovimiento(ox, oy);
            return;
        }
        if (!plan_) {
            const int quiero = Quiero(ox, oy);
            if (quiero != e_.Luz)
                return; // waits for the scan to show what it wants
            const double cerrar = cambioLuz_ + kReaccionMs + Error();
            plan_ = Plan{cerrar, cerrar + 150};
        }
        if (t_ >= plan_->cerrarEn) {
            contacto_.cerrado = true;
            plan_->cerrarEn = 1e18; // one closure per plan
            errorSoltar_ = Error();
        }
    }

    // What the user wants from the scan now.
    int Quiero(double ox, double oy) const {
        const double dx = ox - puntero_.posicion.x;
        const double dy = oy - puntero_.posicion.y;
        if (std::hypot(dx, dy) <= kRadioObjetivo - 1)
            return 5;
        if (e_.Alcance.Cruz)
            return kPosicionCruz;
        if (std::abs(dx) >= std::abs(dy))
            return dx > 0 ? 2 : 4;
        return dy > 0 ? 3 : 1;
    }

    // Holding: a click-type closure opens after its planned hold; a move
    // opens when the user judges the pointer there, with their error.
    void SoltarMovimiento(double ox, double oy) {
        const int luz = e_.Luz;
        if (luz < 1 || luz > 4) {
            if (plan_ && t_ >= plan_->abrirEn)
                Abrir();
            else if (!plan_)
                Abrir();
            return;
        }
        const bool horizontal = luz == 2 || luz == 4;
        const double falta = horizontal
                                 ? (luz == 2 ? ox - puntero_.posicion.x : puntero_.posicion.x - ox)
                                 : (luz == 3 ? oy - puntero_.posicion.y : puntero_.posicion.y - oy);
        // Pixels per millisecond at the present step.
        const double velocidad = acciones().PasoActual() / 50.0;
        if (errorSoltar_ < 0) {
            if (falta <= velocidad * -errorSoltar_)
                Abrir();
        } else if (falta <= 0) {
            if (!pasoEn_)
                pasoEn_ = t_;
            if (t_ >= *pasoEn_ + errorSoltar_)
                Abrir();
        }
    }

    AccionesPuntero& acciones() { return motor_.Acciones(); }

    void Abrir() {
        contacto_.cerrado = false;
        plan_.reset();
        pasoEn_.reset();
    }

    // The sweep: the user sees where the line will be at the target and
    // closes then, with their error; a line that reaches the target sooner
    // than the user can react is caught on its next pass.
    void DecidirLinea(double ox, double oy) {
        const BarridoCruz& b = motor_.Cruz();
        const BarridoCruz::Fase fase = b.FaseActual();
        if (fase != faseVista_) {
            if (std::getenv("ZVL_BENCH_TRAZA"))
                std::printf("t=%ld fase %d x=%d y=%d\n", t_, int(fase), b.X().value_or(-1),
                            b.Y().value_or(-1));
            faseVista_ = fase;
            cambioFase_ = t_;
            cierreLinea_.reset();
        }
        if (contacto_.cerrado) {
            if (t_ >= abrirLinea_)
                Abrir();
            return;
        }
        if (!cierreLinea_) {
            const bool vertical =
                fase == BarridoCruz::Fase::Vertical || fase == BarridoCruz::Fase::VerticalFina;
            const std::optional<int> lugar = vertical ? b.X() : b.Y();
            if (!lugar)
                return;
            const bool fina = fase == BarridoCruz::Fase::VerticalFina ||
                              fase == BarridoCruz::Fase::HorizontalFina;
            const double velocidad =
                e_.Alcance.VelocidadCruz / (fina ? double(BarridoCruz::kDivisorFino) : 1.0);
            const double meta = vertical ? ox : oy;
            const double largo = fina ? (vertical ? kAncho : kAlto) / BarridoCruz::kDivisorBanda
                                      : (vertical ? kAncho : kAlto);
            double distancia = meta - *lugar;
            if (distancia < 0)
                distancia += largo;
            double llegada = t_ + distancia / velocidad * 1000.0;
            while (llegada < cambioFase_ + kReaccionMs)
                llegada += largo / velocidad * 1000.0;
            cierreLinea_ = llegada + Error();
        }
        if (t_ >= *cierreLinea_) {
            contacto_.cerrado = true;
            abrirLinea_ = t_ + 150;
            cierreLinea_ = t_ + 1e12; // one closure per line
        }
    }

    std::mt19937 azar_;
    std::normal_distribution<double> error_;
    Estado e_;
    PunteroSimulado puntero_;
    ContactoSimulado contacto_;
    PanelMudo panel_;
    LineasSimuladas lineas_;
    Motor motor_{e_, puntero_, contacto_};
    long t_ = 0;
    long proximoBarrido_ = 0;
    int luzVista_ = -1;
    long cambioLuz_ = 0;
    std::optional<Plan> plan_;
    double errorSoltar_ = 0;
    std::optional<long> pasoEn_;
    BarridoCruz::Fase faseVista_ = BarridoCruz::Fase::Inactiva;
    long cambioFase_ = 0;
    std::optional<double> cierreLinea_;
    double abrirLinea_ = 0;
};

Resultado Medir(const Configuracion& c, int rondas) {
    Resultado r;
    for (int ronda = 0; ronda < rondas; ++ronda) {
        Simulacion s(c, 1234u + static_cast<unsigned>(ronda));
        for (int k = 0; k < kObjetivos; ++k) {
            // ISO order: 0, 8, 1, 9, ... each across the circle.
            const int i = (k % 2 == 0) ? k / 2 : k / 2 + kObjetivos / 2;
            const double angulo = 2 * M_PI * i / kObjetivos;
            const auto [segundos, acierto] =
                s.Objetivo(kAncho / 2 + kRadioCirculo * std::cos(angulo),
                           kAlto / 2 + kRadioCirculo * std::sin(angulo));
            r.segundos += segundos;
            ++r.clics;
            if (!acierto)
                ++r.fallos;
        }
    }
    return r;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int rondas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const Configuracion configuraciones[] = {
        {"direction scan, defaults (Paso 2)", 2, false, false, 0xFFu},
        {"direction scan, Paso 10 + Aceleracion", 10, true, false, 0xFFu},
        {"point scanning, 300 px/s + fine, click only", 2, false, true, 1u << 4},
    };
    std::printf("reach: %d rounds of %d targets of %g px, %g px from the centre; user reaction "
                "%g ms, timing sd %g ms\n",
                rondas, kObjetivos, 2 * kRadioObjetivo, kRadioCirculo, kReaccionMs, kErrorMs);
    std::printf("%-46s %14s %12s\n", "set-up", "s per target", "errors");
    for (const Configuracion& c : configuraciones) {
        const Resultado r = Medir(c, rondas);
        std::printf("%-46s %14.1f %11.1f%%\n", c.nombre, r.segundos / r.clics,
                    100.0 * r.fallos / r.clics);
    }
    std::printf("target: point scanning under 8 s per target with under 8 %% errors\n");
    return 0;
}
