// The profile file loader without the files: what the start-up read makes
// of the bytes of both profile files, and the bytes of the exit rewrite, at
// memory speed (fuzz_profile_files drives the same code through real
// files). The input is laid out as there: the first byte gives the length
// of zvl.dat, then come zvl.dat and usuarios.dat; as the loader does, a
// usuarios.dat without a whole record stands for the one profile "General"
// and a short zvl.dat for its name. Whatever the bytes, the table and the
// list agree, a profile is selected, the selected one is the last named as
// zvl.dat says (else the first), and the rewrite keeps every record read
// byte for byte.
#include "fuzz_common.h"
#include "profile_fakes.h"
#include "profiles/current_profile.h"
#include "profiles/profile.h"
#include "profiles/profile_files.h"
#include "profiles/record_codec.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace zvl;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    if (largo == 0)
        return 0;
    auto [ultimo, usuarios] = prueba::PartirArchivos(prueba::Bytes(datos, largo));
    ultimo = ultimo.left(kLargoRegistroUltimo);
    if (usuarios.size() < kLargoRegistroUsuario)
        usuarios = CodificarUsuario(NuevoUsuario(QStringLiteral("General")));
    if (ultimo.size() < kLargoRegistroUltimo)
        ultimo = CodificarNombre(QStringLiteral("General"));

    PerfilActual e;
    TablaUsuarios tabla;
    prueba::ListaEnMemoria lista;
    prueba::ConectarSeleccion(lista, tabla, e);
    QString ultimoUsuario;
    const int leidos = CargarUsuarios(usuarios, ultimo, tabla, lista, e, ultimoUsuario);
    EXIGIR(leidos == std::min<int>(usuarios.size() / kLargoRegistroUsuario, kMaxUsuarios));
    EXIGIR(lista.Cantidad() == leidos);
    EXIGIR(lista.seleccionado >= 0 && lista.seleccionado < lista.Cantidad());
    for (int i = 0; i < lista.Cantidad(); ++i)
        EXIGIR(lista.Texto(i) == tabla[i].Nombre());
    EXIGIR(ultimoUsuario == DecodificarNombre(ultimo));
    int nombrado = 0;
    for (int i = 0; i < lista.Cantidad(); ++i)
        if (NombresEquivalentes(lista.Texto(i), ultimoUsuario))
            nombrado = i;
    EXIGIR(lista.seleccionado == nombrado);

    const QByteArray reescrito = DatosDeUsuarios(tabla, lista);
    EXIGIR(reescrito == usuarios.left(leidos * kLargoRegistroUsuario));
    const QString salida = NombreDeSalida(lista);
    EXIGIR(CodificarNombre(salida).size() == kLargoRegistroUltimo);
    EXIGIR(NombresEquivalentes(salida, lista.Texto(lista.seleccionado)));
    return 0;
}
