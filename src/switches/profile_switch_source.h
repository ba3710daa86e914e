#pragma once

#include "settings/switch_settings.h"
#include "switches/switch_filter.h"
#include "switches/switch_source.h"

#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

namespace zvl {

// The switch of the current profile: it hands every request to the source
// the profile chose (the serial one, or one the factory builds for a key or
// an input device) and passes the chosen switch through the timing filters.
// The engine keeps this one source for the whole run; `Abrir` rebuilds the
// inner source when the profile's switch settings changed.
class FuentePerfil final : public FuenteSwitch {
  public:
    // Builds the source for `ajustes` (never for Serie); nullptr with
    // `error` saying why, and the serial switch is used instead.
    using Fabrica =
        std::function<std::unique_ptr<FuenteSwitch>(const AjustesFuente& ajustes, QString& error)>;
    struct Dependencias {
        FuenteSwitch& serie;
        Fabrica fabrica;
        // The current profile's settings, read at every opening.
        std::function<AjustesFuente()> ajustes;
        // Shows one message to the user.
        std::function<void(const QString&)> avisar;
        // Monotonic milliseconds; the steady clock unless a test gives one.
        std::function<std::int64_t()> reloj = {};
    };

    explicit FuentePerfil(Dependencias dep);
    FuentePerfil(const FuentePerfil&) = delete;
    FuentePerfil& operator=(const FuentePerfil&) = delete;

    int Switches() const override { return Actual().Switches(); }
    int SwitchElegido() const override { return Actual().SwitchElegido(); }
    bool Leer(int numero, bool& cerrado) override;
    bool Alimentar(int numero) override { return Actual().Alimentar(numero); }
    // Rebuilds the inner source when the settings changed, then opens it.
    void Abrir() override;
    void Cerrar() override;
    bool Conectado() const override { return Actual().Conectado(); }
    // A closure the filters still hold back is woken by this source's own
    // timer, so the inner source's word is enough.
    bool AvisaTodoCambio() const override { return Actual().AvisaTodoCambio(); }

    // The settings in use; Serie also after a fallback.
    TipoFuente TipoEnUso() const { return propia_ ? enUso_.tipo : TipoFuente::Serie; }
    // Whether an acceptance time is being waited for (tests).
    bool Esperando() const { return espera_.isActive(); }
    void DispararEspera();

  private:
    FuenteSwitch& Actual() const { return propia_ ? *propia_ : dep_.serie; }
    void Reconstruir(const AjustesFuente& ajustes);
    // The chosen switch's raw state through the filters, now.
    bool Filtrar(bool crudo);
    void ArmarEspera(std::int64_t ahora);
    // A notice of `fuente`, handed up with its state filtered.
    void AlCambiarInterna(const FuenteSwitch& fuente, std::optional<bool> cerrado);

    Dependencias dep_;
    std::unique_ptr<FuenteSwitch> propia_;
    AjustesFuente enUso_;
    bool construida_ = false;
    FiltroSwitch filtro_;
    // Wakes the engine when a held closure reaches its acceptance time, so
    // an event source does not wait for the next poll tick; its notice
    // carries no state, and the engine reads.
    QTimer espera_;
};

} // namespace zvl
