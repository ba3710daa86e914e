#pragma once

#include "settings/profile_settings.h"

#include <functional>
#include <utility>
#include <vector>

namespace zvl {

// Which profile is current and the settings in use: its record's, as
// loaded or as the options window last handed them back, and its zvl.ini
// reach settings. Everyone reads a copy; a change comes back whole through
// Cambiar, which tells those who follow it (the engine).
class PerfilActual {
  public:
    // The index of the current profile in the profile table.
    int Indice() const { return indice_; }
    void PonerIndice(int indice) { indice_ = indice; }

    const AjustesPerfil& Ajustes() const { return ajustes_; }
    void Cambiar(const AjustesPerfil& ajustes);
    // `aviso` is told every change from now on.
    void AlCambiar(std::function<void(const AjustesPerfil&)> aviso) {
        avisos_.push_back(std::move(aviso));
    }

  private:
    int indice_ = 0;
    AjustesPerfil ajustes_;
    std::vector<std::function<void(const AjustesPerfil&)>> avisos_;
};

} // namespace zvl
