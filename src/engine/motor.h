#pragma once

#include "engine/arrow_panel.h"
#include "engine/crosshair_lines.h"
#include "engine/crosshair_sweep.h"
#include "engine/engine_timers.h"
#include "engine/item_outlines.h"
#include "engine/item_scan.h"
#include "engine/monitor_choice.h"
#include "engine/monitor_layout.h"
#include "engine/pointer_actions.h"
#include "engine/reaction_learning.h"
#include "engine/switch_poll.h"
#include "engine/yield.h"
#include "platform/controls.h"
#include "switches/switch_source.h"

#include <QElapsedTimer>

#include <functional>
#include <utility>

namespace zvl {

struct Estado;
class Puntero;

// The scanning engine: the three timers, the pointer actions and the switch
// poll with its switch source, and the start, stop and reset of the scan.
// The program builds it from the pointer backend and the switch source it
// chose; the windows only show what it does and ask it to act.
class Motor {
  public:
    // `ceder` is the pointer actions' yield (see yield.h).
    Motor(Estado& estado, Puntero& puntero, FuenteSwitch& fuente, Cesion ceder = CederAlPrograma);
    // Puts the desktop's accessibility back as it was.
    ~Motor();
    Motor(const Motor&) = delete;
    Motor& operator=(const Motor&) = delete;

    // The arrow panel the engine shows its positions on; until one is
    // connected the engine sees a panel that is not loaded.
    void ConectarPanel(PanelFlechas* panel) { panel_.Conectar(panel); }
    // The lines of the crosshair sweep; until some are connected the sweep
    // runs unseen over a 1024 × 768 screen.
    void ConectarLineas(LineasCruz* lineas) { lineas_.Conectar(lineas); }
    // The desktop's monitors and their outlines: with more than one, "place
    // the pointer" first chooses the monitor the lines sweep; moves stay on
    // the monitors, and the engine's places are the windows' pixels. Until
    // some are connected the pointer's pixels are taken as they come.
    void ConectarMonitores(const DisposicionMonitores* monitores, ContornoMonitor* contorno);
    // Item scanning: the controls of the active window, their outlines, and
    // the desktop's accessibility switch, held on while the profile has
    // "choose a control"; all three outlive the engine. Until some are
    // connected that position finds no control.
    void ConectarElementos(FuenteControles* controles, ContornosElementos* contornos,
                           AccesibilidadEscritorio* accesibilidad);
    // The clock of the sweep, in milliseconds; tests set their own.
    void PonerReloj(std::function<double()> reloj) { reloj_ = std::move(reloj); }

    // Start of scanning: position 1, latch released, timers on, the left
    // button released and the drag indicator hidden (which loads the panel).
    void IniciarBarrido();
    // Stops the three timers.
    void Detener();
    // After the options window applied new settings: position 1, latch
    // released, the new intervals, the left button released and the drag
    // indicator hidden. The timers stay as they are.
    void Reiniciar();
    // Copies the profile's two intervals into their timers; the scan's
    // lengthened for the person's reaction time where that is set.
    void AplicarIntervalos();
    // Another profile was chosen: the reaction time learnt was the last
    // person's, so it goes before that profile's intervals are applied.
    void CambiarDePerfil();
    // Releases every button the pointer holds; for every way out.
    void SoltarBotones();
    // Called with the position shown at the start of scanning and after
    // every scan tick that steps.
    void AlPasoDeBarrido(std::function<void(int luz)> aviso) { alPaso_ = std::move(aviso); }

    // The timers' ticks, also for tests that drive them by hand.
    void TickBarrido();
    void TickParpadeo() { acciones_.TickParpadeo(); }
    void TickSondeo();
    void TickCruz();

    // "Place the pointer": starts the sweep on the screen that holds the
    // pointer, or first the choice of the monitor when there are several. A
    // closure on a moving line stops it.
    void EmpezarCruz();
    const BarridoCruz& Cruz() const { return cruz_; }
    // A shape for the lines in place of the one the settings give; for the
    // reach benchmark's trials.
    void ProbarFormaCruz(std::optional<FormaCruz> forma) { formaCruz_ = forma; }
    const EleccionMonitor& Eleccion() const { return eleccion_; }
    // The desktop's monitors changed (one came, went, moved, or another is
    // the primary). A monitor choice or a sweep under way was made for the
    // old layout: it ends as one given up does, with a drag released, so
    // that the next closure starts over on the new one. Moves read the
    // monitors afresh each time and need nothing.
    void MonitoresCambiados();
    // The reaction time learnt from the person's closures on the scan.
    const AprendizajeReaccion& Aprendizaje() const { return aprendizaje_; }
    QTimer& TemporizadorCruz() { return tmrCruz_; }

    // The tick of the item scan's outlines, also for tests that drive it by
    // hand.
    void TickElementos();
    const BarridoElementos& Elementos() const { return elementos_; }
    // The desktop's accessibility on while the profile has item scanning,
    // back as it was otherwise. At the start of scanning and after new
    // settings.
    void ActualizarAccesibilidad();
    // The desktop's accessibility back as it was, now: the process is ending
    // in a way that destroys nothing (the display lost).
    void DevolverAccesibilidad();

