/*
 * Tells whether the service behind a sound mode is present and builds the notice for a missing
 * one. Click and voice have separate flags, so having told the user about one leaves the other's
 * notice still to come.
 */
#include "ui/sound_notice.h"

#include "platform/sound.h"

#include <QCoreApplication>

namespace zvl {

AvisoFaltaSonido::AvisoFaltaSonido(Sonidos* sonidos) : sonidos_(sonidos) {}

bool AvisoFaltaSonido::Disponible(ModoSonido modo) const {
    switch (modo) {
    case ModoSonido::Tic:
        return sonidos_ && sonidos_->TicDisponible();
    case ModoSonido::Voz:
        return sonidos_ && sonidos_->VozDisponible();
    case ModoSonido::Ninguno:
        break;
    }
    return true;
}

QString AvisoFaltaSonido::PorDecir(ModoSonido modo) {
    bool* dicho = modo == ModoSonido::Tic   ? &ticDicho_
                  : modo == ModoSonido::Voz ? &vozDicha_
                                            : nullptr;
    // Ninguno has no flag and leaves here by the null pointer. The flag is set only once the
    // service was found missing, so asking while it works does not use up the notice.
    if (!dicho || *dicho || Disponible(modo))
        return {};
    *dicho = true;
    const QString problema = sonidos_ ? sonidos_->Problema() : QString();
    const QString mensaje =
        modo == ModoSonido::Tic
            ? QCoreApplication::translate(
                  "zvl::AvisoFaltaSonido",
                  "No se encontró el servidor de sonido del escritorio: el programa "
                  "sigue funcionando, sin el tic.")
            : QCoreApplication::translate(
                  "zvl::AvisoFaltaSonido",
                  "No se encontró el servicio de voz del sistema: el programa sigue "
                  "funcionando, sin la voz.");
    return problema.isEmpty() ? mensaje : mensaje + QLatin1Char('\n') + problema;
}

} // namespace zvl
