#pragma once
// What every fuzz target uses: its rules, which name themselves when broken,
// the input as bytes, and a folder for the targets that go through files.

#include <QByteArray>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace zvl::prueba {

// A broken rule names itself before the fuzzer records the input.
inline void Exigir(bool condicion, const char* regla, int linea) {
    if (condicion)
        return;
    std::fprintf(stderr, "broken at line %d: %s\n", linea, regla);
    std::abort();
}

inline QByteArray Bytes(const std::uint8_t* datos, std::size_t largo) {
    return QByteArray(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
}

// One folder for the whole run: a folder per input would cost more than the
// reading it tests.
inline const QTemporaryDir& Carpeta() {
    static const QTemporaryDir carpeta;
    return carpeta;
}

// Both profile files from one input: its first byte gives the length of
// zvl.dat (up to the rest of the input), the following bytes are zvl.dat and
// the rest is usuarios.dat. The input is not empty.
struct ArchivosDePerfil {
    QByteArray ultimo;
    QByteArray usuarios;
};
inline ArchivosDePerfil PartirArchivos(const QByteArray& todo) {
    const qsizetype largoUltimo =
        std::min<qsizetype>(static_cast<std::uint8_t>(todo[0]), todo.size() - 1);
    return {todo.mid(1, largoUltimo), todo.mid(1 + largoUltimo)};
}

} // namespace zvl::prueba

#define EXIGIR(condicion) ::zvl::prueba::Exigir((condicion), #condicion, __LINE__)
