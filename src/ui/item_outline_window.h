#pragma once

#include "engine/item_outlines.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace zvl {

// The outline of one control: a frame-shaped window above everything that
// never takes the focus and lets every click through, so that the control
// inside stays in sight.
class VentanaContorno final : public QWidget {
    Q_OBJECT
  public:
    VentanaContorno();
    // Frames `rect` from outside, `grosor` pixels wide.
    void Enmarcar(const QRect& rect, int grosor);

  protected:
    void paintEvent(QPaintEvent* evento) override;
};

// The outlines of the item scan as windows, one per rectangle, kept and
// reused from one step to the next.
class ContornosElementosVentanas final : public ContornosElementos {
  public:
    // As thick as the crosshair's lines.
    static constexpr int kGrosor = 5;

    ContornosElementosVentanas();
    ~ContornosElementosVentanas() override;

    void Mostrar(const std::vector<QRect>& rects) override;
    void Ocultar() override;

    // The windows made so far, shown or not.
    const std::vector<std::unique_ptr<VentanaContorno>>& Ventanas() const { return ventanas_; }

  private:
    std::vector<std::unique_ptr<VentanaContorno>> ventanas_;
};

} // namespace zvl
