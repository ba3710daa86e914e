#pragma once

#include "engine/monitor_layout.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

class QScreen;

namespace zvl {

// Tells of a change of the desktop's monitors (one plugged in or out, moved,
// resized, or another made the primary) once per burst: the toolkit sends
// several signals for one change, and the layout is only whole after the
// last. A burst that leaves the layout as it was tells nothing. One watches
// for the whole program: the engine hears first, then whoever listens to
// `cambiaron`.
class VigiaMonitores final : public QObject {
    Q_OBJECT
  public:
    // Quiet time after the last signal of a burst.
    static constexpr int kCalmaMs = 200;

    // `alCambiar` is called after a change; `leer` gives the layout (the
    // toolkit's screens when not given).
    explicit VigiaMonitores(std::function<void()> alCambiar,
                            std::function<std::vector<Monitor>()> leer = {},
                            QObject* padre = nullptr);

    // A signal of the burst: the quiet time starts again.
    void Senal();
    // The end of the quiet time, also for tests that drive it by hand.
    void TickCalma();
    const QTimer& Calma() const { return calma_; }
    // The layout as last told (as at the start before any change).
    const std::vector<Monitor>& Monitores() const { return visto_; }

  signals:
    // After `alCambiar`.
    void cambiaron();

  private:
    void Vigilar(QScreen* pantalla);

    std::function<void()> alCambiar_;
    std::function<std::vector<Monitor>()> leer_;
    std::vector<Monitor> visto_;
    QTimer calma_;
};

} // namespace zvl
