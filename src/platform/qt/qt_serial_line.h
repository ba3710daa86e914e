#pragma once

#include "platform/qt/modem_line_wait.h"
#include "platform/serial_line.h"

#include <QObject>
#include <QSerialPort>

#include <memory>

namespace zvl {

// A serial line on QSerialPort, opened for its modem lines only. While it is
// open, a thread waits for the driver to report changes of CTS and DSR and
// hands each one to the line's own thread.
class LineaSerieQt final : public LineaSerie {
  public:
    LineaSerieQt();
    ~LineaSerieQt() override;

    bool PonerNumero(int numero) override;
    bool Abrir() override;
    bool Cerrar() override;
    bool Abierto() const override;
    bool LeerCTS(bool& activa) override;
    bool LeerDSR(bool& activa) override;
    bool ActivarRTS() override;
    bool ActivarDTR() override;
    bool AvisaCambios() const override;
    void AlCambiarLineas(AvisoLineas aviso) override { aviso_ = std::move(aviso); }

  private:
    bool Leer(QSerialPort::PinoutSignal senal, bool& activa);
    void EmpezarEspera();
    // Runs on the waiting thread: hands the change to the line's thread.
    void AvisarDesdeEspera(QObject& receptor, std::optional<LineasDeEntrada> lineas);

    QSerialPort puerto_;
    int numero_ = 0;
    AvisoLineas aviso_;
    // Receives one wait's changes on the line's thread. A change still
    // queued when its wait ends (the port closed or reopened) is dropped
    // with it: the lines it carries are no longer the port's.
    std::unique_ptr<QObject> receptor_;
    // Declared last: stopped before anything it reaches goes away.
    std::unique_ptr<EsperaLineasModem> espera_;
};

} // namespace zvl
