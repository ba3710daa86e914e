#pragma once

#include <QString>
#include <QStringList>

namespace zvl {

// How the program tells the user about a problem: a modal message box titled
// "Error" in the program, a recorder in tests.
class Avisos {
  public:
    enum class Icono { Ninguno, Alto, Exclamacion };
    virtual ~Avisos() = default;
    virtual void Error(const QString& texto, Icono icono = Icono::Alto) = 0;
};

// Passes every notice on at once, except while gathering: then the notices
// wait and Soltar() passes them on as one, so that a start-up that finds
// several problems shows one box, not a row of them.
class AvisosReunidos final : public Avisos {
  public:
    explicit AvisosReunidos(Avisos& destino) : destino_(destino) {}
    void Reunir() { reuniendo_ = true; }
    void Soltar() {
        reuniendo_ = false;
        if (!textos_.isEmpty())
            destino_.Error(textos_.join(QStringLiteral("\n\n")), icono_);
        textos_.clear();
    }
    void Error(const QString& texto, Icono icono = Icono::Alto) override {
        if (!reuniendo_) {
            destino_.Error(texto, icono);
            return;
        }
        if (textos_.isEmpty())
            icono_ = icono;
        textos_.append(texto);
    }

  private:
    Avisos& destino_;
    bool reuniendo_ = false;
    QStringList textos_;
    Icono icono_ = Icono::Alto;
};

} // namespace zvl
