#pragma once

#include <QFont>

class QWidget;

namespace zvl {

// A font by family and point size, as the windows' design gives it.
QFont Fuente(const char* familia, double puntos, bool negrita = false);

// Places a window in the middle of the primary screen.
void CentrarEnPantalla(QWidget& ventana);

} // namespace zvl
