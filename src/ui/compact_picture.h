#pragma once

#include <QImage>

namespace zvl {

// The same picture in as little memory as it takes without losing a pixel:
// an opaque picture of at most 256 colours becomes one byte a pixel with its
// colour table (a quarter of what Qt decodes it to); any other is returned
// as it is. The panel holds eleven pictures for as long as it scans and
// shows one at a time.
QImage ImagenCompacta(const QImage& imagen);

} // namespace zvl
