#pragma once

#include "profiles/ini_by_table.h"
#include "settings/switch_settings.h"
#include "switches/input_device_match.h"

#include <QString>

namespace zvl {

class AjustesExtra;

// The switch settings of profile `perfil` as the file has them. Values that
// cannot be used are named in `problema`: a bad source, key, device or code
// gives the serial switch; a bad filter time leaves that filter off. The
// file itself is never changed here.
AjustesFuente LeerAjustesFuente(const AjustesExtra& extra, const QString& perfil,
                                const ValidezFuente& validez = {});
// Puts `ajustes` into the profile's group.
void GuardarAjustesFuente(AjustesExtra& extra, const QString& perfil, const AjustesFuente& ajustes);

QString NombreTipoFuente(TipoFuente tipo);

} // namespace zvl
