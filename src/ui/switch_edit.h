#pragma once

#include "settings/switch_settings.h"
#include "switches/switch_listener.h"

#include <QString>

#include <functional>

namespace zvl {

// What the switch settings window may ask of the switch sources this build
// has; an empty function accepts everything.
struct ComprobacionesSwitch {
    std::function<bool(const QString& tecla)> teclaValida;
    std::function<bool(const QString& tecla)> teclaDeEscritura;
    std::function<bool(const QString& codigo)> codigoValido;
};

// The rules of the switch settings window, without the window.
namespace edicion_switch {

// Why the settings cannot be saved; empty when they can.
QString Problema(const AjustesFuente& a, const ComprobacionesSwitch& c);
// The question to ask before saving a key used for typing; empty when none.
QString AvisoEscritura(const AjustesFuente& a, const ComprobacionesSwitch& c);
// The note shown with the key source.
QString NotaTecla(bool sesionWayland);
// The settings with what was heard filled in: the key for the key source,
// the device and code for the device source; from the serial source, the
// device when one was read, else the key.
AjustesFuente ConLoOido(AjustesFuente a, const PulsacionOida& oida);

} // namespace edicion_switch

} // namespace zvl