    TemporizadoresMotor& Temporizadores() { return timers_; }
    AccionesPuntero& Acciones() { return acciones_; }
    FuenteSwitch& Fuente() { return fuente_; }

  private:
    // Forwards to the connected panel.
    class PanelConectado final : public PanelFlechas {
      public:
        void Conectar(PanelFlechas* panel) { panel_ = panel; }
        bool Cargado() const override { return panel_ && panel_->Cargado(); }
        void MostrarLuz() override;
        void OcultarArrastre() override;
        bool ArrastreVisible() const override { return panel_ && panel_->ArrastreVisible(); }
        void PonerArrastreVisible(bool visible) override;
        void AvisarSinControles() override;
        void MostrarLista(const ListaElementos& lista) override;
        void OcultarLista() override;

      private:
        PanelFlechas* panel_ = nullptr;
    };

    // Forwards to the connected lines.
    class LineasConectadas final : public LineasCruz {
      public:
        void Conectar(LineasCruz* lineas) { lineas_ = lineas; }
        QRect PantallaDe(std::optional<Punto> puntero) const override;
        void Mostrar(const QRect& pantalla, std::optional<int> x, std::optional<int> y) override;
        void Ocultar() override;

      private:
        LineasCruz* lineas_ = nullptr;
    };

    void SoltarArrastre();
    // The scan jumped to a position of its own accord: shown, told, and
    // given a whole interval from now.
    void MostrarDesdeAhora();
    // What the poll does on a tick that reads the switch closed.
    void ActivarSwitch();
    void AtenderCruz(BarridoCruz::Resultado resultado);
    void AtenderEleccion(EleccionMonitor::Resultado resultado);
    // "Choose a control": reads the controls of the active window and
    // outlines them a group at a time. A control chosen gets the pointer at
    // its centre and the scan goes on at "click"; where positions cannot be
    // trusted it gets its default action instead.
    void EmpezarElementos();
    void AtenderElementos(BarridoElementos::Resultado resultado);
    // The pointer at `donde` (the windows' pixels) and the scan on at the
    // first click position: how a target reached ends.
    void ColocarPuntero(Punto donde);
    // The outlines of the place scanned, or where positions cannot be
    // trusted its name in the panel's list.
    void MostrarContornos();
    void MostrarLista();
    void TerminarElementos();
    void EmpezarLineas(const QRect& pantalla, std::optional<Punto> puntero);
    // The scan goes on after the sweep or the choice ended.
    void SeguirBarrido();
    bool EnCruz() const { return cruz_.Activa() || eleccion_.Activa(); }
    void TerminarCruz();
    void MostrarLineas();
    // A switch source that delivers events saw a change.
    void AlCambiarSwitch();
    // The blink timer runs only while a drag is in progress.
    void ActualizarParpadeo();
    // The poll rests while the switch is open and its source reports every
    // change; a change starts it again.
    void ActualizarSondeo();
    // The reach settings with the reaction time the lines and the scan are
    // made for: the learnt one where the profile keeps the default.
    AjustesAlcance AlcanceEnUso() const;
    // A new closure on the scan is a sample of the person's reaction time.
    void AprenderDeCierre();

    Estado& estado_;
    Puntero& puntero_;
    PunteroEnMonitores enMonitores_;
    FuenteSwitch& fuente_;
    PanelConectado panel_;
    LineasConectadas lineas_;
    BarridoCruz cruz_;
    std::optional<FormaCruz> formaCruz_;
    EleccionMonitor eleccion_;
    AprendizajeReaccion aprendizaje_;
    ContornoMonitor* contorno_ = nullptr;
    // Where the pointer was when the monitor choice began.
    std::optional<Punto> punteroAlElegir_;
    QTimer tmrCruz_;
    BarridoElementos elementos_;
    FuenteControles* controles_ = nullptr;
    ContornosElementos* contornos_ = nullptr;
    AccesibilidadEscritorio* accesibilidad_ = nullptr;
    bool accesibilidadEncendida_ = false;
    // The positions read can be trusted: the controls are outlined and the
    // pointer goes to the one chosen.
    bool lecturaFiable_ = true;
    std::vector<QRect> contornosMostrados_;
    // The names listed on the panel, where positions cannot be trusted.
    ListaElementos listaMostrada_;
    QTimer tmrElementos_;
    QElapsedTimer cronometro_;
    std::function<double()> reloj_;
    TemporizadoresMotor timers_;
    AccionesPuntero acciones_;
    SondeoSwitch sondeo_;
    std::function<void(int)> alPaso_;
    bool barriendo_ = false;
    bool enSondeo_ = false;
    // The scan went back to "place the pointer" on a closure still held.
    bool intervaloTrasSoltar_ = false;
};

} // namespace zvl
