#pragma once

#include <QIcon>
#include <QObject>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>

namespace zvl {

// The windows that hold the person's attention: while one is open a click
// on the icon does nothing.
struct VentanasModales {
    bool opciones = false;
    bool agregando = false; // the name of a new profile is asked for
    bool confirmandoSalida = false;
};

// The icon in the desktop's notification area: the user's way back to the
// main window while scanning. Where the desktop has no tray the program runs
// without it.
class IconoBandeja final : public QObject {
    Q_OBJECT
  public:
    IconoBandeja(std::function<VentanasModales()> modales, QIcon icono);
    ~IconoBandeja() override;

    void PonerIcono();
    void QuitarIcono();
    // Starts and stops listening to the icon's clicks.
    void IniciarSubclase();
    void TerminarSubclase();

    // A left click, double click or right click brings the main window back,
    // unless the options window, the add dialog or the exit question is open.
    static bool ClicVuelve(const VentanasModales& modales, QSystemTrayIcon::ActivationReason razon);
    void ClicEnIcono(QSystemTrayIcon::ActivationReason razon);
    QSystemTrayIcon* Icono() const { return icono_.get(); }

  signals:
    void volverAlMenu();

  private:
    std::function<VentanasModales()> modales_;
    std::unique_ptr<QSystemTrayIcon> icono_;
    QMetaObject::Connection conexion_;
};

} // namespace zvl
