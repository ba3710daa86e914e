#pragma once

#include "switches/input_device_match.h"
#include "switches/input_events.h"
#include "switches/switch_source.h"

#include <QSocketNotifier>
#include <QString>

#include <functional>
#include <memory>
#include <set>

struct libevdev;

namespace zvl {

// Where input devices are looked for. Only tests give other folders.
struct CarpetasEntrada {
    QString dispositivos = QStringLiteral("/dev/input");
    // Per node, the device's name and USB ids: <sistema>/eventN/device/...
    QString sistema = QStringLiteral("/sys/class/input");
};

// The switch as one key or button of one input device, read through the
// kernel's input devices with libevdev. The device is taken exclusively, so
// its events reach no other program, while every other keyboard and mouse
// keeps working. It may be absent at start and come and go: the folder is
// watched, an unplug counts as a release.
class FuenteEvdev final : public FuenteSwitch {
  public:
    // `dispositivo`: the name the device reports, or vvvv:pppp; `codigo`:
    // a Linux input key or button name (KEY_SPACE, BTN_SOUTH) or its number.
    // `avisar` shows one message to the user (a node that cannot be opened,
    // a device another program holds). nullptr with `error` when the code is
    // not one of a key or button.
    static std::unique_ptr<FuenteEvdev> Crear(const QString& dispositivo, const QString& codigo,
                                              std::function<void(const QString&)> avisar,
                                              QString& error, CarpetasEntrada carpetas = {});
    ~FuenteEvdev() override;

    // Builds another way to read the device (by its name and code) for when
    // its node exists but cannot be opened; nullptr when there is none, and
    // then the user is told how to give access.
    using Respaldo =
        std::function<std::unique_ptr<FuenteSwitch>(const QString& nombre, int codigo)>;
    void PonerRespaldo(Respaldo respaldo) { fabricaRespaldo_ = std::move(respaldo); }

    int Switches() const override { return 1; }
    int SwitchElegido() const override { return 1; }
    bool Leer(int numero, bool& cerrado) override;
    bool Alimentar(int) override { return true; }
    // Starts watching the folder and takes the device if it is there.
    void Abrir() override;
    void Cerrar() override;
    bool Conectado() const override;
    // The switch's state changes only with the device's events, or with
    // those of the X source standing in for it.
    bool AvisaTodoCambio() const override;

    // The node in use; empty while the device is not connected.
    const QString& Nodo() const { return nodo_; }

  private:
    FuenteEvdev(const QString& dispositivo, int codigo, std::function<void(const QString&)> avisar,
                CarpetasEntrada carpetas);

    void Buscar();
    bool Tomar(const QString& nodo);
    void AvisarSinPermiso(const QString& nodo);
    void LeerEventos();
    // A change of the device's key, with its state.
    void AvisarEstado();
    void LeerCarpeta();
    void Soltar();
    bool UsarRespaldo(const QString& nombre);
    void DejarRespaldo();

    DispositivoBuscado buscado_;
    int codigo_;
    std::function<void(const QString&)> avisar_;
    CarpetasEntrada carpetas_;

    int fd_ = -1;
    libevdev* dev_ = nullptr;
    QString nodo_;
    std::unique_ptr<QSocketNotifier> eventos_;
    int inotify_ = -1;
    std::unique_ptr<QSocketNotifier> carpeta_;
    TeclaDeEntrada tecla_;
    Respaldo fabricaRespaldo_;
    std::unique_ptr<FuenteSwitch> respaldo_;
    // Nodes already reported, so that each message is shown once.
    std::set<QString> avisados_;
};

// The number of a key or button by its Linux input name, or a number; -1
// when it is neither.
int CodigoDeTecla(const QString& codigo);

} // namespace zvl
