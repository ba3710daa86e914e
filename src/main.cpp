#include "app/backends.h"
#include "app/program.h"
#include "engine/motor.h"
#include "platform/atomic_file.h"
#include "platform/pointer_choice.h"
#include "platform/program_folder.h"
#include "platform/single_instance.h"
#include "platform/termination_signals.h"
#include "shell/on_top.h"
#include "ui/language.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/splash_window.h"
#include "ui/window_layout.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include <unistd.h>

namespace {

// Says so on standard error and in a box.
int SinPuntero(const QString& porQue) {
    std::fprintf(stderr, "zvl: %s\n", porQue.toLocal8Bit().constData());
    zvl::MostrarError(nullptr, QStringLiteral("No se puede mover el puntero de este "
                                              "escritorio: %1")
                                   .arg(porQue));
    return 1;
}

// While QApplication is made: Qt ends the process when its platform cannot
// reach the X display; the program then says why in its own words, and ends
// with its own code, without a connection of its own made first only to look.
void SinPantalla(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
    std::fprintf(stderr, "%s\n",
                 qFormatLogMessage(tipo, contexto, texto).toLocal8Bit().constData());
    if (tipo != QtFatalMsg)
        return;
    std::fprintf(stderr,
                 "zvl: no se puede abrir la pantalla X \"%s\"; las ventanas del programa "
                 "necesitan X11 (XWayland en un escritorio Wayland).\n",
                 qEnvironmentVariable("DISPLAY").toLocal8Bit().constData());
    std::_Exit(1);
}

// With no session bus to be found, libdbus would start one (dbus-launch)
// for Qt's accessibility bridge alone, which can find no screen reader on a
// bus made just now. The address of the place a session bus would have
// makes it find none at once; the backends and the sound that use the bus
// find none either, as before.
void SinBusQueLanzar() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    QString carpeta = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (carpeta.isEmpty())
        carpeta = QStringLiteral("/run/user/%1").arg(getuid());
    const QString bus = carpeta + QStringLiteral("/bus");
    if (QFileInfo::exists(bus))
        return; // libdbus finds it there by itself
    qputenv("DBUS_SESSION_BUS_ADDRESS", QFile::encodeName(QStringLiteral("unix:path=") + bus));
}

} // namespace

int main(int argc, char* argv[]) {
    const zvl::EntornoSesion entorno = zvl::EntornoDeEsteProceso();
    zvl::ContextoBackends backends(entorno);
    // The windows live on X11, also under XWayland on a Wayland desktop.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Qt holds a repaint back by a few milliseconds to gather updates; the
    // panel's one picture a tick should reach the screen at the tick.
    if (qEnvironmentVariableIsEmpty("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");

    SinBusQueLanzar();
    // Qt's own connection is the only one made before the splash: a display
    // it cannot reach ends the process in SinPantalla().
    qInstallMessageHandler(SinPantalla);
    QApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    QApplication::setApplicationName(QStringLiteral("zvl"));
    QApplication::setQuitOnLastWindowClosed(false);
    // What the windows ask of the window manager: the hints this build has.
    zvl::InstalarPistasDeVentana(app, zvl::BackendDePistasDeVentana().crear());
    const QStringList idiomasSistema = QLocale::system().uiLanguages();
    zvl::InstalarIdioma(app, zvl::ElegirIdioma(idiomasSistema, {}));

    QString error;
    const QString carpeta = zvl::CarpetaPrograma(error);
    if (carpeta.isEmpty()) {
        zvl::MostrarError(nullptr, error);
        return 1;
    }
    // One program per profile folder: a later start hands over to the first.
    zvl::InstanciaUnica instancia(carpeta);
    if (!instancia.Problema().isEmpty())
        std::fprintf(stderr, "zvl: %s\n", instancia.Problema().toLocal8Bit().constData());
    if (!instancia.Primera()) {
        if (!instancia.PedirAlFrente(std::chrono::seconds(5)))
            std::fprintf(stderr, "zvl: %s\n",
                         QCoreApplication::translate("Programa",
                                                     "Otra copia del programa ya usa la carpeta "
                                                     "%1 y no respondió; esta se cierra.")
                             .arg(carpeta)
                             .toLocal8Bit()
                             .constData());
        return 0;
    }
    // Only this program writes here now: what a killed one left half made
    // can go.
    zvl::BorrarTemporalesViejos(carpeta,
                                {QStringLiteral("usuarios.dat"), QStringLiteral("zvl.dat"),
                                 QStringLiteral("zvl.ini"), QStringLiteral("usuarios.dat.bak"),
                                 QStringLiteral("zvl.ini.bak")});

    zvl::Programa programa(carpeta);
    // zvl.ini may choose another language than the system's.
    const QString idioma = zvl::IdiomaDelPrograma(idiomasSistema, programa.Extras());
    if (idioma != zvl::IdiomaActual())
        zvl::InstalarIdioma(app, idioma);

    // zvl.ini may force one way of driving the pointer.
    QString porQue;
    if (!programa.Armar(backends, entorno, porQue))
        return SinPuntero(porQue);
    zvl::Motor& motor = programa.MotorDelPrograma();

    std::unique_ptr<zvl::VentanaPrincipal> principal;
    // A session that ends (logout's SIGTERM, a closed terminal's SIGHUP,
    // Ctrl+C, a lost display) saves what the confirmed exit saves.
    const auto guardarAlTerminar = [&] {
        if (!principal)
            return;
        for (const QString& fallo : principal->GuardarAlTerminar())
            std::fprintf(stderr, "zvl: %s\n", fallo.toLocal8Bit().constData());
    };
    zvl::SenalesDeTerminacion senales;
    QObject::connect(&senales, &zvl::SenalesDeTerminacion::recibida, &app, [&](int senal) {
        motor.SoltarBotones();
        guardarAlTerminar();
        QCoreApplication::exit(128 + senal);
    });
    std::optional<zvl::AlSalirDelProceso> alPerderLaPantalla;

    auto inicio = std::make_unique<zvl::VentanaInicio>();
    QObject::connect(&instancia, &zvl::InstanciaUnica::alFrente, &app, [&] {
        if (principal) {
            principal->TraerAlFrente();
        } else if (inicio) {
            inicio->raise();
            inicio->activateWindow();
        }
    });
    // Leaving the splash creates, loads and shows the main window, then
    // unloads the splash.
    QObject::connect(inicio.get(), &zvl::VentanaInicio::continuar, &app, [&] {
        principal = std::make_unique<zvl::VentanaPrincipal>(programa.Dependencias());
        QObject::connect(principal.get(), &zvl::VentanaPrincipal::terminado, &app,
                         &QCoreApplication::quit);
        principal->Cargar();
        // The buttons need nothing here: the watchdog releases them. The
        // desktop's accessibility lives on in the user's settings.
        alPerderLaPantalla.emplace([&] {
            guardarAlTerminar();
            motor.DevolverAccesibilidad();
        });
        zvl::CentrarEnPantalla(*principal);
        principal->show();
        inicio->hide();
        inicio.release()->deleteLater();
        // The splash had the keyboard; hand it to the main window, so that
        // Return starts scanning at once.
        principal->raise();
        principal->activateWindow();
    });
    inicio->show();
    inicio->activateWindow();
    const int resultado = app.exec();
    motor.SoltarBotones();
    return resultado;
}
