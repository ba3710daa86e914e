#pragma once

#include "engine/crosshair_lines.h"

#include <QWidget>

#include <memory>

namespace zvl {

// One line of the crosshair: a thin window above everything that never takes
// the focus and lets every click through to what lies under it.
class VentanaLinea final : public QWidget {
    Q_OBJECT
  public:
    VentanaLinea();

  protected:
    void paintEvent(QPaintEvent* evento) override;
};

// The two lines of the crosshair sweep as windows. A moving line is moved,
// never repainted: the sweep costs one window move per tick.
class LineasCruzVentanas final : public LineasCruz {
  public:
    // Width of a line in pixels: thick enough to see, thin enough not to
    // hide the target.
    static constexpr int kGrosor = 5;

    LineasCruzVentanas();
    ~LineasCruzVentanas() override;

    QRect PantallaDe(std::optional<Punto> puntero) const override;
    void Mostrar(const QRect& pantalla, std::optional<int> x, std::optional<int> y) override;
    void Ocultar() override;

    VentanaLinea& Vertical() { return *vertical_; }
    VentanaLinea& Horizontal() { return *horizontal_; }

  private:
    // Puts `linea` on `lugar`, showing it if hidden; hides it for none.
    static void Poner(VentanaLinea& linea, const QRect& lugar, bool visible);

    std::unique_ptr<VentanaLinea> vertical_;
    std::unique_ptr<VentanaLinea> horizontal_;
};

} // namespace zvl
