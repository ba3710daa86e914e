#pragma once

// The backends of this build, behind one shape each: whatever the build left
// out is here too, as a stub that says so, so that no other file needs to
// know which backends a build has.

#include "platform/controls.h"
#include "platform/pointer.h"
#include "platform/pointer_choice.h"
#include "platform/serial_line.h"
#include "platform/sound.h"
#include "platform/window_hints.h"
#include "settings/switch_settings.h"
#include "switches/switch_source.h"
#include "ui/switch_window.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace zvl {

// What the backends of this build need to outlive the pointer they give:
// the watchdogs that release a held button however the program ends. Make
// it first of all, while the program has one thread: it forks them.
class ContextoBackends {
  public:
    explicit ContextoBackends(const EntornoSesion& entorno);
    ~ContextoBackends();
    ContextoBackends(const ContextoBackends&) = delete;
    ContextoBackends& operator=(const ContextoBackends&) = delete;

    struct Guardianes;
    Guardianes& guardianes() { return *guardianes_; }

  private:
    std::unique_ptr<Guardianes> guardianes_;
};

// What a pointer backend keeps beside the pointer for the windows (a layer
// above every window, the desktop's own placer); it lives as long as the
// pointer.
class CompaniaPuntero {
  public:
    virtual ~CompaniaPuntero() = default;
};

struct BackendPuntero {
    ModoPuntero modo;
    const char* nombre; // the key `Puntero`'s value for it
    // The pointer, or nullptr with `porQue` saying why it cannot work here.
    std::function<std::unique_ptr<Puntero>(ContextoBackends& contexto, QString& porQue)> conectar;
    // Made once the pointer is connected; none: nothing beside it.
    std::function<std::unique_ptr<CompaniaPuntero>()> acompanar;
};

// One entry per ModoPuntero, in its order.
const std::vector<BackendPuntero>& BackendsDePuntero();

// A message from a switch source for the user.
using AvisoSwitch = std::function<void(const QString& mensaje)>;

struct BackendSwitch {
    TipoFuente tipo;
    const char* nombre;
    // The source `ajustes` ask for, or nullptr with `error` saying why.
    std::function<std::unique_ptr<FuenteSwitch>(const AjustesFuente& ajustes,
                                                const AvisoSwitch& avisar, QString& error)>
        crear;
};

// The key and device sources (the serial one is the profile source's own).
const std::vector<BackendSwitch>& BackendsDeSwitch();

// The source `ajustes` ask for among BackendsDeSwitch(); nullptr with
// `error` saying why, also for a kind this build has no source for.
std::unique_ptr<FuenteSwitch> CrearFuente(const AjustesFuente& ajustes, const AvisoSwitch& avisar,
                                          QString& error);

// What the switch settings window may ask of this build's switch sources.
ServiciosSwitch ServiciosDeSwitch();

struct BackendSonido {
    const char* nombre;
    std::function<std::unique_ptr<Sonidos>()> crear;
};

const BackendSonido& BackendDeSonido();

// The serial switch's modem lines.
struct BackendLineaSerie {
    const char* nombre;
    std::function<std::unique_ptr<LineaSerie>()> crear;
};

const BackendLineaSerie& BackendDeLineaSerie();

// What the shell asks of the window manager about the program's windows.
struct BackendPistasVentana {
    const char* nombre;
    std::function<std::unique_ptr<PistasDeVentana>()> crear;
};

const BackendPistasVentana& BackendDePistasDeVentana();

// Item scanning's backends: the controls of the active window and the
// desktop's accessibility switch. A build without them reads no control and
// cannot turn accessibility on.
struct BackendElementos {
    std::unique_ptr<FuenteControles> controles;
    std::unique_ptr<AccesibilidadEscritorio> accesibilidad;
};
BackendElementos CrearBackendElementos();

} // namespace zvl
