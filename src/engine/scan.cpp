#include "engine/scan.h"

#include "engine/arrow_panel.h"
#include "settings/state.h"

#include <algorithm>

namespace zvl {

namespace {
// Where the scan goes when "place the pointer" is not there: "choose a
// control" when that is on, else back to the start.
std::uint8_t DespuesDeCruz(const Estado& e) {
    return e.Alcance.Elementos ? kPosicionElementos : 1;
}
} // namespace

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
        e.Luz = e.Alcance.Cruz ? kPosicionCruz : DespuesDeCruz(e);
    if (e.Luz == kPosicionCruz && !e.Alcance.Cruz)
        e.Luz = DespuesDeCruz(e);
    if (e.Luz == kPosicionElementos && !e.Alcance.Elementos)
        e.Luz = 1;
}

int UltimaPosicion(const Estado& e) {
    return e.Alcance.Elementos ? kPosicionElementos : e.Alcance.Cruz ? kPosicionCruz : 8;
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

namespace {
// A person's closures spread by about a fifth of the reaction time (sd).
constexpr int kDivisorError = 5;
// How many sd late a closure may come and still be taken where it was meant
// (two left a closure in ten late at 700 ms on the reach benchmark, where
// the person also lets go of the closure before the next).
constexpr int kErroresDeMargen = 3;
// A look at the panel and the switch poll's wait.
constexpr int kVistazoYSondeoMs = 100;
} // namespace

int IntervaloDeBarridoEfectivo(const Estado& e) {
    return IntervaloDeBarridoEfectivo(e, e.Alcance.TiempoReaccion);
}

int IntervaloDeBarridoEfectivo(const Estado& e, int reaccion) {
    const int perfil = e.IntervaloDeBarrido;
    // The reaction time belongs to point scanning: without it the scan
    // keeps the carer's interval exactly.
    if (!e.Alcance.Cruz || reaccion <= 0)
        return perfil;
    const int necesario =
        reaccion + kErroresDeMargen * reaccion / kDivisorError + kVistazoYSondeoMs;
    return std::max(perfil, necesario);
}

bool VolverACruzTrasAccion(Estado& e) {
    if (!e.Alcance.Cruz || e.AccionHecha == 0 || e.Luz < 5 || e.Luz > 8)
        return false;
    e.Luz = kPosicionCruz;
    return true;
}

} // namespace zvl
