// The 20-byte zvl.dat record reader (also the name field of every profile
// record): any bytes read as a 20-character name that writes back as the
// same bytes; a short record reads as if blank-padded.
#include "profiles/record_codec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const QByteArray registro(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
    const QString nombre = zvl::DecodificarNombre(registro);
    if (nombre.size() != zvl::kLargoRegistroUltimo)
        std::abort();
    const QByteArray escrito = zvl::CodificarNombre(nombre);
    if (escrito != registro.left(zvl::kLargoRegistroUltimo)
                       .leftJustified(zvl::kLargoRegistroUltimo, ' ', false))
        std::abort();
    return 0;
}
