/*
 * Turns the program's settings and the session into a running engine. Armar() orders the pointer
 * modes, takes the first one whose backend connects, adds what that backend keeps beside its
 * pointer, and builds Piezas, which creates the remaining backends and wires the engine on them.
 * When no mode connects, the collected reasons go back to the caller and no engine exists. The
 * engine works on the settings, users' table and current profile held by Programa, so those have
 * to outlive it.
 */
#include "app/program.h"

#include "app/backends.h"
#include "app/wiring.h"
#include "engine/yield.h"
#include "ui/crosshair_lines_window.h"
#include "ui/item_outline_window.h"
#include "ui/language.h"
#include "ui/message_boxes.h"
#include "ui/monitor_outline_window.h"

#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <utility>

namespace zvl {

QString IdiomaDelPrograma(const QStringList& idiomasSistema, const AjustesExtra& extras) {
    return ElegirIdioma(idiomasSistema, extras.AjustesDelPrograma().idioma);
}

std::vector<ModoPuntero> PunterosAProbar(const EntornoSesion& entorno, const AjustesExtra& extras) {
    return OrdenPunteros(entorno, extras.AjustesDelPrograma().puntero);
}

// Writes `elegido` only on success and `porQue` only on failure. With `orden` {X11, Wlroots}, if
// X11 fails and Wlroots connects, `elegido` is Wlroots and X11's reason is dropped; if both fail,
// `porQue` holds "mode: reason" for each, joined by "; ", then the advice for this kind of
// session. An empty `orden` gives the advice alone, after ". ".
std::unique_ptr<Puntero> ElegirPuntero(ContextoBackends& contexto,
                                       const std::vector<ModoPuntero>& orden, bool wayland,
                                       ModoPuntero& elegido, QString& porQue) {
    QStringList motivos;
    for (ModoPuntero modo : orden) {
        QString motivo;
        for (const BackendPuntero& backend : BackendsDePuntero()) {
            if (backend.modo != modo)
                continue;
            if (auto puntero = backend.conectar(contexto, motivo)) {
                elegido = modo;
                return puntero;
            }
        }
        motivos << QStringLiteral("%1: %2").arg(NombreModoPuntero(modo), motivo);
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

namespace {

// A message from a switch source, shown once the engine's current work is
// done.
void AvisarDeSwitch(const QString& mensaje) {
    std::fprintf(stderr, "zvl: %s\n", mensaje.toLocal8Bit().constData());
    // The message is captured by value, since the caller's string may be gone when the event loop
    // runs this.
    QTimer::singleShot(0, [mensaje] { MostrarError(nullptr, mensaje); });
}

} // namespace

// The backends chosen, and the engine wired on them.
struct Programa::Piezas {
    // `cableado` receives references and raw pointers to the other members, so it must stay the
    // last one declared: members are built in declaration order, whatever the order written here,
    // and destroyed in reverse.
    Piezas(std::unique_ptr<Puntero> p, std::unique_ptr<CompaniaPuntero> c, AjustesExtra& extras,
           TablaUsuarios& tabla, PerfilActual& perfil)
        : puntero(std::move(p)), compania(std::move(c)), linea(BackendDeLineaSerie().crear()),
          sonidos(BackendDeSonido().crear()), elementos(CrearBackendElementos()),
          cableado(
              perfil, tabla, extras,
              {*puntero, CederAlPrograma, *linea,
               [](const AjustesFuente& a, QString& e) { return CrearFuente(a, AvisarDeSwitch, e); },
               ServiciosDeSwitch(), AvisarDeSwitch, *sonidos, &lineas, &monitores, &contorno,
               elementos.controles.get(), &contornosElementos, elementos.accesibilidad.get()}) {}

    // Declared before `compania`, so the companion is destroyed while the pointer still exists.
    std::unique_ptr<Puntero> puntero;
    std::unique_ptr<CompaniaPuntero> compania;
    std::unique_ptr<LineaSerie> linea;
    LineasCruzVentanas lineas;
    MonitoresPantallas monitores;
    ContornoVentanas contorno;
    std::unique_ptr<Sonidos> sonidos;
    // Outlive the engine, which puts the desktop's accessibility back as
    // it was when it goes.
    ContornosElementosVentanas contornosElementos;
    BackendElementos elementos;
    MotorCableado cableado;
};

Programa::Programa(QString carpeta) : carpeta_(std::move(carpeta)) {
    extras_.Leer(RutaAjustesExtra(carpeta_), errorExtras_);
}

// Defined here, where Piezas is complete, as the unique_ptr needs to delete it.
Programa::~Programa() = default;

bool Programa::Armar(ContextoBackends& contexto, const EntornoSesion& entorno, QString& porQue) {
    // Only a starting value: ElegirPuntero() overwrites it whenever it returns a pointer.
    ModoPuntero modo = ModoPuntero::X11;
    std::unique_ptr<Puntero> puntero = ElegirPuntero(contexto, PunterosAProbar(entorno, extras_),
                                                     SesionWayland(entorno), modo, porQue);
    if (!puntero)
        return false;
    std::unique_ptr<CompaniaPuntero> compania;
    // A backend with an empty `acompanar` leaves `compania` null, which is a normal result.
    for (const BackendPuntero& backend : BackendsDePuntero())
        if (backend.modo == modo && backend.acompanar)
            compania = backend.acompanar();
    piezas_ =
        std::make_unique<Piezas>(std::move(puntero), std::move(compania), extras_, tabla_, perfil_);
    return true;
}

// `piezas_` is null until Armar() has returned true, and it is dereferenced here unchecked.
Motor& Programa::MotorDelPrograma() {
    return piezas_->cableado.motor;
}

DependenciasPrincipal Programa::Dependencias() {
    return piezas_->cableado.Dependencias(errorExtras_, carpeta_);
}

} // namespace zvl
