#include "platform/folders.h"

#include <QDir>
#include <QFile>

#include <array>
#include <cerrno>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zvl {

namespace {

std::error_code Errno() {
    return {errno, std::generic_category()};
}

// An open file descriptor, closed with its owner.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int fd() const { return fd_; }
    bool Abierto() const { return fd_ >= 0; }
    // Closes now, for the writer who must know that the data went out.
    std::error_code Cerrar() {
        const int fd = std::exchange(fd_, -1);
        return fd >= 0 && ::close(fd) != 0 ? Errno() : std::error_code();
    }

  private:
    int fd_;
};

// A folder opened as itself: a link in its place fails with ELOOP instead
// of leading elsewhere.
constexpr int kCarpetaSinEnlaces = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The names in an open folder, without "." and "..". They are all read
// before any is acted on, so that removing entries cannot disturb the
// reading.
std::error_code Nombres(int carpeta, std::vector<std::string>& nombres) {
    const int copia = ::fcntl(carpeta, F_DUPFD_CLOEXEC, 0);
    if (copia < 0)
        return Errno();
    DIR* abierta = ::fdopendir(copia);
    if (abierta == nullptr) {
        const std::error_code ec = Errno();
        ::close(copia);
        return ec;
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(abierta, &::closedir);
    // The copy shares its reading place with `carpeta`.
    ::rewinddir(dir.get());
    for (;;) {
        errno = 0;
        const dirent* entrada = ::readdir(dir.get());
        if (entrada == nullptr)
            return errno != 0 ? Errno() : std::error_code();
        const std::string nombre = entrada->d_name;
        if (nombre != "." && nombre != "..")
            nombres.push_back(nombre);
    }
}

// Gives the owner the right to change a folder of theirs that was made
// read-only, as removing a read-only folder always could.
void PermitirCambios(int carpeta, const struct stat& st) {
    if ((st.st_mode & S_IRWXU) != S_IRWXU)
        ::fchmod(carpeta, (st.st_mode & 07777) | S_IRWXU);
}

// Removes everything inside the open folder `carpeta`; a link is removed as
// a link, a subfolder is opened without following links.
std::error_code Vaciar(int carpeta) {
    std::vector<std::string> nombres;
    if (const std::error_code ec = Nombres(carpeta, nombres))
        return ec;
    for (const std::string& nombre : nombres) {
        struct stat st {};
        if (::fstatat(carpeta, nombre.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                continue; // gone meanwhile
            return Errno();
        }
        if (!S_ISDIR(st.st_mode)) {
            if (::unlinkat(carpeta, nombre.c_str(), 0) != 0 && errno != ENOENT)
                return Errno();
            continue;
        }
        {
            const Descriptor sub(::openat(carpeta, nombre.c_str(), kCarpetaSinEnlaces));
            if (!sub.Abierto())
                return Errno();
            PermitirCambios(sub.fd(), st);
            if (const std::error_code ec = Vaciar(sub.fd()))
                return ec;
        }
        if (::unlinkat(carpeta, nombre.c_str(), AT_REMOVEDIR) != 0)
            return Errno();
    }
    return {};
}

std::error_code CopiarArchivo(int desde, const char* nombre, int hacia) {
    // Not blocking: a pipe that took a file's place meanwhile must not hang the copy.
    const Descriptor origen(::openat(desde, nombre, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!origen.Abierto())
        return Errno();
    struct stat st {};
    if (::fstat(origen.fd(), &st) != 0)
        return Errno();
    if (!S_ISREG(st.st_mode))
        return {};
    Descriptor copia(::openat(hacia, nombre, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              st.st_mode & 0777));
    if (!copia.Abierto())
        return Errno();
    std::array<char, 65536> bloque{};
    for (;;) {
        const ssize_t leidos = ::read(origen.fd(), bloque.data(), bloque.size());
        if (leidos < 0 && errno == EINTR)
            continue;
        if (leidos < 0)
            return Errno();
        if (leidos == 0)
            break;
        for (ssize_t escritos = 0; escritos < leidos;) {
            const ssize_t n = ::write(copia.fd(), bloque.data() + escritos,
                                      static_cast<size_t>(leidos - escritos));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return Errno();
            escritos += n;
        }
    }
    return copia.Cerrar();
}

// Copies what the open folder `desde` holds into the open, new folder
// `hacia`. Every name is created afresh (O_EXCL, mkdirat): nothing that is
// already at the destination is written into.
std::error_code CopiarContenido(int desde, int hacia) {
    std::vector<std::string> nombres;
    if (const std::error_code ec = Nombres(desde, nombres))
        return ec;
    for (const std::string& nombre : nombres) {
        struct stat st {};
        if (::fstatat(desde, nombre.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return Errno();
        if (S_ISDIR(st.st_mode)) {
            const Descriptor subOrigen(::openat(desde, nombre.c_str(), kCarpetaSinEnlaces));
            if (!subOrigen.Abierto())
                return Errno();
            if (::mkdirat(hacia, nombre.c_str(), (st.st_mode & 0777) | S_IRWXU) != 0)
                return Errno();
            const Descriptor subCopia(::openat(hacia, nombre.c_str(), kCarpetaSinEnlaces));
            if (!subCopia.Abierto())
                return Errno();
            if (const std::error_code ec = CopiarContenido(subOrigen.fd(), subCopia.fd()))
                return ec;
            continue;
        }
        // A link is copied as the file it leads to; a broken one, or one to
        // a folder (which could lead back here), is left out.
        if (S_ISLNK(st.st_mode) && ::fstatat(desde, nombre.c_str(), &st, 0) != 0)
            continue;
        if (!S_ISREG(st.st_mode))
            continue;
        if (const std::error_code ec = CopiarArchivo(desde, nombre.c_str(), hacia))
            return ec;
    }
    return {};
}

} // namespace

std::error_code CopiarCarpeta(const QString& origen, const QString& destino) {
    // The source may be reached through a link (a template linked from an
    // installed copy); only the destination is never followed.
    const Descriptor desde(
        ::open(QFile::encodeName(origen).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!desde.Abierto())
        return Errno();
    const QByteArray ruta = QFile::encodeName(destino);
    if (::mkdir(ruta.constData(), 0777) != 0)
        return Errno();
    const Descriptor hacia(::open(ruta.constData(), kCarpetaSinEnlaces));
    if (!hacia.Abierto())
        return Errno(); // what stands there now is not the folder made above
    const std::error_code ec = CopiarContenido(desde.fd(), hacia.fd());
    if (ec && !Vaciar(hacia.fd()))
        ::rmdir(ruta.constData()); // fails, harmlessly, if something else took its place
    return ec;
}

std::error_code BorrarCarpeta(const QString& carpeta) {
    const QByteArray ruta = QFile::encodeName(carpeta);
    struct stat st {};
    if (::lstat(ruta.constData(), &st) != 0)
        return Errno();
    if (S_ISLNK(st.st_mode))
        return ::unlink(ruta.constData()) == 0 ? std::error_code() : Errno();
    if (!S_ISDIR(st.st_mode))
        return {ENOTDIR, std::generic_category()};
    {
        const Descriptor dentro(::open(ruta.constData(), kCarpetaSinEnlaces));
        if (!dentro.Abierto())
            return Errno();
        PermitirCambios(dentro.fd(), st);
        if (const std::error_code ec = Vaciar(dentro.fd()))
            return ec;
    }
    return ::rmdir(ruta.constData()) == 0 ? std::error_code() : Errno();
}

TipoEntrada TipoSinSeguirEnlaces(const QString& ruta) {
    struct stat st {};
    if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0)
        return TipoEntrada::Ninguna;
    if (S_ISLNK(st.st_mode))
        return TipoEntrada::Enlace;
    return S_ISDIR(st.st_mode) ? TipoEntrada::Carpeta : TipoEntrada::Otra;
}

QStringList EntradasSinMayusculas(const QString& base, const QString& nombre) {
    QStringList iguales;
    const Descriptor carpeta(
        ::open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::vector<std::string> nombres;
    if (!carpeta.Abierto() || Nombres(carpeta.fd(), nombres)) {
        // Unreadable: at least an entry of exactly that name is found.
        if (TipoSinSeguirEnlaces(QDir(base).filePath(nombre)) != TipoEntrada::Ninguna)
            iguales << nombre;
        return iguales;
    }
    for (const std::string& n : nombres) {
        const QString entrada = QFile::decodeName(QByteArray::fromStdString(n));
        if (entrada.compare(nombre, Qt::CaseInsensitive) == 0)
            iguales << entrada;
    }
    return iguales;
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
