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

// Where a setting lives: a field of the profile's fixed record in
// usuarios.dat (whose layout the record codec keeps), a key of every
// profile's group of zvl.ini, or a key of zvl.ini's group "Programa".
enum class Ambito { Registro, Perfil, Programa };

// The kind of value, and how the text of a key of zvl.ini is read. A flag of
// the record (SiNo) is 0 off and any other value on, -1 as written.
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
    // Used as it is: a setting of the record chosen from a list, never
    // typed, which only a damaged file holds outside its limits; the
    // options window then shows no choice for it.
    Conservado,
};

// The settings stored together: when one of the keys of zvl.ini changes,
// all of its part are written, as the windows that edit them always did;
// the record is written whole.
enum class Parte { Registro, Sonido, Panel, Alcance, Fuente, Programa };

// One setting: a field of the profile's record or a key of zvl.ini.
struct FilaAjuste {
    // The key in zvl.ini; for the record, the name of its field (in
    // AjustesPerfil and in docs/settings.md).
    const char* clave;
    Ambito ambito;
    Parte parte;
    TipoAjuste tipo;
    // What an empty file means, and what a new profile's group or record is
    // given ("Por Defecto" puts the record's back).
    QVariant defecto;
    int minimo = 0; // Entero only
    int maximo = 0;
    FueraDeLimites fuera = FueraDeLimites::AlLimite;
    // What refuses a value that cannot be used. For a key of zvl.ini,
    // translated in the context "AjustesFuente": for a number, the whole
    // message ("%1" the profile, "%2" the key, "%3" the value, "%4" the
    // limit); for a switch key, the reason given after the value. For a
    // number of the record, the whole message the options window shows for
    // a number typed outside the limits, translated in its context
    // "zvl::VentanaOpciones". Null: the value is taken silently.
    const char* rechazo = nullptr;
    // For a switch key that may not be empty: why it is needed.
    const char* falta = nullptr;
    // What "Otro switch…" says of a value typed into it that cannot be used,
    // translated in the context "EdicionSwitch" ("%1" the value, or the
    // limit for a number); null where the window takes any value.
    const char* rechazoAlEscribir = nullptr;
    // The field of the settings: `poner` takes the value read (QString,
    // int or bool by `tipo`; an Opcion's trimmed word) and says false for a
    // word it does not know; `tomar` gives the value to write (for the
    // record, an int or a bool).
    std::function<bool(AjustesConocidos&, const QVariant&)> poner = {};
    std::function<QVariant(const AjustesConocidos&)> tomar = {};
};

// Every setting the program knows: the record's in its order, then the
// keys of zvl.ini, profile keys first, in the order a new profile's group
// is written.
const std::vector<FilaAjuste>& TablaDeAjustes();
// The row of `clave`; null for a key the table does not have.
const FilaAjuste* FilaDe(const QString& clave);

// The number `n` as the row `fila` of a number takes it: itself within the
// limits, else what the row's `fuera` makes of it.
int NumeroDentroDeLimites(const FilaAjuste& fila, int n);

// A number setting the user types: its inclusive limits, the value that
// replaces anything outside them, and the message that refuses it.
struct ReglaNumero {
    int minimo;
    int maximo;
    int defecto;
    const char* mensaje; // UTF-8, translated where it is shown
};

// The rule of the typed number of the record named `clave` (Paso,
// IntervaloDeBarrido, IntervaloDeParpadeo), from its row. Throws
// std::out_of_range for any other name.
ReglaNumero ReglaDe(const QString& clave);

// Whether `ajuste` is one of the values the key `Puntero` knows.
bool AjustePunteroConocido(const QString& ajuste);
// The backend `Puntero` forces; none for "automatico", empty or unknown.
std::optional<ModoPuntero> PunteroForzado(const QString& ajuste);
// The name the key `Puntero` uses for a backend.
QString NombreModoPuntero(ModoPuntero modo);

} // namespace zvl
