/*
 * Reads a profile's point-scanning and acceleration values from its stored settings and writes
 * them back only when they differ, with the defaults of AjustesAlcance standing in for missing or
 * unreadable values.
 */
#include "profiles/reach_settings_ini.h"

#include "profiles/extra_settings.h"

#include <QVariant>

namespace zvl {

namespace {
bool Booleano(const QVariant& v, bool defecto) {
    if (!v.isValid())
        return defecto;
    // Compared as text, so a stored bool, "TRUE" and 1 all give true; a word such as "yes" gives
    // the default.
    const QString texto = v.toString().trimmed().toLower();
    if (texto == QLatin1String("true") || texto == QLatin1String("1"))
        return true;
    if (texto == QLatin1String("false") || texto == QLatin1String("0"))
        return false;
    return defecto;
}

int Entero(const QVariant& v, int defecto) {
    bool bien = false;
    // "abc" or an empty text fails to convert and gives the default.
    const int n = v.toString().trimmed().toInt(&bien);
    return bien ? n : defecto;
}
} // namespace

AjustesAlcance LeerAlcance(const AjustesExtra& ajustes, const QString& perfil) {
    const AjustesAlcance d;
    AjustesAlcance a;
    a.Cruz = Booleano(ajustes.Valor(perfil, QStringLiteral("Cruz")), d.Cruz);
    a.VelocidadCruz = VelocidadCruzValida(
        Entero(ajustes.Valor(perfil, QStringLiteral("VelocidadCruz")), d.VelocidadCruz));
    a.CruzFina = Booleano(ajustes.Valor(perfil, QStringLiteral("CruzFina")), d.CruzFina);
    a.Aceleracion = Booleano(ajustes.Valor(perfil, QStringLiteral("Aceleracion")), d.Aceleracion);
    return a;
}

bool GuardarAlcance(AjustesExtra& ajustes, const QString& perfil, const AjustesAlcance& alcance) {
    // Compared with the values as read, after limits and defaults, so a default that is merely
    // absent from the file is not written.
    if (LeerAlcance(ajustes, perfil) == alcance)
        return false;
    ajustes.PonerValor(perfil, QStringLiteral("Cruz"), alcance.Cruz);
    ajustes.PonerValor(perfil, QStringLiteral("VelocidadCruz"), alcance.VelocidadCruz);
    ajustes.PonerValor(perfil, QStringLiteral("CruzFina"), alcance.CruzFina);
    ajustes.PonerValor(perfil, QStringLiteral("Aceleracion"), alcance.Aceleracion);
    return true;
}

} // namespace zvl
