#pragma once

#include <QString>

class QWidget;

namespace zvl {

// Gives a widget a new accessible name and tells assistive technology at
// once, so that a screen reader speaks what the widget now shows.
void AnunciarNombre(QWidget* widget, const QString& nombre);

} // namespace zvl
