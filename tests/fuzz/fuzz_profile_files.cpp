// The profile file loader: both profile files read at start-up and written
// back at exit. The first input byte gives the length of zvl.dat (up to the
// rest of the input), the following bytes are zvl.dat and the rest is
// usuarios.dat. Whatever the files hold, the table and the list agree, a
// profile is selected, and the exit rewrite keeps every record read byte
// for byte (the excess beyond 11 is kept in the copy).
#include "fuzz_common.h"
#include "profile_fakes.h"
#include "profiles/current_profile.h"
#include "profiles/profile_files.h"
#include "profiles/record_codec.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace zvl;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    if (largo == 0)
        return 0;
    const auto [ultimo, usuarios] = prueba::PartirArchivos(prueba::Bytes(datos, largo));

    const QTemporaryDir& dir = prueba::Carpeta();
    EXIGIR(dir.isValid());
    prueba::EscribirArchivo(dir.filePath("usuarios.dat"), usuarios);
    prueba::EscribirArchivo(dir.filePath("zvl.dat"), ultimo);
    QFile::remove(dir.filePath("usuarios.dat.bak"));

    PerfilActual e;
    TablaUsuarios tabla;
    prueba::ListaEnMemoria lista;
    prueba::ConectarSeleccion(lista, tabla, e);
    prueba::AvisosGrabados avisos;
    {
        ArchivosUsuarios archivos(dir.path(), tabla, lista, e, avisos);
        archivos.LeerUsuarios();
        EXIGIR(lista.Cantidad() >= 1 && lista.Cantidad() <= kMaxUsuarios);
        EXIGIR(lista.seleccionado >= 0 && lista.seleccionado < lista.Cantidad());
        for (int i = 0; i < lista.Cantidad(); ++i)
            EXIGIR(lista.Texto(i) == tabla[i].Nombre());
        EXIGIR(archivos.EscribirUsuarios());
    }
    const QByteArray reescrito = prueba::LeerArchivo(dir.filePath("usuarios.dat"));
    EXIGIR(reescrito.size() == lista.Cantidad() * kLargoRegistroUsuario);
    if (usuarios.size() >= kLargoRegistroUsuario)
        EXIGIR(reescrito == usuarios.left(reescrito.size()));
    if (usuarios.size() >= (kMaxUsuarios + 1) * kLargoRegistroUsuario)
        EXIGIR(prueba::LeerArchivo(dir.filePath("usuarios.dat.bak")) == usuarios);
    EXIGIR(prueba::LeerArchivo(dir.filePath("zvl.dat")).size() == kLargoRegistroUltimo);
    return 0;
}
