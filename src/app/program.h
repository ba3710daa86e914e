#pragma once

// The program's parts and how they are wired, from the backends chosen: the
// pointer, the engine with the profile's switch source, the sounds, and what
// the main window depends on. The program's start only makes the process and
// the windows' flow around it.

#include "platform/pointer_choice.h"
#include "profiles/current_profile.h"
#include "profiles/extra_settings.h"
#include "profiles/profile.h"
#include "ui/main_window.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace zvl {

class ContextoBackends;
class Motor;
class Puntero;

// The language of the windows: zvl.ini's `Idioma` when it names one the
// program has, else the system's.
QString IdiomaDelPrograma(const QStringList& idiomasSistema, const AjustesExtra& extras);

// The pointer backends to try, in order: zvl.ini's `Puntero` may force one.
std::vector<ModoPuntero> PunterosAProbar(const EntornoSesion& entorno, const AjustesExtra& extras);

// The first backend of `orden` that can drive this desktop's pointer;
// nullptr with `porQue` saying what would make one work.
std::unique_ptr<Puntero> ElegirPuntero(ContextoBackends& contexto,
                                       const std::vector<ModoPuntero>& orden, bool wayland,
                                       ModoPuntero& elegido, QString& porQue);

// zvl.ini's program keys, the backends chosen on them and the engine wired
// on those; made once QApplication is, since a backend may ask the screens.
class Programa {
  public:
    // Reads zvl.ini of the program folder `carpeta`; what went wrong is
    // shown once the main window has loaded.
    explicit Programa(QString carpeta);
    ~Programa();
    Programa(const Programa&) = delete;
    Programa& operator=(const Programa&) = delete;

    const AjustesExtra& Extras() const { return extras_; }

    // Connects the first pointer that works on this session and builds the
    // engine on it; false with `porQue` saying what would make one work.
    bool Armar(ContextoBackends& contexto, const EntornoSesion& entorno, QString& porQue);

    // After Armar() only.
    Motor& MotorDelPrograma();
    DependenciasPrincipal Dependencias();

  private:
    QString carpeta_;
    AjustesExtra extras_;
    QString errorExtras_;
    TablaUsuarios tabla_;
    PerfilActual perfil_;
    struct Piezas;
    std::unique_ptr<Piezas> piezas_;
};

} // namespace zvl
