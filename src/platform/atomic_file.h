#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace zvl {

// Replaces a file's content so that a crash or power loss at any moment
// leaves either the old or the new file whole: writes a temporary file in the
// same folder, flushes it to disk, renames it over the old one and flushes
// the folder. On failure the old file is untouched and `error` says why.
//
// `alPaso`, when set, is called before each step with the step's name; tests
// use it to stop the writer between steps.
bool EscribirArchivoAtomico(const QString& ruta, const QByteArray& datos, QString& error,
                            const std::function<void(const char* paso)>& alPaso = {});

} // namespace zvl
