#pragma once

#include <QObject>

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

} // namespace zvl
