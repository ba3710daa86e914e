#pragma once

#include "platform/wayland/virtual_input.h"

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
    bool Boton(std::uint32_t codigo, bool abajo) override;
    bool Sincronizar() override;

  private:
    VirtualWlroots() = default;
    bool Enviar();

    wl_display* display_ = nullptr;
    wl_registry* registro_ = nullptr;
    wl_seat* asiento_ = nullptr;
    zwlr_virtual_pointer_manager_v1* gestor_ = nullptr;
    zwlr_virtual_pointer_v1* puntero_ = nullptr;
};

} // namespace zvl
