#include "platform/x11/button_guard.h"
#include "platform/x11/x11_pointer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    // Before anything else: the watchdog is forked while this is the only
    // thread.
    zvl::GuardianBotones guardian;
    auto puntero = zvl::PunteroX11::Conectar([] { QCoreApplication::processEvents(); }, &guardian);
    if (!puntero) {
        const char* pantalla = std::getenv("DISPLAY");
        std::fprintf(stderr,
                     "zvl: no se puede abrir la pantalla X \"%s\" (o le falta la extensión "
                     "XTest); el programa necesita un escritorio X11.\n",
                     pantalla ? pantalla : "");
        return 1;
    }
    QApplication app(argc, argv);
    QLabel ventana(QStringLiteral("ZVL 3.0"));
    ventana.show();
    return app.exec();
}
