#pragma once

#include "switches/device_events.h"
#include "switches/switch_source.h"

#include <QSocketNotifier>
#include <QString>

#include <memory>

typedef struct _XDisplay Display;

namespace zvl {

// The switch as one key or button of one keyboard or mouse of the X
// desktop, taken whole with the input extension's device grab: its events
// reach no other program, every other device keeps working, and no
// permission on the device node is needed. For X11 sessions where the node
// cannot be opened.
class FuenteDispositivoX11 final : public FuenteSwitch {
  public:
    // `dispositivo`: the device's name as X lists it; `codigo`: the Linux
    // input code of a key (below BTN_MISC) or of BTN_LEFT, BTN_RIGHT,
    // BTN_MIDDLE, BTN_SIDE or BTN_EXTRA. nullptr when there is no X display
    // with the input extension 2 or the code has no X equivalent.
    static std::unique_ptr<FuenteDispositivoX11> Crear(const QString& dispositivo, int codigo);
    ~FuenteDispositivoX11() override;

    int Switches() const override { return 1; }
    int SwitchElegido() const override { return 1; }
    bool Leer(int numero, bool& cerrado) override;
    bool Alimentar(int) override { return true; }
    // Grabs the device if X lists it; watches devices coming and going.
    void Abrir() override;
    void Cerrar() override;
    bool Conectado() const override { return id_ != 0; }
    // The button's state changes only with the device's events.
    bool AvisaTodoCambio() const override { return true; }

    // Whether X lists a keyboard or mouse of that name now.
    bool Presente() const;

  private:
    FuenteDispositivoX11(Display* pantalla, int opcode, QString dispositivo, DetalleX detalle);
    int BuscarId() const;
    void Tomar();
    void Soltar();
    void LeerEventos();
    void LeerCola();
    void Poner(bool cerrado);

    Display* pantalla_;
    int opcode_;
    QString dispositivo_;
    BotonDeDispositivoX boton_;
    int id_ = 0; // the grabbed device; 0 when none
    bool abierta_ = false;
    std::unique_ptr<QSocketNotifier> eventos_;
};

} // namespace zvl
