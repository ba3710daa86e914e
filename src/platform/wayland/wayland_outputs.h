#pragma once

#include <QRect>

#include <cstdint>
#include <memory>
#include <vector>

struct wl_display;
struct wl_output;
struct wl_registry;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;

namespace zvl {

// The compositor's outputs with their places in the layout, in the logical
// pixels the compositor's global coordinates use (xdg-output: a wl_output's
// own geometry gives no place in the layout on wlroots). For the protocols'
// per-output requests.
class SalidasWayland {
  public:
    struct Salida {
        wl_output* salida = nullptr;
        zxdg_output_v1* xdg = nullptr;
        QRect logica;
    };

    SalidasWayland() = default;
    ~SalidasWayland();
    SalidasWayland(const SalidasWayland&) = delete;
    SalidasWayland& operator=(const SalidasWayland&) = delete;

    // From a registry listener: takes the outputs and the xdg-output manager;
    // false for any other global.
    bool Anunciado(wl_registry* registro, std::uint32_t nombre, const char* interfaz,
                   std::uint32_t version);
    // After the registry's roundtrip: asks every output's place and waits for
    // the answers. False when the compositor gives no places.
    bool Completar(wl_display* display);

    // The output whose place holds `p`; nullptr when none does.
    const Salida* En(QPoint p) const;
    std::vector<const Salida*> Todas() const;

  private:
    zxdg_output_manager_v1* gestor_ = nullptr;
    std::vector<std::unique_ptr<Salida>> salidas_;
};

} // namespace zvl
