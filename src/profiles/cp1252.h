#pragma once

#include <QByteArray>
#include <QString>

namespace zvl {

// Names are stored in Windows-1252, the single-byte code page of the Western
// European systems the profile files come from. Every byte decodes to one
// character and back, including the five bytes the code page leaves
// undefined (kept as the C1 control of the same number).
QString DesdeCp1252(const QByteArray& bytes);
// A character the code page cannot hold becomes '?'.
QByteArray ACp1252(const QString& texto);
bool RepresentableEnCp1252(const QString& texto);

} // namespace zvl
