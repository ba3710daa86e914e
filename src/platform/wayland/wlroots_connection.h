#pragma once

#include "platform/wayland/place_repeat.h"
#include "platform/wayland/virtual_input.h"
#include "platform/wayland/wayland_outputs.h"

#include <QString>

#include <cstdint>
#include <memory>

struct wl_display;
struct wl_registry;
struct wl_seat;
struct zwlr_virtual_pointer_manager_v1;
struct zwlr_virtual_pointer_v1;

namespace zvl {

// One Wayland connection holding one virtual pointer; shared by the pointer
// backend and by the watchdog that releases buttons after a crash.
class VirtualWlroots final : public EntradaVirtual {
  public:
    // nullptr with `porQue` when there is no display or no virtual pointers.
    static std::unique_ptr<VirtualWlroots> Abrir(QString& porQue);
    ~VirtualWlroots() override;
    VirtualWlroots(const VirtualWlroots&) = delete;
    VirtualWlroots& operator=(const VirtualWlroots&) = delete;

    // Each sends one batch ended by `frame`.
    bool Mover(std::int32_t dx, std::int32_t dy) override;
    // Absolute motion over the box around the outputs, whose places the
    // compositor tells at the start (xdg-output) and the program after (the
    // monitors it was told of); through the layout's corner where neither
    // does. A virtual pointer tied to one output (version 2) is not
    // used: on sway every new virtual pointer, another program's too, sets
    // the output of those made before it afresh.
    bool SabeMoverA() const override { return true; }
    bool MoverA(std::int32_t x, std::int32_t y) override;
    // Monitors plugged in, out or moved since the start change the box.
    void ConocerMonitores(const std::vector<Rectangulo>& monitores) override;
    bool Boton(std::uint32_t codigo, bool abajo) override;
    bool Sincronizar() override;

  private:
    VirtualWlroots() = default;
    bool Enviar();
    bool MoverEnCaja(QPoint lugar);

    wl_display* display_ = nullptr;
    wl_registry* registro_ = nullptr;
    wl_seat* asiento_ = nullptr;
    zwlr_virtual_pointer_manager_v1* gestor_ = nullptr;
    zwlr_virtual_pointer_v1* puntero_ = nullptr;
    std::unique_ptr<SalidasWayland> salidas_ = std::make_unique<SalidasWayland>();
    QRect caja_;
    RepeticionLugar lugar_{[this](QPoint p) { return MoverEnCaja(p); }};
};

} // namespace zvl
