/*
 * Turns a profile's sound setting from its stored word into a ModoSonido and back; reading and
 * saving share that pair, so a stored word is compared by its meaning and not by its spelling.
 */
#include "profiles/sound_setting.h"

#include "profiles/extra_settings.h"

#include <QVariant>

namespace zvl {

namespace {
const QString kClaveSonido = QStringLiteral("Sonido");
}

ModoSonido ModoDeSonido(const QString& valor) {
    const QString texto = valor.trimmed().toLower();
    if (texto == QLatin1String("tic"))
        return ModoSonido::Tic;
    if (texto == QLatin1String("voz"))
        return ModoSonido::Voz;
    return ModoSonido::Ninguno;
}

QString ValorDeSonido(ModoSonido modo) {
    switch (modo) {
    case ModoSonido::Tic:
        return QStringLiteral("tic");
    case ModoSonido::Voz:
        return QStringLiteral("voz");
    case ModoSonido::Ninguno:
        break;
    }
    return QStringLiteral("no");
}

ModoSonido LeerSonido(const AjustesExtra& ajustes, const QString& perfil) {
    return ModoDeSonido(ajustes.Valor(perfil, kClaveSonido).toString());
}

bool GuardarSonido(AjustesExtra& ajustes, const QString& perfil, ModoSonido modo) {
    // A stored " TIC " already means Tic, so saving Tic writes nothing and the word keeps its
    // spelling.
    if (LeerSonido(ajustes, perfil) == modo)
        return false;
    ajustes.PonerValor(perfil, kClaveSonido, ValorDeSonido(modo));
    return true;
}

} // namespace zvl
