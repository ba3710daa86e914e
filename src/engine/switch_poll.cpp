#include "engine/switch_poll.h"

#include "engine/state.h"
#include "platform/serial_line.h"

#include <utility>

namespace zvl {

bool LeerSwitch(LineaSerie& linea, int numeroSwitch, bool& cerrado) {
    return numeroSwitch == 2 ? linea.LeerDSR(cerrado) : linea.LeerCTS(cerrado);
}

bool AlimentarSwitch(LineaSerie& linea, int numeroSwitch) {
    return numeroSwitch == 2 ? linea.ActivarDTR() : linea.ActivarRTS();
}

SondeoSwitch::SondeoSwitch(Estado& estado, LineaSerie& linea, std::function<void()> activarSwitch)
    : estado_(estado), linea_(linea), activarSwitch_(std::move(activarSwitch)) {}

void SondeoSwitch::AbrirPuerto(int puerto) {
    linea_.Cerrar();
    linea_.PonerNumero(puerto);
    linea_.Abrir();
}

void SondeoSwitch::CerrarPuerto() {
    linea_.Cerrar();
}

void SondeoSwitch::Tick() {
    int numeroSwitch = 0;
    switch (estado_.SwitchUsado) {
    case 0:
    case 1:
        numeroSwitch = 1;
        break;
    case 2:
        numeroSwitch = 2;
        break;
    default:
        return;
    }
    // Any failing step ends the tick silently; the next tick starts afresh.
    bool cerrado = false;
    if (!LeerSwitch(linea_, numeroSwitch, cerrado))
        return;
    if (cerrado) {
        activarSwitch_();
    } else {
        // A second reading guards against a contact that closed between the
        // two: only an open switch read twice re-arms the latches.
        if (!LeerSwitch(linea_, numeroSwitch, cerrado))
            return;
        if (!cerrado) {
            estado_.AccionHecha = Falso;
            estado_.SwitchPresionado = Falso;
        }
    }
    // Powered after the reading, so the first tick after opening reads a line
    // that is not powered yet.
    AlimentarSwitch(linea_, numeroSwitch);
}

} // namespace zvl
