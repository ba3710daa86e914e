/*
 * Listens on the input nodes that can be opened and have keys, and reports presses by device name
 * and key code. Empezar opens the nodes and gives each a socket notifier; when one fires, Leer
 * drains that node until it finds a press, calls oida_ and returns. The nodes are not grabbed, so
 * other programs still receive their events.
 */
#include "platform/evdev/evdev_listener.h"

#include "switches/input_events.h"

#include <libevdev/libevdev.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace zvl {

EscuchaEvdev::EscuchaEvdev(CarpetasEntrada carpetas) : carpetas_(std::move(carpetas)) {}

EscuchaEvdev::~EscuchaEvdev() {
    for (auto& n : nodos_) {
        // The notifier goes before the descriptor it watches is closed. libevdev_free does not
        // close the descriptor, hence the separate close.
        n->aviso.reset();
        libevdev_free(n->dev);
        ::close(n->fd);
    }
}

void EscuchaEvdev::Empezar(std::function<void(const PulsacionOida&)> oida) {
    oida_ = std::move(oida);
    const QDir carpeta(carpetas_.dispositivos);
    for (const QString& nombre :
         carpeta.entryList({QStringLiteral("event*")}, QDir::System | QDir::Files, QDir::Name)) {
        const int fd = ::open(QFile::encodeName(carpeta.filePath(nombre)).constData(),
                              O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        libevdev* dev = nullptr;
        // If libevdev cannot read the node, dev stays null, which libevdev_free accepts.
        if (libevdev_new_from_fd(fd, &dev) < 0 || !libevdev_has_event_type(dev, EV_KEY)) {
            libevdev_free(dev);
            ::close(fd);
            continue;
        }
        auto nodo = std::make_unique<Nodo>();
        nodo->fd = fd;
        nodo->dev = dev;
        nodo->aviso = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        Nodo* n = nodo.get();
        // The raw pointer stays valid when nodos_ grows, because the vector moves the unique_ptr
        // and not the Nodo.
        QObject::connect(nodo->aviso.get(), &QSocketNotifier::activated, [this, n] { Leer(*n); });
        nodos_.push_back(std::move(nodo));
    }
}

void EscuchaEvdev::Leer(Nodo& nodo) {
    input_event ev{};
    for (;;) {
        const int r = libevdev_next_event(nodo.dev, LIBEVDEV_READ_FLAG_NORMAL, &ev);
        if (r == LIBEVDEV_READ_STATUS_SYNC) {
            // After a kernel buffer overrun, libevdev replays the differences as sync events. They
            // are read and thrown away, so a press made in that gap is not reported.
            while (libevdev_next_event(nodo.dev, LIBEVDEV_READ_FLAG_SYNC, &ev) >= 0) {
            }
            continue;
        }
        if (r < 0) {
            // -EAGAIN only means the queue is empty. After another error the notifier is switched
            // off, or a dead descriptor would keep waking it.
            if (r != -EAGAIN)
                nodo.aviso->setEnabled(false); // unplugged
            return;
        }
        if (!EsPulsacion({ev.type, ev.code, ev.value}))
            continue;
        const char* nombreCodigo = libevdev_event_code_get_name(EV_KEY, ev.code);
        PulsacionOida oida;
        oida.dispositivo = QString::fromUtf8(libevdev_get_name(nodo.dev));
        // Code 57 becomes "KEY_SPACE"; a code without a name is given as its decimal number.
        oida.codigo = nombreCodigo ? QString::fromLatin1(nombreCodigo) : QString::number(ev.code);
        if (oida_)
            oida_(oida);
        return; // the listener may be gone now
    }
}

} // namespace zvl
