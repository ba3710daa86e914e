#include "platform/single_instance.h"

#include "platform/system_errors.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string_view>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace zvl {

namespace {

using Reloj = std::chrono::steady_clock;

constexpr std::string_view kMensajeVista(InstanciaUnica::kMensaje,
                                         sizeof(InstanciaUnica::kMensaje) - 1);
// Clients that connect and never send cannot take more than this many
// descriptors: a new one drops the oldest.
constexpr std::size_t kMaxClientes = 8;
constexpr auto kReintento = std::chrono::milliseconds(50);
// After a failed accept that is not "nothing pending" (out of descriptors),
// the pending connection would wake the listener again at once.
constexpr int kPausaTrasError = 1000;

std::string Cadena(const QString& ruta) {
    return QFile::encodeName(ruta).toStdString();
}

QString Texto(const std::string& ruta) {
    return QFile::decodeName(QByteArray::fromStdString(ruta));
}

QString Motivo(int error) {
    return TextoDeError(error);
}

// The folder by its real path, so that two names of one folder (a link, a
// trailing slash) lead to one lock and one socket.
std::string RutaReal(const QString& carpeta) {
    const QFileInfo info(carpeta);
    const QString real = info.canonicalFilePath();
    return Cadena(real.isEmpty() ? info.absoluteFilePath() : real);
}

// The user's own folder for the socket and, where the profile folder cannot
// hold it, the lock.
std::string RutaPrivada() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return Cadena(runtime) + "/zvl";
    return Cadena(QDir::tempPath()) + "/zvl-" + std::to_string(::geteuid());
}

// Created 0700 when missing. One that exists must be a real folder (not a
// link) of this user's that nobody else can enter: in a shared temporary
// folder another user could have made it first.
bool PrepararPrivada(const std::string& ruta) {
    if (::mkdir(ruta.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat datos = {};
    if (::lstat(ruta.c_str(), &datos) != 0 || !S_ISDIR(datos.st_mode) ||
        datos.st_uid != ::geteuid())
        return false;
    return (datos.st_mode & 077) == 0 || ::chmod(ruta.c_str(), 0700) == 0;
}

// The name of a folder's socket and runtime lock.
std::string Clave(const std::string& rutaReal) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(rutaReal.data(), static_cast<qsizetype>(rutaReal.size())));
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(QByteArray::number(static_cast<qulonglong>(::geteuid())));
    return hash.result().toHex().left(32).toStdString();
}

// The lock file, or -1. Never follows a link planted under its name, never
// waits on a FIFO there. Where the file cannot be created or written, an
// existing one is still locked read-only, which flock() allows: all the
// programs of a read-only folder that holds one then agree on it.
int AbrirCerrojo(const std::string& ruta) {
    constexpr int kBanderas = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    int fd = ::open(ruta.c_str(), O_RDWR | O_CREAT | kBanderas, 0644);
    if (fd < 0)
        fd = ::open(ruta.c_str(), O_RDONLY | kBanderas);
    if (fd < 0)
        return -1;
    struct stat datos = {};
    if (::fstat(fd, &datos) != 0 || !S_ISREG(datos.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

bool LlenarDireccion(const std::string& ruta, sockaddr_un& direccion) {
    direccion = {};
    direccion.sun_family = AF_UNIX;
    if (ruta.size() >= sizeof(direccion.sun_path))
        return false;
    std::memcpy(direccion.sun_path, ruta.c_str(), ruta.size() + 1);
    return true;
}

int Milisegundos(Reloj::time_point fin) {
    const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(fin - Reloj::now());
    return resta.count() > 0 ? static_cast<int>(resta.count()) : 0;
}

// A connection to the first program's socket, or -1 when nobody listens
// there (yet).
int Conectar(const std::string& ruta) {
    sockaddr_un direccion;
    if (!LlenarDireccion(ruta, direccion))
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&direccion), sizeof(direccion)) == 0)
        return fd;
    ::close(fd);
    return -1;
}

bool Enviar(int fd, Reloj::time_point fin) {
    std::size_t enviado = 0;
    while (enviado < kMensajeVista.size()) {
        const ssize_t n = ::send(fd, kMensajeVista.data() + enviado, kMensajeVista.size() - enviado,
                                 MSG_NOSIGNAL);
        if (n > 0) {
            enviado += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd espera = {fd, POLLOUT, 0};
            if (::poll(&espera, 1, Milisegundos(fin)) > 0)
                continue;
        }
        return false;
    }
    return true;
}

// The first program closes the connection once it has acted on the message.
void EsperarCierre(int fd, Reloj::time_point fin) {
    char basura[64];
    for (;;) {
        pollfd espera = {fd, POLLIN, 0};
        const int listo = ::poll(&espera, 1, Milisegundos(fin));
        if (listo < 0 && errno == EINTR)
            continue;
        if (listo <= 0)
            return;
        const ssize_t n = ::recv(fd, basura, sizeof(basura), 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (n <= 0)
            return;
    }
}

} // namespace

InstanciaUnica::InstanciaUnica(const QString& carpeta) {
    const std::string real = RutaReal(carpeta);
    const std::string privada = RutaPrivada();
    const bool hayPrivada = PrepararPrivada(privada);
    const std::string clave = Clave(real);
    rutaSocket_ = privada + "/" + clave + ".sock";
    if (!TomarCerrojo(real, hayPrivada ? privada : std::string(), clave))
        return;
    if (hayPrivada)
        Escuchar();
    else
        problema_ = tr("No se puede usar la carpeta privada %1.").arg(Texto(privada));
}

