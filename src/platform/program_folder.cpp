#include "platform/program_folder.h"

#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace zvl {

namespace {
bool Escribible(const QString& carpeta) {
    return ::access(QFile::encodeName(carpeta).constData(), W_OK) == 0;
}
bool TienePlantilla(const QString& carpeta) {
    return QFileInfo(QDir(carpeta).filePath(kCarpetaPlantilla)).isDir();
}
} // namespace

QString ElegirCarpetaPrograma(const QString& carpetaEjecutable, const QString& carpetaUsuario,
                              const QStringList& instalados, QString& error) {
    if (TienePlantilla(carpetaEjecutable) && Escribible(carpetaEjecutable))
        return carpetaEjecutable;
    if (!QDir().mkpath(carpetaUsuario)) {
        error = QCoreApplication::translate("CarpetaPrograma", "No se puede crear la carpeta %1.")
                    .arg(QDir::toNativeSeparators(carpetaUsuario));
        return {};
    }
    const QDir usuario(carpetaUsuario);
    for (const QString& origen : instalados) {
        if (!TienePlantilla(origen))
            continue;
        if (!TienePlantilla(carpetaUsuario)) {
            QString razon;
            if (!CopiarCarpeta(QDir(origen).filePath(kCarpetaPlantilla),
                               usuario.filePath(kCarpetaPlantilla), razon)) {
                error =
                    QCoreApplication::translate("CarpetaPrograma",
                                                "No se pueden copiar las imágenes a %1: %2.")
                        .arg(QDir::toNativeSeparators(usuario.filePath(kCarpetaPlantilla)), razon);
                return {};
            }
        }
        // The help pages follow the installed program's version.
        for (const char* nombre : kArchivosAyuda) {
            const QString ayuda = QDir(origen).filePath(QString::fromLatin1(nombre));
            if (QFileInfo::exists(ayuda)) {
                QFile::remove(usuario.filePath(QString::fromLatin1(nombre)));
                QFile::copy(ayuda, usuario.filePath(QString::fromLatin1(nombre)));
            }
        }
        break;
    }
    if (!TienePlantilla(carpetaUsuario)) {
        error =
            QCoreApplication::translate(
                "CarpetaPrograma", "No se encuentra la carpeta de imágenes \"%1\" del programa.")
                .arg(QString::fromLatin1(kCarpetaPlantilla));
        return {};
    }
    return carpetaUsuario;
}

QString ArchivoAyuda(const QString& idioma) {
    if (idioma == QLatin1String("es"))
        return QString::fromLatin1(kArchivoAyuda);
    return QStringLiteral("zvl_%1.html").arg(idioma);
}

QString CarpetaPrograma(QString& error) {
    const QString ejecutable = QCoreApplication::applicationDirPath();
    const QStringList instalados = {
        QDir(ejecutable).filePath(QStringLiteral("../share/zvl")),
        ejecutable,
    };
    return ElegirCarpetaPrograma(ejecutable,
                                 QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                                 instalados, error);
}

} // namespace zvl
