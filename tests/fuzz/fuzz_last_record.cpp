// The 20-byte zvl.dat record reader (also the name field of every profile
// record): any bytes read as a 20-character name that writes back as the
// same bytes; a short record reads as if blank-padded.
#include "fuzz_common.h"
#include "profiles/record_codec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const QByteArray registro = zvl::prueba::Bytes(datos, largo);
    const QString nombre = zvl::DecodificarNombre(registro);
    EXIGIR(nombre.size() == zvl::kLargoRegistroUltimo);
    const QByteArray escrito = zvl::CodificarNombre(nombre);
    EXIGIR(escrito == registro.left(zvl::kLargoRegistroUltimo)
                          .leftJustified(zvl::kLargoRegistroUltimo, ' ', false));
    return 0;
}
