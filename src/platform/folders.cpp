#include "platform/folders.h"

#include <QDir>

#include <filesystem>
#include <system_error>

namespace zvl {

namespace fs = std::filesystem;

namespace {
fs::path Ruta(const QString& ruta) {
    return fs::path(ruta.toStdU16String());
}
} // namespace

bool CopiarCarpeta(const QString& origen, const QString& destino, QString& error) {
    std::error_code ec;
    if (!fs::is_directory(Ruta(origen), ec)) {
        error = QStringLiteral("no existe la carpeta %1").arg(QDir::toNativeSeparators(origen));
        return false;
    }
    fs::create_directories(Ruta(destino), ec);
    if (!ec)
        fs::copy(Ruta(origen), Ruta(destino),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) {
        error = QString::fromStdString(ec.message());
        return false;
    }
    return true;
}

bool BorrarCarpeta(const QString& carpeta, QString& error) {
    std::error_code ec;
    if (!fs::is_directory(Ruta(carpeta), ec)) {
        error = QStringLiteral("no existe la carpeta %1").arg(QDir::toNativeSeparators(carpeta));
        return false;
    }
    fs::remove_all(Ruta(carpeta), ec);
    if (ec) {
        error = QString::fromStdString(ec.message());
        return false;
    }
    return true;
}

QString SubcarpetaSinMayusculas(const QString& base, const QString& nombre) {
    const QDir dir(base);
    if (dir.exists(nombre))
        return dir.filePath(nombre);
    const QStringList subcarpetas = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& s : subcarpetas)
        if (s.compare(nombre, Qt::CaseInsensitive) == 0)
            return dir.filePath(s);
    return dir.filePath(nombre);
}

} // namespace zvl
