#pragma once

#include "engine/monitor_choice.h"
#include "engine/monitor_layout.h"

#include <array>
#include <memory>

namespace zvl {

class VentanaLinea;

// The monitors as the toolkit sees them: each screen's place for the
// windows and, from its pixel ratio, for the pointer. The primary first.
class MonitoresPantallas final : public DisposicionMonitores {
  public:
    std::vector<Monitor> Monitores() const override;
};

// A monitor's outline: four thin windows along its edges, above everything,
// letting every click through, like the crosshair's lines.
class ContornoVentanas final : public ContornoMonitor {
  public:
    ContornoVentanas();
    ~ContornoVentanas() override;

    void Mostrar(const QRect& monitor) override;
    void Ocultar() override;
    const QRect& Mostrado() const { return mostrado_; }

  private:
    std::array<std::unique_ptr<VentanaLinea>, 4> bordes_;
    QRect mostrado_;
};

} // namespace zvl
