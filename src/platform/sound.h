#pragma once

#include <QString>

namespace zvl {

// The sounds that follow the scan: a short click, or a voice that speaks.
// Either may be missing on a desktop; the program then goes on silently.
class Sonidos {
  public:
    virtual ~Sonidos() = default;
    virtual bool TicDisponible() const = 0;
    virtual bool VozDisponible() const = 0;
    // A short click, at once.
    virtual void Tic() = 0;
    // Says `texto` in `idioma` ("es", "en"), cutting short what it was saying.
    virtual void Decir(const QString& texto, const QString& idioma) = 0;
    // What the user should know beyond a missing service: a part of the
    // program that could not be loaded, with the file and why. Empty when
    // there is nothing more to say.
    virtual QString Problema() const { return {}; }
};

// For a program built without sound.
class SinSonidos final : public Sonidos {
  public:
    bool TicDisponible() const override { return false; }
    bool VozDisponible() const override { return false; }
    void Tic() override {}
    void Decir(const QString&, const QString&) override {}
};

} // namespace zvl
