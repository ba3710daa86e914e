#pragma once

#include "platform/controls.h"

#include <QRect>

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

    // The groups, as indices into `controles`: rows of controls that overlap
    // the row's first one vertically, top to bottom, each left to right and
    // split into groups as even as can be of at most kPorGrupo. Controls
    // whose positions cannot be trusted keep their order.
    static std::vector<std::vector<int>> Agrupar(const std::vector<Control>& controles);

    // Starts over `controles`, stepping every `intervaloMs`; Vacio at once
    // (and inactive) when there is none. A single group is entered at once.
    Resultado Empezar(std::vector<Control> controles, int intervaloMs, double ahoraMs);
    // Moves the outline on to where the clock puts it; gives up after the
    // last pass.
    Resultado Tick(double ahoraMs);
    // A closure: enters the group outlined, or chooses the control outlined.
    // A group of one control is chosen at once.
    Resultado Cierre(double ahoraMs);
    void Cancelar() { nivel_ = Nivel::Inactivo; }

    bool Activo() const { return nivel_ != Nivel::Inactivo; }
    Nivel NivelActual() const { return nivel_; }
    const std::vector<std::vector<int>>& Grupos() const { return grupos_; }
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

    std::vector<Control> controles_;
    std::vector<std::vector<int>> grupos_;
    Nivel nivel_ = Nivel::Inactivo;
    int intervaloMs_ = 1000;
    double comienzoMs_ = 0;
    int grupo_ = 0;
    int control_ = 0;
    int elegido_ = -1;
};

} // namespace zvl
