// Test helper for the Wayland end-to-end tests: puts the pointer at a known
// position through one of the program's own Wayland backends, then keeps its
// virtual device until SIGTERM, so that the seat keeps its pointer (and the
// observer its pointer focus) while the program comes and goes.
//   zvl_wayland_pointer_keeper wlroots|gnome|kwin X Y
#include "platform/wayland/gnome_pointer.h"
#ifdef ZVL_POINTER_KWIN
#include "platform/wayland/kwin_pointer.h"
#endif
#include "platform/wayland/wlroots_pointer.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {
int tuberia[2];
void AlTerminar(int) {
    const char c = 1;
    (void)!write(tuberia[1], &c, 1);
}
} // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s wlroots|gnome|kwin X Y\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    QString porQue;
    std::unique_ptr<zvl::Puntero> puntero;
    if (std::strcmp(argv[1], "wlroots") == 0)
        puntero = zvl::PunteroWlroots::Conectar(nullptr, porQue);
#ifdef ZVL_POINTER_KWIN
    else if (std::strcmp(argv[1], "kwin") == 0)
        puntero = zvl::PunteroKwin::Conectar(nullptr, porQue);
#endif
    else
        puntero = zvl::PunteroGnome::Conectar(porQue);
    if (!puntero) {
        std::fprintf(stderr, "keeper: %s\n", qPrintable(porQue));
        return 1;
    }
    if (!puntero->PonerPosicion({std::atoi(argv[2]), std::atoi(argv[3])}))
        return 1;
    std::printf("placed\n");
    std::fflush(stdout);
    if (pipe(tuberia) != 0)
        return 1;
    std::signal(SIGTERM, AlTerminar);
    QSocketNotifier fin(tuberia[0], QSocketNotifier::Read);
    QObject::connect(&fin, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    return app.exec();
}
