/*
 * Stores the name before sending the event, so that whoever reacts to it reads the new text.
 */
#include "ui/accessibility.h"

#include <QAccessible>
#include <QWidget>

namespace zvl {

void AnunciarNombre(QWidget* widget, const QString& nombre) {
    widget->setAccessibleName(nombre);
    QAccessibleEvent cambio(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&cambio);
}

} // namespace zvl
