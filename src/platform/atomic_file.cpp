#include "platform/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zvl {

namespace {
// A descriptor that is closed however the function that opened it ends.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return fd_; }
    // Closes now, so that a failure of close (a late write error on some
    // file systems) can be seen.
    int Cerrar() {
        const int resultado = ::close(fd_);
        fd_ = -1;
        return resultado == 0 ? 0 : errno;
    }

  private:
    int fd_;
};

int EscribirTodo(int fd, const QByteArray& datos) {
    const char* p = datos.constData();
    qsizetype quedan = datos.size();
    while (quedan > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(quedan));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
        p += n;
        quedan -= n;
    }
    return 0;
}

QByteArray CarpetaDe(const QByteArray& ruta) {
    const qsizetype barra = ruta.lastIndexOf('/');
    if (barra < 0)
        return QByteArrayLiteral(".");
    return barra == 0 ? QByteArrayLiteral("/") : ruta.left(barra);
}

QByteArray NombreDe(const QByteArray& ruta) {
    return ruta.mid(ruta.lastIndexOf('/') + 1);
}

// The file a write of `ruta` must replace: `ruta` itself, or the end of the
// chain of symbolic links that starts there (which need not exist yet).
QByteArray DestinoFinal(QByteArray ruta, int& error) {
    for (int saltos = 0; saltos < 40; ++saltos) {
        struct stat st = {};
        if (::lstat(ruta.constData(), &st) != 0)
            return errno == ENOENT ? ruta : (error = errno, QByteArray());
        if (!S_ISLNK(st.st_mode))
            return ruta;
        char destino[PATH_MAX];
        const ssize_t n = ::readlink(ruta.constData(), destino, sizeof destino);
        if (n < 0) {
            error = errno;
            return {};
        }
        if (static_cast<size_t>(n) >= sizeof destino) {
            error = ENAMETOOLONG;
            return {};
        }
        QByteArray siguiente(destino, n);
        ruta = siguiente.startsWith('/') ? siguiente : CarpetaDe(ruta) + '/' + siguiente;
    }
    error = ELOOP;
    return {};
}

// The process's file mode mask, without changing it (umask() alone would,
// for a moment, for every thread).
mode_t MascaraDeModo() {
    FILE* estado = std::fopen("/proc/self/status", "re");
    mode_t mascara = 022;
    if (!estado)
        return mascara;
    char linea[256];
    while (std::fgets(linea, sizeof linea, estado)) {
        unsigned int valor = 0;
        if (std::sscanf(linea, "Umask: %o", &valor) == 1) {
            mascara = static_cast<mode_t>(valor);
            break;
        }
    }
    std::fclose(estado);
    return mascara;
}

// Gives the new file what the old one had: its mode and, where this process
// may, its owner (a run under sudo must not leave the user's file to root).
// A new file gets the mode any new file of this process would get.
int CopiarModoYDueno(int fd, const QByteArray& destino) {
    struct stat viejo = {};
    if (::stat(destino.constData(), &viejo) != 0) {
        if (errno != ENOENT)
            return errno;
        return ::fchmod(fd, 0666 & ~MascaraDeModo()) == 0 ? 0 : errno;
    }
    if (!S_ISREG(viejo.st_mode))
        return S_ISDIR(viejo.st_mode) ? EISDIR : EINVAL;
    if (viejo.st_uid != ::geteuid() || viejo.st_gid != ::getegid()) {
        // Refused unless this process may give files away: then the file
        // becomes this user's, as any file it writes.
        const int cambiado = ::fchown(fd, viejo.st_uid, viejo.st_gid);
        (void)cambiado;
    }
    return ::fchmod(fd, viejo.st_mode & 07777) == 0 ? 0 : errno;
}
} // namespace

