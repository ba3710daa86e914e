#pragma once

#include <QString>

namespace zvl {

// Which kind of switch a profile reads.
enum class TipoFuente {
    Serie,      // a contact on a serial port's modem lines
    Tecla,      // a key of every keyboard, taken from the desktop
    Dispositivo // a key or button of one input device, taken whole
};

// The two timing filters of a switch, in milliseconds; 0 is off. What they
// do is FiltroSwitch's (switches/switch_filter.h).
struct TiemposFiltro {
    int aceptacion = 0;
    int repeticion = 0;
    friend bool operator==(const TiemposFiltro&, const TiemposFiltro&) = default;
};

// The switch settings of a profile that live in zvl.ini.
struct AjustesFuente {
    TipoFuente tipo = TipoFuente::Serie;
    QString tecla;       // X key name, for Tecla
    QString dispositivo; // device name or vvvv:pppp, for Dispositivo
    QString codigo;      // Linux input code name or number, for Dispositivo
    TiemposFiltro filtros;
    // What was wrong with the values the user wrote, when something was;
    // the settings above are then the ones used instead.
    QString problema;

    friend bool operator==(const AjustesFuente&, const AjustesFuente&) = default;
};

} // namespace zvl
