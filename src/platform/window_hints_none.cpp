// The window hints of a build whose windows live on no system that has them.
#include "platform/window_hints.h"

namespace zvl {

bool PistasDeVentanaPosibles() {
    return false;
}

void OmitirEnBarraDeTareas(VentanaNativa) {}

bool BotonesSoloPorTipo() {
    return false;
}

void SoloTituloYBorde(VentanaNativa, bool) {}

} // namespace zvl
