/*
 * Drives a port's modem lines through QSerialPort and pairs each successful opening with a thread
 * that waits for line changes. Its reports are queued to a receiver object created by the opening
 * thread, and the registered callback runs there. Closing ends the wait, then the receiver, then
 * the port.
 */
#include "platform/qt/qt_serial_line.h"

#include "platform/port_devices.h"

namespace zvl {

LineaSerieQt::LineaSerieQt() = default;

LineaSerieQt::~LineaSerieQt() {
    Cerrar();
}

void LineaSerieQt::EmpezarEspera() {
    receptor_ = std::make_unique<QObject>();
    QObject& receptor = *receptor_;
    // The callbacks hold a reference to this wait's receiver, so the waiting thread never reads
    // receptor_ itself.
    espera_ = std::make_unique<EsperaLineasModem>(
        puerto_.handle(),
        [this, &receptor](std::optional<LineasDeEntrada> lineas) {
            AvisarDesdeEspera(receptor, lineas);
        },
        [this, &receptor] { AvisarDesdeEspera(receptor, std::nullopt); });
}

void LineaSerieQt::AvisarDesdeEspera(QObject& receptor, std::optional<LineasDeEntrada> lineas) {
    // Queued, so aviso_ is read on the receiver's thread and not on the waiting one.
    QMetaObject::invokeMethod(
        &receptor,
        [this, lineas] {
            if (aviso_)
                aviso_(lineas);
        },
        Qt::QueuedConnection);
}

bool LineaSerieQt::AvisaCambios() const {
    return espera_ && espera_->Disponible();
}

bool LineaSerieQt::PonerNumero(int numero) {
    if (puerto_.isOpen())
        return false;
    // Used at the next Abrir(); the initial 0 matches no device, so opening without a number
    // fails.
    numero_ = numero;
    return true;
}

bool LineaSerieQt::Abrir() {
    if (puerto_.isOpen())
        return false;
    // The device is looked up at each opening: USB adapters come and go.
    const QString dispositivo = DispositivoDePuerto(numero_);
    if (dispositivo.isEmpty())
        return false;
    puerto_.setPortName(dispositivo);
    if (!puerto_.open(QIODevice::ReadWrite))
        return false;
    // The wait duplicates the port's handle, which exists only once the port is open.
    EmpezarEspera();
    return true;
}

bool LineaSerieQt::Cerrar() {
    // The wait ends first: its thread never outlives the port it waits on,
    // nor the receiver it hands changes to.
    espera_.reset();
    receptor_.reset();
    if (!puerto_.isOpen())
        return false;
    puerto_.close();
    return true;
}

bool LineaSerieQt::Abierto() const {
    return puerto_.isOpen();
}

bool LineaSerieQt::Leer(QSerialPort::PinoutSignal senal, bool& activa) {
    if (!puerto_.isOpen())
        return false;
    // pinoutSignals() returns just flags, so failure shows only in error(); an error left from
    // earlier would make a good reading look failed. On failure `activa` keeps its value.
    puerto_.clearError();
    const QSerialPort::PinoutSignals senales = puerto_.pinoutSignals();
    if (puerto_.error() != QSerialPort::NoError)
        return false;
    activa = senales.testFlag(senal);
    return true;
}

bool LineaSerieQt::LeerCTS(bool& activa) {
    return Leer(QSerialPort::ClearToSendSignal, activa);
}

bool LineaSerieQt::LeerDSR(bool& activa) {
    return Leer(QSerialPort::DataSetReadySignal, activa);
}

bool LineaSerieQt::ActivarRTS() {
    return puerto_.isOpen() && puerto_.setRequestToSend(true);
}

bool LineaSerieQt::ActivarDTR() {
    return puerto_.isOpen() && puerto_.setDataTerminalReady(true);
}

} // namespace zvl
