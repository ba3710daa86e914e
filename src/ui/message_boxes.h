#pragma once

#include "profiles/notices.h"

#include <QMessageBox>
#include <QString>

class QWidget;

namespace zvl {

// Modal message boxes with their buttons in Spanish.
void MostrarError(QWidget* padre, const QString& texto,
                  QMessageBox::Icon icono = QMessageBox::Critical);
// Yes/No question; true for "Sí".
bool PreguntarSiNo(QWidget* padre, const QString& titulo, const QString& texto,
                   QMessageBox::Icon icono, bool noPorDefecto);

// Tells the user of profile problems in a message box titled "Error".
class AvisosVentana final : public Avisos {
  public:
    explicit AvisosVentana(QWidget* padre = nullptr) : padre_(padre) {}
    void Error(const QString& texto, Icono icono = Icono::Alto) override;

  private:
    QWidget* padre_;
};

} // namespace zvl
