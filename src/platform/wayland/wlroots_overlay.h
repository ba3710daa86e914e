#pragma once

#include "platform/overlay.h"

#include <memory>

namespace zvl {

struct ConexionCapa;

// A surface on the overlay layer of a wlroots compositor (the layer shell),
// above full-screen windows, with an empty input region so that the pointer
// reaches whatever lies below it.
class CapaWlroots final : public CapaEncima {
  public:
    // nullptr when no Wayland display answers or it has no layer shell.
    static std::unique_ptr<CapaWlroots> Abrir();
    ~CapaWlroots() override;

    void Mostrar(const QImage& imagen, QPoint lugar) override;
    void Ocultar() override;

  private:
    explicit CapaWlroots(std::unique_ptr<ConexionCapa> wayland);
    std::unique_ptr<ConexionCapa> wayland_;
};

} // namespace zvl
