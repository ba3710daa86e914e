#pragma once

#include "platform/sound.h"

#include <QString>

#include <memory>

class QThread;
struct ca_context;

namespace zvl {

// The click through the desktop's event sounds (libcanberra, which keeps it
// in the sound server's sample cache, so that even a short click plays at
// once), and the voice through the system's speech service
// (speech-dispatcher) with Qt TextToSpeech, in a thread of its own: a slow
// or stuck speech service must never hold up the scan.
class SonidosEscritorio final : public Sonidos {
  public:
    SonidosEscritorio();
    ~SonidosEscritorio() override;

    bool TicDisponible() const override;
    bool VozDisponible() const override;
    void Tic() override;
    void Decir(const QString& texto, const QString& idioma) override;

  private:
    struct Canberra;
    class Voz;
    // Made on first use: a profile without sound never reaches the sound or
    // speech service.
    bool PrepararTic() const;
    Voz& LaVoz() const;

    mutable std::unique_ptr<Canberra> tic_;
    mutable bool ticProbado_ = false;
    mutable std::unique_ptr<Voz> voz_;
};

} // namespace zvl
