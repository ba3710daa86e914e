#pragma once

#include "settings/reach_settings.h"
#include "settings/sound_setting.h"
#include "settings/switch_settings.h"

#include <cstdint>

namespace zvl {

// Booleans are 16-bit values, 0 false and -1 true, as in the profile file.
using Booleano = std::int16_t;
inline constexpr Booleano Verdadero = -1;
inline constexpr Booleano Falso = 0;

inline constexpr Booleano ComoBooleano(bool valor) {
    return valor ? Verdadero : Falso;
}

// The side of the panel's pictures, in pixels.
inline constexpr int kTamanoPanelPorDefecto = 128;
inline constexpr int kTamanoPanelMinimo = 64;
inline constexpr int kTamanoPanelMaximo = 512;

// `Monitor`'s value for the main monitor.
inline constexpr int kMonitorDelPanelPrincipal = 0;

// A profile's settings: the sixteen of its record, in the record's order,
// and those kept in zvl.ini beside it (the table of settings,
// settings_table.h, says where each one lives). The profile table and the
// engine both hold these settings, so loading a profile and applying it are
// plain copies; the profile table's slots use only the record's.
struct AjustesPerfil {
    std::uint8_t Paso = 0;
    std::int16_t IntervaloDeBarrido = 0;
    std::int16_t IntervaloDeParpadeo = 0;
    Booleano Izquierda = Falso;  // scan position 4
    Booleano Derecha = Falso;    // scan position 2
    Booleano Arriba = Falso;     // scan position 1
    Booleano Abajo = Falso;      // scan position 3
    Booleano Click = Falso;      // scan position 5
    Booleano DobleClick = Falso; // scan position 6
    Booleano Arrastrar = Falso;  // scan position 7
    Booleano BDerecho = Falso;   // scan position 8
    std::uint8_t SwitchUsado = 0;
    std::uint8_t PosicionVentana = 0;
    std::int16_t LeftLibre = 0;
    std::int16_t TopLibre = 0;
    std::uint8_t Puerto = 0;
    // Kept in zvl.ini: point and item scanning,
    AjustesAlcance Alcance;
    // what is heard at each scan step,
    ModoSonido Sonido = ModoSonido::Ninguno;
    // the side of the panel's pictures,
    int TamanoPanel = kTamanoPanelPorDefecto;
    // the monitor the panel sits on: kMonitorDelPanelPrincipal, or a
    // monitor counted from 1, from the left and then from the top,
    int MonitorPanel = kMonitorDelPanelPrincipal;
    // and the switch.
    AjustesFuente Fuente;

    friend bool operator==(const AjustesPerfil&, const AjustesPerfil&) = default;
};

inline constexpr int kAjustesDelRegistro = 16;

// Calls `f` on each of the sixteen settings of the record in its order; the
// record codec reads and writes through it.
template <class Ajustes, class Funcion> void RecorrerAjustes(Ajustes& a, Funcion&& f) {
    f(a.Paso);
    f(a.IntervaloDeBarrido);
    f(a.IntervaloDeParpadeo);
    f(a.Izquierda);
    f(a.Derecha);
    f(a.Arriba);
    f(a.Abajo);
    f(a.Click);
    f(a.DobleClick);
    f(a.Arrastrar);
    f(a.BDerecho);
    f(a.SwitchUsado);
    f(a.PosicionVentana);
    f(a.LeftLibre);
    f(a.TopLibre);
    f(a.Puerto);
}

// The settings every new profile starts with, and that "Por Defecto" puts
// in: the table's defaults (settings_table.cpp).
const AjustesPerfil& AjustesPorDefecto();

} // namespace zvl
