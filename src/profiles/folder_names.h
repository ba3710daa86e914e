#pragma once

#include <QString>

namespace zvl {

// Whether a profile name can name a folder directly inside the program
// folder: not empty, not "." or "..", no path separator, drive colon or
// control character.
bool NombreDeCarpetaValido(const QString& nombre);

} // namespace zvl
