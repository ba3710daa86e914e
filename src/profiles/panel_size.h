#pragma once

#include <QString>

namespace zvl {

class AjustesExtra;

// The side of the panel's pictures, in pixels, by the profile's
// `TamanoPanel`: 64 to 512; a number beyond the limits is taken as the
// nearest one, anything else as the default, 128.
inline constexpr int kTamanoPanelPorDefecto = 128;
int TamanoPanel(const AjustesExtra& extras, const QString& perfil);

} // namespace zvl
