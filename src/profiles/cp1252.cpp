#include "profiles/cp1252.h"

#include <array>

namespace zvl {

namespace {
// Characters of the bytes 0x80 to 0x9F; 0 marks a byte with no character,
// which is kept as the C1 control of the same number.
constexpr std::array<char16_t, 32> kAltos = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char16_t Caracter(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        const char16_t c = kAltos[byte - 0x80];
        return c != 0 ? c : byte;
    }
    return byte;
}

// -1 when the character has no byte.
int Byte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        const char16_t alto = kAltos[static_cast<size_t>(i)];
        if (alto == c || (alto == 0 && c == 0x80 + i))
            return 0x80 + i;
    }
    return -1;
}
} // namespace

QString DesdeCp1252(const QByteArray& bytes) {
    QString texto;
    texto.reserve(bytes.size());
    for (char b : bytes)
        texto.append(QChar(Caracter(static_cast<unsigned char>(b))));
    return texto;
}

QByteArray ACp1252(const QString& texto) {
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (QChar c : texto) {
        const int b = Byte(c.unicode());
        bytes.append(static_cast<char>(b >= 0 ? b : '?'));
    }
    return bytes;
}

bool RepresentableEnCp1252(const QString& texto) {
    for (QChar c : texto)
        if (Byte(c.unicode()) < 0)
            return false;
    return true;
}

} // namespace zvl
