/*
 * Passes each call on to the connected object and drops it while there is none; dropped calls are
 * not replayed on connecting. The pointers are not owned, so what they point to must outlive its
 * connection.
 */
#include "engine/connected_views.h"

namespace zvl {

void PanelConectado::MostrarLuz(int luz) {
    if (panel_)
        panel_->MostrarLuz(luz);
}

void PanelConectado::OcultarArrastre() {
    if (panel_)
        panel_->OcultarArrastre();
}

void PanelConectado::AvisarSinControles() {
    if (panel_)
        panel_->AvisarSinControles();
}

void PanelConectado::MostrarLista(const ListaElementos& lista) {
    if (panel_)
        panel_->MostrarLista(lista);
}

void PanelConectado::OcultarLista() {
    if (panel_)
        panel_->OcultarLista();
}

void PanelConectado::PonerArrastreVisible(bool visible) {
    if (panel_)
        panel_->PonerArrastreVisible(visible);
}

QRect LineasConectadas::PantallaDe(std::optional<Punto> puntero) const {
    // A pointer at x = 1500 lies outside this fallback, so `BarridoCruz::Empezar` given both
    // ignores the pointer.
    return lineas_ ? lineas_->PantallaDe(puntero) : QRect(0, 0, 1024, 768);
}

void LineasConectadas::Mostrar(const QRect& pantalla, std::optional<int> x, std::optional<int> y) {
    if (lineas_)
        lineas_->Mostrar(pantalla, x, y);
}

void LineasConectadas::Ocultar() {
    if (lineas_)
        lineas_->Ocultar();
}

} // namespace zvl
