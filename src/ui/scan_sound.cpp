/*
 * Turns a scan step into a click, the spoken name of the action or silence, asking for the mode
 * anew each time so that a changed setting counts from the next step.
 */
#include "ui/scan_sound.h"

#include "platform/sound.h"
#include "ui/action_names.h"
#include "ui/language.h"

#include <utility>

namespace zvl {

SonidoDelBarrido::SonidoDelBarrido(Sonidos& sonidos, std::function<ModoSonido()> modo)
    : sonidos_(sonidos), modo_(std::move(modo)) {}

void SonidoDelBarrido::Paso(int luz) {
    switch (modo_()) {
    case ModoSonido::Tic:
        sonidos_.Tic();
        break;
    case ModoSonido::Voz:
        sonidos_.Decir(NombreDeAccion(luz), IdiomaActual());
        break;
    case ModoSonido::Ninguno:
        break;
    }
}

} // namespace zvl
