// The one file built with the ZVL_* options of a build. The X11 pointer,
// the serial line and the window manager's hints live in the program, since
// the common X11 session needs them; every other backend is a module
// (platform/module_loader.h), loaded only when the session or the profile
// asks for it.

#include "app/backends.h"

#include "platform/module_loader.h"
#include "platform/pointer_module.h"
#include "platform/qt/qt_serial_line.h"
#include "platform/sound_module.h"
#include "profiles/switch_settings_ini.h"

#ifdef ZVL_POINTER_X11
#include "platform/x11/button_guard.h"
#include "platform/x11/x11_pointer.h"
#include <QGuiApplication>
#endif
#ifdef ZVL_POINTER_WLROOTS
#include "ui/panel_mirror.h"
#include "ui/panel_placement.h"
#endif
#if defined(ZVL_POINTER_WLROOTS) || defined(ZVL_POINTER_KWIN)
#include "platform/wayland/wayland_button_guard.h"
#endif
#ifdef ZVL_SWITCH_EVDEV
#include "platform/evdev/evdev_module.h"
#endif
#ifdef ZVL_SWITCH_X11
#include "platform/x11/x11_switch_module.h"
#endif
#ifdef ZVL_ITEMS_ATSPI
#include "platform/atspi/atspi_module.h"
#endif
#ifdef ZVL_WINDOW_HINTS_X11
#include "platform/x11/window_state.h"
#endif

#include <QCoreApplication>

#include <cstdio>
#include <optional>

