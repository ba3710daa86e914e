#include "platform/atomic_file.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace zvl {

namespace {
QString Razon() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool EscribirTodo(int fd, const QByteArray& datos) {
    const char* p = datos.constData();
    qsizetype quedan = datos.size();
    while (quedan > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(quedan));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        quedan -= n;
    }
    return true;
}
} // namespace

bool EscribirArchivoAtomico(const QString& ruta, const QByteArray& datos, QString& error,
                            const std::function<void(const char*)>& alPaso) {
    auto paso = [&](const char* nombre) {
        if (alPaso)
            alPaso(nombre);
    };
    const QByteArray destino = QFile::encodeName(ruta);
    const QByteArray temporal = destino + ".nuevo";
    const QByteArray carpeta = QFile::encodeName(QFileInfo(ruta).absolutePath());

    paso("crear");
    const int fd = ::open(temporal.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Razon();
        return false;
    }
    paso("escribir");
    bool bien = EscribirTodo(fd, datos);
    if (bien) {
        paso("sincronizar");
        bien = ::fsync(fd) == 0;
    }
    if (!bien)
        error = Razon();
    paso("cerrar");
    if (::close(fd) != 0 && bien) {
        error = Razon();
        bien = false;
    }
    if (bien) {
        paso("renombrar");
        if (::rename(temporal.constData(), destino.constData()) != 0) {
            error = Razon();
            bien = false;
        }
    }
    if (!bien) {
        ::unlink(temporal.constData());
        return false;
    }
    paso("sincronizar carpeta");
    const int dir = ::open(carpeta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir); // the rename is done; a failure here cannot be undone
        ::close(dir);
    }
    return true;
}

} // namespace zvl
