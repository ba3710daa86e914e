#pragma once

#include "platform/sound.h"

#include <memory>

namespace zvl {

// The click through the desktop's event sounds (libcanberra, which keeps it
// in the sound server's sample cache, so that even a short click plays at
// once). It has no voice.
class TicEscritorio final : public Sonidos {
  public:
    TicEscritorio();
    ~TicEscritorio() override;

    bool TicDisponible() const override;
    bool VozDisponible() const override { return false; }
    void Tic() override;
    void Decir(const QString&, const QString&) override {}

  private:
    struct Canberra;
    // Made on first use: a profile without the click never reaches the
    // sound server.
    bool Preparar() const;

    mutable std::unique_ptr<Canberra> tic_;
    mutable bool probado_ = false;
};

} // namespace zvl
