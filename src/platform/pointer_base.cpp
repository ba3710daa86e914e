#include "platform/pointer_base.h"

#include "platform/button_watchdog.h"

#include <cassert>

namespace zvl {

PunteroBase::PunteroBase(GuardianProceso* guardian, ReglasBotones reglas)
    : guardian_(guardian), reglas_(reglas) {}

PunteroBase::~PunteroBase() {
    // A backend whose destructor forgot SoltarRetenidos would leave a button
    // held on the desktop; here it can no longer be sent.
    assert(retenidos_.Retenidos().size() == 0);
}

bool PunteroBase::EnviarBoton(Boton boton, bool abajo) {
    if (!abajo && !retenidos_.Retenido(boton) && !reglas_.enviarSueltaNoRetenida)
        return true;
    const bool enviado = EnviarConGuardian(guardian_, boton, abajo,
                                           [&] { return EnviarAlEscritorio(boton, abajo); });
    // Whatever became of a release, the button no longer counts as held:
    // the way out never sends one release twice.
    retenidos_.Anotar(boton, abajo && (enviado || reglas_.pulsacionFallidaRetenida));
    return enviado;
}

void PunteroBase::SoltarRetenidos() {
    for (const Boton boton : retenidos_.Retenidos())
        EnviarBoton(boton, false);
}

} // namespace zvl
