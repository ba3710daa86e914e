/*
 * Shifts text as Windows-1252 bytes; the QString form converts first and then shares the byte
 * loop.
 */
#include "ui/text_shift.h"

#include "profiles/cp1252.h"

namespace zvl {

QString DesplazarTexto(const QByteArray& bytes, std::int16_t desplazamiento) {
    QByteArray resultado;
    resultado.reserve(bytes.size());
    for (char c : bytes) {
        const int suma = static_cast<unsigned char>(c) + desplazamiento;
        // The remainder keeps the sign, so 5 - 10 = -5 needs the added 256 to reach 251.
        resultado.append(static_cast<char>(((suma % 256) + 256) % 256));
    }
    return DesdeCp1252(resultado);
}

QString DesplazarTexto(const QString& texto, std::int16_t desplazamiento) {
    return DesplazarTexto(ACp1252(texto), desplazamiento);
}

} // namespace zvl
