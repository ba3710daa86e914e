#pragma once

#include "engine/modes/scan_mode.h"
#include "engine/monitor_choice.h"

#include <vector>

namespace zvl {

// The choice of a monitor, before point scanning on a desktop with several:
// each monitor outlined in turn, a closure chooses the one outlined and
// point scanning's lines go there (Lineas).
class ModoEleccionMonitor final : public ModoBarrido {
  public:
    // The outline the monitors are shown with; none: the choice runs unseen.
    void Conectar(ContornoMonitor* contorno) { contorno_ = contorno; }

    // The monitors' areas, the one outlined first, and how long each stays
    // outlined. `puntero` is handed on to the lines.
    void Empezar(std::vector<QRect> areas, int primero, int intervaloMs, double ahoraMs,
                 std::optional<Punto> puntero);
    bool Activo() const override { return eleccion_.Activa(); }
    Desenlace Tick(double ahoraMs) override { return Atender(eleccion_.Tick(ahoraMs)); }
    Desenlace Cierre(double ahoraMs) override { return Atender(eleccion_.Cierre(ahoraMs)); }
    void Detener() override;
    void Mostrar() override;

    const EleccionMonitor& Eleccion() const { return eleccion_; }

  private:
    Desenlace Atender(EleccionMonitor::Resultado resultado);

    EleccionMonitor eleccion_;
    ContornoMonitor* contorno_ = nullptr;
    // Where the pointer was when the choice began.
    std::optional<Punto> puntero_;
};

} // namespace zvl
