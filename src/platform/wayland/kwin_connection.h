#pragma once

#include <QString>

#include <cstdint>
#include <memory>

struct wl_display;
struct wl_registry;
struct org_kde_kwin_fake_input;

namespace zvl {

// One Wayland connection holding KWin's fake input; shared by the pointer
// backend and by the watchdog that releases buttons after a crash.
class FakeInputKwin {
  public:
    // nullptr with `porQue` when there is no display or KWin does not offer
    // its fake input to this program.
    static std::unique_ptr<FakeInputKwin> Abrir(QString& porQue);
    ~FakeInputKwin();
    FakeInputKwin(const FakeInputKwin&) = delete;
    FakeInputKwin& operator=(const FakeInputKwin&) = delete;

    // Each returns false when the connection is lost. Absolute positions are
    // in the global logical coordinates of the whole layout.
    bool Mover(std::int32_t dx, std::int32_t dy);
    bool MoverA(std::int32_t x, std::int32_t y);
    bool SabeMoverA() const;
    bool Boton(std::uint32_t codigo, bool abajo);
    // Waits until KWin has handled everything sent so far.
    bool Sincronizar();

  private:
    FakeInputKwin() = default;
    bool Enviar();

    wl_display* display_ = nullptr;
    wl_registry* registro_ = nullptr;
    org_kde_kwin_fake_input* fake_ = nullptr;
};

} // namespace zvl
