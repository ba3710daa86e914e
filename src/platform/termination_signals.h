#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace zvl {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the event loop, so
// that the program can release what it holds before it ends. One instance
// per process.
class SenalesDeTerminacion final : public QObject {
    Q_OBJECT
  public:
    SenalesDeTerminacion();
    ~SenalesDeTerminacion() override;

  signals:
    void recibida(int senal);

  private:
    void Leer();
    std::unique_ptr<QSocketNotifier> notificador_;
};

// Runs `alSalir` if the process ends through exit() while this object
// lives: the windows' toolkit and Xlib end the process that way when the
// display is lost, with no event left to react in. Create it as late as
// possible: what was made before it is still there when `alSalir` runs.
// One instance per process.
class AlSalirDelProceso {
  public:
    explicit AlSalirDelProceso(std::function<void()> alSalir);
    ~AlSalirDelProceso();
    AlSalirDelProceso(const AlSalirDelProceso&) = delete;
    AlSalirDelProceso& operator=(const AlSalirDelProceso&) = delete;

  private:
    std::function<void()> alSalir_;
};

} // namespace zvl
