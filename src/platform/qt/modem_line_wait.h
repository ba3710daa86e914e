#pragma once

#include "platform/serial_line.h"

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

namespace zvl {

// Waits in a thread of its own for the serial driver to report a change of
// CTS or DSR (the kernel's TIOCMIWAIT), reads the lines there (TIOCMGET) and
// calls `alCambiar` with them on that thread after each one (nullopt when
// the reading failed). A driver that cannot wait makes it call `alNoPoder`
// once, on that thread, and end. It waits on a duplicate of the port's
// descriptor, so a descriptor number freed by the port is never waited on
// by mistake.
class EsperaLineasModem {
  public:
    using AlCambiar = std::function<void(std::optional<LineasDeEntrada> lineas)>;
    EsperaLineasModem(int descriptor, AlCambiar alCambiar, std::function<void()> alNoPoder);
    // Interrupts the wait and joins the thread; never blocks for longer than
    // the thread takes to see the interruption.
    ~EsperaLineasModem();
    EsperaLineasModem(const EsperaLineasModem&) = delete;
    EsperaLineasModem& operator=(const EsperaLineasModem&) = delete;

    // False once the driver turned out unable to wait.
    bool Disponible() const { return disponible_.load(); }

  private:
    void Esperar();
    std::optional<LineasDeEntrada> LeerLineas() const;
    void Entregar();

    int descriptor_;
    AlCambiar alCambiar_;
    std::function<void()> alNoPoder_;
    std::atomic<bool> disponible_{true};
    std::atomic<bool> parar_{false};
    std::atomic<bool> terminado_{false};
    std::thread hilo_;
};

} // namespace zvl
