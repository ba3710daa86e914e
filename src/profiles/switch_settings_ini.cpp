/*
 * Reads and saves a profile's switch settings as one part of its AjustesPerfil, passing what is
 * read through FuenteUsable.
 */
#include "profiles/switch_settings_ini.h"

#include "profiles/extra_settings.h"

namespace zvl {

QString NombreTipoFuente(TipoFuente tipo) {
    return TextoDeOpcion(kNombresFuente, tipo);
}

AjustesFuente LeerAjustesFuente(const AjustesExtra& extra, const QString& perfil,
                                const ValidezFuente& validez) {
    return FuenteUsable(extra.AjustesDePerfil(perfil).Fuente, perfil, validez);
}

void GuardarAjustesFuente(AjustesExtra& extra, const QString& perfil,
                          const AjustesFuente& ajustes) {
    // Starts from the profile as it is, so that the save hands back its other settings unchanged.
    AjustesPerfil a = extra.AjustesDePerfil(perfil);
    a.Fuente = ajustes;
    extra.GuardarAjustesDePerfil(perfil, a);
}

} // namespace zvl
