// zvl.ini as the program reads it. Whatever the file holds, reading it either
// succeeds or reports the damage; what was read is written back as text
// that reads again to the same values and rewrites to the same text, so that
// no key the file held is lost or changed by the program's own rewrites.
#include "profiles/extra_settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace zvl;

namespace {
void Exigir(bool condicion) {
    if (!condicion)
        std::abort();
}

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
    Exigir(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Exigir(f.write(datos) == datos.size());
}
QByteArray LeerArchivo(const QString& ruta) {
    QFile f(ruta);
    Exigir(f.open(QIODevice::ReadOnly));
    return f.readAll();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const QTemporaryDir& dir = Carpeta();
    Exigir(dir.isValid());
    const QString ruta = RutaAjustesExtra(dir.path());
    const QString copia = dir.filePath(QStringLiteral("copia.ini"));
    QFile::remove(ruta + QStringLiteral(".bak"));
    EscribirArchivo(
        ruta, QByteArray(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo)));

    AjustesExtra leidos(ClavesDePerfilDePrueba(), ClavesDeProgramaDePrueba());
    QString error;
    if (!leidos.Leer(ruta, error)) {
        Exigir(!error.isEmpty());
        return 0;
    }
    Exigir(leidos.Escribir(copia, error));
    AjustesExtra releidos(ClavesDePerfilDePrueba(), ClavesDeProgramaDePrueba());
    Exigir(releidos.Leer(copia, error));
    for (const char* clave : {"Fuente", "Tiempo"})
        Exigir(releidos.Valor(QStringLiteral("General"), QString::fromLatin1(clave)) ==
               leidos.Valor(QStringLiteral("General"), QString::fromLatin1(clave)));
    Exigir(releidos.ValorPrograma(QStringLiteral("Idioma")) ==
           leidos.ValorPrograma(QStringLiteral("Idioma")));
    // Every other key: the rewrite of what was rewritten is the same text.
    const QString segunda = dir.filePath(QStringLiteral("segunda.ini"));
    Exigir(releidos.Escribir(segunda, error));
    Exigir(LeerArchivo(copia) == LeerArchivo(segunda));
    return 0;
}