namespace zvl {

namespace {

// The module files, without folder, "zvl_" and ".so".
[[maybe_unused]] constexpr const char* kModuloWlroots = "wlroots";
[[maybe_unused]] constexpr const char* kModuloKwin = "kwin";
[[maybe_unused]] constexpr const char* kModuloGnome = "gnome";
[[maybe_unused]] constexpr const char* kModuloUinput = "uinput";
[[maybe_unused]] constexpr const char* kModuloEvdev = "evdev";
[[maybe_unused]] constexpr const char* kModuloSwitchX11 = "xinput";
[[maybe_unused]] constexpr const char* kModuloTic = "sound";
[[maybe_unused]] constexpr const char* kModuloVoz = "speech";
[[maybe_unused]] constexpr const char* kModuloElementos = "atspi";

// What the watchdog of a Wayland session runs once the program is gone: it
// loads the Wayland modules only then, in its own process.
[[maybe_unused]] void SoltarEnWayland(bool izquierdo, bool derecho) {
    for (const char* nombre : {
#ifdef ZVL_POINTER_WLROOTS
             kModuloWlroots,
#endif
#ifdef ZVL_POINTER_KWIN
             kModuloKwin,
#endif
         }) {
        QString error;
        if (const auto* modulo = CargarTabla<ModuloPuntero>(QString::fromLatin1(nombre), error);
            modulo && modulo->soltarBotones)
            modulo->soltarBotones(izquierdo, derecho);
    }
}

} // namespace

struct ContextoBackends::Guardianes {
#ifdef ZVL_POINTER_X11
    GuardianBotones x11;
#endif
#if defined(ZVL_POINTER_WLROOTS) || defined(ZVL_POINTER_KWIN)
    // On a Wayland session only: it reaches the compositor on its own
    // connection when it has to release. Forked before the backend is known,
    // it tries each protocol; the wrong ones are not offered and do nothing.
    std::optional<GuardianWayland> wayland;
#endif
    GuardianProceso* Wayland() {
#if defined(ZVL_POINTER_WLROOTS) || defined(ZVL_POINTER_KWIN)
        return wayland ? &*wayland : nullptr;
#else
        return nullptr;
#endif
    }
};

ContextoBackends::ContextoBackends(const EntornoSesion& entorno)
    : guardianes_(std::make_unique<Guardianes>()) {
#if defined(ZVL_POINTER_WLROOTS) || defined(ZVL_POINTER_KWIN)
    if (SesionWayland(entorno))
        guardianes_->wayland.emplace(SoltarEnWayland);
#else
    (void)entorno;
#endif
}

ContextoBackends::~ContextoBackends() = default;

namespace {

// A pointer mode this build left out (none, in a build with them all).
[[maybe_unused]] BackendPuntero SinModo(ModoPuntero modo, const char* nombre) {
    return {modo,
            nombre,
            [](ContextoBackends&, QString& porQue) -> std::unique_ptr<Puntero> {
                porQue = QCoreApplication::translate("Programa",
                                                     "este programa se construyó sin este modo");
                return nullptr;
            },
            {}};
}

// A pointer from module `modulo`; a module that cannot be loaded says so as
// a backend that cannot connect.
[[maybe_unused]] BackendPuntero DeModulo(ModoPuntero modo, const char* nombre, const char* modulo,
                                         bool conGuardian) {
    return {modo,
            nombre,
            [modulo, conGuardian](ContextoBackends& contexto,
                                  QString& porQue) -> std::unique_ptr<Puntero> {
                const auto* tabla = CargarTabla<ModuloPuntero>(QString::fromLatin1(modulo), porQue);
                if (!tabla)
                    return nullptr;
                return tabla->conectar(conGuardian ? contexto.guardianes().Wayland() : nullptr,
                                       porQue);
            },
            {}};
}

#ifdef ZVL_POINTER_X11
// The windows' own connection to the X server, which the pointer shares;
// nullptr off the xcb platform (a test's), and the pointer opens its own.
_XDisplay* PantallaDeLasVentanas() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}
#endif

BackendPuntero X11() {
#ifdef ZVL_POINTER_X11
    return {ModoPuntero::X11,
            "x11",
            [](ContextoBackends& contexto, QString& porQue) -> std::unique_ptr<Puntero> {
                if (auto x11 =
                        PunteroX11::Conectar(&contexto.guardianes().x11, PantallaDeLasVentanas()))
                    return x11;
                porQue = QCoreApplication::translate(
                             "Programa",
                             "no se puede abrir la pantalla X \"%1\" o le falta la extensión XTest")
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
    explicit CompaniaWlroots(const ModuloPuntero& modulo)
        : capa(modulo.abrirCapa()), colocador(modulo.abrirColocador()) {}
    std::unique_ptr<CapaEncima> capa;
    std::unique_ptr<EspejoPanel> espejo = capa ? std::make_unique<EspejoPanel>(*capa) : nullptr;
    std::unique_ptr<ColocadorVentanas> colocador;
    std::unique_ptr<ColocacionPanel> colocacion =
        colocador ? std::make_unique<ColocacionPanel>(*colocador) : nullptr;
};
#endif

BackendPuntero Wlroots() {
#ifdef ZVL_POINTER_WLROOTS
    BackendPuntero backend = DeModulo(ModoPuntero::Wlroots, "wlroots", kModuloWlroots, true);
    // Made only once the pointer connected, so its module is loaded.
    backend.acompanar = []() -> std::unique_ptr<CompaniaPuntero> {
        QString error;
        const auto* modulo = CargarTabla<ModuloPuntero>(QString::fromLatin1(kModuloWlroots), error);
        if (!modulo)
            return nullptr;
        return std::make_unique<CompaniaWlroots>(*modulo);
    };
    return backend;
#else
    return SinModo(ModoPuntero::Wlroots, "wlroots");
#endif
}

BackendPuntero Gnome() {
#ifdef ZVL_POINTER_GNOME
    return DeModulo(ModoPuntero::Gnome, "gnome", kModuloGnome, false);
#else
    return SinModo(ModoPuntero::Gnome, "gnome");
#endif
}

BackendPuntero Kwin() {
#ifdef ZVL_POINTER_KWIN
    return DeModulo(ModoPuntero::Kwin, "kwin", kModuloKwin, true);
#else
    return SinModo(ModoPuntero::Kwin, "kwin");
#endif
}

BackendPuntero Uinput() {
#ifdef ZVL_POINTER_UINPUT
    return DeModulo(ModoPuntero::Uinput, "uinput", kModuloUinput, false);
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

template <class Tabla> const Tabla* Modulo(const char* nombre, QString& error) {
    return CargarTabla<Tabla>(QString::fromLatin1(nombre), error);
}

// For a check or a listener: a module that cannot be loaded is told once on
// standard error, and the source the profile asks for says it again.
template <class Tabla> const Tabla* ModuloSiHay(const char* nombre) {
    QString error;
    const Tabla* tabla = Modulo<Tabla>(nombre, error);
    if (!tabla)
        std::fprintf(stderr, "zvl: %s\n", error.toLocal8Bit().constData());
    return tabla;
}

BackendSwitch Tecla() {
    return {TipoFuente::Tecla, "tecla",
            [](const AjustesFuente& ajustes, const AvisoSwitch& avisar,
               QString& error) -> std::unique_ptr<FuenteSwitch> {
#ifdef ZVL_SWITCH_X11
                const auto* modulo = Modulo<ModuloSwitchX11>(kModuloSwitchX11, error);
                return modulo ? modulo->crearTecla(ajustes.tecla, avisar, error) : nullptr;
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
                const auto* modulo = Modulo<ModuloEvdev>(kModuloEvdev, error);
                if (!modulo)
                    return nullptr;
                ModuloEvdev::Respaldo respaldo;
#ifdef ZVL_SWITCH_X11
                // On an X11 session a keyboard or mouse whose node cannot be
                // opened is taken through X, which needs no permission.
                if (!EsSesionWayland())
                    respaldo = [](const QString& nombre,
                                  int codigo) -> std::unique_ptr<FuenteSwitch> {
                        const auto* x11 = ModuloSiHay<ModuloSwitchX11>(kModuloSwitchX11);
                        return x11 ? x11->crearDispositivo(nombre, codigo) : nullptr;
                    };
#endif
                return modulo->crear(ajustes.dispositivo, ajustes.codigo, avisar,
                                     std::move(respaldo), error);
#else
                (void)avisar;
                return SinFuente(ajustes, error);
#endif
            }};
}

// The click and the voice, each from its module, loaded the first time a
// profile asks for it: a profile without sound loads neither.
class SonidosDeModulos final : public Sonidos {
  public:
    bool TicDisponible() const override {
        return tic_.Cargado() && tic_.Cargado()->TicDisponible();
    }
    bool VozDisponible() const override {
        return voz_.Cargado() && voz_.Cargado()->VozDisponible();
    }
    void Tic() override {
        if (Sonidos* s = tic_.Cargado())
            s->Tic();
    }
    void Decir(const QString& texto, const QString& idioma) override {
        if (Sonidos* s = voz_.Cargado())
            s->Decir(texto, idioma);
    }
    QString Problema() const override {
        QStringList problemas;
        for (const Parte* parte : {&tic_, &voz_})
            if (!parte->error.isEmpty())
                problemas << parte->error;
        return problemas.join(QLatin1Char('\n'));
    }

  private:
    struct Parte {
        explicit Parte(const char* nombre) : modulo(nombre) {}
        const char* modulo;
        mutable std::unique_ptr<Sonidos> sonidos;
        mutable bool probado = false;
        mutable QString error;
        Sonidos* Cargado() const {
            if (!probado) {
                probado = true;
                if (const auto* tabla = Modulo<ModuloSonido>(modulo, error))
                    sonidos = tabla->crear();
                else
                    std::fprintf(stderr, "zvl: %s\n", error.toLocal8Bit().constData());
            }
            return sonidos.get();
        }
    };
    Parte tic_{kModuloTic};
    Parte voz_{kModuloVoz};
};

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
    // A check with no module to ask lets the text through: the source the
    // profile asks for then tells why it cannot be had.
#ifdef ZVL_SWITCH_X11
    s.comprobaciones.teclaValida = [](const QString& tecla) {
        const auto* x11 = ModuloSiHay<ModuloSwitchX11>(kModuloSwitchX11);
        return !x11 || x11->esNombreDeTecla(tecla);
    };
    s.comprobaciones.teclaDeEscritura = [](const QString& tecla) {
        const auto* x11 = ModuloSiHay<ModuloSwitchX11>(kModuloSwitchX11);
        return x11 && x11->esTeclaDeEscritura(tecla);
    };
#endif
#ifdef ZVL_SWITCH_EVDEV
    s.comprobaciones.codigoValido = [](const QString& codigo) {
        const auto* evdev = ModuloSiHay<ModuloEvdev>(kModuloEvdev);
        return !evdev || evdev->codigoValido(codigo);
    };
#endif
    s.sesionWayland = EsSesionWayland();
    s.escuchar = []() -> std::unique_ptr<EscuchaSwitch> {
        auto todas = std::make_unique<EscuchaVarias>();
#ifdef ZVL_SWITCH_EVDEV
        if (const auto* evdev = ModuloSiHay<ModuloEvdev>(kModuloEvdev))
            todas->Agregar(evdev->escuchar());
#endif
#ifdef ZVL_SWITCH_X11
        if (const auto* x11 = ModuloSiHay<ModuloSwitchX11>(kModuloSwitchX11))
            todas->Agregar(x11->escuchar());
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
                                          return std::make_unique<SonidosDeModulos>();
                                      }};
#else
    static const BackendSonido sonido{
        "ninguno", []() -> std::unique_ptr<Sonidos> { return std::make_unique<SinSonidos>(); }};
#endif
    return sonido;
}

const BackendLineaSerie& BackendDeLineaSerie() {
    static const BackendLineaSerie linea{
        "qt", []() -> std::unique_ptr<LineaSerie> { return std::make_unique<LineaSerieQt>(); }};
    return linea;
}

const BackendPistasVentana& BackendDePistasDeVentana() {
#ifdef ZVL_WINDOW_HINTS_X11
    static const BackendPistasVentana pistas{"x11", []() -> std::unique_ptr<PistasDeVentana> {
                                                 return std::make_unique<PistasDeVentanaX11>();
                                             }};
#else
    // A build without X11: the windows live on no system this program knows
    // the window manager's hints of.
    static const BackendPistasVentana pistas{"ninguna", []() -> std::unique_ptr<PistasDeVentana> {
                                                 return std::make_unique<SinPistasDeVentana>();
                                             }};
#endif
    return pistas;
}

namespace {

#ifdef ZVL_ITEMS_ATSPI
// The module is loaded at the first read or the first switching on: a
// profile without item scanning never loads it nor talks to the
// accessibility bus.
const ModuloElementos* ModuloDeElementos() {
    return ModuloSiHay<ModuloElementos>(kModuloElementos);
}

class ControlesAlPedir final : public FuenteControles {
  public:
    LecturaControles Leer(const std::vector<QRect>& pantallas) override {
        if (!lector_)
            if (const ModuloElementos* modulo = ModuloDeElementos())
                lector_ = modulo->crearControles();
        return lector_ ? lector_->Leer(pantallas) : LecturaControles{};
    }
    bool Accionar(int id) override { return lector_ && lector_->Accionar(id); }

  private:
    std::unique_ptr<FuenteControles> lector_;
};

class AccesibilidadAlPedir final : public AccesibilidadEscritorio {
  public:
    bool Encender() override {
        if (!interruptor_)
            if (const ModuloElementos* modulo = ModuloDeElementos())
                interruptor_ = modulo->crearAccesibilidad();
        return interruptor_ && interruptor_->Encender();
    }
    void Restaurar() override {
        if (interruptor_)
            interruptor_->Restaurar();
    }

  private:
    std::unique_ptr<AccesibilidadEscritorio> interruptor_;
};
#else
class SinControles final : public FuenteControles {
  public:
    LecturaControles Leer(const std::vector<QRect>&) override { return {}; }
    bool Accionar(int) override { return false; }
};

class SinAccesibilidad final : public AccesibilidadEscritorio {
  public:
    bool Encender() override { return false; }
    void Restaurar() override {}
};
#endif

} // namespace

BackendElementos CrearBackendElementos() {
#ifdef ZVL_ITEMS_ATSPI
    return {std::make_unique<ControlesAlPedir>(), std::make_unique<AccesibilidadAlPedir>()};
#else
    return {std::make_unique<SinControles>(), std::make_unique<SinAccesibilidad>()};
#endif
}

} // namespace zvl
