/*
 * Steps the panel's scan on ticks and turns a closure into what the engine does next. The state
 * lives in barrido_, held by reference; a closure's action runs in acciones_, whose answer can ask
 * for another mode.
 */
#include "engine/modes/direction_mode.h"

#include "engine/arrow_panel.h"
#include "engine/pointer_actions.h"
#include "engine/scan.h"

namespace zvl {

ModoDirecciones::ModoDirecciones(EstadoBarrido& barrido, const AjustesPerfil& ajustes,
                                 AccionesPuntero& acciones, PanelFlechas& panel)
    : barrido_(barrido), ajustes_(ajustes), acciones_(acciones), panel_(panel) {}

Desenlace ModoDirecciones::Tick(double) {
    if (barrido_.SwitchPresionado != 0)
        return {};
    TickBarrido(barrido_, ajustes_, panel_);
    return Desenlace::De(Desenlace::Que::Mostrado);
}

Desenlace ModoDirecciones::Cierre(double) {
    // Read before ActivarSwitch1 so that it tells what this closure found, not what the call
    // leaves behind.
    const bool nueva = barrido_.AccionHecha == 0;
    switch (acciones_.ActivarSwitch1()) {
    case ModoPedido::Cruz:
        return Desenlace::De(Desenlace::Que::Cruz);
    case ModoPedido::Elementos:
        return Desenlace::De(Desenlace::Que::Elementos);
    case ModoPedido::Ninguno:
        break;
    }
    if (nueva && VolverACruzTrasAccion(barrido_, ajustes_))
        return Desenlace::Volver(true);
    return {};
}

void ModoDirecciones::Mostrar() {
    panel_.MostrarLuz(barrido_.Luz);
}

} // namespace zvl
