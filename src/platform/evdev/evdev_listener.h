#pragma once

#include "platform/evdev/evdev_switch_source.h"
#include "switches/switch_listener.h"

#include <QSocketNotifier>

#include <memory>
#include <vector>

struct libevdev;

namespace zvl {

// Hears the first key or button press of every input device it may open,
// without taking any of them.
class EscuchaEvdev final : public EscuchaSwitch {
  public:
    explicit EscuchaEvdev(CarpetasEntrada carpetas = {});
    ~EscuchaEvdev() override;
    void Empezar(std::function<void(const PulsacionOida&)> oida) override;

  private:
    struct Nodo {
        int fd = -1;
        libevdev* dev = nullptr;
        std::unique_ptr<QSocketNotifier> aviso;
    };
    void Leer(Nodo& nodo);

    CarpetasEntrada carpetas_;
    std::vector<std::unique_ptr<Nodo>> nodos_;
    std::function<void(const PulsacionOida&)> oida_;
};

} // namespace zvl
