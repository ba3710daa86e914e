#include "platform/qt/modem_line_wait.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace zvl {

namespace {
// The signal that interrupts the wait. Its handler does nothing: the point
// is that the blocked ioctl returns with EINTR, which needs a handler
// installed without SA_RESTART.
int SenalDeParada() {
    return SIGRTMIN + 1;
}

void NoHacerNada(int) {}

void InstalarSenalDeParada() {
    static std::once_flag hecho;
    std::call_once(hecho, [] {
        struct sigaction accion = {};
        accion.sa_handler = NoHacerNada;
        sigemptyset(&accion.sa_mask);
        accion.sa_flags = 0;
        ::sigaction(SenalDeParada(), &accion, nullptr);
    });
}
} // namespace

EsperaLineasModem::EsperaLineasModem(int descriptor, AlCambiar alCambiar,
                                     std::function<void()> alNoPoder)
    : descriptor_(::dup(descriptor)), alCambiar_(std::move(alCambiar)),
      alNoPoder_(std::move(alNoPoder)) {
    if (descriptor_ >= 0)
        ::fcntl(descriptor_, F_SETFD, FD_CLOEXEC);
    InstalarSenalDeParada();
    // The thread takes no signal but its own: the program's other signals
    // go to the threads that handle them.
    sigset_t todas;
    sigset_t antes;
    sigfillset(&todas);
    pthread_sigmask(SIG_BLOCK, &todas, &antes);
    hilo_ = std::thread([this] { Esperar(); });
    pthread_sigmask(SIG_SETMASK, &antes, nullptr);
}

EsperaLineasModem::~EsperaLineasModem() {
    parar_ = true;
    // A signal that arrives just before the thread enters the wait is lost;
    // repeating it until the thread has ended closes that gap.
    while (!terminado_.load()) {
        pthread_kill(hilo_.native_handle(), SenalDeParada());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    hilo_.join();
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

void EsperaLineasModem::Esperar() {
    sigset_t propia;
    sigemptyset(&propia);
    sigaddset(&propia, SenalDeParada());
    pthread_sigmask(SIG_UNBLOCK, &propia, nullptr);
    while (!parar_.load()) {
        if (descriptor_ >= 0 && ::ioctl(descriptor_, TIOCMIWAIT, TIOCM_CTS | TIOCM_DSR) == 0) {
            Entregar();
            continue;
        }
        if (descriptor_ >= 0 && errno == EINTR)
            continue;
        // ENOTTY or EINVAL from a driver that cannot wait, EIO from a port
        // that went away: from now on the lines are polled.
        disponible_ = false;
        if (!parar_.load())
            alNoPoder_();
        break;
    }
    terminado_ = true;
}

std::optional<LineasDeEntrada> EsperaLineasModem::LeerLineas() const {
    int bits = 0;
    if (::ioctl(descriptor_, TIOCMGET, &bits) != 0)
        return std::nullopt;
    return LineasDeEntrada{(bits & TIOCM_CTS) != 0, (bits & TIOCM_DSR) != 0};
}

void EsperaLineasModem::Entregar() {
    // Read here, right after the wait, the change reaches the program with
    // the lines it left. A change between that reading and the next wait's
    // start would go unheard: the lines are read once more just before
    // waiting, and handed again when they moved.
    std::optional<LineasDeEntrada> lineas = LeerLineas();
    alCambiar_(lineas);
    while (lineas && !parar_.load()) {
        const std::optional<LineasDeEntrada> otras = LeerLineas();
        if (otras == lineas)
            break;
        lineas = otras;
        alCambiar_(lineas);
    }
}

} // namespace zvl
