/*
 * Turns clicks on a tray icon into the volverAlMenu signal. Showing the icon and listening to it
 * are switched separately, and each click asks modales_ afresh which windows are open.
 */
#include "shell/tray_icon.h"

#include <QCoreApplication>

#include <utility>

namespace zvl {

IconoBandeja::IconoBandeja(std::function<VentanasModales()> modales, QIcon icono)
    : modales_(std::move(modales)), icono_(std::make_unique<QSystemTrayIcon>(std::move(icono))) {
    icono_->setToolTip(QCoreApplication::translate("IconoBandeja", "ZVL"));
}

IconoBandeja::~IconoBandeja() = default;

void IconoBandeja::PonerIcono() {
    icono_->show();
}

void IconoBandeja::QuitarIcono() {
    icono_->hide();
}

void IconoBandeja::IniciarSubclase() {
    // Without this test a second call would connect again, and one click would emit volverAlMenu
    // twice.
    if (!conexion_)
        conexion_ =
            connect(icono_.get(), &QSystemTrayIcon::activated, this, &IconoBandeja::ClicEnIcono);
}

void IconoBandeja::TerminarSubclase() {
    // With no connection made this does nothing, so stopping may come before starting or be
    // repeated.
    disconnect(conexion_);
    conexion_ = {};
}

bool IconoBandeja::ClicVuelve(const VentanasModales& m, QSystemTrayIcon::ActivationReason razon) {
    if (m.opciones || m.agregando || m.confirmandoSalida)
        return false;
    switch (razon) {
    case QSystemTrayIcon::Trigger:     // left button
    case QSystemTrayIcon::DoubleClick: // left double click
    case QSystemTrayIcon::Context:     // right button
        return true;
    default: // middle button and anything else
        return false;
    }
}

void IconoBandeja::ClicEnIcono(QSystemTrayIcon::ActivationReason razon) {
    // An empty modales_ throws std::bad_function_call here, at a click, not in the constructor.
    if (ClicVuelve(modales_(), razon))
        emit volverAlMenu();
}

} // namespace zvl
