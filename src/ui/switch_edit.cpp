/*
 * Judges and amends switch settings with functions that keep no state and touch no widget.
 * Problema gives a refusal or nothing, AvisoEscritura a question for settings that passed, and
 * ConLoOido merges a heard press into them. What depends on the build is asked through the
 * functions in ComprobacionesSwitch.
 */
#include "ui/switch_edit.h"

#include "settings/settings_table.h"
#include "switches/input_device_match.h"

#include <QCoreApplication>

namespace zvl::edicion_switch {

namespace {
bool Acepta(const std::function<bool(const QString&)>& f, const QString& texto) {
    return !f || f(texto);
}

// The refusal the table gives the key `clave` for a value typed into the window.
QString Rechazo(const char* clave) {
    // The row is used without a test, so `clave` must be a key the settings table has.
    return QCoreApplication::translate("EdicionSwitch",
                                       FilaDe(QString::fromLatin1(clave))->rechazoAlEscribir);
}
} // namespace

QString Problema(const AjustesFuente& a, const ComprobacionesSwitch& c) {
    // Checked before the source, so the limits hold for all of them. Both times share one message,
    // and the -1 the window gives for unreadable text is refused here.
    for (int ms : {a.filtros.aceptacion, a.filtros.repeticion})
        if (ms < 0 || ms > kFiltroMaximo)
            return Rechazo("TiempoAceptacion").arg(kFiltroMaximo);
    switch (a.tipo) {
    case TipoFuente::Serie:
        return {};
    case TipoFuente::Tecla:
        if (a.tecla.trimmed().isEmpty() || !Acepta(c.teclaValida, a.tecla.trimmed()))
            return Rechazo("Tecla").arg(a.tecla.trimmed());
        return {};
    case TipoFuente::Dispositivo: {
        const QString d = a.dispositivo.trimmed();
        // Nine characters are four, a colon and four. A short text with a colon and no space must
        // therefore be a valid pair: "12:zz" is put to EsVendedorProducto, while "Mando: uno" has
        // a space and passes as a name.
        const bool pareceNumeros = d.contains(u':') && d.size() <= 9 && !d.contains(u' ');
        if (d.isEmpty() || (pareceNumeros && !EsVendedorProducto(d)))
            return Rechazo("Dispositivo");
        if (a.codigo.trimmed().isEmpty() || !Acepta(c.codigoValido, a.codigo.trimmed()))
            return Rechazo("Codigo").arg(a.codigo.trimmed());
        return {};
    }
    }
    return {};
}

QString AvisoEscritura(const AjustesFuente& a, const ComprobacionesSwitch& c) {
    // Here a missing function means no question, whereas in Acepta it means the value is accepted.
    if (a.tipo != TipoFuente::Tecla || !c.teclaDeEscritura ||
        !c.teclaDeEscritura(a.tecla.trimmed()))
        return {};
    return QCoreApplication::translate(
               "EdicionSwitch",
               "La tecla \"%1\" se usa para escribir: mientras el programa funcione, "
               "ningún teclado podrá escribirla. Si el switch es una interfaz que se "
               "presenta como teclado, elija mejor \"Dispositivo de entrada\", que "
               "toma solo esa interfaz.\n\n¿Desea usar la tecla \"%1\" de todos "
               "modos?")
        .arg(a.tecla.trimmed());
}

QString NotaTecla(bool sesionWayland) {
    if (sesionWayland)
        return QCoreApplication::translate(
            "EdicionSwitch", "Esta es una sesión Wayland: el programa solo ve las teclas "
                             "dirigidas a programas X, así que una tecla no servirá de switch. "
                             "Elija \"Dispositivo de entrada\".");
    return QCoreApplication::translate(
        "EdicionSwitch", "La tecla se toma de todos los teclados: ningún otro programa la "
                         "recibe mientras este funcione.");
}

AjustesFuente ConLoOido(AjustesFuente a, const PulsacionOida& oida) {
    // A device without a code, or a code without a device, counts as no device heard.
    const bool hayDispositivo = !oida.dispositivo.isEmpty() && !oida.codigo.isEmpty();
    const bool hayTecla = !oida.tecla.isEmpty();
    // A chosen device source is kept, and so is a key source when a key was heard. From the serial
    // source, a press with both device and key gives Dispositivo, and one with only a key gives
    // Tecla.
    if (a.tipo == TipoFuente::Serie || (a.tipo == TipoFuente::Tecla && !hayTecla))
        a.tipo = hayDispositivo ? TipoFuente::Dispositivo : TipoFuente::Tecla;
    // Whatever was heard is filled in even for the source not selected; fields with nothing heard
    // keep their former values.
    if (hayDispositivo) {
        a.dispositivo = oida.dispositivo;
        a.codigo = oida.codigo;
    }
    if (hayTecla)
        a.tecla = oida.tecla;
    return a;
}

} // namespace zvl::edicion_switch
