#pragma once

// The optional parts of the program (the Wayland and uinput pointers, the
// evdev and X11 switch sources, the click and the voice) are shared objects
// loaded when a session or a profile needs them, so that a session that
// needs none starts as quickly as a program without them.

#include <QString>
#include <QStringList>

namespace zvl {

// Raised whenever a module's table (pointer_module.h, sound_module.h and the
// switch modules' in x11/ and evdev/) changes shape: a module of another
// build then refuses to load instead of being called wrongly.
inline constexpr int kVersionModulos = 2;

// The folders the modules are looked for in, best first: beside the
// executable (a portable copy, the build folder), then the installed place
// relative to it. Only the executable's own path counts, never the current
// folder or the environment.
QStringList CarpetasDeModulos();

// The file of module `nombre` ("wlroots", "sound", ...), in the first
// folder of CarpetasDeModulos() that has it; when none has it, in the first
// folder that exists (where the other modules are), else in the first.
QString ArchivoDeModulo(const QString& nombre);

// Loads module `nombre` once for the life of the process and gives its
// table; nullptr with `error` saying, for the user, which file could not be
// loaded and why.
const void* CargarModulo(const QString& nombre, QString& error);

template <class Tabla> const Tabla* CargarTabla(const QString& nombre, QString& error) {
    return static_cast<const Tabla*>(CargarModulo(nombre, error));
}

} // namespace zvl

// The one function a module exports: its table when the program is of the
// same build, else nullptr. Written once in the module's entry file.
#define ZVL_MODULO(tabla)                                                                          \
    extern "C" __attribute__((visibility("default"))) const void* zvl_modulo(int version);         \
    extern "C" const void* zvl_modulo(int version) {                                               \
        return version == ::zvl::kVersionModulos ? static_cast<const void*>(&(tabla)) : nullptr;   \
    }
