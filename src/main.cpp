#include "engine/motor.h"
#include "engine/serial_switch_source.h"
#include "engine/state.h"
#include "platform/pointer.h"
#include "platform/pointer_choice.h"
#include "platform/program_folder.h"
#include "platform/qt/qt_serial_line.h"
#include "platform/termination_signals.h"
#include "platform/x11/display.h"
#include "profiles/extra_settings.h"
#include "profiles/profile.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/splash_window.h"
#include "ui/window_layout.h"

#ifdef ZVL_POINTER_X11
#include "platform/x11/button_guard.h"
#include "platform/x11/x11_pointer.h"
#endif
#ifdef ZVL_POINTER_WLROOTS
#include "platform/wayland/wayland_button_guard.h"
#include "platform/wayland/wlroots_overlay.h"
#include "platform/wayland/wlroots_pointer.h"
#include "ui/panel_mirror.h"
#endif
#ifdef ZVL_POINTER_GNOME
#include "platform/wayland/gnome_pointer.h"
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
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

void CargarTraduccion(QApplication& app, QTranslator& traductor) {
    // Qt's own Spanish texts for the standard dialogs.
    if (traductor.load(QStringLiteral("qtbase_es"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&traductor);
}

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

// The key `Puntero` of the group `Programa` in zvl.ini. A damaged file means
// the default here; the program's windows report it.
QString AjustePuntero(const QString& carpeta) {
    zvl::AjustesExtra ajustes;
    QString error;
    ajustes.Leer(zvl::RutaAjustesExtra(carpeta), error);
    return ajustes.ValorPrograma(QStringLiteral("Puntero")).toString();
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
    QLocale::setDefault(QLocale(QLocale::Spanish));
    QTranslator traductor;
    CargarTraduccion(app, traductor);

    QString error;
    const QString carpeta = zvl::CarpetaPrograma(error);
    if (carpeta.isEmpty()) {
        zvl::MostrarError(nullptr, error);
        return 1;
    }

    QString porQue;
    zvl::ModoPuntero modo = zvl::ModoPuntero::X11;
    const std::unique_ptr<zvl::Puntero> puntero =
        ElegirPuntero(backends, zvl::OrdenPunteros(entorno, AjustePuntero(carpeta)),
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
#endif

    zvl::LineaSerieQt linea;
    zvl::FuenteSerie fuente(zvl::estado, linea);
    zvl::Motor motor(zvl::estado, *puntero, fuente);

    zvl::SenalesDeTerminacion senales;
    QObject::connect(&senales, &zvl::SenalesDeTerminacion::recibida, &app, [&](int senal) {
        motor.SoltarBotones();
        QCoreApplication::exit(128 + senal);
    });

    zvl::TablaUsuarios tabla;
    std::unique_ptr<zvl::VentanaPrincipal> principal;
    auto inicio = std::make_unique<zvl::VentanaInicio>();
    // Leaving the splash creates, loads and shows the main window, then
    // unloads the splash.
    QObject::connect(inicio.get(), &zvl::VentanaInicio::continuar, &app, [&] {
        principal = std::make_unique<zvl::VentanaPrincipal>(
            zvl::DependenciasPrincipal{zvl::estado, tabla, motor, carpeta});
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
    motor.SoltarBotones();
    return resultado;
}
