#pragma once

#include "platform/wayland/place_repeat.h"
#include "platform/wayland/virtual_input.h"

#include <QString>

#include <cstdint>
#include <memory>

struct wl_display;
struct wl_registry;
struct org_kde_kwin_fake_input;

namespace zvl {

// One Wayland connection holding KWin's fake input; shared by the pointer
// backend and by the watchdog that releases buttons after a crash.
class FakeInputKwin final : public EntradaVirtual {
  public:
    // nullptr with `porQue` when there is no display or KWin does not offer
    // its fake input to this program.
    static std::unique_ptr<FakeInputKwin> Abrir(QString& porQue);
    ~FakeInputKwin() override;
    FakeInputKwin(const FakeInputKwin&) = delete;
    FakeInputKwin& operator=(const FakeInputKwin&) = delete;

    bool Mover(std::int32_t dx, std::int32_t dy) override;
    // Sent twice, a moment apart (see RepeticionLugar).
    bool MoverA(std::int32_t x, std::int32_t y) override;
    bool SabeMoverA() const override;
    bool Boton(std::uint32_t codigo, bool abajo) override;
    bool Sincronizar() override;

  private:
    FakeInputKwin() = default;
    bool Enviar();
    bool EnviarLugar(QPoint lugar);

    wl_display* display_ = nullptr;
    wl_registry* registro_ = nullptr;
    org_kde_kwin_fake_input* fake_ = nullptr;
    RepeticionLugar lugar_{[this](QPoint p) { return EnviarLugar(p); }};
};

} // namespace zvl
