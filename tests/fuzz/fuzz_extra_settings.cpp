// zvl.ini as the program reads it. Whatever the file holds, reading it either
// succeeds or reports the damage. What was read is written back, and the
// file written, as QSettings alone reads it, says exactly what the file read
// said: the same keys of every group (a newer version's, another profile's,
// the top-level ones), each with the same value. The program sees those
// values, reads the file it wrote to the same, and rewrites it to the same
// text.
#include "fuzz_common.h"
#include "profiles/extra_settings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QVariantMap>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>

using namespace zvl;

namespace {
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

// Every full key ("group/key") of INI text and its value, as QSettings reads
// them on its own. QSettings keeps what it parsed per path, so each text
// gets a path of its own.
QVariantMap Claves(const QByteArray& texto) {
    const QTemporaryDir dir;
    EXIGIR(dir.isValid());
    const QString ruta = dir.filePath(QStringLiteral("claves.ini"));
    EscribirArchivo(ruta, texto);
    const QSettings ini(ruta, QSettings::IniFormat);
    EXIGIR(ini.status() == QSettings::NoError);
    QVariantMap claves;
    for (const QString& clave : ini.allKeys())
        claves[clave] = ini.value(clave);
    return claves;
}

// Both say the same keys with the same values; else the first difference
// is named.
void MismasClaves(const QVariantMap& escrito, const QVariantMap& leido, int linea) {
    if (escrito == leido)
        return;
    for (auto e = escrito.begin(), l = leido.begin();; ++e, ++l) {
        if (e == escrito.end() || l == leido.end() || e.key() != l.key()) {
            const QString falta = l == leido.end() ? e.key() : l.key();
            std::fprintf(stderr, "key only on one side: \"%s\"\n", qUtf8Printable(falta));
            break;
        }
        if (e.value() != l.value()) {
            std::fprintf(stderr, "key \"%s\": \"%s\" written for \"%s\"\n", qUtf8Printable(e.key()),
                         qUtf8Printable(e.value().toStringList().join(u',')),
                         qUtf8Printable(l.value().toStringList().join(u',')));
            break;
        }
    }
    prueba::Exigir(false, "the written file holds the keys read, with their values", linea);
}

// The value the program gives for the full key `clave`, when its group is
// one the program can name: the program's own, the top level, or a
// profile's (any other name without blanks at its ends, which profile
// names lose).
std::optional<QVariant> ValorVisto(const AjustesExtra& ajustes, const QString& clave) {
    const qsizetype barra = clave.indexOf(u'/');
    const QString grupo = barra < 0 ? QString() : clave.left(barra);
    const QString nombre = clave.mid(barra + 1);
    if (grupo == QLatin1String("Programa"))
        return ajustes.ValorPrograma(nombre);
    if (grupo.startsWith(u' ') || grupo.endsWith(u' '))
        return std::nullopt;
    return ajustes.Valor(grupo, nombre);
}

void ValoresVistos(const AjustesExtra& ajustes, const QVariantMap& claves) {
    for (auto c = claves.begin(); c != claves.end(); ++c) {
        const std::optional<QVariant> visto = ValorVisto(ajustes, c.key());
        EXIGIR(!visto || *visto == c.value());
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const QTemporaryDir& dir = prueba::Carpeta();
    EXIGIR(dir.isValid());
    const QString ruta = RutaAjustesExtra(dir.path());
    const QString copia = dir.filePath(QStringLiteral("copia.ini"));
    QFile::remove(ruta + QStringLiteral(".bak"));
    EscribirArchivo(
        ruta, QByteArray(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo)));

    AjustesExtra leidos;
    QString error;
    if (!leidos.Leer(ruta, error)) {
        EXIGIR(!error.isEmpty());
        return 0;
    }
    EXIGIR(!leidos.Bloqueado());
    const QVariantMap entrada = Claves(LeerArchivo(ruta));
    ValoresVistos(leidos, entrada);
    EXIGIR(leidos.Escribir(copia, error));
    MismasClaves(Claves(LeerArchivo(copia)), entrada, __LINE__);

    AjustesExtra releidos;
    EXIGIR(releidos.Leer(copia, error));
    ValoresVistos(releidos, entrada);
    const QString segunda = dir.filePath(QStringLiteral("segunda.ini"));
    EXIGIR(releidos.Escribir(segunda, error));
    EXIGIR(LeerArchivo(copia) == LeerArchivo(segunda));
    return 0;
}
