#pragma once

#include "switches/input_device_match.h"
#include "switches/switch_settings.h"

#include <QString>

#include <functional>

namespace zvl {

class AjustesExtra;

// The keys of a profile's switch settings in zvl.ini.
namespace clave {
inline const char* const kFuente = "Fuente";
inline const char* const kTecla = "Tecla";
inline const char* const kDispositivo = "Dispositivo";
inline const char* const kCodigo = "Codigo";
inline const char* const kTiempoAceptacion = "TiempoAceptacion";
inline const char* const kIgnorarRepeticion = "IgnorarRepeticion";
} // namespace clave

// The limits of both timing filters, in milliseconds.
inline constexpr int kFiltroMaximo = 5000;

// Which key names and input codes this build's switch sources can take; an
// empty check takes every value that is not empty.
struct ValidezFuente {
    std::function<bool(const QString& tecla)> tecla;
    std::function<bool(const QString& codigo)> codigo;
};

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
