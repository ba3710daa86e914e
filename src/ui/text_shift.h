#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace zvl {

// Moves every character's single-byte (Windows-1252) code by `desplazamiento`.
// A code that leaves 0..255 wraps around modulo 256, so that shifting by an
// offset and then by its negative always gives the input back.
QString DesplazarTexto(const QString& texto, std::int16_t desplazamiento);

// The same for text held as Windows-1252 bytes, as the stored texts are.
QString DesplazarTexto(const QByteArray& bytes, std::int16_t desplazamiento);

} // namespace zvl
