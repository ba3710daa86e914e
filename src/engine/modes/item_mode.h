#pragma once

#include "engine/item_list.h"
#include "engine/item_scan.h"
#include "engine/modes/scan_mode.h"
#include "platform/controls.h"

#include <vector>

namespace zvl {

class ContornosElementos;
class PunteroEnMonitores;
class PanelFlechas;

// Item scanning: the controls of the active window, read through the
// desktop's accessibility, outlined a group at a time and then one at a
// time; a control chosen gets the pointer at its centre (Colocar), or its
// own default action where positions cannot be trusted, whose names are
// then listed beside the panel instead of outlined. The scan itself is
// BarridoElementos. It also holds the desktop's accessibility on while the
// profile has item scanning.
class ModoElementos final : public ModoBarrido {
  public:
    ModoElementos(PanelFlechas& panel, const PunteroEnMonitores& monitores)
        : panel_(panel), monitores_(monitores) {}
    // Puts the desktop's accessibility back as it was.
    ~ModoElementos() override { DevolverAccesibilidad(); }
    ModoElementos(const ModoElementos&) = delete;
    ModoElementos& operator=(const ModoElementos&) = delete;

    // What the mode reads and shows; all three outlive it. None: it finds
    // no control.
    void Conectar(FuenteControles* controles, ContornosElementos* contornos,
                  AccesibilidadEscritorio* accesibilidad);

    // Reads the controls of the active window on `pantallas` (the desktop's
    // pixels) and starts scanning them at `ritmo`.
    Desenlace Empezar(const std::vector<QRect>& pantallas, const BarridoElementos::Ritmo& ritmo,
                      double ahoraMs);
    bool Activo() const override { return elementos_.Activo(); }
    Desenlace Tick(double ahoraMs) override;
    Desenlace Cierre(double ahoraMs) override { return Atender(elementos_.Cierre(ahoraMs)); }
    void Detener() override;
    void Mostrar() override;

    // The desktop's accessibility on while `elementos`, back as it was
    // otherwise.
    void ActualizarAccesibilidad(bool elementos);
    void DevolverAccesibilidad();

    const BarridoElementos& Barrido() const { return elementos_; }

  private:
    Desenlace Atender(BarridoElementos::Resultado resultado);
    void MostrarContornos();
    void MostrarLista();

    PanelFlechas& panel_;
    // The monitors, whose pixels the outlines and the pointer are placed in.
    const PunteroEnMonitores& monitores_;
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
};

} // namespace zvl
