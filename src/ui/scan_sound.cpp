#include "ui/scan_sound.h"

#include "platform/sound.h"
#include "ui/action_names.h"
#include "ui/language.h"

#include <utility>

namespace zvl {

SonidoDelBarrido::SonidoDelBarrido(Sonidos& sonidos, std::function<QString()> modo)
    : sonidos_(sonidos), modo_(std::move(modo)) {}

void SonidoDelBarrido::Paso(int luz) {
    const QString modo = modo_();
    if (modo == QLatin1String("tic"))
        sonidos_.Tic();
    else if (modo == QLatin1String("voz"))
        sonidos_.Decir(NombreDeAccion(luz), IdiomaActual());
}

} // namespace zvl
