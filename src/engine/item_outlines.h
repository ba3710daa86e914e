#pragma once

#include <QRect>

#include <vector>

namespace zvl {

// What the item scan needs of the screen: outlines drawn around controls,
// which stay visible and clickable inside them. The real outlines are
// windows; tests plug in a recorder.
class ContornosElementos {
  public:
    virtual ~ContornosElementos() = default;
    // Outlines each of `rects` (the windows' pixels, as the engine's lines
    // and places) and nothing else.
    virtual void Mostrar(const std::vector<QRect>& rects) = 0;
    virtual void Ocultar() = 0;
};

} // namespace zvl
