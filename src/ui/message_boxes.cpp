/*
 * Builds the program's modal boxes on QMessageBox with translated button captions, and gives each
 * icon kind of the profile notices its QMessageBox icon. Both box functions add their buttons, put
 * the box on top if another window stays there, and only then run it. exec() blocks until the user
 * answers, so the caller goes on with the answer known.
 */
#include "ui/message_boxes.h"

#include "shell/on_top.h"

#include <QCoreApplication>
#include <QPushButton>

namespace zvl {

namespace {
// A box opened while the arrow panel is up would open under it: the window
// manager keeps a window that stays on top above every other one.
void EncimaSiHaceFalta(QMessageBox& caja) {
    if (HayVentanaOnTop())
        caja.setWindowFlag(Qt::WindowStaysOnTopHint);
}
} // namespace

void MostrarError(QWidget* padre, const QString& texto, QMessageBox::Icon icono) {
    QMessageBox caja(icono, QCoreApplication::translate("Cajas", "Error"), texto,
                     QMessageBox::NoButton, padre);
    caja.addButton(QCoreApplication::translate("Cajas", "Aceptar"), QMessageBox::AcceptRole);
    // Must come before exec(): Qt hides a widget whose window flags change while it is visible.
    EncimaSiHaceFalta(caja);
    caja.exec();
}

bool PreguntarSiNo(QWidget* padre, const QString& titulo, const QString& texto,
                   QMessageBox::Icon icono, bool noPorDefecto) {
    QMessageBox caja(icono, titulo, texto, QMessageBox::NoButton, padre);
    QPushButton* si =
        caja.addButton(QCoreApplication::translate("Cajas", "&Sí"), QMessageBox::YesRole);
    QPushButton* no =
        caja.addButton(QCoreApplication::translate("Cajas", "&No"), QMessageBox::NoRole);
    caja.setDefaultButton(noPorDefecto ? no : si);
    // Escape and the title-bar close count as "No", also when "Sí" is the default button.
    caja.setEscapeButton(no);
    EncimaSiHaceFalta(caja);
    caja.exec();
    return caja.clickedButton() == si;
}

} // namespace zvl

namespace zvl {

void AvisosVentana::Error(const QString& texto, Icono icono) {
    switch (icono) {
    case Icono::Ninguno:
        MostrarError(padre_, texto, QMessageBox::NoIcon);
        break;
    case Icono::Exclamacion:
        MostrarError(padre_, texto, QMessageBox::Warning);
        break;
    case Icono::Alto:
        MostrarError(padre_, texto, QMessageBox::Critical);
        break;
    }
}

} // namespace zvl
