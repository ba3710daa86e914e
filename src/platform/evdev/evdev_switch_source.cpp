/*
 * Turns one key of a chosen input device into a switch state. Abrir watches the device folder and
 * scans it; Tomar grabs the first node that matches, LeerEventos feeds its events to tecla_, and
 * Soltar lets it go when it disappears, after which the watch can find it again. If permission to
 * open the node is refused, respaldo_ may stand in until the node can be taken. fd_, dev_, nodo_
 * and eventos_ are set together in Tomar and cleared together in Soltar.
 */
#include "platform/evdev/evdev_switch_source.h"

#include <libevdev/libevdev.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/inotify.h>
#include <unistd.h>
#include <utility>

namespace zvl {

namespace {

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray LeerTexto(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

EventoEntrada EventoDe(const input_event& ev) {
    return {ev.type, ev.code, ev.value};
}

// The sync status is a positive value, so it must be told apart before the final test, which takes
// whatever is not negative as an event.
RespuestaLectura RespuestaDe(int r) {
    if (r == -EAGAIN)
        return RespuestaLectura::Nada;
    if (r == LIBEVDEV_READ_STATUS_SYNC)
        return RespuestaLectura::Sincronia;
    return r < 0 ? RespuestaLectura::Fallo : RespuestaLectura::Evento;
}

} // namespace

int CodigoDeTecla(const QString& codigo) {
    const QString texto = codigo.trimmed();
    bool numero = false;
    // Base 0 accepts prefixes: "272" and "0x110" both give 272, but "010" is octal and gives 8.
    // Text that is not a number is looked up as a name, in capitals, so "key_space" works too.
    int valor = texto.toInt(&numero, 0);
    if (!numero)
        valor = libevdev_event_code_from_name(EV_KEY, texto.toUpper().toLatin1().constData());
    // An unknown name gives -1 and falls out here, as does a number above KEY_MAX.
    if (valor < 0 || valor > KEY_MAX)
        return -1;
    return valor;
}

std::unique_ptr<FuenteEvdev> FuenteEvdev::Crear(const QString& dispositivo, const QString& codigo,
                                                std::function<void(const QString&)> avisar,
                                                QString& error, CarpetasEntrada carpetas) {
    // Only a bad code makes this fail. The device is not looked for yet, so one that is unplugged
    // is no error: Abrir and the folder watch find it later.
    const int numero = CodigoDeTecla(codigo);
    if (numero < 0) {
        error =
            QCoreApplication::translate(
                "FuenteEvdev", "El código \"%1\" no es el de una tecla ni un botón (por ejemplo "
                               "KEY_SPACE, KEY_ENTER, BTN_LEFT, BTN_SOUTH o su número).")
                .arg(codigo);
        return nullptr;
    }
    return std::unique_ptr<FuenteEvdev>(
        new FuenteEvdev(dispositivo.trimmed(), numero, std::move(avisar), std::move(carpetas)));
}

FuenteEvdev::FuenteEvdev(const QString& dispositivo, int codigo,
                         std::function<void(const QString&)> avisar, CarpetasEntrada carpetas)
    : buscado_(dispositivo), codigo_(codigo), avisar_(std::move(avisar)),
      carpetas_(std::move(carpetas)), tecla_(codigo) {}

FuenteEvdev::~FuenteEvdev() {
    // Whoever listened may be gone already.
    AlCambiar({});
    // Letting go of a held key would report a change; the listener has already been removed.
    Cerrar();
}

bool FuenteEvdev::Leer(int numero, bool& cerrado) {
    if (respaldo_)
        return respaldo_->Leer(numero, cerrado);
    // Without a fallback the answer is the last known state of the key, and the call succeeds even
    // when no device is connected.
    cerrado = tecla_.Cerrado();
    return true;
}

bool FuenteEvdev::AvisaTodoCambio() const {
    return !respaldo_ || respaldo_->AvisaTodoCambio();
}

bool FuenteEvdev::Conectado() const {
    return fd_ >= 0 || (respaldo_ && respaldo_->Conectado());
}

// Returns whether a fallback now stands in for the node. One that exists is reused; one that is
// not connected after opening is dropped, so the next refused node starts with a new one.
bool FuenteEvdev::UsarRespaldo(const QString& nombre) {
    if (!respaldo_ && fabricaRespaldo_) {
        respaldo_ = fabricaRespaldo_(nombre, codigo_);
        if (respaldo_) {
            // The listener is attached before Abrir, so a change reported while opening is passed
            // on.
            respaldo_->AlCambiar([this](std::optional<bool> cerrado) { AvisarCambio(cerrado); });
            respaldo_->Abrir();
        }
    }
    if (respaldo_ && !respaldo_->Conectado())
        DejarRespaldo();
    return respaldo_ != nullptr;
}

void FuenteEvdev::DejarRespaldo() {
    if (!respaldo_)
        return;
    // The listener is removed first, so that closing the fallback does not pass on a change.
    respaldo_->AlCambiar({});
    respaldo_->Cerrar();
    respaldo_.reset();
}

// May be called again at any time: the watch and the device are set up only if absent, while an
// existing fallback gets a further Abrir.
void FuenteEvdev::Abrir() {
    if (inotify_ < 0) {
        inotify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (inotify_ >= 0) {
            // The watch starts before the scan, so a node created between the two is still
            // noticed. IN_ATTRIB matters because a node's permissions are often granted after its
            // creation, when a first attempt to open it has already been refused.
            inotify_add_watch(inotify_, QFile::encodeName(carpetas_.dispositivos).constData(),
                              IN_CREATE | IN_ATTRIB | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM);
            carpeta_ = std::make_unique<QSocketNotifier>(inotify_, QSocketNotifier::Read);
            QObject::connect(carpeta_.get(), &QSocketNotifier::activated,
                             [this] { LeerCarpeta(); });
        }
    }
    if (fd_ < 0)
        Buscar();
    if (respaldo_)
        respaldo_->Abrir();
}

void FuenteEvdev::Cerrar() {
    DejarRespaldo();
    Soltar();
    // The notifier is destroyed before its descriptor is closed.
    carpeta_.reset();
    if (inotify_ >= 0)
        ::close(inotify_);
    inotify_ = -1;
}

void FuenteEvdev::Buscar() {
    const QDir carpeta(carpetas_.dispositivos);
    const QStringList nodos =
        carpeta.entryList({QStringLiteral("event*")}, QDir::System | QDir::Files, QDir::Name);
    // The first node that can be taken wins. The order is by name, so event10 is tried before
    // event2.
    for (const QString& nodo : nodos)
        if (Tomar(carpeta.filePath(nodo)))
            return;
}

bool FuenteEvdev::Tomar(const QString& nodo) {
    const int fd = ::open(QFile::encodeName(nodo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Only a refusal for lack of permission leads to the fallback or a warning; a node that
        // has just vanished, for example, is passed over silently.
        if (errno == EACCES || errno == EPERM)
            AvisarSinPermiso(nodo);
        return false;
    }
    libevdev* dev = nullptr;
    if (libevdev_new_from_fd(fd, &dev) < 0) {
        ::close(fd);
        return false;
    }
    const DescripcionDispositivo descripcion{QString::fromUtf8(libevdev_get_name(dev)),
                                             libevdev_get_id_vendor(dev),
                                             libevdev_get_id_product(dev)};
    // The description alone is not enough: one physical device can offer several nodes, and those
    // without the wanted key are skipped.
    if (!buscado_.Coincide(descripcion) ||
        !libevdev_has_event_code(dev, EV_KEY, static_cast<unsigned>(codigo_))) {
        libevdev_free(dev);
        ::close(fd);
        return false;
    }
    // A failed grab does not stop the device from being taken; it only produces a warning, once
    // per node. The "#grab" suffix keeps that record apart from the missing-permission one, which
    // uses the bare node path.
    if (libevdev_grab(dev, LIBEVDEV_GRAB) < 0 && avisados_.insert(nodo + "#grab").second && avisar_)
        avisar_(QCoreApplication::translate(
                    "FuenteEvdev",
                    "Otro programa tiene tomado el dispositivo \"%1\" (%2): mientras lo "
                    "tenga, el switch no llega a este programa. Cierre ese programa.")
                    .arg(buscado_.Texto(), nodo));
    // Access arrived: the node is the better way.
    DejarRespaldo();
    // From here the object owns the descriptor and the libevdev handle, and Soltar releases them.
    fd_ = fd;
    dev_ = dev;
    nodo_ = nodo;
    eventos_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(eventos_.get(), &QSocketNotifier::activated, [this] { LeerEventos(); });
    // A switch already held when the device is taken counts from now.
    if (tecla_.Sincronizar(libevdev_get_event_value(dev_, EV_KEY, static_cast<unsigned>(codigo_)) !=
                           0))
        AvisarEstado();
    return true;
}

void FuenteEvdev::AvisarSinPermiso(const QString& nodo) {
    // The node cannot be opened, so its identity is read from the system folder instead: for
    // event5, the files under event5/device.
    const QString sistema = QDir(carpetas_.sistema).filePath(QFileInfo(nodo).fileName());
    const std::optional<DescripcionDispositivo> descripcion =
        DescripcionDeSistema(LeerTexto(sistema + QStringLiteral("/device/name")),
                             LeerTexto(sistema + QStringLiteral("/device/id/vendor")),
                             LeerTexto(sistema + QStringLiteral("/device/id/product")));
    if (!descripcion || !buscado_.Coincide(*descripcion))
        return;
    if (UsarRespaldo(descripcion->nombre))
        return;
    // The insertion fails the second time, so repeated scans do not repeat the warning for the
    // same node.
    if (!avisados_.insert(nodo).second || !avisar_)
        return;
    avisar_(QCoreApplication::translate(
                "FuenteEvdev",
                "No hay permiso para leer el dispositivo \"%1\" (%2, %3). Para darle "
                "permiso a quien use este escritorio, ejecute una vez como "
                "administrador:\n\nsudo zvl-permitir-dispositivo %3\n\ny vuelva a "
                "conectar el dispositivo.")
                .arg(descripcion->nombre, nodo, TextoVendedorProducto(*descripcion)));
}

void FuenteEvdev::LeerEventos() {
    if (!dev_)
        return;
    const auto siguiente = [this](bool sincronizar, EventoEntrada& leido) {
        // Zeroed because a read without an event, such as -EAGAIN, need not fill it, and it is
        // converted all the same.
        input_event ev{};
        const int r = libevdev_next_event(
            dev_, sincronizar ? LIBEVDEV_READ_FLAG_SYNC : LIBEVDEV_READ_FLAG_NORMAL, &ev);
        leido = EventoDe(ev);
        return RespuestaDe(r);
    };
    // Asks libevdev for the key's current value as it tracks it, independently of the event just
    // read.
    const auto pulsada = [this] {
        return libevdev_get_event_value(dev_, EV_KEY, static_cast<unsigned>(codigo_)) != 0;
    };
    if (!tecla_.Leer(siguiente, pulsada, [this] { AvisarEstado(); }))
        Soltar(); // unplugged
}

void FuenteEvdev::LeerCarpeta() {
    alignas(inotify_event) char buffer[4096];
    bool buscar = false;
    for (;;) {
        const ssize_t n = ::read(inotify_, buffer, sizeof buffer);
        // The descriptor does not block, so an empty queue ends the loop with -1.
        if (n <= 0)
            break;
        for (ssize_t i = 0; i < n;) {
            const auto* ev = reinterpret_cast<const inotify_event*>(buffer + i);
            const QString nombre = ev->len ? QFile::decodeName(ev->name) : QString();
            const QString nodo = QDir(carpetas_.dispositivos).filePath(nombre);
            // Only the loss of the node in use releases the device. Any other change to an event
            // node just asks for a scan.
            if ((ev->mask & (IN_DELETE | IN_MOVED_FROM)) && nodo == nodo_)
                Soltar();
            else if (nombre.startsWith(QStringLiteral("event")))
                buscar = true;
            // Records vary in length: a 16-byte header followed by len bytes of padded name. With
            // len 16, the next record starts 32 bytes on.
            i += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
        }
    }
    // The scan waits until the queue is drained, so a burst of changes costs one scan, and a
    // device released above can be found again at once.
    if (buscar && fd_ < 0)
        Buscar();
}

void FuenteEvdev::Soltar() {
    // The notifier goes first, while its descriptor is still open.
    eventos_.reset();
    if (dev_) {
        libevdev_grab(dev_, LIBEVDEV_UNGRAB);
        libevdev_free(dev_);
    }
    dev_ = nullptr;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    nodo_.clear();
    // A key held when the device goes must not stay held. This comes last, so a listener that asks
    // back finds the device fields already cleared.
    if (tecla_.Perder())
        AvisarEstado();
}

void FuenteEvdev::AvisarEstado() {
    // The device's own changes; while another way stands in for it, `Leer`
    // reads that way, whose notices carry its state.
    AvisarCambio(respaldo_ ? std::nullopt : std::optional<bool>(tecla_.Cerrado()));
}

} // namespace zvl
