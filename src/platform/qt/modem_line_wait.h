#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace zvl {

// Waits in a thread of its own for the serial driver to report a change of
// CTS or DSR (the kernel's TIOCMIWAIT) and calls `alCambiar` on that thread
// after each one. A driver that cannot wait makes it call `alNoPoder` once,
// on that thread, and end. It waits on a duplicate of the port's descriptor,
// so a descriptor number freed by the port is never waited on by mistake.
class EsperaLineasModem {
  public:
    EsperaLineasModem(int descriptor, std::function<void()> alCambiar,
                      std::function<void()> alNoPoder);
    // Interrupts the wait and joins the thread; never blocks for longer than
    // the thread takes to see the interruption.
    ~EsperaLineasModem();
    EsperaLineasModem(const EsperaLineasModem&) = delete;
    EsperaLineasModem& operator=(const EsperaLineasModem&) = delete;

    // False once the driver turned out unable to wait.
    bool Disponible() const { return disponible_.load(); }

  private:
    void Esperar();

    int descriptor_;
    std::function<void()> alCambiar_;
    std::function<void()> alNoPoder_;
    std::atomic<bool> disponible_{true};
    std::atomic<bool> parar_{false};
    std::atomic<bool> terminado_{false};
    std::thread hilo_;
};

} // namespace zvl
