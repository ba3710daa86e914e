// The item scanning module: the reader and the accessibility switch of
// atspi_controls.h behind the table of atspi_module.h.
#include "platform/atspi/atspi_module.h"
#include "platform/atspi/atspi_controls.h"
#include "platform/module_loader.h"

namespace zvl {

namespace {

std::unique_ptr<FuenteControles> CrearControles() {
    // The read's budget, and one call that began just before it ran out.
    ControlesAtspi::Limites limites;
    limites.presupuestoMs = 200;
    limites.esperaLlamadaMs = 100;
    return std::make_unique<ControlesAtspi>(limites);
}

std::unique_ptr<AccesibilidadEscritorio> CrearAccesibilidad() {
    return std::make_unique<AccesibilidadDbus>();
}

} // namespace

const ModuloElementos kElementos{CrearControles, CrearAccesibilidad};

} // namespace zvl

ZVL_MODULO(zvl::kElementos)
