#pragma once

#include "switches/switch_listener.h"

#include <QSocketNotifier>

#include <memory>

typedef struct _XDisplay Display;

namespace zvl {

// Hears the first key press of any keyboard on the X desktop, without
// taking it, through the input extension's raw events.
class EscuchaTeclaX11 final : public EscuchaSwitch {
  public:
    // nullptr when the X display or its input extension 2 is missing.
    static std::unique_ptr<EscuchaTeclaX11> Crear();
    ~EscuchaTeclaX11() override;
    void Empezar(std::function<void(const PulsacionOida&)> oida) override;

  private:
    EscuchaTeclaX11(Display* pantalla, int opcode);
    void Leer();

    Display* pantalla_;
    int opcode_;
    std::unique_ptr<QSocketNotifier> aviso_;
    std::function<void(const PulsacionOida&)> oida_;
};

} // namespace zvl
