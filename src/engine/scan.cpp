#include "engine/scan.h"

#include "engine/arrow_panel.h"
#include "settings/state.h"

namespace zvl {

void AjustarLuz(Estado& e) {
    // The order matters: each test sees what the previous one left, so a
    // single pass stops at 1 after wrapping from a disabled 8.
    if (e.Luz == 1 && e.Arriba == 0)
        e.Luz = 2;
    if (e.Luz == 2 && e.Derecha == 0)
        e.Luz = 3;
    if (e.Luz == 3 && e.Abajo == 0)
        e.Luz = 4;
    if (e.Luz == 4 && e.Izquierda == 0)
        e.Luz = 5;
    if (e.Luz == 5 && e.Click == 0)
        e.Luz = 6;
    if (e.Luz == 6 && e.DobleClick == 0)
        e.Luz = 7;
    if (e.Luz == 7 && e.Arrastrar == 0)
        e.Luz = 8;
    if (e.Luz == 8 && e.BDerecho == 0)
        e.Luz = e.Alcance.Cruz ? kPosicionCruz : 1;
    if (e.Luz == kPosicionCruz && !e.Alcance.Cruz)
        e.Luz = 1;
}

int UltimaPosicion(const Estado& e) {
    return e.Alcance.Cruz ? kPosicionCruz : 8;
}

void TickBarrido(Estado& e, PanelFlechas& panel) {
    if (e.SwitchPresionado != 0)
        return;
    e.Luz = static_cast<std::uint8_t>(e.Luz + 1);
    if (e.Luz > UltimaPosicion(e))
        e.Luz = 1;
    AjustarLuz(e);
    AjustarLuz(e);
    panel.MostrarLuz();
}

} // namespace zvl
