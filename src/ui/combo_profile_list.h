#pragma once

#include "profiles/profile_list.h"

#include <QComboBox>
#include <QObject>

namespace zvl {

// The profile list as a drop-down: the user's choice and the program's
// selections both emit `seleccion`.
class ListaCombo final : public QObject, public ListaUsuarios {
    Q_OBJECT
  public:
    explicit ListaCombo(QComboBox* combo);

    int Cantidad() const override { return combo_->count(); }
    QString Texto(int indice) const override { return combo_->itemText(indice); }
    void Agregar(const QString& texto) override { combo_->addItem(texto); }
    void Quitar(int indice) override { combo_->removeItem(indice); }
    void Vaciar() override { combo_->clear(); }
    int Seleccionado() const override { return combo_->currentIndex(); }
    void Seleccionar(int indice) override;

  signals:
    void seleccion();

  private:
    QComboBox* combo_;
};

} // namespace zvl
