#pragma once

#include <QIcon>
#include <QImage>

namespace zvl {

// The program's icon (main window and tray): a white pointer on a dark blue
// square, drawn at every size it is asked for.
QIcon IconoPrograma();
// One size of it; needs no running application (the build draws the
// installed icon with it).
QImage DibujarIcono(int lado);

} // namespace zvl
