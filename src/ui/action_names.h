#pragma once

#include <QString>

namespace zvl {

// The name of the action at a scan position (1 up ... 8 right click, 9 place
// the pointer, 10 choose a control), in the language the program speaks: what a screen reader or
// the voice says of the panel. Empty for any other position.
QString NombreDeAccion(int luz);

} // namespace zvl
