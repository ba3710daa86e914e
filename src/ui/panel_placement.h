#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

namespace zvl {

class ColocadorVentanas;
class VentanaFlechas;

// Puts the arrow panel at the place the profile gave it each time it is
// shown, through the desktop's own placer, for desktops (sway) that place
// X windows by a rule of their own. The desktop may learn of the window a
// moment after it is shown: it is asked again a few times until it agrees.
class ColocacionPanel final : public QObject {
    Q_OBJECT
  public:
    explicit ColocacionPanel(ColocadorVentanas& colocador);
    ~ColocacionPanel() override;

    // One try; after the last, the panel stays where the desktop put it.
    void Intentar();
    int IntentosPendientes() const { return pendientes_; }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    ColocadorVentanas& colocador_;
    QPointer<VentanaFlechas> ventana_;
    QPoint lugar_;
    int pendientes_ = 0;
};

} // namespace zvl
