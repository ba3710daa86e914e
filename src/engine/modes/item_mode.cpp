/*
 * Reads controls, runs BarridoElementos over them and turns its results into outcomes for the
 * engine. Starting, ticks and closures all end in Atender, which redraws while the scan goes on
 * and otherwise stops it. What was last shown is remembered, so a tick that moves nothing redraws
 * nothing.
 */
#include "engine/modes/item_mode.h"

#include "engine/arrow_panel.h"
#include "engine/item_outlines.h"
#include "engine/monitor_layout.h"

#include <algorithm>
#include <utility>

namespace zvl {

void ModoElementos::Conectar(FuenteControles* controles, ContornosElementos* contornos,
                             AccesibilidadEscritorio* accesibilidad) {
    controles_ = controles;
    contornos_ = contornos;
    accesibilidad_ = accesibilidad;
}

void ModoElementos::ActualizarAccesibilidad(bool elementos) {
    if (!accesibilidad_)
        return;
    // The flag keeps what Encender returned: after a false, the next call with `elementos` tries
    // again, and DevolverAccesibilidad leaves the desktop as it is.
    if (elementos && !accesibilidadEncendida_)
        accesibilidadEncendida_ = accesibilidad_->Encender();
    else if (!elementos)
        DevolverAccesibilidad();
}

void ModoElementos::DevolverAccesibilidad() {
    if (!accesibilidadEncendida_)
        return;
    accesibilidad_->Restaurar();
    accesibilidadEncendida_ = false;
}

Desenlace ModoElementos::Empezar(const std::vector<QRect>& pantallas,
                                 const BarridoElementos::Ritmo& ritmo, double ahoraMs) {
    LecturaControles lectura;
    // With no source the reading stays empty, and the scan answers Vacio.
    if (controles_)
        lectura = controles_->Leer(pantallas);
    // Set before Atender, whose Mostrar depends on it. One control without a trusted position is
    // enough to list the whole reading by name.
    lecturaFiable_ = std::all_of(lectura.controles.begin(), lectura.controles.end(),
                                 [](const Control& c) { return c.posicionFiable; });
    return Atender(elementos_.Empezar(std::move(lectura.controles), ritmo, ahoraMs));
}

Desenlace ModoElementos::Tick(double ahoraMs) {
    if (!elementos_.Activo())
        return {};
    return Atender(elementos_.Tick(ahoraMs));
}

Desenlace ModoElementos::Atender(BarridoElementos::Resultado resultado) {
    switch (resultado) {
    case BarridoElementos::Resultado::Sigue:
        Mostrar();
        return {};
    case BarridoElementos::Resultado::Elegido: {
        // A copy, since Elegido returns a reference into the scan's own list and the control is
        // still needed after Detener.
        const Control elegido = elementos_.Elegido();
        Detener();
        // Decided for this control alone, unlike lecturaFiable_: in a mixed reading shown as a
        // list, a control with a trusted position still gets the pointer.
        if (!elegido.posicionFiable) {
            // No place to put the pointer: the control does its own action.
            if (controles_)
                controles_->Accionar(elegido.id);
            return Desenlace::Volver(true);
        }
        const QPoint centro = DesdeEscritorio(monitores_.Monitores(),
                                              Punto{elegido.rect.x() + elegido.rect.width() / 2,
                                                    elegido.rect.y() + elegido.rect.height() / 2});
        return Desenlace::Colocar(Punto{centro.x(), centro.y()}, true);
    }
    case BarridoElementos::Resultado::Vacio: {
        Detener();
        Desenlace d = Desenlace::Volver(true);
        d.sinControles = true;
        return d;
    }
    case BarridoElementos::Resultado::Abandonado:
        break;
    }
    Detener();
    return Desenlace::Volver();
}

void ModoElementos::Mostrar() {
    if (lecturaFiable_)
        MostrarContornos();
    else
        MostrarLista();
}

void ModoElementos::MostrarContornos() {
    if (!contornos_)
        return;
    // The outlines are windows: moved only when the outline moves.
    std::vector<QRect> rects;
    const std::vector<Monitor> monitores = monitores_.Monitores();
    // Both corners are mapped, and QRect's right and bottom are the last pixels inside. On a
    // monitor at 0 with 1.5 desktop pixels per window pixel, left 300 and right 449 become 200 and
    // 299, so a width of 150 becomes 100.
    for (const QRect& r : elementos_.Contornos())
        rects.emplace_back(DesdeEscritorio(monitores, Punto{r.left(), r.top()}),
                           DesdeEscritorio(monitores, Punto{r.right(), r.bottom()}));
    if (rects == contornosMostrados_)
        return;
    contornosMostrados_ = rects;
    contornos_->Mostrar(rects);
}

void ModoElementos::MostrarLista() {
    // Redrawn and said again only when the highlight moves.
    ListaElementos lista = ListaDelBarrido(elementos_);
    if (lista == listaMostrada_)
        return;
    listaMostrada_ = std::move(lista);
    panel_.MostrarLista(listaMostrada_);
}

// Can be called again with nothing shown. Forgetting what was shown matters: otherwise a new scan
// that begins on the same outline or list would compare equal and not be drawn.
void ModoElementos::Detener() {
    elementos_.Cancelar();
    if (contornos_ && !contornosMostrados_.empty())
        contornos_->Ocultar();
    contornosMostrados_.clear();
    if (!listaMostrada_.entradas.empty())
        panel_.OcultarLista();
    listaMostrada_ = {};
}

} // namespace zvl
