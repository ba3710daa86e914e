#pragma once

#include <QString>

#include <functional>

namespace zvl {

// The first closure heard while the user is asked to press the switch:
// the X key name when a keyboard's key was heard on the desktop, and the
// input device with its key or button code when a device was read.
struct PulsacionOida {
    QString tecla;       // e.g. "F12"; empty when no key was heard
    QString dispositivo; // the device's name; empty when no device was read
    QString codigo;      // e.g. "BTN_SOUTH"
};

// Listens to every input it can read, without taking any, until destroyed.
class EscuchaSwitch {
  public:
    virtual ~EscuchaSwitch() = default;
    // `oida` is called for every press heard.
    virtual void Empezar(std::function<void(const PulsacionOida&)> oida) = 0;
};

} // namespace zvl

#include <memory>
#include <vector>

namespace zvl {

// Several listeners as one: every press any of them hears.
class EscuchaVarias final : public EscuchaSwitch {
  public:
    void Agregar(std::unique_ptr<EscuchaSwitch> escucha) {
        if (escucha)
            escuchas_.push_back(std::move(escucha));
    }
    bool Vacia() const { return escuchas_.empty(); }
    void Empezar(std::function<void(const PulsacionOida&)> oida) override {
        for (auto& e : escuchas_)
            e->Empezar(oida);
    }

  private:
    std::vector<std::unique_ptr<EscuchaSwitch>> escuchas_;
};

} // namespace zvl
