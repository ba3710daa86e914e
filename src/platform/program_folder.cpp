#include "platform/program_folder.h"

#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/system_errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace zvl {

namespace {
bool TienePlantilla(const QString& carpeta) {
    return QFileInfo(QDir(carpeta).filePath(kCarpetaPlantilla)).isDir();
}
bool TienePerfiles(const QString& carpeta) {
    return QFileInfo::exists(QDir(carpeta).filePath(QStringLiteral("usuarios.dat")));
}

// The person's profiles of a portable copy that cannot be written (a
// read-only stick): its picture folders, then zvl.ini and zvl.dat, and
// usuarios.dat last, which says the copy is whole. Folders already in
// `destino` are kept as they are. False when something could not be copied.
bool CopiarPerfiles(const QString& origen, const QString& destino) {
    const QDir de(origen);
    const QDir a(destino);
    bool bien = true;
    for (const QString& carpeta : de.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (TipoSinSeguirEnlaces(a.filePath(carpeta)) == TipoEntrada::Ninguna)
            bien = !CopiarCarpeta(de.filePath(carpeta), a.filePath(carpeta)) && bien;
    }
    if (!bien)
        return false;
    for (const char* nombre : {"zvl.ini", "zvl.dat", "usuarios.dat"}) {
        const ArchivoLeido archivo = LeerArchivoEntero(de.filePath(QString::fromLatin1(nombre)));
        if (archivo.estado == ArchivoLeido::Estado::Ilegible)
            return false;
        if (archivo.estado == ArchivoLeido::Estado::Leido &&
            EscribirArchivoAtomico(a.filePath(QString::fromLatin1(nombre)), archivo.datos) != 0)
            return false;
    }
    return true;
}
// The help pages follow the installed program's version: each is copied
// from the first installed folder that has it. Installed into ~/.local, that
// folder may be the data folder itself: removing a page to copy it over
// itself would lose it.
void CopiarAyuda(const QStringList& instalados, const QDir& usuario) {
    for (const char* nombre : kArchivosAyuda) {
        const QString archivo = QString::fromLatin1(nombre);
        for (const QString& origen : instalados) {
            const QString ayuda = QDir(origen).filePath(archivo);
            if (!QFileInfo::exists(ayuda))
                continue;
            if (QFileInfo(origen).canonicalFilePath() != usuario.canonicalPath()) {
                QFile::remove(usuario.filePath(archivo));
                QFile::copy(ayuda, usuario.filePath(archivo));
            }
            break;
        }
    }
}
} // namespace

QString ElegirCarpetaPrograma(const QString& carpetaEjecutable, const QString& carpetaUsuario,
                              const QStringList& instalados, QString& error) {
    const bool portable = TienePlantilla(carpetaEjecutable);
    if (portable && PorQueNoSeEscribe(carpetaEjecutable) == 0)
        return carpetaEjecutable;
    if (!QDir().mkpath(carpetaUsuario)) {
        error = QCoreApplication::translate("CarpetaPrograma", "No se puede crear la carpeta %1.")
                    .arg(QDir::toNativeSeparators(carpetaUsuario));
        return {};
    }
    // A portable copy that cannot be written works in the user's data
    // folder, which starts from the copy's profiles and pictures, so that
    // the person's own switch and settings come along. Where they cannot
    // be copied, the portable folder is used as it is, read only.
    if (portable && TienePerfiles(carpetaEjecutable) && !TienePerfiles(carpetaUsuario) &&
        !CopiarPerfiles(carpetaEjecutable, carpetaUsuario))
        return carpetaEjecutable;
    const QDir usuario(carpetaUsuario);
    // The template is copied once: after that the pictures are the
    // person's own, whatever a later install brings.
    if (!TienePlantilla(carpetaUsuario)) {
        const auto origen = std::find_if(instalados.begin(), instalados.end(), TienePlantilla);
        if (origen != instalados.end()) {
            if (const std::error_code ec = CopiarCarpeta(QDir(*origen).filePath(kCarpetaPlantilla),
                                                         usuario.filePath(kCarpetaPlantilla))) {
                const QString razon = TextoDeError(ec.value());
                error =
                    QCoreApplication::translate("CarpetaPrograma",
                                                "No se pueden copiar las imágenes a %1: %2.")
                        .arg(QDir::toNativeSeparators(usuario.filePath(kCarpetaPlantilla)), razon);
                return {};
            }
        }
    }
    CopiarAyuda(instalados, usuario);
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
    // The template pictures are installed apart from share/zvl, which is the
    // data folder itself when the program is installed into ~/.local: a
    // later install would otherwise put back the pictures a person changed.
    // share/zvl still holds the help pages, and the template of older
    // installs.
    const QStringList instalados = {
        QDir(ejecutable).filePath(QStringLiteral("../share/zvl-plantilla")),
        QDir(ejecutable).filePath(QStringLiteral("../share/zvl")),
        ejecutable,
    };
    return ElegirCarpetaPrograma(ejecutable,
                                 QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                                 instalados, error);
}

} // namespace zvl
