/*
 * Reads a switch from a serial port's input lines and powers it from the matching output line.
 * Line changes arrive through the callback set in the constructor, which looks up the chosen
 * switch at each notice, so a changed setting applies without registering again.
 */
#include "switches/serial_switch_source.h"

#include "platform/serial_line.h"
#include "settings/profile_settings.h"

namespace zvl {

namespace {
// Switch `numero`'s state in the lines a change handed: switch 1 is CTS,
// switch 2 DSR.
std::optional<bool> EstadoDe(int numero, const std::optional<LineasDeEntrada>& lineas) {
    // With no lines or no chosen switch the state is unknown, and the notice goes out without one.
    if (!lineas || numero == 0)
        return std::nullopt;
    return numero == 2 ? lineas->dsr : lineas->cts;
}
} // namespace

FuenteSerie::FuenteSerie(const AjustesPerfil& ajustes, LineaSerie& linea)
    : ajustes_(ajustes), linea_(linea) {
    linea_.AlCambiarLineas([this](std::optional<LineasDeEntrada> lineas) {
        AvisarCambio(EstadoDe(SwitchElegido(), lineas));
    });
}

bool FuenteSerie::AvisaTodoCambio() const {
    return linea_.AvisaCambios();
}

int FuenteSerie::SwitchElegido() const {
    switch (ajustes_.SwitchUsado) {
    case 0:
    case 1:
        return 1;
    case 2:
        return 2;
    default:
        return 0;
    }
}

bool FuenteSerie::Leer(int numero, bool& cerrado) {
    // Any number but 2 means CTS here, even 0, so callers must check SwitchElegido first.
    return numero == 2 ? linea_.LeerDSR(cerrado) : linea_.LeerCTS(cerrado);
}

bool FuenteSerie::Alimentar(int numero) {
    return numero == 2 ? linea_.ActivarDTR() : linea_.ActivarRTS();
}

void FuenteSerie::Abrir() {
    linea_.Cerrar();
    linea_.PonerNumero(ajustes_.Puerto);
    linea_.Abrir();
}

void FuenteSerie::Cerrar() {
    linea_.Cerrar();
}

} // namespace zvl
