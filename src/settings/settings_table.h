#pragma once

#include "platform/pointer_choice.h"
#include "settings/enum_text.h"
#include "settings/profile_settings.h"
#include "settings/reach_settings.h"
#include "settings/sound_setting.h"
#include "settings/switch_settings.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace zvl {

// `Monitor`: the word for the main monitor (kMonitorDelPanelPrincipal).
inline constexpr const char* kPalabraMonitorPrincipal = "principal";

// The limit of both timing filters of the switch, in milliseconds.
inline constexpr int kFiltroMaximo = 5000;

// The settings of the program as a whole, in the group "Programa".
struct AjustesProgramaIni {
    std::optional<ModoPuntero> puntero; // none: chosen from the session
    QString idioma;                     // "es" or "en"; empty: the system's languages decide

    friend bool operator==(const AjustesProgramaIni&, const AjustesProgramaIni&) = default;
};

// Every setting the program knows: a profile's, in its record and in
// zvl.ini, and the program's; each row of the table reaches one field of it.
struct AjustesConocidos {
    AjustesPerfil perfil;
    AjustesProgramaIni programa;
};

inline constexpr NombresDeOpcion<TipoFuente, 3> kNombresFuente{{
    {TipoFuente::Serie, "serie"},
    {TipoFuente::Tecla, "tecla"},
    {TipoFuente::Dispositivo, "dispositivo"},
}};

inline constexpr NombresDeOpcion<ModoPuntero, 5> kNombresPuntero{{
    {ModoPuntero::X11, "x11"},
    {ModoPuntero::Wlroots, "wlroots"},
    {ModoPuntero::Gnome, "gnome"},
    {ModoPuntero::Kwin, "kwin"},
    {ModoPuntero::Uinput, "uinput"},
}};

// The value of `Puntero` that lets the program choose by itself, and the
// spelling with an accent that people write too.
inline constexpr const char* kPunteroAutomatico = "automatico";
inline constexpr const char* kPunteroAutomaticoConAcento = "automático";

// Where a key lives: every profile's group, or the group "Programa".
enum class Ambito { Perfil, Programa };

// How the text of a key is read.
enum class TipoAjuste {
    Texto,  // trimmed; a list QSettings made of commas is joined again
    Entero, // a whole number within [minimo, maximo]
    SiNo,   // true/1 or false/0; anything else is the default
    Opcion  // one of a few words, in any case
};

// What a number outside its limits, or not a number, becomes.
enum class FueraDeLimites {
    AlLimite,  // the nearest limit; not a number: the default, silently
    Rechazado, // the default, and `rechazo` tells the person
};

// The keys stored together: when one of them changes, all of them are
// written, as the windows that edit them always did.
enum class Parte { Sonido, Panel, Alcance, Fuente, Programa };

// One key of zvl.ini.
struct FilaAjuste {
    const char* clave;
    Ambito ambito;
    Parte parte;
    TipoAjuste tipo;
    // What an empty file means, and what a new profile's group is given.
    QVariant defecto;
    int minimo = 0; // Entero only
    int maximo = 0;
    FueraDeLimites fuera = FueraDeLimites::AlLimite;
    // What refuses a value that cannot be used, translated in the context
    // "AjustesFuente": for a number, the whole message ("%1" the profile,
    // "%2" the key, "%3" the value, "%4" the limit); for a switch key, the
    // reason given after the value. Null: the value is taken silently.
    const char* rechazo = nullptr;
    // For a switch key that may not be empty: why it is needed.
    const char* falta = nullptr;
    // What "Otro switch…" says of a value typed into it that cannot be used,
    // translated in the context "EdicionSwitch" ("%1" the value, or the
    // limit for a number); null where the window takes any value.
    const char* rechazoAlEscribir = nullptr;
    // The field of the settings: `poner` takes the value read (QString,
    // int or bool by `tipo`; an Opcion's trimmed word) and says false for a
    // word it does not know; `tomar` gives the value to write.
    std::function<bool(AjustesConocidos&, const QVariant&)> poner = {};
    std::function<QVariant(const AjustesConocidos&)> tomar = {};
};

// Every key the program knows, profile keys first, in the order a new
// profile's group is written.
const std::vector<FilaAjuste>& TablaDeAjustes();
// The row of `clave`; null for a key the table does not have.
const FilaAjuste* FilaDe(const QString& clave);

// Whether `ajuste` is one of the values the key `Puntero` knows.
bool AjustePunteroConocido(const QString& ajuste);
// The backend `Puntero` forces; none for "automatico", empty or unknown.
std::optional<ModoPuntero> PunteroForzado(const QString& ajuste);
// The name the key `Puntero` uses for a backend.
QString NombreModoPuntero(ModoPuntero modo);

} // namespace zvl