InstanciaUnica::~InstanciaUnica() {
    while (!clientes_.empty())
        Soltar(clientes_.size() - 1);
    if (escucha_ >= 0) {
        notificadorEscucha_->setEnabled(false);
        ::close(escucha_);
        // Still under the lock: nobody else can have put a socket there.
        ::unlink(rutaSocket_.c_str());
    }
    if (cerrojo_ >= 0)
        ::close(cerrojo_);
}

QString InstanciaUnica::RutaCerrojo() const {
    return Texto(rutaCerrojo_);
}

QString InstanciaUnica::RutaSocket() const {
    return Texto(rutaSocket_);
}

bool InstanciaUnica::TomarCerrojo(const std::string& carpeta, const std::string& privada,
                                  const std::string& clave) {
    rutaCerrojo_ = carpeta + "/.zvl.lock";
    int fd = AbrirCerrojo(rutaCerrojo_);
    if (fd < 0 && !privada.empty()) {
        rutaCerrojo_ = privada + "/" + clave + ".lock";
        fd = AbrirCerrojo(rutaCerrojo_);
    }
    if (fd < 0) {
        const int error = errno;
        problema_ = tr("No se puede usar el cerrojo %1: %2.").arg(RutaCerrojo(), Motivo(error));
        return false;
    }
    int resultado;
    do {
        resultado = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (resultado != 0 && errno == EINTR);
    if (resultado != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            primera_ = false;
        else
            problema_ = tr("No se puede usar el cerrojo %1: %2.").arg(RutaCerrojo(), Motivo(error));
        return false;
    }
    cerrojo_ = fd;
    return true;
}

void InstanciaUnica::Escuchar() {
    sockaddr_un direccion;
    if (!LlenarDireccion(rutaSocket_, direccion)) {
        problema_ = tr("No se puede escuchar en %1: %2.").arg(RutaSocket(), Motivo(ENAMETOOLONG));
        return;
    }
    // Left by a program that was killed: under the lock nobody listens there.
    ::unlink(rutaSocket_.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0 ||
        ::bind(fd, reinterpret_cast<const sockaddr*>(&direccion), sizeof(direccion)) != 0 ||
        ::listen(fd, static_cast<int>(kMaxClientes)) != 0) {
        const int error = errno;
        problema_ = tr("No se puede escuchar en %1: %2.").arg(RutaSocket(), Motivo(error));
        if (fd >= 0)
            ::close(fd);
        return;
    }
    escucha_ = fd;
    notificadorEscucha_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notificadorEscucha_, &QSocketNotifier::activated, this, &InstanciaUnica::Aceptar);
}

void InstanciaUnica::Aceptar() {
    for (;;) {
        const int fd = ::accept4(escucha_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                notificadorEscucha_->setEnabled(false);
                QTimer::singleShot(kPausaTrasError, this,
                                   [this] { notificadorEscucha_->setEnabled(true); });
            }
            return;
        }
        if (clientes_.size() >= kMaxClientes)
            Soltar(0);
        auto* notificador = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(notificador, &QSocketNotifier::activated, this, [this, fd] { Leer(fd); });
        clientes_.push_back({fd, {}, notificador});
    }
}

void InstanciaUnica::Leer(int fd) {
    std::size_t i = 0;
    while (i < clientes_.size() && clientes_[i].fd != fd)
        ++i;
    if (i == clientes_.size())
        return;
    Cliente& cliente = clientes_[i];
    char datos[sizeof(kMensaje)];
    // Never more than what completes the message.
    const ssize_t n = ::recv(fd, datos, kMensajeVista.size() - cliente.recibido.size(), 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
        return;
    if (n <= 0) {
        Soltar(i);
        return;
    }
    cliente.recibido.append(datos, static_cast<std::size_t>(n));
    if (!kMensajeVista.starts_with(cliente.recibido)) {
        Soltar(i);
        return;
    }
    if (cliente.recibido.size() < kMensajeVista.size())
        return;
    // The connection closes only once the request is carried out: the later
    // start, which waits for that, ends after this program came forward.
    const Cliente hecho = cliente;
    clientes_.erase(clientes_.begin() + static_cast<std::ptrdiff_t>(i));
    hecho.notificador->setEnabled(false);
    hecho.notificador->deleteLater();
    emit alFrente();
    ::close(hecho.fd);
}

void InstanciaUnica::Soltar(std::size_t indice) {
    const Cliente cliente = clientes_[indice];
    clientes_.erase(clientes_.begin() + static_cast<std::ptrdiff_t>(indice));
    cliente.notificador->setEnabled(false);
    cliente.notificador->deleteLater();
    ::close(cliente.fd);
}

bool InstanciaUnica::PedirAlFrente(std::chrono::milliseconds espera) const {
    const Reloj::time_point fin = Reloj::now() + espera;
    int fd = Conectar(rutaSocket_);
    while (fd < 0) {
        if (Reloj::now() >= fin)
            return false;
        std::this_thread::sleep_for(kReintento);
        fd = Conectar(rutaSocket_);
    }
    const bool enviado = Enviar(fd, fin);
    if (enviado)
        EsperarCierre(fd, fin);
    ::close(fd);
    return enviado;
}

} // namespace zvl
