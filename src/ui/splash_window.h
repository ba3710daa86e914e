#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <functional>

namespace zvl {

// frmInicio: the white window the program opens with. Any character key or
// a click anywhere on it continues to the main window; F10 shows a hidden
// message.
class VentanaInicio final : public QWidget {
    Q_OBJECT
  public:
    // `mensaje` shows the F10 message; by default a message box.
    explicit VentanaInicio(std::function<void(QWidget*, const QString&)> mensaje = {});

    void Continuar();
    QString MensajeF10() const;

    QPushButton* cmdContinuar;
    QLabel* lblLi;
    QLabel* lblCo;
    QLabel* lblVe;
    QLabel* lblCp;
    QLabel* lblCm;
    QLabel* lblLi1;
    QLabel* lblLi2;
    QLabel* lblLi3;
    QLabel* lblLi4;
    QLabel* lblLi5;
    QLabel* Lo;

  signals:
    void continuar();

  protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

  private:
    void Cargar();
    std::function<void(QWidget*, const QString&)> mensaje_;
    bool continuado_ = false;
};

} // namespace zvl
