#include "engine/pointer_actions.h"

#include "engine/arrow_panel.h"
#include "engine/monitor_layout.h"
#include "platform/pointer.h"
#include "settings/state.h"

#include <algorithm>
#include <utility>

namespace zvl {

AccionesPuntero::AccionesPuntero(Estado& estado, Puntero& puntero, PanelFlechas& panel,
                                 Cesion ceder)
    : estado_(estado), puntero_(puntero), panel_(panel), ceder_(std::move(ceder)) {}

namespace {
// The step of a move position (1 up, 2 right, 3 down, 4 left); none for the
// click-type positions.
Punto PasoDeMovimiento(int luz, std::int32_t paso) {
    switch (luz) {
    case 1:
        return {0, -paso};
    case 2:
        return {paso, 0};
    case 3:
        return {0, paso};
    case 4:
        return {-paso, 0};
    default:
        return {0, 0};
    }
}
} // namespace

void AccionesPuntero::ActivarSwitch1() {
    Estado& e = estado_;
    // The hold of a closure counts from its first poll tick.
    ticksSostenido_ = e.SwitchPresionado != 0 ? ticksSostenido_ + 1 : 0;
    // Both latches are set before the first yield, so a scan tick or a poll
    // tick that runs inside AccionMouse finds them already set.
    e.SwitchPresionado = Verdadero;
    const bool legible = puntero_.PosicionLegible();
    if (legible)
        puntero_.LeerPosicion(e.PosicionMouse);
    const Punto paso = PasoDeMovimiento(e.Luz, PasoActual());
    if (legible && monitores_ && paso != Punto{0, 0}) {
        // Across to the next monitor where they touch; no further than the
        // layout's edges, nor into a gap between monitors.
        const QPoint hasta =
            MoverEnMonitores(monitores_->Monitores(), QPoint(e.PosicionMouse.x, e.PosicionMouse.y),
                             QPoint(paso.x, paso.y));
        e.PosicionMouse = {hasta.x(), hasta.y()};
    } else {
        e.PosicionMouse.x += paso.x;
        e.PosicionMouse.y += paso.y;
    }
    switch (e.Luz) {
    case 5:
        if (e.AccionHecha == 0) {
            e.AccionHecha = Verdadero;
            AccionMouse(SoltarIzquierdo);
            AccionMouse(ClicIzquierdo);
            OcultarArrastreSiCargado();
            e.Arrastrando = Falso;
        }
        break;
    case 6:
        if (e.AccionHecha == 0) {
            e.AccionHecha = Verdadero;
            AccionMouse(SoltarIzquierdo);
            AccionMouse(DobleClic);
            OcultarArrastreSiCargado();
            e.Arrastrando = Falso;
        }
        break;
    case 7:
        if (e.AccionHecha == 0) {
            e.AccionHecha = Verdadero;
            if (e.Arrastrando != 0) {
                // Indicator and flag first: a blink tick inside the release's
                // yield then leaves the indicator hidden.
                OcultarArrastreSiCargado();
                e.Arrastrando = Falso;
                AccionMouse(SoltarIzquierdo);
            } else {
                e.Arrastrando = Verdadero;
                AccionMouse(PresionarIzquierdo);
            }
        }
        break;
    case 8:
        if (e.AccionHecha == 0) {
            e.AccionHecha = Verdadero;
            AccionMouse(SoltarIzquierdo);
            AccionMouse(ClicDerecho);
            e.Arrastrando = Falso;
            OcultarArrastreSiCargado();
        }
        break;
    case kPosicionCruz:
        if (e.AccionHecha == 0 && e.Alcance.Cruz) {
            e.AccionHecha = Verdadero;
            if (empezarCruz_)
                empezarCruz_();
        }
        break;
    case kPosicionElementos:
        if (e.AccionHecha == 0 && e.Alcance.Elementos) {
            e.AccionHecha = Verdadero;
            if (empezarElementos_)
                empezarElementos_();
        }
        break;
    default:
        break;
    }
    if (legible)
        MoverMouse(e.PosicionMouse.x, e.PosicionMouse.y);
    else if (paso != Punto{0, 0})
        // Where the position cannot be read, a move is the step itself and
        // a click leaves the pointer where it is.
        puntero_.MoverRelativo(paso.x, paso.y);
}

std::int32_t FactorAceleracion(int ticks) {
    constexpr int kTicksPorSegundo = 20;
    constexpr int kDoblesMaximos = 3;
    return std::int32_t{1} << std::min(ticks / kTicksPorSegundo, kDoblesMaximos);
}

std::int32_t AccionesPuntero::PasoActual() const {
    const std::int32_t paso = estado_.Paso;
    return estado_.Alcance.Aceleracion ? paso * FactorAceleracion(ticksSostenido_) : paso;
}

void AccionesPuntero::MoverMouse(std::int32_t x, std::int32_t y) {
    puntero_.PonerPosicion(Punto{x, y});
}

void AccionesPuntero::EnviarYCeder(bool izquierdo, bool abajo) {
    puntero_.EnviarBoton(izquierdo ? Boton::Izquierdo : Boton::Derecho, abajo);
    ceder_();
}

void AccionesPuntero::AccionMouse(std::int16_t codigo) {
    switch (codigo) {
    case ClicIzquierdo:
        EnviarYCeder(true, true);
        EnviarYCeder(true, false);
        break;
    case ClicDerecho:
        EnviarYCeder(false, true);
        EnviarYCeder(false, false);
        break;
    case DobleClic:
        EnviarYCeder(true, true);
        EnviarYCeder(true, false);
        EnviarYCeder(true, true);
        EnviarYCeder(true, false);
        break;
    case PresionarIzquierdo:
        EnviarYCeder(true, true);
        break;
    case SoltarIzquierdo:
        EnviarYCeder(true, false);
        break;
    default:
        break;
    }
}

void AccionesPuntero::TickParpadeo() {
    if (estado_.Arrastrando == 0 || !panel_.Cargado())
        return;
    panel_.PonerArrastreVisible(!panel_.ArrastreVisible());
}

// A click on the panel's "Menú" label inside a yield may have closed the
// panel; hiding the indicator must not bring it back.
void AccionesPuntero::OcultarArrastreSiCargado() {
    if (panel_.Cargado())
        panel_.OcultarArrastre();
}

} // namespace zvl
