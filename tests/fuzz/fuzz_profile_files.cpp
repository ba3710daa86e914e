// The profile file loader: both profile files read at start-up and written
// back at exit. The first input byte gives the length of zvl.dat (up to the
// rest of the input), the following bytes are zvl.dat and the rest is
// usuarios.dat. Whatever the files hold, the table and the list agree, a
// profile is selected, and the exit rewrite keeps every record read byte
// for byte (the excess beyond 11 is kept in the copy).
#include "engine/state.h"
#include "profile_fakes.h"
#include "profiles/profile_files.h"
#include "profiles/record_codec.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace zvl;

namespace {
// A broken rule names itself before the fuzzer records the input.
void Exigir(bool condicion, const char* regla, int linea) {
    if (condicion)
        return;
    std::fprintf(stderr, "broken at line %d: %s\n", linea, regla);
    std::abort();
}
#define EXIGIR(condicion) Exigir((condicion), #condicion, __LINE__)

// One folder for the whole run: a folder per input would cost more than the
// reading it tests.
const QTemporaryDir& Carpeta() {
    static const QTemporaryDir carpeta;
    return carpeta;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    if (largo == 0)
        return 0;
    const QByteArray todo(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
    const qsizetype largoUltimo =
        std::min<qsizetype>(static_cast<std::uint8_t>(todo[0]), todo.size() - 1);
    const QByteArray ultimo = todo.mid(1, largoUltimo);
    const QByteArray usuarios = todo.mid(1 + largoUltimo);

    const QTemporaryDir& dir = Carpeta();
    EXIGIR(dir.isValid());
    prueba::EscribirArchivo(dir.filePath("usuarios.dat"), usuarios);
    prueba::EscribirArchivo(dir.filePath("zvl.dat"), ultimo);
    QFile::remove(dir.filePath("usuarios.dat.bak"));

    Estado e;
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
