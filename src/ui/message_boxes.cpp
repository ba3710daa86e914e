#include "ui/message_boxes.h"

#include <QCoreApplication>
#include <QPushButton>

namespace zvl {

void MostrarError(QWidget* padre, const QString& texto, QMessageBox::Icon icono) {
    QMessageBox caja(icono, QCoreApplication::translate("Cajas", "Error"), texto,
                     QMessageBox::NoButton, padre);
    caja.addButton(QCoreApplication::translate("Cajas", "Aceptar"), QMessageBox::AcceptRole);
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
    caja.setEscapeButton(no);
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
