#pragma once

#include <QString>

namespace zvl {

class AjustesExtra;

// The side of the panel's pictures, in pixels, by the profile's
// `TamanoPanel`: 64 to 512; a number beyond the limits is taken as the
// nearest one, anything else as the default, 128.
inline constexpr int kTamanoPanelPorDefecto = 128;
inline constexpr int kTamanoPanelMinimo = 64;
inline constexpr int kTamanoPanelMaximo = 512;
int TamanoPanel(const AjustesExtra& extras, const QString& perfil);
// Stores `lado` into the profile's group; false when the stored value
// already gives it.
bool GuardarTamanoPanel(AjustesExtra& extras, const QString& perfil, int lado);

} // namespace zvl
