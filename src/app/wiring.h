#pragma once

// How the engine, the profile's switch source and the scan's sound are wired
// on the backends chosen, and what the main window is given. The program
// wires its real backends through it, the tests their recording ones.

#include "engine/motor.h"
#include "engine/yield.h"
#include "platform/pointer.h"
#include "platform/serial_line.h"
#include "platform/sound.h"
#include "profiles/current_profile.h"
#include "switches/profile_switch_source.h"
#include "switches/serial_switch_source.h"
#include "ui/main_window.h"
#include "ui/monitor_watch.h"
#include "ui/scan_sound.h"
#include "ui/switch_window.h"

#include <QString>

#include <functional>
#include <memory>

namespace zvl {

class LineasCruz;

// What the wiring takes from the backends: the program's own, chosen at
// start, or a test's recording ones.
struct BackendsElegidos {
    Puntero& puntero;
    // What the engine runs after each button event it sends: the program's
    // pending events (CederAlPrograma), or a test's record of the yield.
    Cesion ceder;
    // The serial switch's modem lines.
    LineaSerie& linea;
    // The key or device source a profile asks for; nullptr with `error`
    // saying why.
    std::function<std::unique_ptr<FuenteSwitch>(const AjustesFuente& ajustes, QString& error)>
        crearFuente;
    // The switch sources' checks (what zvl.ini's Tecla and Codigo may hold)
    // and listener, for the engine and the switch settings alike.
    ServiciosSwitch switches;
    // Tells the user what the profile's source has to say.
    std::function<void(const QString& mensaje)> avisar;
    Sonidos& sonidos;
    // The crosshair's lines; none: the sweep runs unseen.
    LineasCruz* lineas = nullptr;
    // The desktop's monitors and their outlines; none: one screen, and the
    // pointer's pixels taken as they come.
    const DisposicionMonitores* monitores = nullptr;
    ContornoMonitor* contorno = nullptr;
    // Item scanning: the controls of the active window, their outlines and
    // the desktop's accessibility; none: "choose a control" finds nothing.
    FuenteControles* controles = nullptr;
    ContornosElementos* contornosElementos = nullptr;
    AccesibilidadEscritorio* accesibilidad = nullptr;
};

class MotorCableado {
  public:
    // `actual`, `tabla`, `extras` and what `backends` refers to outlive it.
    // The engine follows the settings of `actual`.
    MotorCableado(PerfilActual& actual, TablaUsuarios& tabla, AjustesExtra& extras,
                  BackendsElegidos backends);
    MotorCableado(const MotorCableado&) = delete;
    MotorCableado& operator=(const MotorCableado&) = delete;

    // The main window's dependencies on this engine, with the switch
    // services and the sounds of the backends.
    DependenciasPrincipal Dependencias(const QString& errorExtras, const QString& carpeta);

  private:
    PerfilActual& perfil_;
    TablaUsuarios& tabla_;
    AjustesExtra& extras_;
    BackendsElegidos backends_;

  public:
    // Declared in the order they are built: each uses only those above it.
    FuenteSerie serie;
    FuentePerfil perfil;
    Motor motor;
    SonidoDelBarrido sonidoDelBarrido;

  private:
    // Tells the engine when the desktop's monitors change; none without
    // monitors to watch.
    std::unique_ptr<VigiaMonitores> vigiaMonitores_;
};

} // namespace zvl
