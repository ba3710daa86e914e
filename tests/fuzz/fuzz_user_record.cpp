// The 48-byte usuarios.dat record reader. Every byte of a record must come
// back unchanged when the profile is written again, whatever the file holds:
// a damaged record may be shown oddly, never altered behind the user's back.
#include "profiles/record_codec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const QByteArray registro(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
    const zvl::Usuario usuario = zvl::DecodificarUsuario(registro);
    const QByteArray escrito = zvl::CodificarUsuario(usuario);
    if (escrito.size() != zvl::kLargoRegistroUsuario)
        std::abort();
    // A short record reads as if zero-padded, a long one by its first 48 bytes.
    if (escrito != registro.left(zvl::kLargoRegistroUsuario)
                       .leftJustified(zvl::kLargoRegistroUsuario, '\0', false))
        std::abort();
    if (!(zvl::DecodificarUsuario(escrito) == usuario))
        std::abort();
    return 0;
}
