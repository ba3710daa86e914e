#include "ui/scan_sound.h"

#include "platform/sound.h"
#include "profiles/sound_setting.h"
#include "ui/action_names.h"
#include "ui/language.h"

#include <utility>

namespace zvl {

SonidoDelBarrido::SonidoDelBarrido(Sonidos& sonidos, std::function<QString()> modo)
    : sonidos_(sonidos), modo_(std::move(modo)) {}

void SonidoDelBarrido::Paso(int luz) {
    switch (ModoDeSonido(modo_())) {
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
