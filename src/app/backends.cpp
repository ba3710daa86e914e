// The one file built with the ZVL_* options of a build.

#include "app/backends.h"

#include "platform/x11/display.h"
#include "profiles/switch_settings_ini.h"

#ifdef ZVL_POINTER_X11
#include "platform/x11/button_guard.h"
#include "platform/x11/x11_pointer.h"
#endif
#ifdef ZVL_POINTER_WLROOTS
#include "platform/wayland/sway_ipc.h"
#include "platform/wayland/wlroots_overlay.h"
#include "platform/wayland/wlroots_pointer.h"
#include "ui/panel_mirror.h"
#include "ui/panel_placement.h"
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
#include "engine/monitor_layout.h"
#include "platform/uinput/uinput_pointer.h"
#include "ui/monitor_outline_window.h"
#endif
#ifdef ZVL_SOUND
#include "platform/sound/desktop_sounds.h"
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

#include <QCoreApplication>

#include <optional>

namespace zvl {

struct ContextoBackends::Guardianes {
#ifdef ZVL_POINTER_X11
    GuardianBotones x11;
#endif
#if defined(ZVL_POINTER_WLROOTS) || defined(ZVL_POINTER_KWIN)
    // On a Wayland session only: it reaches the compositor on its own
    // connection when it has to release. Forked before the backend is known,
    // it tries each protocol; the wrong ones are not offered and do nothing.
    std::optional<GuardianWayland> wayland;
    GuardianWayland* Wayland() {
        return wayland ? &*wayland : nullptr;
    }
#endif
};

ContextoBackends::ContextoBackends(const EntornoSesion& entorno)
    : guardianes_(std::make_unique<Guardianes>()) {
#if defined(ZVL_POINTER_WLROOTS) || defined(ZVL_POINTER_KWIN)
    if (SesionWayland(entorno))
        guardianes_->wayland.emplace([](bool izquierdo, bool derecho) {
#ifdef ZVL_POINTER_WLROOTS
            SoltarBotonesWlroots(izquierdo, derecho);
#endif
#ifdef ZVL_POINTER_KWIN
            SoltarBotonesKwin(izquierdo, derecho);
#endif
        });
#else
    (void)entorno;
#endif
}

ContextoBackends::~ContextoBackends() = default;

namespace {

void Procesar() {
    QCoreApplication::processEvents();
}

// A pointer mode this build left out (none, in a build with them all).
[[maybe_unused]] BackendPuntero SinModo(ModoPuntero modo, const char* nombre) {
    return {modo,
            nombre,
            [](ContextoBackends&, QString& porQue) -> std::unique_ptr<Puntero> {
                porQue = QStringLiteral("este programa se construyó sin este modo");
                return nullptr;
            },
            {}};
}

BackendPuntero X11() {
#ifdef ZVL_POINTER_X11
    return {ModoPuntero::X11,
            "x11",
            [](ContextoBackends& contexto, QString& porQue) -> std::unique_ptr<Puntero> {
                if (auto x11 = PunteroX11::Conectar(Procesar, &contexto.guardianes().x11))
                    return x11;
                porQue = QStringLiteral("no se puede abrir la pantalla X \"%1\" o le falta la "
                                        "extensión XTest")
                             .arg(qEnvironmentVariable("DISPLAY"));
                return nullptr;
            },
            {}};
#else
    return SinModo(ModoPuntero::X11, "x11");
#endif
}

#ifdef ZVL_POINTER_WLROOTS
// sway draws a full-screen window over XWayland's windows, the panel too: a
// copy of it on the overlay layer stays visible. sway also centres every
// floating X window, the panel too, whatever its profile says: its own IPC
// puts the panel in its place.
struct CompaniaWlroots final : CompaniaPuntero {
    std::unique_ptr<CapaWlroots> capa = CapaWlroots::Abrir();
    std::unique_ptr<EspejoPanel> espejo = capa ? std::make_unique<EspejoPanel>(*capa) : nullptr;
    std::unique_ptr<ColocadorSway> colocador = ColocadorSway::Abrir();
    std::unique_ptr<ColocacionPanel> colocacion =
        colocador ? std::make_unique<ColocacionPanel>(*colocador) : nullptr;
};
#endif

BackendPuntero Wlroots() {
#ifdef ZVL_POINTER_WLROOTS
    return {
        ModoPuntero::Wlroots, "wlroots",
        [](ContextoBackends& contexto, QString& porQue) -> std::unique_ptr<Puntero> {
            return PunteroWlroots::Conectar(Procesar, contexto.guardianes().Wayland(), porQue);
        },
        []() -> std::unique_ptr<CompaniaPuntero> { return std::make_unique<CompaniaWlroots>(); }};
#else
    return SinModo(ModoPuntero::Wlroots, "wlroots");
#endif
}

BackendPuntero Gnome() {
#ifdef ZVL_POINTER_GNOME
    return {ModoPuntero::Gnome,
            "gnome",
            [](ContextoBackends&, QString& porQue) -> std::unique_ptr<Puntero> {
                return PunteroGnome::Conectar(Procesar, porQue);
            },
            {}};
#else
    return SinModo(ModoPuntero::Gnome, "gnome");
#endif
}

BackendPuntero Kwin() {
#ifdef ZVL_POINTER_KWIN
    return {ModoPuntero::Kwin,
            "kwin",
            [](ContextoBackends& contexto, QString& porQue) -> std::unique_ptr<Puntero> {
                return PunteroKwin::Conectar(Procesar, contexto.guardianes().Wayland(), porQue);
            },
            {}};
#else
    return SinModo(ModoPuntero::Kwin, "kwin");
#endif
}

#ifdef ZVL_POINTER_UINPUT
// The box around every monitor in the desktop's pixels, where the engine's
// places arrive.
Escritorio EscritorioEntero() {
    QRect r = CajaDelEscritorio(MonitoresPantallas().Monitores());
    if (r.isEmpty())
        r = QRect(0, 0, 1, 1);
    return {{r.x(), r.y()}, r.width(), r.height()};
}
#endif

BackendPuntero Uinput() {
#ifdef ZVL_POINTER_UINPUT
    return {ModoPuntero::Uinput,
            "uinput",
            [](ContextoBackends&, QString& porQue) -> std::unique_ptr<Puntero> {
                return PunteroUinput::Conectar(EscritorioEntero(), Procesar, porQue);
            },
            {}};
#else
    return SinModo(ModoPuntero::Uinput, "uinput");
#endif
}

bool EsSesionWayland() {
    return SesionWayland(EntornoDeEsteProceso());
}

// A switch source this build left out.
std::unique_ptr<FuenteSwitch> SinFuente(const AjustesFuente& ajustes, QString& error) {
    error =
        QCoreApplication::translate("Programa", "Este programa se construyó sin el switch \"%1\".")
            .arg(NombreTipoFuente(ajustes.tipo));
    return nullptr;
}

BackendSwitch Tecla() {
    return {TipoFuente::Tecla, "tecla",
            [](const AjustesFuente& ajustes, const AvisoSwitch& avisar,
               QString& error) -> std::unique_ptr<FuenteSwitch> {
#ifdef ZVL_SWITCH_X11
                return FuenteTeclaX11::Crear(ajustes.tecla, avisar, error);
#else
                (void)avisar;
                return SinFuente(ajustes, error);
#endif
            }};
}

BackendSwitch Dispositivo() {
    return {TipoFuente::Dispositivo, "dispositivo",
            [](const AjustesFuente& ajustes, const AvisoSwitch& avisar,
               QString& error) -> std::unique_ptr<FuenteSwitch> {
#ifdef ZVL_SWITCH_EVDEV
                auto fuente =
                    FuenteEvdev::Crear(ajustes.dispositivo, ajustes.codigo, avisar, error);
#ifdef ZVL_SWITCH_X11
                // On an X11 session a keyboard or mouse whose node cannot be
                // opened is taken through X, which needs no permission.
                if (fuente && !EsSesionWayland())
                    fuente->PonerRespaldo([](const QString& nombre, int codigo) {
                        return std::unique_ptr<FuenteSwitch>(
                            FuenteDispositivoX11::Crear(nombre, codigo));
                    });
#endif
                return fuente;
#else
                (void)avisar;
                return SinFuente(ajustes, error);
#endif
            }};
}

} // namespace

const std::vector<BackendPuntero>& BackendsDePuntero() {
    static const std::vector<BackendPuntero> tabla{X11(), Wlroots(), Gnome(), Kwin(), Uinput()};
    return tabla;
}

const std::vector<BackendSwitch>& BackendsDeSwitch() {
    static const std::vector<BackendSwitch> tabla{Tecla(), Dispositivo()};
    return tabla;
}

std::unique_ptr<FuenteSwitch> CrearFuente(const AjustesFuente& ajustes, const AvisoSwitch& avisar,
                                          QString& error) {
    for (const BackendSwitch& backend : BackendsDeSwitch())
        if (backend.tipo == ajustes.tipo)
            return backend.crear(ajustes, avisar, error);
    return SinFuente(ajustes, error);
}

ServiciosSwitch ServiciosDeSwitch() {
    ServiciosSwitch s;
#ifdef ZVL_SWITCH_X11
    s.comprobaciones.teclaValida = EsNombreDeTecla;
    s.comprobaciones.teclaDeEscritura = EsTeclaDeEscritura;
#endif
#ifdef ZVL_SWITCH_EVDEV
    s.comprobaciones.codigoValido = [](const QString& c) { return CodigoDeTecla(c) >= 0; };
#endif
    s.sesionWayland = EsSesionWayland();
    s.escuchar = []() -> std::unique_ptr<EscuchaSwitch> {
        auto todas = std::make_unique<EscuchaVarias>();
#ifdef ZVL_SWITCH_EVDEV
        todas->Agregar(std::make_unique<EscuchaEvdev>());
#endif
#ifdef ZVL_SWITCH_X11
        todas->Agregar(EscuchaTeclaX11::Crear());
#endif
        if (todas->Vacia())
            return nullptr;
        return todas;
    };
    return s;
}

const BackendSonido& BackendDeSonido() {
#ifdef ZVL_SOUND
    static const BackendSonido sonido{"escritorio", []() -> std::unique_ptr<Sonidos> {
                                          return std::make_unique<SonidosEscritorio>();
                                      }};
#else
    static const BackendSonido sonido{
        "ninguno", []() -> std::unique_ptr<Sonidos> { return std::make_unique<SinSonidos>(); }};
#endif
    return sonido;
}

bool PantallaDeVentanasAlcanzable() {
    return PantallaX11Alcanzable();
}

} // namespace zvl
