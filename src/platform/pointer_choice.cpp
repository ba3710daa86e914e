/*
 * Turns three environment variables into the ordered list of pointer backends to try; the choice
 * reads only the EntornoSesion it is given, never the environment itself.
 */
#include "platform/pointer_choice.h"

#include <QStringList>

#include <cstdlib>

namespace zvl {

namespace {

QString Variable(const char* nombre) {
    // getenv gives null for an unset variable, which ends up empty just like one set to nothing.
    const char* valor = std::getenv(nombre);
    return valor ? QString::fromLocal8Bit(valor) : QString();
}

bool EnEscritorio(const EntornoSesion& entorno, const QString& escritorio) {
    // Whole names are compared, so "ubuntu:GNOME" matches GNOME but "GNOME-Classic" alone does
    // not.
    const QStringList nombres = entorno.escritorio.split(u':', Qt::SkipEmptyParts);
    for (const QString& nombre : nombres)
        if (nombre.compare(escritorio, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

EntornoSesion EntornoDeEsteProceso() {
    // Filled by position: all three fields are QString, so a swapped order would still compile.
    return {Variable("WAYLAND_DISPLAY"), Variable("XDG_SESSION_TYPE"),
            Variable("XDG_CURRENT_DESKTOP")};
}

bool SesionWayland(const EntornoSesion& entorno) {
    // Either sign is enough: a non-empty display name counts even when the session type says
    // "x11".
    return !entorno.waylandDisplay.isEmpty() ||
           entorno.tipoSesion.compare(QStringLiteral("wayland"), Qt::CaseInsensitive) == 0;
}

std::vector<ModoPuntero> OrdenPunteros(const EntornoSesion& entorno,
                                       std::optional<ModoPuntero> forzado) {
    // Returned before the session is looked at, so X11 can be forced even on Wayland.
    if (forzado)
        return {*forzado};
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
