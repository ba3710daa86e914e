#include "platform/wayland/wayland_button_guard.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zvl {

namespace {

// Message bytes: 'L'/'l' left down/up, 'R'/'r' right down/up.
[[noreturn]] void Vigilar(int lectura, const GuardianWayland::Soltar& soltar) {
    // The watchdog must not die with the program's terminal or session
    // signals before it has done its one job.
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGHUP, SIG_IGN);
    std::signal(SIGTERM, SIG_IGN);
    bool izquierdo = false;
    bool derecho = false;
    char c = 0;
    for (;;) {
        const ssize_t n = read(lectura, &c, 1);
        if (n == 1) {
            if (c == 'L' || c == 'l')
                izquierdo = (c == 'L');
            else if (c == 'R' || c == 'r')
                derecho = (c == 'R');
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break; // the program is gone
    }
    if (izquierdo || derecho)
        soltar(izquierdo, derecho);
    _exit(0);
}

} // namespace

GuardianWayland::GuardianWayland(Soltar soltar) {
    int extremos[2];
    if (pipe2(extremos, O_CLOEXEC) != 0)
        return;
    const pid_t pid = fork();
    if (pid < 0) {
        close(extremos[0]);
        close(extremos[1]);
        return;
    }
    if (pid == 0) {
        // Nothing else of the program's stays open here: another watchdog's
        // pipe held by this one would hide the program's end from it.
        const unsigned int lectura = static_cast<unsigned int>(extremos[0]);
        if (lectura > 3)
            close_range(3, lectura - 1, 0);
        close_range(lectura + 1, ~0U, 0);
        Vigilar(extremos[0], soltar);
    }
    close(extremos[0]);
    escritura_ = extremos[1];
    pid_ = pid;
}

GuardianWayland::~GuardianWayland() {
    if (escritura_ >= 0)
        close(escritura_);
    if (pid_ > 0)
        waitpid(pid_, nullptr, 0);
}

void GuardianWayland::Informar(bool izquierdo, bool abajo) {
    if (escritura_ < 0)
        return;
    const char c = izquierdo ? (abajo ? 'L' : 'l') : (abajo ? 'R' : 'r');
    ssize_t n;
    do {
        n = write(escritura_, &c, 1);
    } while (n < 0 && errno == EINTR);
}

} // namespace zvl
