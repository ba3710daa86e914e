#pragma once

#include <QIcon>

namespace zvl {

// The program's icon (main window and tray): a white pointer on a dark blue
// square, drawn at every size it is asked for.
QIcon IconoPrograma();

} // namespace zvl
