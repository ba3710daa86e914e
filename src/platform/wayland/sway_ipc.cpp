/*
 * Places an X window under sway by sending one command over its IPC socket and checking the reply.
 * Colocar opens a fresh connection for each request, frames the command with MensajeSway, then
 * reads until CargaDeRespuestaSway finds a whole reply, whose JSON OrdenesSwayBien judges. A
 * failure at any step, from connecting to a refused command, comes back as false.
 */
#include "platform/wayland/sway_ipc.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zvl {

namespace {

constexpr char kMagia[] = "i3-ipc";
constexpr qsizetype kLargoMagia = 6;
// The magic, then two 4-byte numbers: 14 bytes before the payload.
constexpr qsizetype kLargoCabecera = kLargoMagia + 8;
// sway answers at once; a compositor that does not must not hold up the
// program.
constexpr int kEsperaMs = 500;

// A connected socket that closes itself.
class Conexion {
  public:
    explicit Conexion(const QString& ruta) {
        const QByteArray nombre = QFile::encodeName(ruta);
        sockaddr_un dir{};
        // A path must leave room for the terminating zero, which the zeroed `dir` supplies. One
        // that is too long leaves fd_ at -1, and Escribir and Leer then return false.
        if (nombre.size() >= static_cast<qsizetype>(sizeof dir.sun_path))
            return;
        dir.sun_family = AF_UNIX;
        std::memcpy(dir.sun_path, nombre.constData(), static_cast<size_t>(nombre.size()));
        fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~Conexion() {
        if (fd_ >= 0)
            close(fd_);
    }
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    bool Escribir(const QByteArray& datos) {
        qsizetype hecho = 0;
        while (fd_ >= 0 && hecho < datos.size()) {
            // send may take only part of the data, so the loop continues from `hecho`.
            // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that
            // would end the program.
            const ssize_t n = send(fd_, datos.constData() + hecho,
                                   static_cast<size_t>(datos.size() - hecho), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            hecho += n;
        }
        return fd_ >= 0;
    }
    // Reads until `completo` says the data is whole, or the time is up.
    template <typename F> bool Leer(QByteArray& datos, F completo) {
        // `completo` is asked before each wait, so data that is already whole never costs a poll.
        // A reply may arrive in several pieces, and each is appended until the test passes.
        while (fd_ >= 0 && !completo(datos)) {
            pollfd p{fd_, POLLIN, 0};
            const int r = poll(&p, 1, kEsperaMs);
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                return false;
            char trozo[4096];
            const ssize_t n = recv(fd_, trozo, sizeof trozo, 0);
            if (n < 0 && errno == EINTR)
                continue;
            // Zero means sway closed the connection before the reply was whole.
            if (n <= 0)
                return false;
            datos.append(trozo, n);
        }
        return fd_ >= 0;
    }

  private:
    int fd_ = -1;
};

} // namespace

QByteArray MensajeSway(std::uint32_t tipo, const QByteArray& carga) {
    QByteArray mensaje(kMagia, kLargoMagia);
    // The length counts the payload alone: 5 bytes of payload give a length of 5 and a message of
    // 19.
    const auto largo = static_cast<std::uint32_t>(carga.size());
    mensaje.append(reinterpret_cast<const char*>(&largo), sizeof largo);
    mensaje.append(reinterpret_cast<const char*>(&tipo), sizeof tipo);
    mensaje.append(carga);
    return mensaje;
}

bool CargaDeRespuestaSway(const QByteArray& datos, std::uint32_t tipo, QByteArray& carga) {
    if (datos.size() < kLargoCabecera || !datos.startsWith(QByteArray(kMagia, kLargoMagia)))
        return false;
    std::uint32_t largo = 0;
    std::uint32_t tipoLeido = 0;
    std::memcpy(&largo, datos.constData() + kLargoMagia, sizeof largo);
    std::memcpy(&tipoLeido, datos.constData() + kLargoMagia + 4, sizeof tipoLeido);
    // With 20 bytes read and a stated length of 10, only 6 of the payload are there, so the answer
    // is false and Leer goes on. The comparison is made in 64 bits so that a huge length cannot
    // wrap. `carga` is written only on success.
    if (tipoLeido != tipo || static_cast<std::uint64_t>(datos.size() - kLargoCabecera) < largo)
        return false;
    carga = datos.mid(kLargoCabecera, static_cast<qsizetype>(largo));
    return true;
}

bool OrdenesSwayBien(const QByteArray& carga) {
    const QJsonDocument doc = QJsonDocument::fromJson(carga);
    // An empty array would pass the loop below without one success, so it counts as failure.
    if (!doc.isArray() || doc.array().isEmpty())
        return false;
    for (const QJsonValue& v : doc.array())
        if (!v.toObject().value(QStringLiteral("success")).toBool())
            return false;
    return true;
}

QByteArray OrdenColocar(unsigned long ventanaX, QPoint lugar) {
    // The comma keeps the [id=...] criteria for the second command; a semicolon would drop it and
    // move whichever window has the focus.
    return QStringLiteral("[id=%1] border none, move absolute position %2 px %3 px")
        .arg(ventanaX)
        .arg(lugar.x())
        .arg(lugar.y())
        .toLatin1();
}

std::unique_ptr<ColocadorSway> ColocadorSway::Abrir() {
    const QString socket = qEnvironmentVariable("SWAYSOCK");
    if (socket.isEmpty())
        return nullptr;
    return std::unique_ptr<ColocadorSway>(new ColocadorSway(socket));
}

bool ColocadorSway::Colocar(unsigned long ventanaX, QPoint lugar) {
    Conexion conexion(socket_);
    if (!conexion.Escribir(MensajeSway(kOrdenSway, OrdenColocar(ventanaX, lugar))))
        return false;
    QByteArray datos;
    QByteArray carga;
    // The completeness test also fills `carga`, on the pass that ends the reading.
    const bool leido = conexion.Leer(
        datos, [&](const QByteArray& d) { return CargaDeRespuestaSway(d, kOrdenSway, carga); });
    return leido && OrdenesSwayBien(carga);
}

} // namespace zvl
