#pragma once

#include <QPoint>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace zvl {

// An absolute place of the pointer, sent once more a moment after it was
// sent. XWayland learns where the pointer is, and which of its windows lies
// under it, only from a motion over one of its windows. The program hides
// its own windows at the place (the crosshair's lines) just before putting
// the pointer there, and KWin may still give that motion to a window
// XWayland has already unmapped, which XWayland drops; KWin does not look
// again once the window has gone, so XWayland and every X program keep the
// old place until the next motion. The second one, once the window has gone,
// reaches the window really under the pointer.
class RepeticionLugar {
  public:
    // How long after the first motion the second one goes.
    static constexpr std::chrono::milliseconds kEspera{150};

    // `enviar` sends one absolute motion; false when the connection is lost.
    explicit RepeticionLugar(std::function<bool(QPoint)> enviar);
    ~RepeticionLugar();
    RepeticionLugar(const RepeticionLugar&) = delete;
    RepeticionLugar& operator=(const RepeticionLugar&) = delete;

    // Sends `lugar` now and once more after kEspera.
    bool Poner(QPoint lugar);
    // A relative move went: the pointer is no longer at the place put.
    void Olvidar() { puesto_.reset(); }
    // The second motion (the timer's tick): the place put last, unless
    // forgotten, and only once.
    bool Repetir();

  private:
    std::function<bool(QPoint)> enviar_;
    std::optional<QPoint> puesto_;
    // Made at the first place put: the watchdog's connection, in a process
    // without an event loop, never puts one.
    std::unique_ptr<QTimer> temporizador_;
};

} // namespace zvl
