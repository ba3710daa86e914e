#include "settings/state.h"

namespace zvl {

Estado estado;

bool PosicionHabilitada(const Estado& e, int posicion) {
    switch (posicion) {
    case 1:
        return e.Arriba != 0;
    case 2:
        return e.Derecha != 0;
    case 3:
        return e.Abajo != 0;
    case 4:
        return e.Izquierda != 0;
    case 5:
        return e.Click != 0;
    case 6:
        return e.DobleClick != 0;
    case 7:
        return e.Arrastrar != 0;
    case 8:
        return e.BDerecho != 0;
    case kPosicionCruz:
        return e.Alcance.Cruz;
    case kPosicionElementos:
        return e.Alcance.Elementos;
    default:
        return false;
    }
}

} // namespace zvl
