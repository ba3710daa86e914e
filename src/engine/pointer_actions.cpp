#include "engine/pointer_actions.h"

#include "engine/arrow_panel.h"
#include "engine/monitor_layout.h"
#include "engine/scan.h"
#include "platform/pointer.h"

#include <algorithm>
#include <utility>

namespace zvl {

AccionesPuntero::AccionesPuntero(EstadoBarrido& barrido, const AjustesPerfil& ajustes,
                                 Puntero& puntero, PanelFlechas& panel, Cesion ceder)
    : barrido_(barrido), ajustes_(ajustes), puntero_(puntero), panel_(panel),
      ceder_(std::move(ceder)) {}

namespace {
// The step of a move position (1 up, 2 right, 3 down, 4 left); none for the
// click-type positions.
Punto PasoDeMovimiento(int luz, std::int32_t paso) {
    switch (luz) {
    case posicion::Arriba:
        return {0, -paso};
    case posicion::Derecha:
        return {paso, 0};
    case posicion::Abajo:
        return {0, paso};
    case posicion::Izquierda:
        return {-paso, 0};
    default:
        return {0, 0};
    }
}
} // namespace

ModoPedido AccionesPuntero::ActivarSwitch1() {
    EstadoBarrido& e = barrido_;
    // The hold of a closure counts from its first poll tick.
    ticksSostenido_ = e.SwitchPresionado != 0 ? ticksSostenido_ + 1 : 0;
    // Both latches are set before the first yield, so a scan tick or a poll
    // tick that runs inside AccionMouse finds them already set.
    e.SwitchPresionado = Verdadero;
    const bool legible = puntero_.PosicionLegible();
    if (legible)
        puntero_.LeerPosicion(e.PosicionMouse);
    const Punto paso = Mover(legible);
    const bool nueva = e.AccionHecha == 0;
    ModoPedido pedido = ModoPedido::Ninguno;
    switch (e.Luz) {
    case posicion::Clic:
        Clic(ClicIzquierdo);
        break;
    case posicion::DobleClic:
        Clic(DobleClic);
        break;
    case posicion::Arrastrar:
        AlternarArrastre();
        break;
    case posicion::ClicDerecho:
        Clic(ClicDerecho);
        break;
    case posicion::Cruz:
        if (nueva && ajustes_.Alcance.Cruz)
            pedido = ModoPedido::Cruz;
        break;
    case posicion::Elementos:
        if (nueva && ajustes_.Alcance.Elementos)
            pedido = ModoPedido::Elementos;
        break;
    default:
        break;
    }
    if (pedido != ModoPedido::Ninguno)
        e.AccionHecha = Verdadero;
    if (legible)
        MoverMouse(e.PosicionMouse.x, e.PosicionMouse.y);
    else if (paso != Punto{0, 0})
        // Where the position cannot be read, a move is the step itself and
        // a click leaves the pointer where it is.
        puntero_.MoverRelativo(paso.x, paso.y);
    return pedido;
}

Punto AccionesPuntero::Mover(bool legible) {
    EstadoBarrido& e = barrido_;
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
    return paso;
}

void AccionesPuntero::Clic(std::int16_t codigo) {
    EstadoBarrido& e = barrido_;
    if (e.AccionHecha != 0)
        return;
    e.AccionHecha = Verdadero;
    AccionMouse(SoltarIzquierdo);
    AccionMouse(codigo);
    OcultarArrastreSiCargado();
    e.Arrastrando = Falso;
}

void AccionesPuntero::AlternarArrastre() {
    EstadoBarrido& e = barrido_;
    if (e.AccionHecha != 0)
        return;
    e.AccionHecha = Verdadero;
    if (e.Arrastrando != 0) {
        // Indicator and flag first: a blink tick inside the release's yield
        // then leaves the indicator hidden.
        OcultarArrastreSiCargado();
        e.Arrastrando = Falso;
        AccionMouse(SoltarIzquierdo);
    } else {
        e.Arrastrando = Verdadero;
        AccionMouse(PresionarIzquierdo);
    }
}

std::int32_t FactorAceleracion(int ticks) {
    constexpr int kTicksPorSegundo = 20;
    constexpr int kDoblesMaximos = 3;
    return std::int32_t{1} << std::min(ticks / kTicksPorSegundo, kDoblesMaximos);
}

std::int32_t AccionesPuntero::PasoActual() const {
    const std::int32_t paso = ajustes_.Paso;
    return ajustes_.Alcance.Aceleracion ? paso * FactorAceleracion(ticksSostenido_) : paso;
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
    if (barrido_.Arrastrando == 0 || !panel_.Cargado())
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
