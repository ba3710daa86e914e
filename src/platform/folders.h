#pragma once

#include <QString>
#include <QStringList>

#include <system_error>

namespace zvl {

// The folder operations give the system's error (an errno value) and no
// text: the caller words the message in the program's language.

// Creates `destino`, which must not exist (not even as a link), and copies
// into it every file and subfolder of `origen`. Nothing at the destination
// is ever followed through a link, so a folder or link that appears there
// meanwhile is never written into. Links inside `origen` to files are copied
// as files; links to folders, devices and pipes are left out. On failure,
// what this call created is removed again.
[[nodiscard]] std::error_code CopiarCarpeta(const QString& origen, const QString& destino);

// Removes `carpeta` and everything in it, read-only files included. A link
// is removed as a link: neither `carpeta` itself nor anything inside it is
// followed into another folder.
[[nodiscard]] std::error_code BorrarCarpeta(const QString& carpeta);

// What a path names, its last part not followed when it is a link.
enum class TipoEntrada { Ninguna, Carpeta, Enlace, Otra };
TipoEntrada TipoSinSeguirEnlaces(const QString& ruta);

// The names of the entries of `base` that equal `nombre` with case ignored:
// of any kind, links (broken ones too) included. When `base` cannot be
// read, only an entry named exactly `nombre` is found.
QStringList EntradasSinMayusculas(const QString& base, const QString& nombre);

// The subfolder of `base` named `nombre`, matched without regard to case as
// the profile folders always were ("General" is the folder "general"); when
// none exists, `base`/`nombre`.
QString SubcarpetaSinMayusculas(const QString& base, const QString& nombre);

} // namespace zvl
