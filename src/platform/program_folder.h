#pragma once

#include <QString>
#include <QStringList>

namespace zvl {

inline constexpr const char* kCarpetaPlantilla = "general";
inline constexpr const char* kArchivoAyuda = "zvl.html";
// The help page of each language other than Spanish: zvl_<language>.html.
inline constexpr const char* kArchivosAyuda[] = {kArchivoAyuda, "zvl_en.html"};

// The help page for a language ("es", "en").
QString ArchivoAyuda(const QString& idioma);

// The folder that holds the profile files, the picture folders and the help
// page: the executable's own folder when it holds the template folder and can
// be written (a portable copy); otherwise the user's data folder, into which
// the installed template and help are copied on first start.
//
// `carpetaEjecutable`: where the program runs from. `carpetaUsuario`: the
// per-user data folder. `instalados`: folders that may hold the installed
// template and help, in order of preference. On failure returns an empty
// string and says why in `error`.
QString ElegirCarpetaPrograma(const QString& carpetaEjecutable, const QString& carpetaUsuario,
                              const QStringList& instalados, QString& error);

// The same for the running program.
QString CarpetaPrograma(QString& error);

} // namespace zvl
