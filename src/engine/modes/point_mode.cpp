/*
 * Links the crosshair sweep to the lines on screen: each result that goes on redraws them from the
 * sweep's position, and the crossing becomes the pointer's place.
 */
#include "engine/modes/point_mode.h"

#include "engine/crosshair_lines.h"

namespace zvl {

void ModoCruz::Empezar(const QRect& pantalla, const FormaCruz& forma, double ahoraMs,
                       std::optional<Punto> puntero) {
    cruz_.Empezar(pantalla, forma, ahoraMs, puntero);
    Mostrar();
}

void ModoCruz::Detener() {
    if (cruz_.Activa())
        cruz_.Cancelar();
    // Outside the check, so lines still up after the sweep ended by itself go away too.
    lineas_.Ocultar();
}

void ModoCruz::Mostrar() {
    lineas_.Mostrar(cruz_.Pantalla(), cruz_.X(), cruz_.Y());
}

Desenlace ModoCruz::Atender(BarridoCruz::Resultado resultado) {
    switch (resultado) {
    case BarridoCruz::Resultado::Sigue:
        Mostrar();
        return {};
    case BarridoCruz::Resultado::Colocado:
        return Desenlace::Colocar(cruz_.Cruce());
    case BarridoCruz::Resultado::Abandonado:
        break;
    }
    return Desenlace::Volver();
}

} // namespace zvl
