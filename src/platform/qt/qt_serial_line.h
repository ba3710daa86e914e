#pragma once

#include "platform/serial_line.h"

#include <QSerialPort>

namespace zvl {

// A serial line on QSerialPort, opened for its modem lines only.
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

  private:
    bool Leer(QSerialPort::PinoutSignal senal, bool& activa);

    QSerialPort puerto_;
    int numero_ = 0;
};

} // namespace zvl
