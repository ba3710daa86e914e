/*
 * Runs EleccionMonitor and shows its current monitor on an outline, which may be null. The
 * pointer's place given at the start is kept untouched until a monitor is chosen, then handed on
 * with its area.
 */
#include "engine/modes/monitor_mode.h"

#include <utility>

namespace zvl {

void ModoEleccionMonitor::Empezar(std::vector<QRect> areas, int primero, int intervaloMs,
                                  double ahoraMs, std::optional<Punto> puntero) {
    eleccion_.Empezar(std::move(areas), primero, intervaloMs, ahoraMs);
    puntero_ = puntero;
    Mostrar();
}

void ModoEleccionMonitor::Detener() {
    eleccion_.Cancelar();
    if (contorno_)
        contorno_->Ocultar();
}

void ModoEleccionMonitor::Mostrar() {
    if (contorno_)
        contorno_->Mostrar(eleccion_.Mostrado());
}

Desenlace ModoEleccionMonitor::Atender(EleccionMonitor::Resultado resultado) {
    switch (resultado) {
    case EleccionMonitor::Resultado::Sigue:
        Mostrar();
        return {};
    case EleccionMonitor::Resultado::Elegido:
        if (contorno_)
            contorno_->Ocultar();
        // Mostrado still answers after the choice has ended: a closure leaves the list and the
        // index as they were.
        return Desenlace::Lineas(eleccion_.Mostrado(), puntero_);
    case EleccionMonitor::Resultado::Abandonado:
        break;
    }
    return Desenlace::Volver();
}

} // namespace zvl
