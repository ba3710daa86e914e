#include "engine/motor.h"
#include "engine/profile_switch_source.h"
#include "engine/serial_switch_source.h"
#include "engine/state.h"
#include "platform/pointer.h"
#include "platform/program_folder.h"
#include "platform/qt/qt_serial_line.h"
#include "platform/termination_signals.h"
#include "platform/x11/display.h"
#include "profiles/extra_settings.h"
#include "profiles/profile.h"
#include "ui/crosshair_lines_window.h"
#include "profiles/switch_settings_ini.h"
#include "ui/language.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/scan_sound.h"
#include "ui/splash_window.h"
#include "ui/window_layout.h"

#ifdef ZVL_POINTER_X11
#include "platform/x11/button_guard.h"
#include "platform/x11/x11_pointer.h"
#endif
#ifdef ZVL_SOUND
#include "platform/sound/desktop_sounds.h"
#else
#include "platform/sound.h"
#endif

#ifdef ZVL_SWITCH_EVDEV
#include "platform/evdev/evdev_listener.h"
#include "platform/evdev/evdev_switch_source.h"
#endif
#ifdef ZVL_SWITCH_X11
#include "platform/x11/device_switch_source.h"
#include "platform/x11/key_listener.h"
#include "platform/x11/key_switch_source.h"
#endif

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void Procesar() {
    QCoreApplication::processEvents();
}

// What the backends of this build need to outlive the pointer they give.
struct Backends {
#ifdef ZVL_POINTER_X11
    // Forked first of all, while this is the only thread: the watchdog
    // that releases a held button however the program ends.
    zvl::GuardianBotones guardian;
#endif
};

// The first pointer backend that can drive this desktop's pointer; nullptr
// with `porQue` saying what would make one work.
std::unique_ptr<zvl::Puntero> ElegirPuntero(Backends& backends, QString& porQue) {
#ifdef ZVL_POINTER_X11
    if (auto x11 = zvl::PunteroX11::Conectar(Procesar, &backends.guardian))
        return x11;
    const char* pantalla = std::getenv("DISPLAY");
    porQue = QStringLiteral("no se puede abrir la pantalla X \"%1\" o le falta la extensión "
                            "XTest; el programa necesita un escritorio X11.")
                 .arg(QString::fromLocal8Bit(pantalla ? pantalla : ""));
#else
    (void)backends;
    porQue = QStringLiteral("este programa se construyó sin ningún modo de mover el puntero.");
#endif
    return nullptr;
}

