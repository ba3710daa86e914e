#pragma once

#include "settings/reach_settings.h"

#include <QString>

namespace zvl {

class AjustesExtra;

// A profile's point-scanning and acceleration settings from zvl.ini: the
// stored values, else the defaults; a speed outside its limits is brought
// within them.
AjustesAlcance LeerAlcance(const AjustesExtra& ajustes, const QString& perfil);
// Stores them into the profile's group; false when nothing changed.
bool GuardarAlcance(AjustesExtra& ajustes, const QString& perfil, const AjustesAlcance& alcance);

} // namespace zvl
