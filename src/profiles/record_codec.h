#pragma once

#include "profiles/profile.h"

#include <QByteArray>
#include <QString>

namespace zvl {

inline constexpr int kLargoRegistroUsuario = 48;
inline constexpr int kLargoRegistroUltimo = 20;

// usuarios.dat: one 48-byte little-endian record per profile, no gaps.
QByteArray CodificarUsuario(const Usuario& usuario);
// Reads the first 48 bytes; a shorter record reads as if zero-padded.
Usuario DecodificarUsuario(const QByteArray& bytes);

// zvl.dat and the name field: 20 bytes of Windows-1252, blank-padded.
QByteArray CodificarNombre(const QString& nombre);
QString DecodificarNombre(const QByteArray& bytes);

} // namespace zvl
