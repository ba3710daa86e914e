#pragma once

#include "engine/crosshair_sweep.h"
#include "engine/modes/scan_mode.h"

namespace zvl {

class LineasCruz;

// Point scanning: a line sweeps the screen, a closure stops it, then the
// other line; where they cross is where the pointer goes (Colocar). The
// sweep itself is BarridoCruz; this mode shows it on the lines.
class ModoCruz final : public ModoBarrido {
  public:
    explicit ModoCruz(LineasCruz& lineas) : lineas_(lineas) {}

    // The lines over `pantalla` (the windows' pixels), in the shape
    // `forma`; the fine pass, where the shape has one, starts around
    // `puntero`'s place.
    void Empezar(const QRect& pantalla, const FormaCruz& forma, double ahoraMs,
                 std::optional<Punto> puntero);
    bool Activo() const override { return cruz_.Activa(); }
    Desenlace Tick(double ahoraMs) override { return Atender(cruz_.Tick(ahoraMs)); }
    Desenlace Cierre(double ahoraMs) override { return Atender(cruz_.Cierre(ahoraMs)); }
    void Detener() override;
    void Mostrar() override;

    const BarridoCruz& Barrido() const { return cruz_; }

  private:
    Desenlace Atender(BarridoCruz::Resultado resultado);

    LineasCruz& lineas_;
    BarridoCruz cruz_;
};

} // namespace zvl
