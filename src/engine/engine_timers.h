#pragma once

#include <QTimer>

namespace zvl {

// The three timers that drive scanning: scan tick, blink tick and switch
// poll. Created disabled with their design intervals.
class TemporizadoresMotor {
  public:
    TemporizadoresMotor();

    QTimer tmrLuces;
    QTimer tmrLuzParpadeo;
    QTimer tmrSwitch;

    // Enables scan, blink and poll, in this order.
    void Habilitar();
    // Disables scan, blink and poll, in this order.
    void Deshabilitar();
    bool Habilitados() const;
    // A timer whose interval stays the same runs on undisturbed.
    void PonerIntervalos(int barrido, int parpadeo);
};

} // namespace zvl
