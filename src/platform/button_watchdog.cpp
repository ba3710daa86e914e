#include "platform/button_watchdog.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zvl {

namespace {

// Message bytes: 'L'/'l' left down/up, 'R'/'r' right down/up.
[[noreturn]] void Vigilar(int lectura, const GuardianProceso::Soltar& soltar) {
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

// Nothing else of the program's stays open in the watchdog: another
// watchdog's pipe held by this one would hide the program's end from it.
void CerrarTodoMenos(int lectura) {
    const unsigned int propio = static_cast<unsigned int>(lectura);
    if (propio > 3)
        close_range(3, propio - 1, 0);
    close_range(propio + 1, ~0U, 0);
}

} // namespace

GuardianProceso::GuardianProceso(Soltar soltar) {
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
        CerrarTodoMenos(extremos[0]);
        Vigilar(extremos[0], soltar);
    }
    close(extremos[0]);
    escritura_ = extremos[1];
    pid_ = pid;
}

GuardianProceso::~GuardianProceso() {
    if (escritura_ >= 0)
        close(escritura_);
    if (pid_ > 0)
        waitpid(pid_, nullptr, 0);
}

void GuardianProceso::Informar(bool izquierdo, bool abajo) {
    if (escritura_ < 0)
        return;
    const char c = izquierdo ? (abajo ? 'L' : 'l') : (abajo ? 'R' : 'r');
    ssize_t n;
    do {
        n = write(escritura_, &c, 1);
    } while (n < 0 && errno == EINTR);
}

} // namespace zvl
