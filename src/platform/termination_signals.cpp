/*
 * Brings two ways of ending the process back to ordinary code. A termination signal travels as one
 * byte through a socket pair: the handler writes it, the notifier wakes the event loop, and Leer
 * emits it as a Qt signal. For exit(), a function registered with atexit() runs the work of the
 * AlSalirDelProceso in force. Both rest on the file-level variables below, since neither callback
 * can be given an object.
 */
#include "platform/termination_signals.h"

#include <QSocketNotifier>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace zvl {

namespace {
// The handler may only write to a descriptor; the event loop reads it.
int extremos[2] = {-1, -1};

// The signal's number is the message: SIGTERM arrives as 15. write() may be called inside a
// handler, where most of Qt may not.
void AlRecibir(int senal) {
    const unsigned char byte = static_cast<unsigned char>(senal);
    const ssize_t escrito = ::write(extremos[0], &byte, 1);
    (void)escrito;
}

// atexit() takes a plain function: it finds the work here. Registered once;
// empty while no AlSalirDelProceso lives.
std::function<void()>* trabajoAlSalir = nullptr;
// Stays false if atexit() refuses, so the next object tries again.
bool salidaRegistrada = false;

// The pointer is emptied before the work runs, so the work is not started twice.
void AlSalir() {
    if (std::function<void()>* trabajo = std::exchange(trabajoAlSalir, nullptr))
        (*trabajo)();
}
} // namespace

AlSalirDelProceso::AlSalirDelProceso(std::function<void()> alSalir) : alSalir_(std::move(alSalir)) {
    trabajoAlSalir = &alSalir_;
    if (!salidaRegistrada)
        salidaRegistrada = std::atexit(AlSalir) == 0;
}

// Clears the pointer only if it is still this object's: a newer object's work stays in place.
AlSalirDelProceso::~AlSalirDelProceso() {
    if (trabajoAlSalir == &alSalir_)
        trabajoAlSalir = nullptr;
}

SenalesDeTerminacion::SenalesDeTerminacion() {
    // Comes before the handlers are installed; if it fails, the signals keep the action they had.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, extremos) != 0)
        return;
    notificador_ = std::make_unique<QSocketNotifier>(extremos[1], QSocketNotifier::Read);
    connect(notificador_.get(), &QSocketNotifier::activated, this, &SenalesDeTerminacion::Leer);
    struct sigaction accion = {};
    accion.sa_handler = AlRecibir;
    sigemptyset(&accion.sa_mask);
    // Lets many interrupted system calls resume instead of failing with EINTR.
    accion.sa_flags = SA_RESTART;
    for (int senal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(senal, &accion, nullptr);
}

SenalesDeTerminacion::~SenalesDeTerminacion() {
    // The handlers go first, so that no later signal writes to a closed descriptor; then the
    // notifier, before the descriptor it watches.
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
    // Takes one byte per wake-up; if more are waiting, the notifier fires again, so each gets its
    // own signal.
    if (::read(extremos[1], &byte, 1) == 1)
        emit recibida(byte);
}

} // namespace zvl
