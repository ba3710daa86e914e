/*
 * Relays the combo's user-only `activated` signal as `seleccion`, which selections from code emit
 * by hand.
 */
#include "ui/combo_profile_list.h"

namespace zvl {

ListaCombo::ListaCombo(QComboBox* combo) : combo_(combo) {
    connect(combo_, &QComboBox::activated, this, &ListaCombo::seleccion);
}

void ListaCombo::Seleccionar(int indice) {
    combo_->setCurrentIndex(indice);
    emit seleccion();
}

} // namespace zvl
