#pragma once

// A profile's switch settings as "Otro switch…" would store them.

#include "settings/switch_settings.h"

#include <QString>

namespace zvl::prueba {

inline AjustesFuente Tecla(const QString& tecla) {
    AjustesFuente a;
    a.tipo = TipoFuente::Tecla;
    a.tecla = tecla;
    return a;
}

inline AjustesFuente Dispositivo(const QString& dispositivo, const QString& codigo) {
    AjustesFuente a;
    a.tipo = TipoFuente::Dispositivo;
    a.dispositivo = dispositivo;
    a.codigo = codigo;
    return a;
}

} // namespace zvl::prueba
