// The 48-byte usuarios.dat record reader. Every byte of a record must come
// back unchanged when the profile is written again, whatever the file holds:
// a damaged record may be shown oddly, never altered behind the user's back.
#include "fuzz_common.h"
#include "profiles/record_codec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const QByteArray registro = zvl::prueba::Bytes(datos, largo);
    const zvl::Usuario usuario = zvl::DecodificarUsuario(registro);
    const QByteArray escrito = zvl::CodificarUsuario(usuario);
    EXIGIR(escrito.size() == zvl::kLargoRegistroUsuario);
    // A short record reads as if zero-padded, a long one by its first 48 bytes.
    EXIGIR(escrito == registro.left(zvl::kLargoRegistroUsuario)
                          .leftJustified(zvl::kLargoRegistroUsuario, '\0', false));
    EXIGIR(zvl::DecodificarUsuario(escrito) == usuario);
    return 0;
}
