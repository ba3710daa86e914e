#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace zvl {

// The languages the program speaks: Spanish, its own, and English.
inline constexpr char kIdiomaEspanol[] = "es";
inline constexpr char kIdiomaIngles[] = "en";

// The language to speak: the one forced in zvl.ini when the program has it,
// otherwise the first of the system's UI languages (most preferred first,
// as "en-GB" or "es_AR") that it has, otherwise Spanish.
QString ElegirIdioma(const QStringList& idiomasSistema, const QString& forzado);

// Installs the program's translation and Qt's own for `idioma` (nothing for
// Spanish, the program's source language, beyond Qt's), and makes it the
// default locale. False when a translation the language needs is missing.
bool InstalarIdioma(QCoreApplication& app, const QString& idioma);

// The language of the installed translation; Spanish without one.
QString IdiomaActual();

} // namespace zvl
