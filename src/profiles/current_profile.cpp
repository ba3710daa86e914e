/*
 * Stores the new settings, then calls the followers in registration order.
 */
#include "profiles/current_profile.h"

namespace zvl {

void PerfilActual::Cambiar(const AjustesPerfil& ajustes) {
    ajustes_ = ajustes;
    for (const auto& aviso : avisos_)
        aviso(ajustes_);
}

} // namespace zvl
