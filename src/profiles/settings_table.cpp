/*
 * Describes each setting of zvl.ini as one row of a table, and reads and writes the settings by
 * walking that table. On reading, the stored value is turned into the row's type and put into the
 * settings by its `poner`; on writing, `tomar` takes it out again. Refusals are gathered during
 * the walk, and only afterwards is the switch checked as a whole, falling back to the serial one
 * when its keys do not fit together. The store is reached through functions the caller passes in.
 */
#include "profiles/settings_table.h"

#include "switches/input_device_match.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <map>
#include <type_traits>

namespace zvl {

namespace {

// Has to equal the context given in the rows' QT_TRANSLATE_NOOP, or the translation is not found.
// The rows repeat it as a literal because lupdate reads source text and does not resolve
// constants.
const char* const kContexto = "AjustesFuente";

// A row whose key is one field of the settings, read and written as the
// value the row's type gives.
template <class Campo> FilaAjuste Enlazada(FilaAjuste fila, Campo campo) {
    // `campo` is a generic lambda returning a reference, so one accessor serves both directions:
    // called with a const object it reads, with a mutable one it can be assigned to. It is
    // captured by copy, since the row outlives this call.
    fila.poner = [campo](AjustesIni& a, const QVariant& v) {
        auto& valor = campo(a);
        // The field's own type picks the conversion: an int field asks the variant for an int, a
        // QString field for a string.
        valor = v.value<std::remove_reference_t<decltype(valor)>>();
        // Nothing is refused at this point, so a row made here never reaches Lectura::extranas;
        // its value is judged before, in ValorDeFila, or later, in ComprobarFuente.
        return true;
    };
    fila.tomar = [campo](const AjustesIni& a) { return QVariant::fromValue(campo(a)); };
    return fila;
}

// One of the switch's two timing filters, in milliseconds; a value out of
// limits turns the filter off, and the person is told.
template <class Campo> FilaAjuste FilaFiltro(const char* clave, int defecto, Campo campo) {
    return Enlazada(
        {.clave = clave,
         .ambito = Ambito::Perfil,
         .parte = Parte::Fuente,
         .tipo = TipoAjuste::Entero,
         .defecto = defecto,
         .minimo = 0,
         .maximo = kFiltroMaximo,
         .fuera = FueraDeLimites::Rechazado,
         .rechazo = QT_TRANSLATE_NOOP("AjustesFuente",
                                      "En zvl.ini, el perfil \"%1\" tiene %2=%3, que no es un "
                                      "número de 0 a %4; ese filtro queda apagado."),
         .rechazoAlEscribir = QT_TRANSLATE_NOOP(
             "EdicionSwitch", "Los tiempos de aceptación y de repetición van de 0 a %1 ms.")},
        campo);
}

// The table, one row a key. A new setting is one row here and one control
// in a window.
std::vector<FilaAjuste> ConstruirTabla() {
    using A = AjustesIni;
    const AjustesAlcance alcance; // the defaults live with the type
    const AjustesFuente fuente;
    // The order of the rows is the order in which refusals are gathered and in which
    // GuardarPerfilPorTabla stores the keys. Within a row the fields must follow their order of
    // declaration, as designated initializers require.
    return {
        // What is heard at each scan step: "no", "tic" or "voz".
        {.clave = "Sonido",
         .ambito = Ambito::Perfil,
         .parte = Parte::Sonido,
         .tipo = TipoAjuste::Opcion,
         .defecto = ValorDeSonido(ModoSonido::Ninguno),
         .poner =
             [](A& a, const QVariant& v) {
                 a.perfil.sonido = ModoDeSonido(v.toString());
                 return true; // any other word is silence
             },
         .tomar = [](const A& a) -> QVariant { return ValorDeSonido(a.perfil.sonido); }},
        // The side of the panel's pictures.
        Enlazada(
            {.clave = "TamanoPanel",
             .ambito = Ambito::Perfil,
             .parte = Parte::Panel,
             .tipo = TipoAjuste::Entero,
             .defecto = kTamanoPanelPorDefecto,
             .minimo = kTamanoPanelMinimo,
             .maximo = kTamanoPanelMaximo},
            [](auto& a) -> auto& { return a.perfil.tamanoPanel; }),
        // The monitor the panel sits on: "principal" or its number.
        {.clave = "Monitor",
         .ambito = Ambito::Perfil,
         .parte = Parte::Panel,
         .tipo = TipoAjuste::Texto,
         .defecto = QString::fromLatin1(kPalabraMonitorPrincipal),
         .poner =
             [](A& a, const QVariant& v) {
                 const QString texto = v.toString();
                 bool numero = false;
                 const int monitor = texto.toInt(&numero);
                 // The word is accepted in any case, and a number only from 1 up: "2" gives
                 // monitor 2, while "0", "-1" and "abc" are refused and leave the field at its
                 // initial value.
                 if (texto.compare(QLatin1String(kPalabraMonitorPrincipal), Qt::CaseInsensitive) ==
                     0)
                     a.perfil.monitorPanel = kMonitorDelPanelPrincipal;
                 else if (numero && monitor >= 1)
                     a.perfil.monitorPanel = monitor;
                 else
                     return false; // the main monitor
                 return true;
             },
         .tomar = [](const A& a) -> QVariant {
             // The main monitor is written as its word, not as the constant's number, because
             // `poner` recognises it by that word.
             return a.perfil.monitorPanel == kMonitorDelPanelPrincipal
                        ? QVariant(QString::fromLatin1(kPalabraMonitorPrincipal))
                        : QVariant(a.perfil.monitorPanel);
         }},
        // Point scanning and the accelerated moves.
        Enlazada(
            {.clave = "Cruz",
             .ambito = Ambito::Perfil,
             .parte = Parte::Alcance,
             .tipo = TipoAjuste::SiNo,
             .defecto = alcance.Cruz},
            [](auto& a) -> auto& { return a.perfil.alcance.Cruz; }),
        Enlazada(
            {.clave = "VelocidadCruz",
             .ambito = Ambito::Perfil,
             .parte = Parte::Alcance,
             .tipo = TipoAjuste::Entero,
             .defecto = alcance.VelocidadCruz,
             .minimo = kVelocidadCruzMinima,
             .maximo = kVelocidadCruzMaxima},
            [](auto& a) -> auto& { return a.perfil.alcance.VelocidadCruz; }),
        Enlazada(
            {.clave = "CruzFina",
             .ambito = Ambito::Perfil,
             .parte = Parte::Alcance,
             .tipo = TipoAjuste::SiNo,
             .defecto = alcance.CruzFina},
            [](auto& a) -> auto& { return a.perfil.alcance.CruzFina; }),
        Enlazada(
            {.clave = "Aceleracion",
             .ambito = Ambito::Perfil,
             .parte = Parte::Alcance,
             .tipo = TipoAjuste::SiNo,
             .defecto = alcance.Aceleracion},
            [](auto& a) -> auto& { return a.perfil.alcance.Aceleracion; }),
        // Item scanning: "choose a control" among the scan positions.
        Enlazada(
            {.clave = "Elementos",
             .ambito = Ambito::Perfil,
             .parte = Parte::Alcance,
             .tipo = TipoAjuste::SiNo,
             .defecto = alcance.Elementos},
            [](auto& a) -> auto& { return a.perfil.alcance.Elementos; }),
        // The person's reaction time, from which the lines' speeds follow;
        // 0: the lines go at VelocidadCruz.
        {.clave = "TiempoReaccion",
         .ambito = Ambito::Perfil,
         .parte = Parte::Alcance,
         .tipo = TipoAjuste::Entero,
         .defecto = alcance.TiempoReaccion,
         .minimo = 0,
         .maximo = kTiempoReaccionMaximo,
         .poner =
             [](A& a, const QVariant& v) {
                 // The row's limits only bound the number; TiempoReaccionValido has the last word
                 // on what is kept.
                 a.perfil.alcance.TiempoReaccion = TiempoReaccionValido(v.toInt());
                 return true;
             },
         .tomar = [](const A& a) -> QVariant { return a.perfil.alcance.TiempoReaccion; }},
        // The switch: serial, a key of every keyboard, or one input device.
        {.clave = "Fuente",
         .ambito = Ambito::Perfil,
         .parte = Parte::Fuente,
         .tipo = TipoAjuste::Opcion,
         .defecto = TextoDeOpcion(kNombresFuente, fuente.tipo),
         .rechazo = QT_TRANSLATE_NOOP("AjustesFuente",
                                      "los valores posibles son serie, tecla y dispositivo."),
         .poner =
             [](A& a, const QVariant& v) {
                 const auto tipo = OpcionDeTexto(kNombresFuente, v.toString());
                 // An unknown word is stored as the serial switch, which alone would look like a
                 // valid choice. Returning false makes LeerFilas keep the word, so that
                 // ComprobarFuente can name it in the message.
                 a.perfil.fuente.tipo = tipo.value_or(TipoFuente::Serie);
                 return tipo.has_value();
             },
         .tomar = [](const A& a) -> QVariant {
             return TextoDeOpcion(kNombresFuente, a.perfil.fuente.tipo);
         }},
        Enlazada(
            {.clave = "Tecla",
             .ambito = Ambito::Perfil,
             .parte = Parte::Fuente,
             .tipo = TipoAjuste::Texto,
             .defecto = fuente.tecla,
             .rechazo = QT_TRANSLATE_NOOP(
                 "AjustesFuente", "no es el nombre de una tecla de X (por ejemplo F12, Pause "
                                  "o Scroll_Lock)."),
             .falta = QT_TRANSLATE_NOOP("AjustesFuente", "falta el nombre de la tecla."),
             .rechazoAlEscribir =
                 QT_TRANSLATE_NOOP("EdicionSwitch", "\"%1\" no es el nombre de una tecla de X (por "
                                                    "ejemplo F12, Pause o Scroll_Lock).")},
            [](auto& a) -> auto& { return a.perfil.fuente.tecla; }),
        Enlazada(
            {.clave = "Dispositivo",
             .ambito = Ambito::Perfil,
             .parte = Parte::Fuente,
             .tipo = TipoAjuste::Texto,
             .defecto = fuente.dispositivo,
             .rechazo = QT_TRANSLATE_NOOP(
                 "AjustesFuente", "hace falta el nombre del dispositivo o su fabricante y "
                                  "producto USB como vvvv:pppp (cuatro cifras hexadecimales "
                                  "cada uno)."),
             .rechazoAlEscribir = QT_TRANSLATE_NOOP(
                 "EdicionSwitch",
                 "Escriba el nombre del dispositivo o su fabricante y producto USB "
                 "como vvvv:pppp (cuatro cifras hexadecimales cada uno).")},
            [](auto& a) -> auto& { return a.perfil.fuente.dispositivo; }),
        Enlazada(
            {.clave = "Codigo",
             .ambito = Ambito::Perfil,
             .parte = Parte::Fuente,
             .tipo = TipoAjuste::Texto,
             .defecto = fuente.codigo,
             .rechazo = QT_TRANSLATE_NOOP(
                 "AjustesFuente", "no es el código de una tecla ni de un botón (por ejemplo "
                                  "KEY_SPACE, KEY_ENTER, BTN_LEFT, BTN_SOUTH o su número)."),
             .falta =
                 QT_TRANSLATE_NOOP("AjustesFuente", "falta la tecla o el botón del dispositivo "
                                                    "(por ejemplo KEY_SPACE o BTN_SOUTH)."),
             .rechazoAlEscribir = QT_TRANSLATE_NOOP(
                 "EdicionSwitch", "\"%1\" no es el código de una tecla ni de un botón (por ejemplo "
                                  "KEY_SPACE, KEY_ENTER, BTN_LEFT, BTN_SOUTH o su número).")},
            [](auto& a) -> auto& { return a.perfil.fuente.codigo; }),
        FilaFiltro(
            "TiempoAceptacion", fuente.filtros.aceptacion,
            [](auto& a) -> auto& { return a.perfil.fuente.filtros.aceptacion; }),
        FilaFiltro(
            "IgnorarRepeticion", fuente.filtros.repeticion,
            [](auto& a) -> auto& { return a.perfil.fuente.filtros.repeticion; }),
        // How to drive the desktop's pointer: automatico, x11, wlroots,
        // gnome, kwin or uinput. Never written by the program.
        {.clave = "Puntero",
         .ambito = Ambito::Programa,
         .parte = Parte::Programa,
         .tipo = TipoAjuste::Opcion,
         .defecto = QString::fromLatin1(kPunteroAutomatico),
         .poner =
             [](A& a, const QVariant& v) {
                 // An empty optional means the automatic choice, and an unknown word ends up there
                 // too. The second call tells the two apart for the return value.
                 a.programa.puntero = PunteroForzado(v.toString());
                 return AjustePunteroConocido(v.toString());
             },
         .tomar = [](const A& a) -> QVariant {
             return a.programa.puntero ? NombreModoPuntero(*a.programa.puntero)
                                       : QString::fromLatin1(kPunteroAutomatico);
         }},
        // The language of the windows: "es" or "en"; empty, the system's.
        Enlazada(
            {.clave = "Idioma",
             .ambito = Ambito::Programa,
             .parte = Parte::Programa,
             .tipo = TipoAjuste::Texto,
             .defecto = QString()},
            [](auto& a) -> auto& { return a.programa.idioma; }),
    };
}

// Translated when a message is made, not when the table is built: the table is built once and
// keeps the source texts, so the translators installed at the time of the message apply.
QString Traducido(const char* texto) {
    return QCoreApplication::translate(kContexto, texto);
}

// QSettings hands a value with commas back as a list of its parts.
QString Texto(const QVariant& valor) {
    // The parts "A" and "B" become "A, B" again, whatever spacing the file had after the comma.
    if (valor.typeId() == QMetaType::QStringList)
        return valor.toStringList().join(QStringLiteral(", "));
    return valor.toString().trimmed();
}

// Joins messages with one blank and puts none before the first: "A", then "A B".
void Anotar(QString& problema, const QString& texto) {
    if (!problema.isEmpty())
        problema += u' ';
    problema += texto;
}

// Every value that sends the profile back to the serial switch is told in
// this one form, so that each message names the file, profile, key and value.
QString Mal(const QString& perfil, const char* clave, const QString& valor, const QString& razon) {
    // The four values go into one call to arg, which replaces all the markers in a single pass, so
    // a "%1" inside a name or value read from the file is left as it is.
    return QCoreApplication::translate(
               "AjustesFuente", "En zvl.ini, el perfil \"%1\" tiene %2=%3: %4 Se usa el switch del "
                                "puerto serie.")
        .arg(perfil, QString::fromLatin1(clave), valor, razon);
}

// What was read, beyond the settings themselves.
struct Lectura {
    // Used only in messages; empty while the program's own settings are read.
    QString perfil;
    QString problema;                    // the refusals, in the table's order
    std::map<QString, QString> extranas; // an Opcion's word not known, by key
};

int EnteroDeFila(const FilaAjuste& fila, const QString& texto, Lectura& lectura) {
    const int defecto = fila.defecto.toInt();
    bool numero = false;
    const int n = texto.toInt(&numero);
    // For rows that bring values to the limit: between 1 and 10, "15" gives 10 and "abc" gives the
    // default, both without a message.
    if (fila.fuera == FueraDeLimites::AlLimite)
        return numero ? std::clamp(n, fila.minimo, fila.maximo) : defecto;
    // For rows that refuse: an empty text is no error and silently gives the default, since toInt
    // fails on it. "abc" or a number outside the limits falls through to the message and then
    // gives the default as well.
    if (texto.isEmpty() || (numero && n >= fila.minimo && n <= fila.maximo))
        return numero ? n : defecto;
    // The first call fills %1 to %3 with profile, key and value; the second fills the %4 that
    // remains with the upper limit.
    Anotar(lectura.problema, Traducido(fila.rechazo)
                                 .arg(lectura.perfil, QString::fromLatin1(fila.clave), texto)
                                 .arg(fila.maximo));
    return defecto;
}

// Expects the text already trimmed by Texto. A word other than these four gives the row's default
// without a message.
bool SiNoDeFila(const FilaAjuste& fila, const QString& texto) {
    const QString t = texto.toLower();
    if (t == QLatin1String("true") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("0"))
        return false;
    return fila.defecto.toBool();
}

// The value of one row as its type reads the stored one.
QVariant ValorDeFila(const FilaAjuste& fila, const QVariant& guardado, Lectura& lectura) {
    // A missing key goes through the same text path as a stored one: a default of true becomes
    // "true" and is read back as true.
    const QString texto = guardado.isValid() ? Texto(guardado) : Texto(fila.defecto);
    switch (fila.tipo) {
    case TipoAjuste::Entero:
        return EnteroDeFila(fila, texto, lectura);
    case TipoAjuste::SiNo:
        return SiNoDeFila(fila, texto);
    case TipoAjuste::Opcion:
        // A key present but empty counts as not set, so "Fuente=" gives the default kind and is
        // not reported as an unknown word.
        return texto.isEmpty() ? fila.defecto.toString() : texto;
    case TipoAjuste::Texto:
        break;
    }
    // Here an empty text stays empty, which lets ComprobarFuente tell a missing key name or device
    // from a wrong one.
    return texto;
}

void LeerFilas(Ambito ambito, const ValorGuardado& valor, AjustesIni& ajustes, Lectura& lectura) {
    for (const FilaAjuste& fila : TablaDeAjustes()) {
        if (fila.ambito != ambito)
            continue;
        const QString clave = QString::fromLatin1(fila.clave);
        const QVariant leido = ValorDeFila(fila, valor(clave), lectura);
        // Kept for whichever row refuses its value, Monitor included; ComprobarFuente looks up
        // only the one for Fuente.
        if (!fila.poner(ajustes, leido))
            lectura.extranas[clave] = leido.toString();
    }
}

// The switch as the keys give it: only what the kind of switch uses is kept,
// and a kind, key or device that cannot work gives the serial switch.
void ComprobarFuente(AjustesFuente& a, const Lectura& lectura) {
    // Works from a copy and resets the result to the serial switch first, so that every early
    // return below leaves a complete serial setting. The timing filters and the messages already
    // in `problema` are not reset and so survive a refusal.
    const AjustesFuente leido = a;
    a.tipo = TipoFuente::Serie;
    a.tecla.clear();
    a.dispositivo.clear();
    a.codigo.clear();
    const auto mal = [&](const char* clave, const QString& valor, const char* razon) {
        Anotar(a.problema, Mal(lectura.perfil, clave, valor, Traducido(razon)));
    };
    // FilaDe gives null for a key without a row. The keys looked up in this function are all in
    // the table; renaming one there means renaming it here, or a null pointer is dereferenced.
    const FilaAjuste& fuente = *FilaDe(QStringLiteral("Fuente"));
    const auto extrana = lectura.extranas.find(QString::fromLatin1(fuente.clave));
    // Has to come before the tests on the kind: the refused word was already stored as Serie, so
    // the kind no longer shows that anything was wrong.
    if (extrana != lectura.extranas.end()) {
        mal(fuente.clave, extrana->second.toLower(), fuente.rechazo);
        return;
    }
    if (leido.tipo == TipoFuente::Tecla) {
        // Only an empty name is refused here. Whether the name is a real key is asked later, in
        // FuenteUsable, through the caller's test.
        if (leido.tecla.isEmpty()) {
            mal("Tecla", leido.tecla, FilaDe(QStringLiteral("Tecla"))->falta);
            return;
        }
        a.tipo = TipoFuente::Tecla;
        a.tecla = leido.tecla;
    } else if (leido.tipo == TipoFuente::Dispositivo) {
        const QString& dispositivo = leido.dispositivo;
        // Decides whether the text is meant as a vvvv:pppp pair, which is 9 characters long, or as
        // a device name. "12:34" looks like a pair and must pass EsVendedorProducto; "USB: Pedal"
        // has a blank and is taken as a name.
        const bool pareceNumeros =
            dispositivo.contains(u':') && dispositivo.size() <= 9 && !dispositivo.contains(u' ');
        if (dispositivo.isEmpty() || (pareceNumeros && !EsVendedorProducto(dispositivo))) {
            mal("Dispositivo", dispositivo, FilaDe(QStringLiteral("Dispositivo"))->rechazo);
            return;
        }
        if (leido.codigo.isEmpty()) {
            mal("Codigo", leido.codigo, FilaDe(QStringLiteral("Codigo"))->falta);
            return;
        }
        // Set only once device and code are both present, so a half-filled choice never leaves
        // this function as a device switch.
        a.tipo = TipoFuente::Dispositivo;
        a.dispositivo = dispositivo;
        a.codigo = leido.codigo;
    }
}

// Whether part `parte` of both settings is the same.
bool ParteIgual(Parte parte, const AjustesPerfilIni& a, const AjustesPerfilIni& b) {
    // Decides what GuardarPerfilPorTabla writes. Sound and panel are compared field by field, so a
    // field added to either must be added here too, or a change to it alone is not saved.
    switch (parte) {
    case Parte::Sonido:
        return a.sonido == b.sonido;
    case Parte::Panel:
        return a.tamanoPanel == b.tamanoPanel && a.monitorPanel == b.monitorPanel;
    case Parte::Alcance:
        return a.alcance == b.alcance;
    case Parte::Fuente:
        return a.fuente == b.fuente;
    case Parte::Programa:
        // These settings are not part of a profile, so they count as equal and cause no write.
        break;
    }
    return true;
}

} // namespace

const std::vector<FilaAjuste>& TablaDeAjustes() {
    // Built on the first call and kept until the program ends, never changed, so the pointers
    // FilaDe returns into it stay valid.
    static const std::vector<FilaAjuste> tabla = ConstruirTabla();
    return tabla;
}

// Case counts in the key, and the result is null when no row has it.
const FilaAjuste* FilaDe(const QString& clave) {
    const auto& tabla = TablaDeAjustes();
    const auto fila = std::find_if(tabla.begin(), tabla.end(), [&](const FilaAjuste& f) {
        return clave == QLatin1String(f.clave);
    });
    return fila == tabla.end() ? nullptr : &*fila;
}

AjustesPerfilIni LeerPerfilPorTabla(const ValorGuardado& valor, const QString& perfil) {
    AjustesIni ajustes;
    Lectura lectura{perfil, {}, {}};
    // Must come first: the steps below correct or check what the rows have put into the settings.
    LeerFilas(Ambito::Perfil, valor, ajustes, lectura);
    // A profile an older version wrote has its line speed and no reaction
    // time: its lines keep the speed a carer may have chosen for them.
    if (!valor(QStringLiteral("TiempoReaccion")).isValid() &&
        valor(QStringLiteral("VelocidadCruz")).isValid())
        ajustes.perfil.alcance.TiempoReaccion = 0;
    // Handed over before ComprobarFuente runs, because that function appends its own message to
    // `problema`. The filters' refusals therefore come first in the text.
    ajustes.perfil.fuente.problema = lectura.problema;
    ComprobarFuente(ajustes.perfil.fuente, lectura);
    return ajustes.perfil;
}

bool GuardarPerfilPorTabla(const ValorGuardado& valor, const GuardarValor& guardar,
                           const QString& perfil, const AjustesPerfilIni& nuevo) {
    // The comparison is with the stored values as they read, after defaults and limits, so saving
    // unchanged settings leaves the file alone.
    const AjustesPerfilIni antes = LeerPerfilPorTabla(valor, perfil);
    // The program half holds only initial values; the loop skips its rows, so they are never
    // stored.
    const AjustesIni escrito{nuevo, {}};
    bool cambio = false;
    for (const FilaAjuste& fila : TablaDeAjustes()) {
        // A part is written whole when one of its fields differs: a new TiempoReaccion alone
        // stores all six keys of Parte::Alcance. That matters for the next read, which sets the
        // reaction time to 0 when it finds VelocidadCruz without TiempoReaccion.
        if (fila.ambito != Ambito::Perfil || ParteIgual(fila.parte, antes, nuevo))
            continue;
        guardar(QString::fromLatin1(fila.clave), fila.tomar(escrito));
        cambio = true;
    }
    return cambio;
}

AjustesProgramaIni LeerProgramaPorTabla(const ValorGuardado& valor) {
    AjustesIni ajustes;
    // Its profile name stays empty and what it gathers is dropped at the end. A caller that wants
    // to report an unknown pointer word can ask AjustePunteroConocido.
    Lectura lectura;
    LeerFilas(Ambito::Programa, valor, ajustes, lectura);
    return ajustes.programa;
}

// Second check of the switch, with tests that the caller supplies; a test left empty is skipped.
// It works on its own copy and returns it, either unchanged or turned into the serial switch with
// a message added.
AjustesFuente FuenteUsable(AjustesFuente a, const QString& perfil, const ValidezFuente& validez) {
    const auto rechazar = [&](const char* clave, const QString& valor) {
        // The message must be made before the fields are cleared: `valor` refers to a.tecla or
        // a.codigo itself, and would be empty after the clear.
        Anotar(a.problema, Mal(perfil, clave, valor, Traducido(FilaDe(clave)->rechazo)));
        a.tipo = TipoFuente::Serie;
        a.tecla.clear();
        a.dispositivo.clear();
        a.codigo.clear();
    };
    if (a.tipo == TipoFuente::Tecla && validez.tecla && !validez.tecla(a.tecla))
        rechazar("Tecla", a.tecla);
    else if (a.tipo == TipoFuente::Dispositivo && validez.codigo && !validez.codigo(a.codigo))
        rechazar("Codigo", a.codigo);
    return a;
}

bool AjustePunteroConocido(const QString& ajuste) {
    const QString a = ajuste.trimmed();
    // Empty text and the automatic word, with or without its accent, are known settings even
    // though they force no mode; otherwise the text must be one of kNombresPuntero.
    return a.isEmpty() || a.compare(QLatin1String(kPunteroAutomatico), Qt::CaseInsensitive) == 0 ||
           a.compare(QString::fromUtf8(kPunteroAutomaticoConAcento), Qt::CaseInsensitive) == 0 ||
           OpcionDeTexto(kNombresPuntero, a).has_value();
}

// No value means that no mode is forced, which `tomar` of the Puntero row writes as the automatic
// word.
std::optional<ModoPuntero> PunteroForzado(const QString& ajuste) {
    return OpcionDeTexto(kNombresPuntero, ajuste);
}

QString NombreModoPuntero(ModoPuntero modo) {
    return TextoDeOpcion(kNombresPuntero, modo);
}

} // namespace zvl
