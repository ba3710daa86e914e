#pragma once

#include "settings/settings_table.h"
#include "settings/switch_settings.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace zvl {

// zvl.ini's groups read and written through the table of settings: each
// key by its row, the switch's keys checked as a whole.

// Where the stored values come from and go to: the value of a key in one
// group (an invalid QVariant when the file does not have it), and how to
// store one.
using ValorGuardado = std::function<QVariant(const QString& clave)>;
using GuardarValor = std::function<void(const QString& clave, const QVariant& valor)>;

// The zvl.ini part of a profile's settings from its stored values: missing
// keys are the defaults; the switch settings are checked as
// LeerAjustesFuente says. The record's settings are left at zero.
AjustesPerfil LeerPerfilPorTabla(const ValorGuardado& valor, const QString& perfil);
// Stores each part of `nuevo`'s zvl.ini settings that differs from what the
// values read give,
// so that a value the program reads the same way as the new one (a word
// it does not know, another spelling) stays as the person wrote it. False
// when nothing was stored.
bool GuardarPerfilPorTabla(const ValorGuardado& valor, const GuardarValor& guardar,
                           const QString& perfil, const AjustesPerfil& nuevo);
AjustesProgramaIni LeerProgramaPorTabla(const ValorGuardado& valor);

// Which key names and input codes this build's switch sources can take; an
// empty check takes every value that is not empty.
struct ValidezFuente {
    std::function<bool(const QString& tecla)> tecla;
    std::function<bool(const QString& codigo)> codigo;
};

// The switch settings as this build can use them: a key or code its sources
// cannot take gives the serial switch, named in `problema`.
AjustesFuente FuenteUsable(AjustesFuente fuente, const QString& perfil,
                           const ValidezFuente& validez);

} // namespace zvl