ArchivoLeido LeerArchivoEntero(const QString& ruta) {
    ArchivoLeido leido;
    Descriptor archivo(::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC));
    if (archivo.fd() < 0) {
        leido.estado =
            errno == ENOENT ? ArchivoLeido::Estado::Ausente : ArchivoLeido::Estado::Ilegible;
        leido.error = errno == ENOENT ? 0 : errno;
        return leido;
    }
    leido.estado = ArchivoLeido::Estado::Ilegible;
    struct stat st = {};
    if (::fstat(archivo.fd(), &st) != 0) {
        leido.error = errno;
        return leido;
    }
    if (!S_ISREG(st.st_mode)) {
        leido.error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return leido;
    }
    char bloque[8192];
    for (;;) {
        const ssize_t n = ::read(archivo.fd(), bloque, sizeof bloque);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            leido.error = errno;
            leido.datos.clear();
            return leido;
        }
        if (n == 0)
            break;
        leido.datos.append(bloque, n);
    }
    leido.estado = ArchivoLeido::Estado::Leido;
    return leido;
}

int EscribirArchivoAtomico(const QString& ruta, const QByteArray& datos,
                           const std::function<void(const char*)>& alPaso) {
    auto paso = [&](const char* nombre) {
        if (alPaso)
            alPaso(nombre);
    };
    int error = 0;
    const QByteArray destino = DestinoFinal(QFile::encodeName(ruta), error);
    if (destino.isEmpty())
        return error;
    const QByteArray carpeta = CarpetaDe(destino);
    QByteArray temporal = carpeta + "/." + NombreDe(destino) + ".XXXXXX";

    paso("crear");
    Descriptor archivo(::mkostemp(temporal.data(), O_CLOEXEC));
    if (archivo.fd() < 0)
        return errno;
    paso("escribir");
    error = EscribirTodo(archivo.fd(), datos);
    if (error == 0)
        error = CopiarModoYDueno(archivo.fd(), destino);
    if (error == 0) {
        paso("sincronizar");
        if (::fsync(archivo.fd()) != 0)
            error = errno;
    }
    paso("cerrar");
    const int alCerrar = archivo.Cerrar();
    if (error == 0)
        error = alCerrar;
    if (error == 0) {
        paso("renombrar");
        if (::rename(temporal.constData(), destino.constData()) != 0)
            error = errno;
    }
    if (error != 0) {
        ::unlink(temporal.constData());
        return error;
    }
    paso("sincronizar carpeta");
    Descriptor dir(::open(carpeta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd() >= 0)
        ::fsync(dir.fd()); // the rename is done; a failure here cannot be undone
    return 0;
}

namespace {

// The name mkostemp gives a temporary of `nombre`: a dot, the name, a dot
// and six letters or digits.
bool EsTemporalDe(const QString& archivo, const QString& nombre) {
    constexpr qsizetype kSufijo = 6;
    if (archivo.size() != nombre.size() + 2 + kSufijo || !archivo.startsWith(QLatin1Char('.')) ||
        archivo.at(nombre.size() + 1) != QLatin1Char('.') ||
        QStringView(archivo).mid(1, nombre.size()) != nombre)
        return false;
    const QStringView resto = QStringView(archivo).right(kSufijo);
    return std::all_of(resto.begin(), resto.end(),
                       [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 128; });
}

} // namespace

void BorrarTemporalesViejos(const QString& carpeta, const QStringList& nombres) {
    // One listing compared by hand: name filters would bring in the regular
    // expression engine (half a megabyte of memory) for this alone.
    const QDir dir(carpeta);
    for (const QFileInfo& archivo : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString nombreArchivo = archivo.fileName();
        const bool temporal = std::any_of(nombres.begin(), nombres.end(), [&](const QString& n) {
            return EsTemporalDe(nombreArchivo, n);
        });
        if (temporal && !archivo.isSymLink())
            ::unlink(QFile::encodeName(archivo.filePath()).constData());
    }
}

int PorQueNoSeEscribe(const QString& carpeta) {
    return ::access(QFile::encodeName(carpeta).constData(), W_OK) == 0 ? 0 : errno;
}

} // namespace zvl
