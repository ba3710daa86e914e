#include "platform/pointer_choice.h"

#include <QStringList>

#include <array>
#include <cstdlib>

namespace zvl {

namespace {

QString Variable(const char* nombre) {
    const char* valor = std::getenv(nombre);
    return valor ? QString::fromLocal8Bit(valor) : QString();
}

constexpr std::array kModos = {ModoPuntero::X11, ModoPuntero::Wlroots, ModoPuntero::Gnome,
                               ModoPuntero::Kwin, ModoPuntero::Uinput};

bool EsAutomatico(const QString& ajuste) {
    const QString a = ajuste.trimmed();
    return a.isEmpty() || a.compare(QLatin1String(kPunteroAutomatico), Qt::CaseInsensitive) == 0 ||
           a.compare(QStringLiteral("automático"), Qt::CaseInsensitive) == 0;
}

bool EnEscritorio(const EntornoSesion& entorno, const QString& escritorio) {
    const QStringList nombres = entorno.escritorio.split(u':', Qt::SkipEmptyParts);
    for (const QString& nombre : nombres)
        if (nombre.compare(escritorio, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

EntornoSesion EntornoDeEsteProceso() {
    return {Variable("WAYLAND_DISPLAY"), Variable("XDG_SESSION_TYPE"),
            Variable("XDG_CURRENT_DESKTOP")};
}

bool SesionWayland(const EntornoSesion& entorno) {
    return !entorno.waylandDisplay.isEmpty() ||
           entorno.tipoSesion.compare(QStringLiteral("wayland"), Qt::CaseInsensitive) == 0;
}

QString NombreModoPuntero(ModoPuntero modo) {
    switch (modo) {
    case ModoPuntero::X11:
        return QStringLiteral("x11");
    case ModoPuntero::Wlroots:
        return QStringLiteral("wlroots");
    case ModoPuntero::Gnome:
        return QStringLiteral("gnome");
    case ModoPuntero::Kwin:
        return QStringLiteral("kwin");
    case ModoPuntero::Uinput:
        return QStringLiteral("uinput");
    }
    return {};
}

bool AjustePunteroConocido(const QString& ajuste) {
    if (EsAutomatico(ajuste))
        return true;
    for (ModoPuntero modo : kModos)
        if (ajuste.trimmed().compare(NombreModoPuntero(modo), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::vector<ModoPuntero> OrdenPunteros(const EntornoSesion& entorno, const QString& ajuste) {
    if (!EsAutomatico(ajuste))
        for (ModoPuntero modo : kModos)
            if (ajuste.trimmed().compare(NombreModoPuntero(modo), Qt::CaseInsensitive) == 0)
                return {modo};
    if (!SesionWayland(entorno))
        return {ModoPuntero::X11, ModoPuntero::Uinput};
    // Each Wayland backend fails fast where it does not belong; asking the
    // desktop's own first only saves that moment.
    if (EnEscritorio(entorno, QStringLiteral("GNOME")))
        return {ModoPuntero::Gnome, ModoPuntero::Wlroots, ModoPuntero::Kwin, ModoPuntero::Uinput};
    if (EnEscritorio(entorno, QStringLiteral("KDE")))
        return {ModoPuntero::Kwin, ModoPuntero::Wlroots, ModoPuntero::Gnome, ModoPuntero::Uinput};
    return {ModoPuntero::Wlroots, ModoPuntero::Gnome, ModoPuntero::Kwin, ModoPuntero::Uinput};
}

} // namespace zvl
