#pragma once

#include "engine/connected_views.h"
#include "engine/engine_timers.h"
#include "engine/modes/direction_mode.h"
#include "engine/modes/item_mode.h"
#include "engine/modes/monitor_mode.h"
#include "engine/modes/point_mode.h"
#include "engine/monitor_layout.h"
#include "engine/pointer_actions.h"
#include "engine/reaction_learning.h"
#include "engine/scan.h"
#include "engine/switch_poll.h"
#include "engine/switch_test.h"
#include "engine/yield.h"
#include "switches/switch_source.h"

#include <functional>

namespace zvl {

// The scanning engine, a conductor: timers, switch poll, pointer, the
// profile's settings (Aplicar), the scan's run-time state, which mode runs.
// Each mode (modes/) scans; the engine hands it ticks and closures and does
// what it leaves. The windows show it and ask it to act.
class Motor {
  public:
    Motor(Puntero& puntero, FuenteSwitch& fuente, Cesion ceder = CederAlPrograma); // yield.h
    void Aplicar(const AjustesPerfil& ajustes); // the intervals follow
    const AjustesPerfil& Ajustes() const { return ajustes_; }
    // Until connected: nothing shown, the lines on a 1024 × 768 screen, the
    // pointer's pixels as they come, no control found. All outlive it.
    void ConectarPanel(PanelFlechas* panel) { panel_.Conectar(panel); }
    void ConectarLineas(LineasCruz* lineas) { lineas_.Conectar(lineas); }
    void ConectarMonitores(const DisposicionMonitores* monitores, ContornoMonitor* contorno);
    void ConectarElementos(FuenteControles* c, ContornosElementos* o, AccesibilidadEscritorio* a);
    void PonerReloj(std::function<double()> reloj) { reloj_ = std::move(reloj); } // ms

    // Position 1, latches and left button released, timers on, panel loaded.
    void IniciarBarrido();
    void Detener();
    // After new settings: as IniciarBarrido, the timers as they are.
    void Reiniciar();
    void AplicarIntervalos();
    void CambiarDePerfil(); // the reaction time learnt goes
    void SoltarBotones() { puntero_.SoltarRetenidos(); }
    // Told each position shown.
    void AlPasoDeBarrido(std::function<void(int luz)> aviso) { alPaso_ = std::move(aviso); }

    const EstadoBarrido& Barrido() const { return barrido_; }
    int AjustarLuz();          // a panel's skip pass as it loads; the position left
    void IrAPosicion(int luz); // for tests and benchmarks
    // The timers' ticks; tests call them by hand.
    void TickBarrido();
    void TickParpadeo() { acciones_.TickParpadeo(); }
    void TickSondeo();
    void TickModo();
    QTimer& TemporizadorModo() { return tmrModo_; }
    TemporizadoresMotor& Temporizadores() { return timers_; }
    // The lines on the pointer's screen, or first a monitor chosen.
    void EmpezarCruz();
    const BarridoCruz& Cruz() const { return cruz_.Barrido(); }
    void ProbarFormaCruz(std::optional<FormaCruz> forma) { formaCruz_ = forma; }
    const EleccionMonitor& Eleccion() const { return eleccion_.Eleccion(); }
    const BarridoElementos& Elementos() const { return elementos_.Barrido(); }
    // A choice or a sweep under way ends as given up, a drag released.
    void MonitoresCambiados();
    const AprendizajeReaccion& Aprendizaje() const { return aprendizaje_; }
    // The desktop's accessibility on while the profile scans items.
    void ActualizarAccesibilidad();
    void DevolverAccesibilidad() { elementos_.DevolverAccesibilidad(); }
    // The live test of the switches, on the engine's latch.
    PruebaSwitches PruebaDeSwitches(std::function<void(int, bool)> m, std::function<void(int)> s);
    FuenteSwitch& Fuente() { return fuente_; }

  private:
    ModoBarrido* ModoActivo() const;
    void ActivarSwitch();
    void Atender(const Desenlace& desenlace);
    void Activar(ModoBarrido& modo);
    void TerminarActivo();
    void TerminarModos();
    void EmpezarLineas(const QRect& pantalla, std::optional<Punto> puntero);
    void EmpezarElementos();
    void ColocarPuntero(Punto donde);
    void SeguirBarrido(); // shown for a whole interval from now
    void SoltarArrastre();
    void Sondear(std::optional<bool> avisado); // a notice's state, else read
    void ActualizarParpadeo();
    void ActualizarSondeo();
    int ReaccionEnUso() const { return aprendizaje_.EnUso(ajustes_.Alcance.TiempoReaccion); }
    void AprenderDeCierre();

    Puntero& puntero_;
    PunteroEnMonitores enMonitores_;
    FuenteSwitch& fuente_;
    AjustesPerfil ajustes_;
    EstadoBarrido barrido_;
    PanelConectado panel_;
    LineasConectadas lineas_;
    AprendizajeReaccion aprendizaje_;
    std::optional<FormaCruz> formaCruz_;
    std::function<double()> reloj_;
    TemporizadoresMotor timers_;
    QTimer tmrModo_;
    AccionesPuntero acciones_;
    SondeoSwitch sondeo_;
    ModoDirecciones direcciones_{barrido_, ajustes_, acciones_, panel_};
    ModoEleccionMonitor eleccion_;
    ModoCruz cruz_{lineas_};
    ModoElementos elementos_{panel_, enMonitores_};
    ModoBarrido* activo_ = nullptr; // none: the direction scan
    std::function<void(int)> alPaso_;
    bool barriendo_ = false;
    bool enSondeo_ = false;
    bool intervaloTrasSoltar_ = false; // the next interval from the release
};

} // namespace zvl
