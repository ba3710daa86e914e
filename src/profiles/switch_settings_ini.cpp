#include "profiles/switch_settings_ini.h"

#include "profiles/extra_settings.h"

namespace zvl {

QString NombreTipoFuente(TipoFuente tipo) {
    return TextoDeOpcion(kNombresFuente, tipo);
}

AjustesFuente LeerAjustesFuente(const AjustesExtra& extra, const QString& perfil,
                                const ValidezFuente& validez) {
    return FuenteUsable(extra.AjustesDePerfil(perfil).fuente, perfil, validez);
}

void GuardarAjustesFuente(AjustesExtra& extra, const QString& perfil,
                          const AjustesFuente& ajustes) {
    AjustesPerfilIni a = extra.AjustesDePerfil(perfil);
    a.fuente = ajustes;
    extra.GuardarAjustesDePerfil(perfil, a);
}

} // namespace zvl
