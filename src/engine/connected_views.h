#pragma once

#include "engine/arrow_panel.h"
#include "engine/crosshair_lines.h"

namespace zvl {

// The arrow panel the engine shows on, once one is connected; until then a
// panel that is not loaded.
class PanelConectado final : public PanelFlechas {
  public:
    void Conectar(PanelFlechas* panel) { panel_ = panel; }
    bool Cargado() const override { return panel_ && panel_->Cargado(); }
    void MostrarLuz(int luz) override;
    void OcultarArrastre() override;
    bool ArrastreVisible() const override { return panel_ && panel_->ArrastreVisible(); }
    void PonerArrastreVisible(bool visible) override;
    void AvisarSinControles() override;
    void MostrarLista(const ListaElementos& lista) override;
    void OcultarLista() override;

  private:
    PanelFlechas* panel_ = nullptr;
};

// The crosshair's lines, once some are connected; until then the sweep runs
// unseen over a 1024 × 768 screen.
class LineasConectadas final : public LineasCruz {
  public:
    void Conectar(LineasCruz* lineas) { lineas_ = lineas; }
    QRect PantallaDe(std::optional<Punto> puntero) const override;
    void Mostrar(const QRect& pantalla, std::optional<int> x, std::optional<int> y) override;
    void Ocultar() override;

  private:
    LineasCruz* lineas_ = nullptr;
};

} // namespace zvl
