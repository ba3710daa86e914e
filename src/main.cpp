#include "engine/state.h"
#include "platform/program_folder.h"
#include "platform/qt/qt_serial_line.h"
#include "platform/termination_signals.h"
#include "platform/x11/button_guard.h"
#include "platform/x11/x11_pointer.h"
#include "profiles/profile.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/splash_window.h"
#include "ui/window_layout.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void CargarTraduccion(QApplication& app, QTranslator& traductor) {
    // Qt's own Spanish texts for the standard dialogs.
    if (traductor.load(QStringLiteral("qtbase_es"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&traductor);
}

} // namespace

int main(int argc, char* argv[]) {
    // First of all, while this is the only thread: the watchdog that releases
    // a held button however the program ends.
    zvl::GuardianBotones guardian;
    auto puntero = zvl::PunteroX11::Conectar([] { QCoreApplication::processEvents(); }, &guardian);
    if (!puntero) {
        const char* pantalla = std::getenv("DISPLAY");
        std::fprintf(stderr,
                     "zvl: no se puede abrir la pantalla X \"%s\" o le falta la extensión XTest; "
                     "el programa necesita un escritorio X11.\n",
                     pantalla ? pantalla : "");
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Qt holds a repaint back by a few milliseconds to gather updates; the
    // panel's one picture a tick should reach the screen at the tick.
    if (qEnvironmentVariableIsEmpty("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zvl"));
    QApplication::setQuitOnLastWindowClosed(false);
    QLocale::setDefault(QLocale(QLocale::Spanish));
    QTranslator traductor;
    CargarTraduccion(app, traductor);

    QString error;
    const QString carpeta = zvl::CarpetaPrograma(error);
    if (carpeta.isEmpty()) {
        zvl::MostrarError(nullptr, error);
        return 1;
    }

    zvl::SenalesDeTerminacion senales;
    QObject::connect(&senales, &zvl::SenalesDeTerminacion::recibida, &app, [&](int senal) {
        puntero->SoltarRetenidos();
        QCoreApplication::exit(128 + senal);
    });

    zvl::TablaUsuarios tabla;
    zvl::LineaSerieQt linea;
    std::unique_ptr<zvl::VentanaPrincipal> principal;
    auto inicio = std::make_unique<zvl::VentanaInicio>();
    // Leaving the splash creates, loads and shows the main window, then
    // unloads the splash.
    QObject::connect(inicio.get(), &zvl::VentanaInicio::continuar, &app, [&] {
        principal = std::make_unique<zvl::VentanaPrincipal>(
            zvl::DependenciasPrincipal{zvl::estado, tabla, *puntero, linea, carpeta});
        QObject::connect(principal.get(), &zvl::VentanaPrincipal::terminado, &app,
                         &QCoreApplication::quit);
        principal->Cargar();
        zvl::CentrarEnPantalla(*principal);
        principal->show();
        inicio->hide();
        inicio.release()->deleteLater();
    });
    inicio->show();
    inicio->activateWindow();
    const int resultado = app.exec();
    puntero->SoltarRetenidos();
    return resultado;
}
