/*
 * Builds one table with a row for each setting, the profile record's rows first and those of
 * zvl.ini after them, and answers questions about it. A row holds the key, its default and limits,
 * and two functions: `poner` moves a QVariant into an AjustesConocidos and `tomar` takes it out
 * again. The table is made on the first call of TablaDeAjustes and then shared by the lookup, the
 * rules for typed numbers and the default profile. Limits are data of the row:
 * NumeroDentroDeLimites applies them, while the general `poner` functions store what they are
 * given.
 */
#include "settings/settings_table.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace zvl {

namespace {

// A row whose key is one field of the settings, read and written as the
// value the row's type gives.
template <class Campo> FilaAjuste Enlazada(FilaAjuste fila, Campo campo) {
    // `campo` is a generic lambda that returns a reference, so one accessor serves both functions:
    // here it gives a field that can be written, and in `tomar`, where the settings are const, one
    // that can only be read. It is captured by value because the row outlives this call. The
    // result is true even for a value that does not convert: QVariant then gives the type's
    // default, so the text "abc" put into an int field stores 0.
    fila.poner = [campo](AjustesConocidos& a, const QVariant& v) {
        auto& valor = campo(a);
        // decltype(valor) is a reference type, such as int&, and QVariant::value needs the plain
        // type, hence the remove_reference_t.
        valor = v.value<std::remove_reference_t<decltype(valor)>>();
        return true;
    };
    fila.tomar = [campo](const AjustesConocidos& a) { return QVariant::fromValue(campo(a)); };
    return fila;
}

// One of the switch's two timing filters, in milliseconds; a value out of
// limits turns the filter off, and the person is told.
template <class Campo> FilaAjuste FilaFiltro(const char* clave, int defecto, Campo campo) {
    // The limits include 0. With Rechazado, NumeroDentroDeLimites answers `defecto` for a time
    // outside them and not the nearest limit, so a time just above kFiltroMaximo does not become
    // kFiltroMaximo. Enlazada adds `poner` and `tomar` to the row written here.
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

// A number of the profile's record, an 8- or 16-bit field handed over as
// an int.
template <class Campo> FilaAjuste FilaNumero(FilaAjuste fila, Campo campo) {
    // The cast to the field's own type keeps only the low bits: 300 put into the 8-bit Paso would
    // be stored as 44. The number has to be brought within the row's limits before it comes here,
    // since this function does not look at them and returns true whatever it gets.
    fila.poner = [campo](AjustesConocidos& a, const QVariant& v) {
        auto& valor = campo(a);
        valor = static_cast<std::remove_reference_t<decltype(valor)>>(v.toInt());
        return true;
    };
    // Widened to int so that the QVariant holds an int for 8-bit and 16-bit fields alike, the same
    // type as the row's `defecto`. The braces refuse, at compile time, a field that does not fit
    // an int.
    fila.tomar = [campo](const AjustesConocidos& a) { return QVariant(int{campo(a)}); };
    return fila;
}

// One of the record's eight flags of the scan's actions, all on by default.
template <class Campo> FilaAjuste FilaBandera(const char* clave, Campo campo) {
    // A flag has no limits and no refusal text. `tomar` compares with Falso and not with
    // Verdadero, so a record that holds 1 instead of -1 still reads as true.
    return {.clave = clave,
            .ambito = Ambito::Registro,
            .parte = Parte::Registro,
            .tipo = TipoAjuste::SiNo,
            .defecto = true,
            .poner =
                [campo](AjustesConocidos& a, const QVariant& v) {
                    // ComoBooleano stores true as -1, the profile file's form; assigning the bool
                    // itself would store 1.
                    campo(a) = ComoBooleano(v.toBool());
                    return true;
                },
            .tomar = [campo](const AjustesConocidos& a) { return QVariant(campo(a) != Falso); }};
}

// The place of the panel for "Libre", in twips: any value of its 16 bits.
template <class Campo> FilaAjuste FilaLibre(const char* clave, Campo campo) {
    // The limits are those of the field's type, -32768 to 32767, so whatever the 16 bits hold lies
    // within them, negative places included. FilaNumero's cast therefore loses nothing for a
    // number inside the limits.
    return FilaNumero({.clave = clave,
                       .ambito = Ambito::Registro,
                       .parte = Parte::Registro,
                       .tipo = TipoAjuste::Entero,
                       .defecto = 0,
                       .minimo = std::numeric_limits<std::int16_t>::min(),
                       .maximo = std::numeric_limits<std::int16_t>::max(),
                       .fuera = FueraDeLimites::Conservado},
                      campo);
}

// The sixteen settings of the profile's record, in its order.
std::vector<FilaAjuste> FilasDelRegistro() {
    // The rows follow the order of RecorrerAjustes, so keep the two in step when one changes. Each
    // accessor is written with `-> auto&` because a plain lambda would return a copy of the field,
    // and `poner` needs the field itself. The rows marked Rechazado carry the text to show for a
    // refused number, and ReglaDe hands those out; the rows marked Conservado have no such text,
    // because a number outside their limits is kept. With Paso a typed 11 is refused, while a
    // Puerto of 9 stays 9.
    return {
        // Pixels a move takes each 50 ms.
        FilaNumero(
            {.clave = "Paso",
             .ambito = Ambito::Registro,
             .parte = Parte::Registro,
             .tipo = TipoAjuste::Entero,
             .defecto = 2,
             .minimo = 1,
             .maximo = 10,
             .fuera = FueraDeLimites::Rechazado,
             .rechazo = QT_TRANSLATE_NOOP(
                 "zvl::VentanaOpciones",
                 "Por favor ingrese un valor entre 1 y 10 \rpara el Paso del mouse")},
            [](auto& a) -> auto& { return a.perfil.Paso; }),
        // How long each action is shown, in ms.
        FilaNumero(
            {.clave = "IntervaloDeBarrido",
             .ambito = Ambito::Registro,
             .parte = Parte::Registro,
             .tipo = TipoAjuste::Entero,
             .defecto = 1000,
             .minimo = 100,
             .maximo = 5000,
             .fuera = FueraDeLimites::Rechazado,
             .rechazo = QT_TRANSLATE_NOOP("zvl::VentanaOpciones",
                                          "Por favor ingrese un valor entre 100 y 5000 "
                                          "para el Intervalo de barrido")},
            [](auto& a) -> auto& { return a.perfil.IntervaloDeBarrido; }),
        FilaNumero(
            {.clave = "IntervaloDeParpadeo",
             .ambito = Ambito::Registro,
             .parte = Parte::Registro,
             .tipo = TipoAjuste::Entero,
             .defecto = 250,
             .minimo = 100,
             .maximo = 1000,
             .fuera = FueraDeLimites::Rechazado,
             .rechazo = QT_TRANSLATE_NOOP("zvl::VentanaOpciones",
                                          "Por favor ingrese un valor entre 100 y 1000 "
                                          "para el Intervalo de parpadeo")},
            [](auto& a) -> auto& { return a.perfil.IntervaloDeParpadeo; }),
        // Whether each action takes part in the scan.
        FilaBandera(
            "Izquierda", [](auto& a) -> auto& { return a.perfil.Izquierda; }),
        FilaBandera(
            "Derecha", [](auto& a) -> auto& { return a.perfil.Derecha; }),
        FilaBandera(
            "Arriba", [](auto& a) -> auto& { return a.perfil.Arriba; }),
        FilaBandera(
            "Abajo", [](auto& a) -> auto& { return a.perfil.Abajo; }),
        FilaBandera(
            "Click", [](auto& a) -> auto& { return a.perfil.Click; }),
        FilaBandera(
            "DobleClick", [](auto& a) -> auto& { return a.perfil.DobleClick; }),
        FilaBandera(
            "Arrastrar", [](auto& a) -> auto& { return a.perfil.Arrastrar; }),
        FilaBandera(
            "BDerecho", [](auto& a) -> auto& { return a.perfil.BDerecho; }),
        // Which of the serial port's two switches is read.
        FilaNumero(
            {.clave = "SwitchUsado",
             .ambito = Ambito::Registro,
             .parte = Parte::Registro,
             .tipo = TipoAjuste::Entero,
             .defecto = 1,
             .minimo = 1,
             .maximo = 2,
             .fuera = FueraDeLimites::Conservado},
            [](auto& a) -> auto& { return a.perfil.SwitchUsado; }),
        // Where the panel sits: a corner of the monitor, its centre, or
        // "Libre", the place below.
        FilaNumero(
            {.clave = "PosicionVentana",
             .ambito = Ambito::Registro,
             .parte = Parte::Registro,
             .tipo = TipoAjuste::Entero,
             .defecto = 1,
             .minimo = 1,
             .maximo = 6,
             .fuera = FueraDeLimites::Conservado},
            [](auto& a) -> auto& { return a.perfil.PosicionVentana; }),
        FilaLibre(
            "LeftLibre", [](auto& a) -> auto& { return a.perfil.LeftLibre; }),
        FilaLibre(
            "TopLibre", [](auto& a) -> auto& { return a.perfil.TopLibre; }),
        // The serial port the switch is on.
        FilaNumero(
            {.clave = "Puerto",
             .ambito = Ambito::Registro,
             .parte = Parte::Registro,
             .tipo = TipoAjuste::Entero,
             .defecto = 1,
             .minimo = 1,
             .maximo = 4,
             .fuera = FueraDeLimites::Conservado},
            [](auto& a) -> auto& { return a.perfil.Puerto; }),
    };
}

// The keys of zvl.ini.
std::vector<FilaAjuste> FilasDelIni() {
    using A = AjustesConocidos;
    // Taking the defaults from default-built objects keeps the rows equal to the fields' initial
    // values. AjustesPorDefecto depends on that: it does not run the rows of zvl.ini, so a
    // different default written in a row here would not reach a new profile.
    const AjustesAlcance alcance; // the defaults live with the type
    const AjustesFuente fuente;
    return {
        // What is heard at each scan step: "no", "tic" or "voz".
        {.clave = "Sonido",
         .ambito = Ambito::Perfil,
         .parte = Parte::Sonido,
         .tipo = TipoAjuste::Opcion,
         .defecto = ValorDeSonido(ModoSonido::Ninguno),
         .poner =
             [](A& a, const QVariant& v) {
                 // The word is reduced to a mode, and `tomar` gives the mode's own word back: "
                 // VOZ " comes out as "voz", and an unknown word as "no".
                 a.perfil.Sonido = ModoDeSonido(v.toString());
                 return true; // any other word is silence
             },
         .tomar = [](const A& a) -> QVariant { return ValorDeSonido(a.perfil.Sonido); }},
        // The side of the panel's pictures.
        Enlazada(
            {.clave = "TamanoPanel",
             .ambito = Ambito::Perfil,
             .parte = Parte::Panel,
             .tipo = TipoAjuste::Entero,
             .defecto = kTamanoPanelPorDefecto,
             .minimo = kTamanoPanelMinimo,
             .maximo = kTamanoPanelMaximo},
            [](auto& a) -> auto& { return a.perfil.TamanoPanel; }),
        // The monitor the panel sits on: "principal" or its number.
        {.clave = "Monitor",
         .ambito = Ambito::Perfil,
         .parte = Parte::Panel,
         .tipo = TipoAjuste::Texto,
         .defecto = QString::fromLatin1(kPalabraMonitorPrincipal),
         .poner =
             [](A& a, const QVariant& v) {
                 // Only the word for the main monitor or a number from 1 up is taken. "2" stores
                 // 2; "0" is a number but fails the test for 1, and "abc" fails the conversion. In
                 // both cases the function returns false without assigning, so MonitorPanel keeps
                 // what it held before, which is the main monitor when the settings started from
                 // their defaults.
                 const QString texto = v.toString();
                 bool numero = false;
                 const int monitor = texto.toInt(&numero);
                 if (texto.compare(QLatin1String(kPalabraMonitorPrincipal), Qt::CaseInsensitive) ==
                     0)
                     a.perfil.MonitorPanel = kMonitorDelPanelPrincipal;
                 else if (numero && monitor >= 1)
                     a.perfil.MonitorPanel = monitor;
                 else
                     return false; // the main monitor
                 return true;
             },
         .tomar = [](const A& a) -> QVariant {
             // The main monitor is given as its word and not as 0, because `poner` refuses "0";
             // what is taken out here can so be put back in.
             return a.perfil.MonitorPanel == kMonitorDelPanelPrincipal
                        ? QVariant(QString::fromLatin1(kPalabraMonitorPrincipal))
                        : QVariant(a.perfil.MonitorPanel);
         }},
        // Point scanning and the accelerated moves.
        Enlazada(
            {.clave = "Cruz",
             .ambito = Ambito::Perfil,
             .parte = Parte::Alcance,
             .tipo = TipoAjuste::SiNo,
             .defecto = alcance.Cruz},
            [](auto& a) -> auto& { return a.perfil.Alcance.Cruz; }),
        Enlazada(
            {.clave = "VelocidadCruz",
             .ambito = Ambito::Perfil,
             .parte = Parte::Alcance,
             .tipo = TipoAjuste::Entero,
             .defecto = alcance.VelocidadCruz,
             .minimo = kVelocidadCruzMinima,
             .maximo = kVelocidadCruzMaxima},
            [](auto& a) -> auto& { return a.perfil.Alcance.VelocidadCruz; }),
        Enlazada(
            {.clave = "CruzFina",
             .ambito = Ambito::Perfil,
             .parte = Parte::Alcance,
             .tipo = TipoAjuste::SiNo,
             .defecto = alcance.CruzFina},
            [](auto& a) -> auto& { return a.perfil.Alcance.CruzFina; }),
        Enlazada(
            {.clave = "Aceleracion",
             .ambito = Ambito::Perfil,
             .parte = Parte::Alcance,
             .tipo = TipoAjuste::SiNo,
             .defecto = alcance.Aceleracion},
            [](auto& a) -> auto& { return a.perfil.Alcance.Aceleracion; }),
        // Item scanning: "choose a control" among the scan positions.
        Enlazada(
            {.clave = "Elementos",
             .ambito = Ambito::Perfil,
             .parte = Parte::Alcance,
             .tipo = TipoAjuste::SiNo,
             .defecto = alcance.Elementos},
            [](auto& a) -> auto& { return a.perfil.Alcance.Elementos; }),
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
                 // The allowed times are not one range but 0, or 200 to 3000, which `minimo` and
                 // `maximo` cannot express: 100 lies within the row's 0 to 3000.
                 // TiempoReaccionValido closes that gap by raising 100 to 200; it also turns -5
                 // into 0 and 5000 into 3000. That is why this row has its own `poner` instead of
                 // going through Enlazada.
                 a.perfil.Alcance.TiempoReaccion = TiempoReaccionValido(v.toInt());
                 return true;
             },
         .tomar = [](const A& a) -> QVariant { return a.perfil.Alcance.TiempoReaccion; }},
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
                 // Unlike the monitor's row, this one assigns even when it refuses: an unknown
                 // word sets Serie over whatever source was there, and the false result is what
                 // tells the caller that the word was not in the list. Blanks around the word and
                 // its case do not matter, as OpcionDeTexto ignores both.
                 const auto tipo = OpcionDeTexto(kNombresFuente, v.toString());
                 a.perfil.Fuente.tipo = tipo.value_or(TipoFuente::Serie);
                 return tipo.has_value();
             },
         .tomar = [](const A& a) -> QVariant {
             return TextoDeOpcion(kNombresFuente, a.perfil.Fuente.tipo);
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
            [](auto& a) -> auto& { return a.perfil.Fuente.tecla; }),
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
            [](auto& a) -> auto& { return a.perfil.Fuente.dispositivo; }),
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
            [](auto& a) -> auto& { return a.perfil.Fuente.codigo; }),
        FilaFiltro(
            "TiempoAceptacion", fuente.filtros.aceptacion,
            [](auto& a) -> auto& { return a.perfil.Fuente.filtros.aceptacion; }),
        FilaFiltro(
            "IgnorarRepeticion", fuente.filtros.repeticion,
            [](auto& a) -> auto& { return a.perfil.Fuente.filtros.repeticion; }),
        // How to drive the desktop's pointer: automatico, x11, wlroots,
        // gnome, kwin or uinput. Never written by the program.
        {.clave = "Puntero",
         .ambito = Ambito::Programa,
         .parte = Parte::Programa,
         .tipo = TipoAjuste::Opcion,
         .defecto = QString::fromLatin1(kPunteroAutomatico),
         .poner =
             [](A& a, const QVariant& v) {
                 // An empty `puntero` has two causes, the automatic setting and a word that is not
                 // known, so the mode alone cannot tell whether the value was good. The second
                 // call tells them apart: the automatic word gives an empty mode and true, an
                 // unknown word an empty mode and false.
                 a.programa.puntero = PunteroForzado(v.toString());
                 return AjustePunteroConocido(v.toString());
             },
         .tomar = [](const A& a) -> QVariant {
             // The optional may be dereferenced only after this test. An empty one becomes the
             // plain automatic word, so an accented or empty setting does not come back as it was
             // typed.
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

// The table, one row a setting. A new setting is one row here and one
// control in a window.
std::vector<FilaAjuste> ConstruirTabla() {
    // The record's rows stay in front and in their order; the others are added behind them.
    std::vector<FilaAjuste> tabla = FilasDelRegistro();
    std::vector<FilaAjuste> ini = FilasDelIni();
    // The rows are moved, not copied, since `ini` is not used again; each holds a QVariant and two
    // function objects.
    tabla.insert(tabla.end(), std::make_move_iterator(ini.begin()),
                 std::make_move_iterator(ini.end()));
    return tabla;
}

} // namespace

const std::vector<FilaAjuste>& TablaDeAjustes() {
    // Built once, on the first call, even if several threads make it together, and const from then
    // on. Because the vector never grows afterwards, references to its rows and the pointers
    // FilaDe returns stay good while the program runs. Nothing that builds a row may call
    // TablaDeAjustes, as it would enter this initialisation again.
    static const std::vector<FilaAjuste> tabla = ConstruirTabla();
    return tabla;
}

const FilaAjuste* FilaDe(const QString& clave) {
    const auto& tabla = TablaDeAjustes();
    // The key must match exactly, case included: "paso" does not find the row "Paso". An unknown
    // key gives a null pointer, which the caller has to test, as ReglaDe does.
    const auto fila = std::find_if(tabla.begin(), tabla.end(), [&](const FilaAjuste& f) {
        return clave == QLatin1String(f.clave);
    });
    return fila == tabla.end() ? nullptr : &*fila;
}

bool AjustePunteroConocido(const QString& ajuste) {
    const QString a = ajuste.trimmed();
    // An empty setting counts as known and means automatic. The accented word is read as UTF-8
    // because its accented letter takes more than one byte, which Latin-1 would turn into separate
    // characters.
    return a.isEmpty() || a.compare(QLatin1String(kPunteroAutomatico), Qt::CaseInsensitive) == 0 ||
           a.compare(QString::fromUtf8(kPunteroAutomaticoConAcento), Qt::CaseInsensitive) == 0 ||
           OpcionDeTexto(kNombresPuntero, a).has_value();
}

std::optional<ModoPuntero> PunteroForzado(const QString& ajuste) {
    // Nothing is returned for the automatic words as well as for unknown ones; use
    // AjustePunteroConocido to tell these apart. OpcionDeTexto trims the text itself.
    return OpcionDeTexto(kNombresPuntero, ajuste);
}

QString NombreModoPuntero(ModoPuntero modo) {
    return TextoDeOpcion(kNombresPuntero, modo);
}

int NumeroDentroDeLimites(const FilaAjuste& fila, int n) {
    // Both limits belong to the range, so a Paso of 10 is returned as it is. Only numbers outside
    // it reach the row's `fuera`.
    if (n >= fila.minimo && n <= fila.maximo)
        return n;
    switch (fila.fuera) {
    case FueraDeLimites::AlLimite:
        // With limits of 50 and 2000, 30 becomes 50 and 2500 becomes 2000. std::clamp requires
        // that `minimo` is not above `maximo`.
        return std::clamp(n, fila.minimo, fila.maximo);
    case FueraDeLimites::Rechazado:
        // The default replaces the number, however near the limit it was: a Paso of 11 gives 2,
        // not 10.
        return fila.defecto.toInt();
    case FueraDeLimites::Conservado:
        break;
    }
    return n;
}

ReglaNumero ReglaDe(const QString& clave) {
    const FilaAjuste* fila = FilaDe(clave);
    // The null test must come first, as the others read the row. Three keys pass: Paso,
    // IntervaloDeBarrido and IntervaloDeParpadeo. Puerto throws because its row is Conservado, and
    // TiempoAceptacion because it is not in the record, so call this with a fixed key and not with
    // text from a file.
    if (!fila || fila->ambito != Ambito::Registro || fila->tipo != TipoAjuste::Entero ||
        fila->fuera != FueraDeLimites::Rechazado)
        throw std::out_of_range("not a typed number of the profile's record");
    // For Paso this is 1, 10, 2 and its refusal text. The text is still the Spanish source, since
    // QT_TRANSLATE_NOOP only marks it for translation; whoever shows it must translate it, under
    // the context named in the row.
    return {fila->minimo, fila->maximo, fila->defecto.toInt(), fila->rechazo};
}

const AjustesPerfil& AjustesPorDefecto() {
    // The record's from its rows; zvl.ini's are its types' own, which its
    // rows take.
    static const AjustesPerfil defecto = [] {
        // The fields of zvl.ini have their defaults from this line on, while the record's start at
        // 0 or Falso, which are not its defaults.
        AjustesConocidos ajustes;
        // The rows of the record replace those zeros: Paso goes from 0 to 2, Puerto from 0 to 1
        // and Click from Falso to Verdadero. This needs the finished table, so no row may take its
        // default from AjustesPorDefecto.
        for (const FilaAjuste& fila : TablaDeAjustes())
            if (fila.ambito == Ambito::Registro)
                fila.poner(ajustes, fila.defecto);
        return ajustes.perfil;
    }();
    return defecto;
}

} // namespace zvl
