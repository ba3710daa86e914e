#pragma once

#include "platform/sound.h"

#include <memory>

namespace zvl {

// The voice through the system's speech service (speech-dispatcher) with Qt
// TextToSpeech, in a thread of its own: a slow or stuck speech service must
// never hold up the scan. It has no click.
class VozSistema final : public Sonidos {
  public:
    VozSistema();
    ~VozSistema() override;

    bool TicDisponible() const override { return false; }
    bool VozDisponible() const override;
    void Tic() override {}
    void Decir(const QString& texto, const QString& idioma) override;

  private:
    class Voz;
    // Made on first use: a profile without the voice never reaches the
    // speech service.
    Voz& LaVoz() const;

    mutable std::unique_ptr<Voz> voz_;
};

} // namespace zvl
