/*
 * Joins the engine to its switch sources, sound, monitors and settings through callbacks that
 * capture this object. Settings changes and monitor changes flow into the engine, and its scan
 * steps flow out to the sound. Dependencias() then hands the same parts to the main window.
 */
#include "app/wiring.h"

#include "profiles/extra_settings.h"
#include "profiles/switch_settings_ini.h"

#include <utility>

namespace zvl {

// `backends` is moved into `backends_` first, so everything after reads the member, never the
// emptied parameter. The callbacks look up the profile's index when called, and so follow a change
// of profile.
MotorCableado::MotorCableado(PerfilActual& actual, TablaUsuarios& tabla, AjustesExtra& extras,
                             BackendsElegidos backends)
    : perfil_(actual), tabla_(tabla), extras_(extras), backends_(std::move(backends)),
      serie(perfil_.Ajustes(), backends_.linea),
      perfil({serie,
              [this](const AjustesFuente& a, QString& e) { return backends_.crearFuente(a, e); },
              [this] {
                  // A key or code the backends cannot take is told as
                  // zvl.ini's, with the profile and the key that hold it.
                  const ComprobacionesSwitch& c = backends_.switches.comprobaciones;
                  // Either check may be an empty function, in a build without that switch backend.
                  return LeerAjustesFuente(extras_,
                                           RecortarBlancos(tabla_[perfil_.Indice()].Nombre()),
                                           {c.teclaValida, c.codigoValido});
              },
              [this](const QString& mensaje) { backends_.avisar(mensaje); }}),
      motor(backends_.puntero, perfil, backends_.ceder),
      sonidoDelBarrido(backends_.sonidos, [this] {
          return extras_.AjustesDePerfil(tabla_[perfil_.Indice()].Nombre()).Sonido;
      }) {
    perfil_.AlCambiar([this](const AjustesPerfil& ajustes) { motor.Aplicar(ajustes); });
    if (backends_.lineas)
        motor.ConectarLineas(backends_.lineas);
    motor.ConectarMonitores(backends_.monitores, backends_.contorno);
    // The watcher's second callback dereferences `monitores`, so it is made only when there is
    // one.
    if (backends_.monitores)
        vigiaMonitores_ =
            std::make_unique<VigiaMonitores>([this] { motor.MonitoresCambiados(); },
                                             [this] { return backends_.monitores->Monitores(); });
    motor.ConectarElementos(backends_.controles, backends_.contornosElementos,
                            backends_.accesibilidad);
    motor.AlPasoDeBarrido([this](int luz) { sonidoDelBarrido.Paso(luz); });
}

DependenciasPrincipal MotorCableado::Dependencias(const QString& errorExtras,
                                                  const QString& carpeta) {
    DependenciasPrincipal dependencias{perfil_, tabla_, motor, extras_, errorExtras, carpeta};
    dependencias.switches = backends_.switches;
    dependencias.sonidos = &backends_.sonidos;
    // Still owned by this object, and null without monitors; the window must not use it after this
    // object is gone.
    dependencias.vigiaMonitores = vigiaMonitores_.get();
    return dependencias;
}

} // namespace zvl
