#include "engine/motor.h"
#include "platform/atomic_file.h"
#include "platform/pointer.h"
#include "platform/pointer_choice.h"
#include "platform/program_folder.h"
#include "platform/qt/qt_serial_line.h"
#include "platform/single_instance.h"
#include "platform/termination_signals.h"
#include "platform/x11/display.h"
#include "profiles/extra_settings.h"
#include "profiles/profile.h"
#include "profiles/switch_settings_ini.h"
#include "settings/state.h"
#include "switches/profile_switch_source.h"
#include "switches/serial_switch_source.h"
#include "ui/crosshair_lines_window.h"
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
#ifdef ZVL_POINTER_WLROOTS
#include "platform/wayland/sway_ipc.h"
#include "platform/wayland/wayland_button_guard.h"
#include "platform/wayland/wlroots_overlay.h"
#include "platform/wayland/wlroots_pointer.h"
#include "ui/panel_mirror.h"
#include "ui/panel_placement.h"
#endif
#ifdef ZVL_POINTER_GNOME
#include "platform/wayland/gnome_pointer.h"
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
#ifdef ZVL_POINTER_KWIN
#include "platform/wayland/kwin_pointer.h"
#endif
#if defined(ZVL_POINTER_WLROOTS) || defined(ZVL_POINTER_KWIN)
#include "platform/wayland/wayland_button_guard.h"
#endif
#ifdef ZVL_POINTER_UINPUT
#include "platform/uinput/uinput_pointer.h"
#include <QScreen>
#endif

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

void Procesar() {
    QCoreApplication::processEvents();
}

// What the backends of this build need to outlive the pointer they give.
// The watchdogs that release a held button however the program ends are
// forked first of all, while this is the only thread.
struct Backends {
#ifdef ZVL_POINTER_X11
    zvl::GuardianBotones guardian;
#endif
#if defined(ZVL_POINTER_WLROOTS) || defined(ZVL_POINTER_KWIN)
    // On a Wayland session only: it reaches the compositor on its own
    // connection when it has to release. Forked before the backend is known,
    // it tries each protocol; the wrong ones are not offered and do nothing.
    std::optional<zvl::GuardianWayland> guardianWayland;
#endif
    explicit Backends(const zvl::EntornoSesion& entorno) {
#if defined(ZVL_POINTER_WLROOTS) || defined(ZVL_POINTER_KWIN)
        if (zvl::SesionWayland(entorno))
            guardianWayland.emplace([](bool izquierdo, bool derecho) {
#ifdef ZVL_POINTER_WLROOTS
                zvl::SoltarBotonesWlroots(izquierdo, derecho);
#endif
#ifdef ZVL_POINTER_KWIN
                zvl::SoltarBotonesKwin(izquierdo, derecho);
#endif
            });
#else
        (void)entorno;
#endif
    }
};

#ifdef ZVL_POINTER_UINPUT
// The layout of every screen, as the windows' display sees it.
zvl::Escritorio EscritorioEntero() {
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    const QRect r = pantalla ? pantalla->virtualGeometry() : QRect(0, 0, 1, 1);
    return {{r.x(), r.y()}, r.width(), r.height()};
}
#endif

// One backend, or nullptr with `porQue` saying why it cannot work here.
std::unique_ptr<zvl::Puntero> Conectar(zvl::ModoPuntero modo, Backends& backends, QString& porQue) {
    switch (modo) {
    case zvl::ModoPuntero::X11:
#ifdef ZVL_POINTER_X11
        if (auto x11 = zvl::PunteroX11::Conectar(Procesar, &backends.guardian))
            return x11;
        porQue = QStringLiteral("no se puede abrir la pantalla X \"%1\" o le falta la extensión "
                                "XTest")
                     .arg(qEnvironmentVariable("DISPLAY"));
        return nullptr;
#else
        break;
#endif
    case zvl::ModoPuntero::Wlroots:
#ifdef ZVL_POINTER_WLROOTS
        return zvl::PunteroWlroots::Conectar(
            Procesar, backends.guardianWayland ? &*backends.guardianWayland : nullptr, porQue);
#else
        break;
#endif
    case zvl::ModoPuntero::Gnome:
#ifdef ZVL_POINTER_GNOME
        return zvl::PunteroGnome::Conectar(Procesar, porQue);
#else
        break;
#endif
    case zvl::ModoPuntero::Kwin:
#ifdef ZVL_POINTER_KWIN
        return zvl::PunteroKwin::Conectar(
            Procesar, backends.guardianWayland ? &*backends.guardianWayland : nullptr, porQue);
#else
        break;
#endif
    case zvl::ModoPuntero::Uinput:
#ifdef ZVL_POINTER_UINPUT
        return zvl::PunteroUinput::Conectar(EscritorioEntero(), Procesar, porQue);
#else
        break;
#endif
    }
    (void)backends;
    porQue = QStringLiteral("este programa se construyó sin este modo");
    return nullptr;
}

// The first backend of `orden` that can drive this desktop's pointer;
// nullptr with `porQue` saying what would make one work.
std::unique_ptr<zvl::Puntero> ElegirPuntero(Backends& backends,
                                            const std::vector<zvl::ModoPuntero>& orden,
                                            bool wayland, zvl::ModoPuntero& elegido,
                                            QString& porQue) {
    QStringList motivos;
    for (zvl::ModoPuntero modo : orden) {
        QString motivo;
        if (auto puntero = Conectar(modo, backends, motivo)) {
            elegido = modo;
            return puntero;
        }
        motivos << QStringLiteral("%1: %2").arg(zvl::NombreModoPuntero(modo), motivo);
    }
    porQue = motivos.join(QStringLiteral("; ")) + QStringLiteral(". ");
    porQue += wayland ? QStringLiteral("En un escritorio Wayland el programa necesita un "
                                       "compositor wlroots (sway, labwc, wayfire) o GNOME, "
                                       "KDE Plasma con la entrada de menú del programa "
                                       "instalada, o acceso a /dev/uinput; en otro escritorio, "
                                       "inicie una sesión X11.")
                      : QStringLiteral("El programa necesita un escritorio X11 con la extensión "
                                       "XTest, o acceso a /dev/uinput.");
    return nullptr;
}

