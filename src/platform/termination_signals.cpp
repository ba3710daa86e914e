#include "platform/termination_signals.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zvl {

namespace {
// The handler may only write to a descriptor; the event loop reads it.
int extremos[2] = {-1, -1};

void AlRecibir(int senal) {
    const unsigned char byte = static_cast<unsigned char>(senal);
    const ssize_t escrito = ::write(extremos[0], &byte, 1);
    (void)escrito;
}
} // namespace

SenalesDeTerminacion::SenalesDeTerminacion() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, extremos) != 0)
        return;
    notificador_ = std::make_unique<QSocketNotifier>(extremos[1], QSocketNotifier::Read);
    connect(notificador_.get(), &QSocketNotifier::activated, this, &SenalesDeTerminacion::Leer);
    struct sigaction accion = {};
    accion.sa_handler = AlRecibir;
    sigemptyset(&accion.sa_mask);
    accion.sa_flags = SA_RESTART;
    for (int senal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(senal, &accion, nullptr);
}

SenalesDeTerminacion::~SenalesDeTerminacion() {
    for (int senal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(senal, SIG_DFL);
    notificador_.reset();
    for (int& fd : extremos) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void SenalesDeTerminacion::Leer() {
    unsigned char byte = 0;
    if (::read(extremos[1], &byte, 1) == 1)
        emit recibida(byte);
}

} // namespace zvl
