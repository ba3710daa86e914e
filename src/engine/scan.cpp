#include "engine/scan.h"

#include "engine/arrow_panel.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace zvl {

namespace {
// The positions after the pointer's eight, in the scan's order, each there
// while its setting is on and always enabled then. A new mode of the scan
// is one row here.
struct PosicionExtra {
    std::uint8_t posicion;
    bool AjustesAlcance::*activa;
};
constexpr std::array kPosicionesExtra{
    PosicionExtra{posicion::Cruz, &AjustesAlcance::Cruz},
    PosicionExtra{posicion::Elementos, &AjustesAlcance::Elementos},
};

bool ExtraActiva(const AjustesPerfil& a, std::size_t i) {
    return a.Alcance.*kPosicionesExtra[i].activa;
}

// Where the scan goes from a position left out: the first extra position
// from the `desde`th that is on, else back to the start.
std::uint8_t SiguienteExtra(const AjustesPerfil& a, std::size_t desde) {
    for (std::size_t i = desde; i < kPosicionesExtra.size(); ++i)
        if (ExtraActiva(a, i))
            return kPosicionesExtra[i].posicion;
    return posicion::Arriba;
}
} // namespace

bool PosicionHabilitada(const AjustesPerfil& a, int p) {
    switch (p) {
    case posicion::Arriba:
        return a.Arriba != 0;
    case posicion::Derecha:
        return a.Derecha != 0;
    case posicion::Abajo:
        return a.Abajo != 0;
    case posicion::Izquierda:
        return a.Izquierda != 0;
    case posicion::Clic:
        return a.Click != 0;
    case posicion::DobleClic:
        return a.DobleClick != 0;
    case posicion::Arrastrar:
        return a.Arrastrar != 0;
    case posicion::ClicDerecho:
        return a.BDerecho != 0;
    default:
        for (std::size_t i = 0; i < kPosicionesExtra.size(); ++i)
            if (kPosicionesExtra[i].posicion == p)
                return ExtraActiva(a, i);
        return false;
    }
}

void AjustarLuz(EstadoBarrido& e, const AjustesPerfil& a) {
    // The order matters: each test sees what the previous one left, so a
    // single pass stops at 1 after wrapping from a disabled 8.
    using namespace posicion;
    if (e.Luz == Arriba && a.Arriba == 0)
        e.Luz = Derecha;
    if (e.Luz == Derecha && a.Derecha == 0)
        e.Luz = Abajo;
    if (e.Luz == Abajo && a.Abajo == 0)
        e.Luz = Izquierda;
    if (e.Luz == Izquierda && a.Izquierda == 0)
        e.Luz = Clic;
    if (e.Luz == Clic && a.Click == 0)
        e.Luz = DobleClic;
    if (e.Luz == DobleClic && a.DobleClick == 0)
        e.Luz = posicion::Arrastrar;
    if (e.Luz == posicion::Arrastrar && a.Arrastrar == 0)
        e.Luz = ClicDerecho;
    if (e.Luz == ClicDerecho && a.BDerecho == 0)
        e.Luz = SiguienteExtra(a, 0);
    for (std::size_t i = 0; i < kPosicionesExtra.size(); ++i)
        if (e.Luz == kPosicionesExtra[i].posicion && !ExtraActiva(a, i))
            e.Luz = SiguienteExtra(a, i + 1);
}

int UltimaPosicion(const AjustesPerfil& a) {
    for (std::size_t i = kPosicionesExtra.size(); i-- > 0;)
        if (ExtraActiva(a, i))
            return kPosicionesExtra[i].posicion;
    return posicion::ClicDerecho;
}

void TickBarrido(EstadoBarrido& e, const AjustesPerfil& a, PanelFlechas& panel) {
    if (e.SwitchPresionado != 0)
        return;
    e.Luz = static_cast<std::uint8_t>(e.Luz + 1);
    if (e.Luz > UltimaPosicion(a))
        e.Luz = posicion::Arriba;
    AjustarLuz(e, a);
    AjustarLuz(e, a);
    panel.MostrarLuz(e.Luz);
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

int IntervaloDeBarridoEfectivo(const AjustesPerfil& e) {
    return IntervaloDeBarridoEfectivo(e, e.Alcance.TiempoReaccion);
}

int IntervaloDeBarridoEfectivo(const AjustesPerfil& e, int reaccion) {
    const int perfil = e.IntervaloDeBarrido;
    // The reaction time belongs to point scanning: without it the scan
    // keeps the carer's interval exactly.
    if (!e.Alcance.Cruz || reaccion <= 0)
        return perfil;
    const int necesario =
        reaccion + kErroresDeMargen * reaccion / kDivisorError + kVistazoYSondeoMs;
    return std::max(perfil, necesario);
}

bool VolverACruzTrasAccion(EstadoBarrido& e, const AjustesPerfil& a) {
    if (!a.Alcance.Cruz || e.AccionHecha == 0 || e.Luz < posicion::Clic ||
        e.Luz > posicion::ClicDerecho)
        return false;
    e.Luz = posicion::Cruz;
    return true;
}

std::uint8_t PosicionDeClic(const EstadoBarrido& e, const AjustesPerfil& a) {
    for (std::uint8_t p = posicion::Clic; p <= posicion::ClicDerecho; ++p)
        if (PosicionHabilitada(a, p))
            return p;
    return e.Luz;
}

} // namespace zvl