bool SesionWayland() {
    return zvl::SesionWayland(zvl::EntornoDeEsteProceso());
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

// Says so on standard error and in a box.
int SinPuntero(const QString& porQue) {
    std::fprintf(stderr, "zvl: %s\n", porQue.toLocal8Bit().constData());
    zvl::MostrarError(nullptr, QStringLiteral("No se puede mover el puntero de este "
                                              "escritorio: %1")
                                   .arg(porQue));
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    const zvl::EntornoSesion entorno = zvl::EntornoDeEsteProceso();
    Backends backends(entorno);
    // The windows live on X11, also under XWayland on a Wayland desktop.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Qt holds a repaint back by a few milliseconds to gather updates; the
    // panel's one picture a tick should reach the screen at the tick.
    if (qEnvironmentVariableIsEmpty("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");

    if (!zvl::PantallaX11Alcanzable()) {
        std::fprintf(stderr,
                     "zvl: no se puede abrir la pantalla X \"%s\"; las ventanas del programa "
                     "necesitan X11 (XWayland en un escritorio Wayland).\n",
                     qEnvironmentVariable("DISPLAY").toLocal8Bit().constData());
        return 1;
    }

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

    zvl::AjustesExtra extras;
    QString errorExtras;
    extras.Leer(zvl::RutaAjustesExtra(carpeta), errorExtras);
    // zvl.ini may choose another language than the system's.
    const QString idioma = zvl::ElegirIdioma(
        idiomasSistema, extras.ValorPrograma(QStringLiteral("Idioma")).toString());
    if (idioma != zvl::IdiomaActual())
        zvl::InstalarIdioma(app, idioma);

    // zvl.ini may force one way of driving the pointer.
    QString porQue;
    zvl::ModoPuntero modo = zvl::ModoPuntero::X11;
    const std::unique_ptr<zvl::Puntero> puntero = ElegirPuntero(
        backends,
        zvl::OrdenPunteros(entorno, extras.ValorPrograma(QStringLiteral("Puntero")).toString()),
        zvl::SesionWayland(entorno), modo, porQue);
    if (!puntero)
        return SinPuntero(porQue);
#ifdef ZVL_POINTER_WLROOTS
    // sway draws a full-screen window over XWayland's windows, the panel
    // too: a copy of it on the overlay layer stays visible.
    std::unique_ptr<zvl::CapaWlroots> capa;
    std::unique_ptr<zvl::EspejoPanel> espejo;
    if (modo == zvl::ModoPuntero::Wlroots && (capa = zvl::CapaWlroots::Abrir()))
        espejo = std::make_unique<zvl::EspejoPanel>(*capa);
    // sway centres every floating X window, the panel too, whatever its
    // profile says: its own IPC puts the panel in its place.
    std::unique_ptr<zvl::ColocadorSway> colocador;
    std::unique_ptr<zvl::ColocacionPanel> colocacion;
    if (modo == zvl::ModoPuntero::Wlroots && (colocador = zvl::ColocadorSway::Abrir()))
        colocacion = std::make_unique<zvl::ColocacionPanel>(*colocador);
#endif

    zvl::TablaUsuarios tabla;
    zvl::LineaSerieQt linea;
    zvl::FuenteSerie serie(zvl::estado, linea);
    // A key or code this build cannot take is told as zvl.ini's, with the
    // profile and the key that hold it.
    const zvl::ComprobacionesSwitch comprobaciones = ServiciosDeSwitch().comprobaciones;
    zvl::FuentePerfil fuente(
        {serie,
         [](const zvl::AjustesFuente& a, QString& e) { return CrearFuente(a, AvisarDeSwitch, e); },
         [&] {
             return zvl::LeerAjustesFuente(
                 extras, zvl::RecortarBlancos(tabla[zvl::estado.UsuarioActual].Nombre()),
                 {comprobaciones.teclaValida, comprobaciones.codigoValido});
         },
         AvisarDeSwitch});
    zvl::Motor motor(zvl::estado, *puntero, fuente);
    zvl::LineasCruzVentanas lineas;
    motor.ConectarLineas(&lineas);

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

#ifdef ZVL_SOUND
    zvl::SonidosEscritorio sonidos;
#else
    zvl::SinSonidos sonidos;
#endif
    zvl::SonidoDelBarrido sonidoDelBarrido(sonidos, [&] {
        return zvl::LeerSonido(extras, tabla[zvl::estado.UsuarioActual].Nombre());
    });
    motor.AlPasoDeBarrido([&](int luz) { sonidoDelBarrido.Paso(luz); });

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
        zvl::DependenciasPrincipal dependencias{zvl::estado, tabla,       motor,
                                                extras,      errorExtras, carpeta};
        dependencias.switches = ServiciosDeSwitch();
        dependencias.sonidos = &sonidos;
        principal = std::make_unique<zvl::VentanaPrincipal>(std::move(dependencias));
        QObject::connect(principal.get(), &zvl::VentanaPrincipal::terminado, &app,
                         &QCoreApplication::quit);
        principal->Cargar();
        // The buttons need nothing here: the watchdog releases them.
        alPerderLaPantalla.emplace(guardarAlTerminar);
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
