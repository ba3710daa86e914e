#pragma once

#include <QIcon>
#include <QObject>
#include <QSystemTrayIcon>

#include <memory>

namespace zvl {

struct Estado;

// The icon in the desktop's notification area: the user's way back to the
// main window while scanning. Where the desktop has no tray the program runs
// without it.
class IconoBandeja final : public QObject {
    Q_OBJECT
  public:
    IconoBandeja(Estado& estado, QIcon icono);
    ~IconoBandeja() override;

    void PonerIcono();
    void QuitarIcono();
    // Starts and stops listening to the icon's clicks.
    void IniciarSubclase();
    void TerminarSubclase();

    // A left click, double click or right click brings the main window back,
    // unless the options window, the add dialog or the exit question is open.
    static bool ClicVuelve(const Estado& estado, QSystemTrayIcon::ActivationReason razon);
    void ClicEnIcono(QSystemTrayIcon::ActivationReason razon);
    QSystemTrayIcon* Icono() const { return icono_.get(); }

  signals:
    void volverAlMenu();

  private:
    Estado& estado_;
    std::unique_ptr<QSystemTrayIcon> icono_;
    QMetaObject::Connection conexion_;
};

} // namespace zvl
