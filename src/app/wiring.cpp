#include "app/wiring.h"

#include "profiles/extra_settings.h"
#include "profiles/switch_settings_ini.h"

#include <utility>

namespace zvl {

MotorCableado::MotorCableado(Estado& estado, TablaUsuarios& tabla, AjustesExtra& extras,
                             BackendsElegidos backends)
    : estado_(estado), tabla_(tabla), extras_(extras), backends_(std::move(backends)),
      serie(estado_, backends_.linea),
      perfil({serie,
              [this](const AjustesFuente& a, QString& e) { return backends_.crearFuente(a, e); },
              [this] {
                  // A key or code the backends cannot take is told as
                  // zvl.ini's, with the profile and the key that hold it.
                  const ComprobacionesSwitch& c = backends_.switches.comprobaciones;
                  return LeerAjustesFuente(extras_,
                                           RecortarBlancos(tabla_[estado_.UsuarioActual].Nombre()),
                                           {c.teclaValida, c.codigoValido});
              },
              [this](const QString& mensaje) { backends_.avisar(mensaje); }}),
      motor(backends_.puntero, perfil, backends_.ceder),
      sonidoDelBarrido(backends_.sonidos, [this] {
          return extras_.AjustesDePerfil(tabla_[estado_.UsuarioActual].Nombre()).sonido;
      }) {
    if (backends_.lineas)
        motor.ConectarLineas(backends_.lineas);
    motor.ConectarMonitores(backends_.monitores, backends_.contorno);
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
    DependenciasPrincipal dependencias{estado_, tabla_, motor, extras_, errorExtras, carpeta};
    dependencias.switches = backends_.switches;
    dependencias.sonidos = &backends_.sonidos;
    dependencias.vigiaMonitores = vigiaMonitores_.get();
    return dependencias;
}

} // namespace zvl
