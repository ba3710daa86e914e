#pragma once

#include <functional>
#include <optional>

namespace zvl {

// The input lines of a serial port's switch contacts, read at one moment.
struct LineasDeEntrada {
    bool cts = false;
    bool dsr = false;
    friend bool operator==(const LineasDeEntrada&, const LineasDeEntrada&) = default;
};

// The modem lines of one serial port, selected by number. No data is ever
// sent or received. Every operation returns false when it fails (no such port,
// port busy, port not open); none of them shows anything to the user.
class LineaSerie {
  public:
    virtual ~LineaSerie() = default;
    // Selects the port number for the next opening; fails while open.
    virtual bool PonerNumero(int numero) = 0;
    virtual bool Abrir() = 0;
    virtual bool Cerrar() = 0;
    virtual bool Abierto() const = 0;
    virtual bool LeerCTS(bool& activa) = 0;
    virtual bool LeerDSR(bool& activa) = 0;
    virtual bool ActivarRTS() = 0;
    virtual bool ActivarDTR() = 0;

    // Whether the driver reports every change of CTS and DSR while the port
    // is open, so that nothing need read the lines while they rest.
    virtual bool AvisaCambios() const { return false; }
    // `aviso` runs on the thread that uses the line after each change of CTS
    // or DSR, with the lines as read right after the change (nullopt when
    // that reading failed), and once more, without them, when the driver
    // turns out unable to report changes.
    using AvisoLineas = std::function<void(std::optional<LineasDeEntrada> lineas)>;
    virtual void AlCambiarLineas(AvisoLineas aviso) { (void)aviso; }
};

} // namespace zvl
