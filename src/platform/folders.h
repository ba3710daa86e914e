#pragma once

#include <QString>

namespace zvl {

// Copies a folder with all its files and subfolders; files already at the
// destination are overwritten. False with the reason on failure.
bool CopiarCarpeta(const QString& origen, const QString& destino, QString& error);
// Deletes a folder and everything in it. False with the reason on failure.
bool BorrarCarpeta(const QString& carpeta, QString& error);

// The subfolder of `base` named `nombre`, matched without regard to case as
// the profile folders always were ("General" is the folder "general"); when
// none exists, `base`/`nombre`.
QString SubcarpetaSinMayusculas(const QString& base, const QString& nombre);

} // namespace zvl
