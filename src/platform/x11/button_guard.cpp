#include "platform/x11/button_guard.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zvl {

namespace {

// Message bytes: 'L'/'l' left down/up, 'R'/'r' right down/up.
[[noreturn]] void Vigilar(int lectura) {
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
    if (izquierdo || derecho) {
        if (Display* d = XOpenDisplay(nullptr)) {
            if (izquierdo)
                XTestFakeButtonEvent(d, 1, False, CurrentTime);
            if (derecho)
                XTestFakeButtonEvent(d, 3, False, CurrentTime);
            XSync(d, False);
            XCloseDisplay(d);
        }
    }
    _exit(0);
}

} // namespace

GuardianBotones::GuardianBotones() {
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
        close(extremos[1]);
        Vigilar(extremos[0]);
    }
    close(extremos[0]);
    escritura_ = extremos[1];
    pid_ = pid;
}

GuardianBotones::~GuardianBotones() {
    if (escritura_ >= 0)
        close(escritura_);
    if (pid_ > 0)
        waitpid(pid_, nullptr, 0);
}

void GuardianBotones::Informar(bool izquierdo, bool abajo) {
    if (escritura_ < 0)
        return;
    const char c = izquierdo ? (abajo ? 'L' : 'l') : (abajo ? 'R' : 'r');
    ssize_t n;
    do {
        n = write(escritura_, &c, 1);
    } while (n < 0 && errno == EINTR);
}

} // namespace zvl
