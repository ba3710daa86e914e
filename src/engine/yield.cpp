/*
 * Runs Qt's queued event handlers nested inside the caller, without waiting for new events.
 */
#include "engine/yield.h"

#include <QCoreApplication>

namespace zvl {

void CederAlPrograma() {
    QCoreApplication::processEvents();
}

} // namespace zvl
