#pragma once

#include "platform/controls.h"

#include <QRect>

#include <optional>
#include <vector>

namespace zvl {

// Item scanning: the controls of a window, grouped in reading order, are
// outlined a group at a time, one scan interval each; a closure enters the
// group outlined and its controls are then outlined one by one; a closure on
// a control chooses it. Like the crosshair sweep it is driven by ticks and
// closures that carry the time, so a test plays any timing by calling them.
class BarridoElementos {
  public:
    enum class Nivel { Inactivo, Grupos, Controles };
    enum class Resultado { Sigue, Elegido, Abandonado, Vacio };

    // Passes over the same level with no closure before the scan gives up.
    static constexpr int kPasadasMaximas = 3;
    // Controls in one group at most: few enough to take in at a glance.
    static constexpr int kPorGrupo = 8;

    // How the scan steps. The defaults are the scan as it always was.
    struct Ritmo {
        int intervaloMs = 1000; // each outline's time
        // A closure this soon after a step is taken for the outline just
        // left: the person meant what it saw a reaction time before.
        int graciaMs = 0;
        int porGrupo = kPorGrupo;
        // Passes over a group's controls with no closure before the scan
        // goes back to the groups (it gives up after kPasadasMaximas over
        // the groups); kPasadasMaximas: it gives up there too.
        int pasadasEnGrupo = kPasadasMaximas;
    };

    // The rhythm for a person who reacts in `tiempoReaccionMs` (the
    // profile's TiempoReaccion; 0: none set, the profile's `intervaloMs`
    // and no grace). `partes`: the interval in tenths of the reaction time.
    static Ritmo RitmoParaReaccion(int tiempoReaccionMs, int intervaloMs, int partes = 11);

    // The groups, as indices into `controles`: rows of controls that overlap
    // the row's first one vertically, top to bottom, each left to right and
    // split into groups as even as can be of at most `porGrupo`. Positions
    // that cannot be trusted on the desktop still order the controls when
    // they differ; all in one place, the controls keep the order read.
    static std::vector<std::vector<int>> Agrupar(const std::vector<Control>& controles,
                                                 int porGrupo = kPorGrupo);

    // Starts over `controles`, stepping every `intervaloMs` (or as `ritmo`
    // says); Vacio at once (and inactive) when there is none. A single
    // group is entered at once.
    Resultado Empezar(std::vector<Control> controles, int intervaloMs, double ahoraMs);
    Resultado Empezar(std::vector<Control> controles, const Ritmo& ritmo, double ahoraMs);
    // Moves the outline on to where the clock puts it; gives up after the
    // last pass.
    Resultado Tick(double ahoraMs);
    // A closure: enters the group outlined, or chooses the control outlined
    // (or the one just left, within the grace). A group of one control is
    // chosen at once. Nothing once the scan gave up.
    Resultado Cierre(double ahoraMs);
    void Cancelar() {
        nivel_ = Nivel::Inactivo;
        dejado_.reset();
    }

    bool Activo() const { return nivel_ != Nivel::Inactivo; }
    Nivel NivelActual() const { return nivel_; }
    const std::vector<std::vector<int>>& Grupos() const { return grupos_; }
    // The controls scanned, in the order read; the groups index them.
    const std::vector<Control>& Controles() const { return controles_; }
    // The group outlined or entered, and the control outlined within it.
    int Grupo() const { return grupo_; }
    int ControlDelGrupo() const { return control_; }
    // What to outline now: the whole group as one rectangle at the group
    // level, the one control inside a group; nothing when inactive.
    std::vector<QRect> Contornos() const;
    // The control chosen; valid once a closure returned Elegido.
    const Control& Elegido() const { return controles_[static_cast<size_t>(elegido_)]; }

  private:
    // Begins stepping over the places of `nivel` at `ahoraMs`.
    void EmpezarNivel(Nivel nivel, double ahoraMs);
    // The places stepped over at the current level.
    int Cuantos() const;
    QRect RectDeGrupo(int grupo) const;
    Resultado Elegir(int indice);
    // The place a closure at `ahoraMs` is taken on: the one outlined, or
    // the one just left within the grace after a step.
    int LugarDelCierre(double ahoraMs) const;

    std::vector<Control> controles_;
    std::vector<std::vector<int>> grupos_;
    Nivel nivel_ = Nivel::Inactivo;
    Ritmo ritmo_;
    // The last outline of a level whose passes ended, and when they ended:
    // a closure within the grace after that is taken for it.
    struct Dejado {
        Nivel nivel;
        int grupo;
        int control;
        double ms;
    };
    std::optional<Dejado> dejado_;
    double comienzoMs_ = 0;
    int grupo_ = 0;
    int control_ = 0;
    int elegido_ = -1;
};

} // namespace zvl