bool SesionWayland() {
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QStringLiteral("wayland") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The switch source a profile's settings ask for, among those of this build.
std::unique_ptr<zvl::FuenteSwitch> CrearFuente(const zvl::AjustesFuente& ajustes,
                                               const std::function<void(const QString&)>& avisar,
                                               QString& error) {
    switch (ajustes.tipo) {
    case zvl::TipoFuente::Tecla:
#ifdef ZVL_SWITCH_X11
        return zvl::FuenteTeclaX11::Crear(ajustes.tecla, avisar, error);
#else
        break;
#endif
    case zvl::TipoFuente::Dispositivo:
#ifdef ZVL_SWITCH_EVDEV
    {
        auto fuente = zvl::FuenteEvdev::Crear(ajustes.dispositivo, ajustes.codigo, avisar, error);
#ifdef ZVL_SWITCH_X11
        // On an X11 session a keyboard or mouse whose node cannot be opened
        // is taken through X, which needs no permission.
        if (fuente && !SesionWayland())
            fuente->PonerRespaldo([](const QString& nombre, int codigo) {
                return std::unique_ptr<zvl::FuenteSwitch>(
                    zvl::FuenteDispositivoX11::Crear(nombre, codigo));
            });
#endif
        return fuente;
    }
#else
        break;
#endif
    case zvl::TipoFuente::Serie:
        break;
    }
    (void)avisar;
    error =
        QCoreApplication::translate("Programa", "Este programa se construyó sin el switch \"%1\".")
            .arg(zvl::NombreTipoFuente(ajustes.tipo));
    return nullptr;
}

// What the switch settings window may ask of this build's switch sources.
zvl::ServiciosSwitch ServiciosDeSwitch() {
    zvl::ServiciosSwitch s;
#ifdef ZVL_SWITCH_X11
    s.comprobaciones.teclaValida = zvl::EsNombreDeTecla;
    s.comprobaciones.teclaDeEscritura = zvl::EsTeclaDeEscritura;
#endif
#ifdef ZVL_SWITCH_EVDEV
    s.comprobaciones.codigoValido = [](const QString& c) { return zvl::CodigoDeTecla(c) >= 0; };
#endif
    s.sesionWayland = SesionWayland();
    s.escuchar = []() -> std::unique_ptr<zvl::EscuchaSwitch> {
        auto todas = std::make_unique<zvl::EscuchaVarias>();
#ifdef ZVL_SWITCH_EVDEV
        todas->Agregar(std::make_unique<zvl::EscuchaEvdev>());
#endif
#ifdef ZVL_SWITCH_X11
        todas->Agregar(zvl::EscuchaTeclaX11::Crear());
#endif
        if (todas->Vacia())
            return nullptr;
        return todas;
    };
    return s;
}

// A message from a switch source, shown once the engine's current work is
// done.
void AvisarDeSwitch(const QString& mensaje) {
    std::fprintf(stderr, "zvl: %s\n", mensaje.toLocal8Bit().constData());
    QTimer::singleShot(0, [mensaje] { zvl::MostrarError(nullptr, mensaje); });
}

// Says so on standard error and, where windows can be shown, in a box.
int SinPuntero(int argc, char* argv[], const QString& porQue) {
    std::fprintf(stderr, "zvl: %s\n", porQue.toLocal8Bit().constData());
    if (zvl::PantallaX11Alcanzable()) {
        QApplication app(argc, argv);
        zvl::MostrarError(nullptr, QStringLiteral("No se puede mover el puntero de este "
                                                  "escritorio: %1")
                                       .arg(porQue));
    }
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    Backends backends;
    // The windows live on X11, also under XWayland on a Wayland desktop.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Qt holds a repaint back by a few milliseconds to gather updates; the
    // panel's one picture a tick should reach the screen at the tick.
    if (qEnvironmentVariableIsEmpty("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");

    QString porQue;
    const std::unique_ptr<zvl::Puntero> puntero = ElegirPuntero(backends, porQue);
    if (!puntero)
        return SinPuntero(argc, argv, porQue);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zvl"));
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList idiomasSistema = QLocale::system().uiLanguages();
    zvl::InstalarIdioma(app, zvl::ElegirIdioma(idiomasSistema, {}));

    QString error;
    const QString carpeta = zvl::CarpetaPrograma(error);
    if (carpeta.isEmpty()) {
        zvl::MostrarError(nullptr, error);
        return 1;
    }

    zvl::AjustesExtra extras;
    QString errorExtras;
    extras.Leer(zvl::RutaAjustesExtra(carpeta), errorExtras);
    // zvl.ini may choose another language than the system's.
    const QString idioma = zvl::ElegirIdioma(
        idiomasSistema, extras.ValorPrograma(QStringLiteral("Idioma")).toString());
    if (idioma != zvl::IdiomaActual())
        zvl::InstalarIdioma(app, idioma);

    zvl::TablaUsuarios tabla;
    zvl::LineaSerieQt linea;
    zvl::FuenteSerie serie(zvl::estado, linea);
    zvl::FuentePerfil fuente(
        {serie,
         [](const zvl::AjustesFuente& a, QString& e) { return CrearFuente(a, AvisarDeSwitch, e); },
         [&] {
             return zvl::LeerAjustesFuente(
                 extras, zvl::RecortarBlancos(tabla[zvl::estado.UsuarioActual].Nombre()));
         },
         AvisarDeSwitch});
    zvl::Motor motor(zvl::estado, *puntero, fuente);
    zvl::LineasCruzVentanas lineas;
    motor.ConectarLineas(&lineas);

    zvl::SenalesDeTerminacion senales;
    QObject::connect(&senales, &zvl::SenalesDeTerminacion::recibida, &app, [&](int senal) {
        motor.SoltarBotones();
        QCoreApplication::exit(128 + senal);
    });

#ifdef ZVL_SOUND
    zvl::SonidosEscritorio sonidos;
#else
    zvl::SinSonidos sonidos;
#endif
    zvl::SonidoDelBarrido sonidoDelBarrido(sonidos, [&] {
        return extras.Valor(tabla[zvl::estado.UsuarioActual].Nombre(), QStringLiteral("Sonido"))
            .toString();
    });
    motor.AlPasoDeBarrido([&](int luz) { sonidoDelBarrido.Paso(luz); });

    std::unique_ptr<zvl::VentanaPrincipal> principal;
    auto inicio = std::make_unique<zvl::VentanaInicio>();
    // Leaving the splash creates, loads and shows the main window, then
    // unloads the splash.
    QObject::connect(inicio.get(), &zvl::VentanaInicio::continuar, &app, [&] {
        zvl::DependenciasPrincipal dependencias{zvl::estado, tabla,       motor,
                                                extras,      errorExtras, carpeta};
        dependencias.switches = ServiciosDeSwitch();
        principal = std::make_unique<zvl::VentanaPrincipal>(std::move(dependencias));
        QObject::connect(principal.get(), &zvl::VentanaPrincipal::terminado, &app,
                         &QCoreApplication::quit);
        principal->Cargar();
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
