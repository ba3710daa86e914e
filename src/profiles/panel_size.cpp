/*
 * Reads and stores one setting through the held extras; the value as read, after clamping, decides
 * whether a new one is stored.
 */
#include "profiles/panel_size.h"

#include "profiles/extra_settings.h"

#include <algorithm>

namespace zvl {

int TamanoPanel(const AjustesExtra& extras, const QString& perfil) {
    bool numero = false;
    const int lado = extras.Valor(perfil, QStringLiteral("TamanoPanel")).toString().toInt(&numero);
    if (!numero)
        return kTamanoPanelPorDefecto;
    return std::clamp(lado, kTamanoPanelMinimo, kTamanoPanelMaximo);
}

bool GuardarTamanoPanel(AjustesExtra& extras, const QString& perfil, int lado) {
    // With 1000 stored the reading is 512, so saving 512 leaves the 1000 there.
    if (TamanoPanel(extras, perfil) == lado)
        return false;
    extras.PonerValor(perfil, QStringLiteral("TamanoPanel"), lado);
    return true;
}

} // namespace zvl
