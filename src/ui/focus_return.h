#pragma once

#include <QObject>

namespace zvl {

// Gives the keyboard back to the window that opened a box or window when
// that one closes. Left alone, window managers give it to no window
// (openbox) or to whichever window they choose. Watches every window of the
// program once installed on the application.
class RetornoDeFoco : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

} // namespace zvl
