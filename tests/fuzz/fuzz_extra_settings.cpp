// zvl.ini as the program reads it. Whatever the file holds, reading it either
// succeeds or reports the damage; what was read is written back as text
// that reads again to the same values and rewrites to the same text, so that
// no key the file held is lost or changed by the program's own rewrites.
#include "profiles/extra_settings.h"

#include <QFile>
#include <QTemporaryDir>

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

const QTemporaryDir& Carpeta() {
    static const QTemporaryDir carpeta;
    return carpeta;
}

std::vector<ClaveExtra> ClavesDePerfilDePrueba() {
    return {{"Fuente", QStringLiteral("Arial")}, {"Tiempo", 500}};
}

std::vector<ClaveExtra> ClavesDeProgramaDePrueba() {
    return {{"Idioma", QStringLiteral("es")}};
}

void EscribirArchivo(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    EXIGIR(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXIGIR(f.write(datos) == datos.size());
}
QByteArray LeerArchivo(const QString& ruta) {
    QFile f(ruta);
    EXIGIR(f.open(QIODevice::ReadOnly));
    return f.readAll();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const QTemporaryDir& dir = Carpeta();
    EXIGIR(dir.isValid());
    const QString ruta = RutaAjustesExtra(dir.path());
    const QString copia = dir.filePath(QStringLiteral("copia.ini"));
    QFile::remove(ruta + QStringLiteral(".bak"));
    EscribirArchivo(
        ruta, QByteArray(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo)));

    AjustesExtra leidos(ClavesDePerfilDePrueba(), ClavesDeProgramaDePrueba());
    QString error;
    if (!leidos.Leer(ruta, error)) {
        EXIGIR(!error.isEmpty());
        return 0;
    }
    EXIGIR(leidos.Escribir(copia, error));
    AjustesExtra releidos(ClavesDePerfilDePrueba(), ClavesDeProgramaDePrueba());
    EXIGIR(releidos.Leer(copia, error));
    for (const char* clave : {"Fuente", "Tiempo"})
        EXIGIR(releidos.Valor(QStringLiteral("General"), QString::fromLatin1(clave)) ==
               leidos.Valor(QStringLiteral("General"), QString::fromLatin1(clave)));
    EXIGIR(releidos.ValorPrograma(QStringLiteral("Idioma")) ==
           leidos.ValorPrograma(QStringLiteral("Idioma")));
    // Every other key: the rewrite of what was rewritten is the same text.
    const QString segunda = dir.filePath(QStringLiteral("segunda.ini"));
    EXIGIR(releidos.Escribir(segunda, error));
    EXIGIR(LeerArchivo(copia) == LeerArchivo(segunda));
    return 0;
}
