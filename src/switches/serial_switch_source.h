#pragma once

#include "switches/switch_source.h"

namespace zvl {

struct AjustesPerfil;
class LineaSerie;

// The switch as a contact on a serial port's modem lines: switch 1 is RTS
// wired to CTS, switch 2 DTR wired to DSR. The current profile's
// `SwitchUsado` chooses the switch (0 counts as 1; any value above 2 as
// none) and its `Puerto` the port; `ajustes` are the settings in use,
// read as they are at each call.
class FuenteSerie final : public FuenteSwitch {
  public:
    FuenteSerie(const AjustesPerfil& ajustes, LineaSerie& linea);

    int Switches() const override { return 2; }
    int SwitchElegido() const override;
    bool Leer(int numero, bool& cerrado) override;
    bool Alimentar(int numero) override;
    // Closes the port, selects `Puerto` and opens it; every failure ignored.
    void Abrir() override;
    void Cerrar() override;
    // While the port's driver reports the changes of CTS and DSR.
    bool AvisaTodoCambio() const override;

  private:
    const AjustesPerfil& ajustes_;
    LineaSerie& linea_;
};

} // namespace zvl
